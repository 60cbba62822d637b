// The UI text table in six languages and the language switch.
//
// Every text the program shows in more than one language has a number 0..171 and one entry per language
// (0 German, 1 English, 2 French, 3 Spanish, 4 Italian, 5 Dutch). The built-in table is UTF-8 source
// (texte_tabelle.cpp); Texte_Init converts it once into the model's CP-1252 texts and gives every furnace
// its default message texts. Sprachumschalt applies the current language to the step-command names, the
// message texts shown by the windows and the status markers, and hands back the captions of the main
// window's menu, which the window sets. Other windows read Texte[Sprache][n] themselves when they load.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/globale_daten.h"

namespace fx {

// Two-letter codes of the languages in language order, as the text-override file and the language file
// of the settings window write them.
inline constexpr std::array<std::string_view, kSprachen> kSprachKuerzel = {"DE", "EN", "FR", "SP", "IT", "NL"};

// Text numbers with a fixed role.
inline constexpr int kText_Befehl_Ende = 39;   // step command 0
inline constexpr int kText_Befehl_Rampe = 10;  // step commands 1..5 are the texts 10..14
inline constexpr int kText_Marke_Aus = 56;
inline constexpr int kText_Marke_Halt = 57;
inline constexpr int kText_Marke_Ein = 58;
inline constexpr int kText_Meldung_1 = 100;  // message m has the default text 100 + m

// One row of the built-in table: its number, the maximum length of the text in any language (the limit of
// override texts; some built-in texts are longer) and the six texts in UTF-8, trailing blanks included.
struct Text_Zeile {
    int nummer;
    std::uint8_t max_laenge;
    std::array<std::string_view, kSprachen> text;
};

// The built-in table, row n holding text number n.
std::span<const Text_Zeile, kTexte> Text_Tabelle();

// Fills Texte and Text_Laenge from the built-in table, sets every furnace's message texts in every language
// to the default texts 100..147 and sets the language to German. Called once at start-up, before the
// configuration is loaded.
void Texte_Init(Text_Tabellen& t);

// A main-menu entry whose caption follows the language: its name in the main window (the entries of the
// view-menu array are "mnuform(1)" .. "mnuform(7)") and its text number.
struct Menue_Text {
    std::string_view eintrag;
    int text_nr;
};
// clang-format off
inline constexpr std::array<Menue_Text, 19> kMenue_Texte = {{
    {"mnuDatei", 20},
    {"mnuOeffnen", 21},
    {"mnuPrintForm", 22},
    {"mnuSchliessen", 23},
    {"mnuBeenden", 24},
    {"mnuAnsicht", 25},
    {"mnuform(1)", 26},
    {"mnuform(2)", 27},
    {"mnuform(3)", 28},
    {"mnuform(6)", 96},
    {"mnuform(7)", 97},
    {"mnuEinstellungen", 30},
    {"mnuRegler", 31},
    {"mnuChargendaten", 32},
    {"mnuUeberlappend", 33},
    {"mnuUntereinander", 34},
    {"mnuNebeneinander", 35},
    {"mnuExtras", 36},
    {"mnuFenster", 37},
}};
// clang-format on

// A caption to set: the entry (as in kMenue_Texte) and its text in the current language (CP-1252).
struct Menue_Beschriftung {
    std::string_view eintrag;
    std::string text;
};

// Applies the language t.Sprache (a value outside 0..5 counts as German):
//  - Befehl_Text(0) = text 39, Befehl_Text(1..5) = texts 10..14; Befehl_Text(6) is left alone;
//  - every furnace's message text of that language is cleaned in place (control characters removed, the
//    text closed up and padded with blanks to its length) and, without trailing blanks, becomes its
//    22-character MLD_Text_SPS in columns 1..8; column 0 is left alone;
//  - Marke_Ein, Marke_Halt, Marke_Aus = "  ---" & text 58, 57, 56 & "--- ".
// Returns the captions of the main-window menu entries of kMenue_Texte, in that order.
std::vector<Menue_Beschriftung> Sprachumschalt(Text_Tabellen& t);

}  // namespace fx
