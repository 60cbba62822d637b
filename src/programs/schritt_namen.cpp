/*
 * Builds the spoken names of the step editor's controls from a six-language word table and the UI
 * text table. Each name is a word for what the control holds, chosen by field and command,
 * followed by the step word and number; output buttons add their caption.
 */
#include "programs/schritt_namen.h"

#include <array>

#include "base/utf8_cp1252.h"
#include "frame/accessible_names.h"
#include "frame/ui_text.h"
#include "programs/programm.h"

namespace fx {

namespace {

// German, English, French, Spanish, Italian, Dutch.
using Woerter = std::array<const char*, kSprachen>;
// Rows follow the order of Namenswort and columns the order of the languages above, so a new word
// needs a row at its enumerator's position.
constexpr std::array<Woerter, 12> kWoerter = {{
    {"Schritt", "step", "étape", "paso", "passo", "stap"},
    {"Gradient", "gradient", "gradient", "gradiente", "gradiente", "gradiënt"},
    {"Haltezeit", "hold time", "durée de palier", "tiempo de mantenimiento", "tempo di sosta", "houdtijd"},
    {"Zielschritt", "target step", "étape cible", "paso destino", "passo di destinazione", "doelstap"},
    {"Anzahl", "repetitions", "répétitions", "repeticiones", "ripetizioni", "herhalingen"},
    {"Max. Leistung", "max. output", "puissance max.", "potencia máx.", "potenza max.", "max. vermogen"},
    {"Zuluft", "supply air", "air entrant", "aire de entrada", "aria in ingresso", "luchttoevoer"},
    {"Analogwert 2", "analog value 2", "valeur analogique 2", "valor analógico 2", "valore analogico 2",
     "analoge waarde 2"},
    {"Ausgang", "output", "sortie", "salida", "uscita", "uitgang"},
    {"Programmname", "program name", "nom du programme", "nombre del programa", "nome del programma",
     "programmanaam"},
    {"Schritte", "steps", "étapes", "pasos", "passi", "stappen"},
    {"Programmliste", "program list", "liste des programmes", "lista de programas", "elenco programmi",
     "programmalijst"},
}};

// These are entries of the UI text table for the command box, the set-point field and the gradient
// field of a manual step.
constexpr int kText_Befehl = 1;
constexpr int kText_Sollwert = 41;
constexpr int kText_Stellwert = 43;

std::string schritt(const Text_Tabellen& t, int nr) {
    return namenswort(t, Namenswort::Schritt) + " " + std::to_string(nr);
}

}  // namespace

std::string namenswort(const Text_Tabellen& t, Namenswort w) {
    // The literals are UTF-8 and are converted to CP-1252 on each call.
    return utf8_zu_cp1252(kWoerter[static_cast<std::size_t>(w)][Sprach_Index(t)]);
}

std::string schrittfeld_name(const Text_Tabellen& t, Schrittfeld feld, std::uint8_t befehl, int nr,
                             std::string_view zeilen_titel) {
    std::string was;
    const std::string titel = accessible_text(zeilen_titel);
    switch (feld) {
        case Schrittfeld::Sollwert:
            // A cycle's set-point field holds its target step, so it is named by that word instead
            // of the set point.
            was = befehl == Zyklus ? namenswort(t, Namenswort::Zielschritt) : Text_Nr(t, kText_Sollwert);
            break;
        case Schrittfeld::Gradient:
            // The gradient field's meaning follows the command: hold time, the manual step's text,
            // or the cycle's repetitions. Every other command, ramps among them, gets the gradient
            // word.
            switch (befehl) {
                case Haltezeit:
                    was = namenswort(t, Namenswort::Haltezeit);
                    break;
                case Manuell:
                    was = Text_Nr(t, kText_Stellwert);
                    break;
                case Zyklus:
                    was = namenswort(t, Namenswort::Anzahl);
                    break;
                default:
                    was = namenswort(t, Namenswort::Gradient);
                    break;
            }
            break;
        case Schrittfeld::MaxOut:
            was = namenswort(t, Namenswort::MaxLeistung);
            break;
        case Schrittfeld::Zuluft:
            was = titel.empty() ? namenswort(t, Namenswort::Zuluft) : titel;
            break;
        case Schrittfeld::Analog:
            was = titel.empty() ? namenswort(t, Namenswort::Analogwert) : titel;
            break;
    }
    // The chosen word also goes through accessible_text, whether it came from a table or from the
    // row title.
    return accessible_text(was) + " " + schritt(t, nr);
}

std::string befehl_name(const Text_Tabellen& t, int nr) {
    return accessible_text(Text_Nr(t, kText_Befehl)) + " " + schritt(t, nr);
}

std::string ausgang_name(const Text_Tabellen& t, int ausgang, std::string_view spur, int nr,
                         std::string_view aufschrift) {
    std::string was = accessible_text(spur);
    // When accessible_text turns the track name into an empty text, the name falls back to the
    // output word and number, for example "Ausgang 2" in German.
    if (was.empty()) was = namenswort(t, Namenswort::Ausgang) + " " + std::to_string(ausgang);
    std::string name = was + " " + schritt(t, nr);
    const std::string a = accessible_text(aufschrift);
    // An empty caption adds nothing, so no blank is left at the end.
    if (!a.empty()) name += " " + a;
    return name;
}

}  // namespace fx
