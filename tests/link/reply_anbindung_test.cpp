// The configuration take-over as the supervision pass drives it: the reported identity goes into the model
// and the file, and every value that follows from the new layout word applies at once, so that the next
// mailbox entry is acknowledged at the new mailbox word.
#include "link/reply_anbindung.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/codecs.h"
#include "base/datum.h"
#include "frame/konfig.h"
#include "frame/konfig_meldung.h"
#include "frame/pfade.h"
#include "frame/texte.h"
#include "reply_fakes.h"

namespace fx::test {
namespace {

class Uebernahme : public ::testing::Test, public Antwort_Fixture {
protected:
    Uebernahme() : Antwort_Fixture(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        const char* alt = std::getenv("HOME");
        alter_home_ = alt ? alt : "";
        ::setenv("HOME", ordner.c_str(), 1);
        Texte_Init(g);
        Pfade_INIT(g);
        for (int n = 1; n <= kOefen; ++n) Ofen_Ableitungen_Erneuern(g, n);
    }
    ~Uebernahme() override { ::setenv("HOME", alter_home_.c_str(), 1); }
    std::string alter_home_;
    Konfig_Anbindung anbindung{g, d, u, uhr};
};

TEST_F(Uebernahme, NewLayoutWordAppliesAtOnceAndTheMailboxMovesWithIt) {
    constexpr int F = 3;
    ASSERT_EQ(g.Status_Wort[F], 90);
    g.Ofen_Online[F] = true;
    g.Ofen_Name[F] = "Alt";
    g.Ofen_Name2[F] = "Anzeige";
    // The controller now reports a channel table at word 400 and another name.
    wort(F, 29) = static_cast<std::int16_t>(0x9190);
    text(F, 200, "Neuer Ofen      ");
    text(F, 208, "2603-004-XYZ");
    wort(F, 214) = 0x0300;
    wort(F, 216) = 11000;
    u.SPS_Ofenname[F] = "Neuer Ofen";
    u.SPS_Serie[F] = "2603-004-XYZ";
    u.SPS_Optionen[F] = MKI(0x0300);
    u.Abweichung_Zaehler[F] = 2;

    anbindung.Konfig_Sichern_Uebernahme();

    EXPECT_EQ(u.Abweichung_Zaehler[F], 0);
    EXPECT_EQ(g.Ofen_Art[F + 1], static_cast<std::int16_t>(0x9190));
    EXPECT_EQ(g.Ofen_Name[F], "Neuer Ofen      ");
    EXPECT_EQ(g.Ofen_Optionen[F], std::string("\x00\x03", 2));
    EXPECT_EQ(g.Max_Temp[F], 11000);
    EXPECT_EQ(g.Status_Wort[F], 400);
    EXPECT_EQ(g.SPS_Typ[F], 400);
    EXPECT_TRUE(g.Prog_Gross[F]);
    EXPECT_EQ(g.Lade_Adresse[F], 1088);
    EXPECT_EQ(g.MLD_Anzahl[F + 1], 48);
    EXPECT_TRUE(std::filesystem::exists(g.Konfig_Datei));

    // The same from the file: a reload gives the stored identity.
    auto neu = std::make_unique<Globale_Daten>();
    Texte_Init(*neu);
    Pfade_INIT(*neu);
    Konfig_laden(*neu, dialoge, uhr);
    EXPECT_EQ(neu->Ofen_Art[F + 1], static_cast<std::int16_t>(0x9190));
    EXPECT_EQ(neu->Ofen_Optionen[F], std::string("\x00\x03", 2));

    // A mailbox entry now arrives at 400..402 and is acknowledged there, never at the old word 90.
    g.Log_Schreiben[F] = true;
    wort(F, 90) = 3;
    wort(F, 400) = 131;
    wort(F, 401) = Paketwort_Datum(uhr.zeit);
    wort(F, 402) = Paketwort_Zeit(uhr.zeit);
    antwort(F, 0, 100);
    EXPECT_EQ(g.Anforderung[F], 0);
    antwort(F, 400, 100);
    EXPECT_EQ(g.Anf_Code[F], 400);
    EXPECT_EQ(wort(F, 90), 3);
}

TEST_F(Uebernahme, ReloadedLinkKindMovesTheMailboxBeforeTheNextReply) {
    // A channel-configured furnace switched from Modbus/TCP to the telegram link by a configuration reload:
    // its mailbox moves from 400 to 220 before the next reply is looked at. The change reaches the link
    // through the reload's notice, as in the program.
    constexpr int F = 4;
    Konfig_Meldung meldung;
    meldung.abonnieren([this](const Konfig_Aenderung& a) { Konfig_Aenderung_Uebernehmen(g, a); });
    g.Ofen_Art[F + 1] = static_cast<std::int16_t>(0x8190);
    Ofen_Ableitungen_Erneuern(g, F + 1);
    ASSERT_TRUE(Konfig_Sichern(g));
    meldung.festhalten(g);
    ASSERT_EQ(g.Status_Wort[F], 400);
    antwort(F, 0, 100);
    g.IP_Modus[F] = true;  // as the settings window applies it; the reload on closing reads it back
    ASSERT_TRUE(Konfig_Sichern(g));
    ASSERT_TRUE(Konfig_Neu_Laden(g, dialoge, uhr, meldung));
    EXPECT_TRUE(g.Adresse_Neu[F]) << "the socket is set up anew for the telegram link";
    g.Log_Schreiben[F] = true;
    wort(F, 220) = 131;
    wort(F, 221) = Paketwort_Datum(uhr.zeit);
    wort(F, 222) = Paketwort_Zeit(uhr.zeit);
    wort(F, 400) = 131;
    antwort(F, 200, 100);
    EXPECT_EQ(g.Status_Wort[F], 220);
    EXPECT_EQ(g.Anf_Code[F], 220);
    EXPECT_EQ(wort(F, 400), 131);
    EXPECT_EQ(journal, (Journal{"Charge_Aufzeichnen 5"}));
}

TEST_F(Uebernahme, LayoutWordWithATableOutsideTheImageIsNotTakenOver) {
    constexpr int F = 2;
    u.Abweichung_Zaehler[F] = 2;
    wort(F, 29) = static_cast<std::int16_t>(0x9FFF);
    u.SPS_Ofenname[F] = "Ofen C";
    anbindung.Konfig_Sichern_Uebernahme();
    EXPECT_EQ(g.Ofen_Art[F + 1], 0);
    EXPECT_EQ(g.Status_Wort[F], 90);
    EXPECT_EQ(g.Ofen_Name[F], "Ofen C          ");
    ASSERT_EQ(g.Fehlerliste.size(), 1u);
    EXPECT_NE(g.Fehlerliste[0].find("Ofen 3"), std::string::npos);
}

TEST_F(Uebernahme, ARefusedLayoutIsListedOnceWithItsDateAndNotTakenOverAgain) {
    constexpr int F = 2;
    const auto i = static_cast<std::size_t>(F);
    Ueberwachung pass{g, d, e, u, anbindung, uhr};
    g.Ofen_Online[i] = true;
    wort(F, 29) = static_cast<std::int16_t>(0x9FFF);
    text(F, 200, "Ofen C          ");
    text(F, 208, "2603-004-XYZ");
    auto zyklus = [&] {
        e.Neu_Wort99[i] = e.Neu_Kanaltabelle[i] = e.Neu_Wort299[i] = true;
        pass.Durchlauf();
    };
    zyklus();
    zyklus();  // the second check in a row with a mismatch takes the report over
    EXPECT_EQ(g.Ofen_Name[i], "Ofen C          ");
    EXPECT_EQ(g.Ofen_Art[F + 1], 0);
    ASSERT_EQ(g.Fehlerliste.size(), 1u);
    EXPECT_EQ(g.Fehlerliste[0].rfind(Datum_Zeit_Text(uhr.zeit) + "   Ofen 3: MW29 ", 0), 0u) << g.Fehlerliste[0];
    ASSERT_TRUE(std::filesystem::exists(g.Konfig_Datei));

    // The refusal is the take-over's result: while the controller reports the same word, the configuration
    // is neither rewritten nor the refusal listed again.
    std::filesystem::remove(g.Konfig_Datei);
    for (int k = 0; k < 8; ++k) zyklus();
    EXPECT_FALSE(std::filesystem::exists(g.Konfig_Datei));
    EXPECT_EQ(g.Fehlerliste.size(), 1u);
    EXPECT_EQ(u.Abweichung_Zaehler[i], 0);

    // Another report is checked again: a second refused word is listed once more, a valid one taken over.
    wort(F, 29) = static_cast<std::int16_t>(0x9FFE);
    for (int k = 0; k < 4; ++k) zyklus();
    EXPECT_EQ(g.Fehlerliste.size(), 2u);
    wort(F, 29) = 0;
    g.Ofen_Art[F + 1] = 1;
    for (int k = 0; k < 2; ++k) zyklus();
    EXPECT_EQ(g.Ofen_Art[F + 1], 0);
    EXPECT_EQ(g.Fehlerliste.size(), 2u);
}

TEST_F(Uebernahme, UnchangedLayoutKeepsTheDerivedValues) {
    constexpr int F = 0;
    u.Abweichung_Zaehler[F] = 2;
    wort(F, 29) = 0;
    u.SPS_Ofenname[F] = "Ofen A";
    anbindung.Konfig_Sichern_Uebernahme();
    EXPECT_EQ(g.Ofen_Name[F], "Ofen A          ");
    EXPECT_EQ(g.Status_Wort[F], 90);
    EXPECT_EQ(g.Lade_Adresse[F], 388);
}

}  // namespace
}  // namespace fx::test
