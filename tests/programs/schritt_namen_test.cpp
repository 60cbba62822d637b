// The names a screen reader reads for the step fields, command boxes and output buttons, in the languages
// of the text table.
#include "programs/schritt_namen.h"

#include <gtest/gtest.h>

#include <memory>

#include "frame/texte.h"
#include "programs/programm.h"

namespace fx {
namespace {

TEST(SchrittNamen, SayWhatTheFieldHoldsForItsCommandAndWhichStepInTheChosenLanguage) {
    auto g = std::make_unique<Globale_Daten>();
    Texte_Init(*g);
    struct Fall {
        std::uint8_t sprache;
        Schrittfeld feld;
        std::uint8_t befehl;
        const char* titel;
        const char* name;
    };
    // A blank title falls back to the table's word for the field under the step's command. A given
    // title is used with its trailing spaces trimmed. Language 9 lies outside the table and reads
    // German.
    const std::vector<Fall> faelle = {
        {0, Schrittfeld::Sollwert, Rampe, "", "Sollwert Schritt 3"},
        {0, Schrittfeld::Sollwert, Zyklus, "", "Zielschritt Schritt 3"},
        {0, Schrittfeld::Gradient, Rampe, "", "Gradient Schritt 3"},
        {0, Schrittfeld::Gradient, Haltezeit, "", "Haltezeit Schritt 3"},
        {0, Schrittfeld::Gradient, Manuell, "", "Stellwert Schritt 3"},
        {0, Schrittfeld::Gradient, Zyklus, "", "Anzahl Schritt 3"},
        {0, Schrittfeld::MaxOut, Rampe, "", "Max. Leistung Schritt 3"},
        {0, Schrittfeld::Zuluft, Rampe, "                ", "Zuluft Schritt 3"},
        {0, Schrittfeld::Zuluft, Rampe, "Zuluft m3/h     ", "Zuluft m3/h Schritt 3"},
        {0, Schrittfeld::Analog, Rampe, "", "Analogwert 2 Schritt 3"},
        {1, Schrittfeld::Sollwert, Rampe, "", "set point step 3"},
        {1, Schrittfeld::Gradient, Haltezeit, "", "hold time step 3"},
        {1, Schrittfeld::Analog, Befehl_Ende, "N2 l/h          ", "N2 l/h step 3"},
        {2, Schrittfeld::Sollwert, Rampe, "", "Consigne \xE9tape 3"},
        {9, Schrittfeld::Sollwert, Rampe, "", "Sollwert Schritt 3"},  // a language outside the table: German
    };
    for (const Fall& f : faelle) {
        g->Sprache = f.sprache;
        // The step number, 3, is appended after the field name in the chosen language.
        EXPECT_EQ(schrittfeld_name(*g, f.feld, f.befehl, 3, f.titel), f.name) << f.name;
    }
    g->Sprache = 0;
    EXPECT_EQ(befehl_name(*g, 12), "Befehl Schritt 12");
    // An output takes its trimmed title; a blank title gives "Ausgang" with the output number. The
    // state caption is appended last.
    EXPECT_EQ(ausgang_name(*g, 2, "Kuehlung", 4, "-1-"), "Kuehlung Schritt 4 -1-");
    EXPECT_EQ(ausgang_name(*g, 2, "        ", 4, "-0-"), "Ausgang 2 Schritt 4 -0-");
    g->Sprache = 1;
    EXPECT_EQ(ausgang_name(*g, 4, "Argon   ", 20, "-Ar-"), "Argon step 20 -Ar-");
    // Language 1 returns the English word for the program-name field.
    EXPECT_EQ(namenswort(*g, Namenswort::Name), "program name");
}

}  // namespace
}  // namespace fx
