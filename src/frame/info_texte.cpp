/*
 * Picks the about window's language-dependent words from six-entry tables by Sprach_Index, so the
 * table order must match that index. The caption is formed by adding the fixed product name after
 * the chosen prefix.
 */
#include "frame/info_texte.h"

#include <array>

#include "frame/ui_text.h"

namespace fx {

namespace {

using Woerter = std::array<const char*, kSprachen>;

// German, English, French, Spanish, Italian, Dutch; CP-1252.
constexpr Woerter kUeber = {
    "\xDC"
    "ber ",
    "About ",
    "\xC0 propos de ",
    "Acerca de ",
    "Informazioni su ",
    "Over "};
constexpr Woerter kVerbindung = {
    "Verbindung \xD6"
    "fen",
    "furnace connection",
    "Liaison des fours",
    "Conexi\xF3n de los hornos",
    "collegamento forni",
    "Verbinding ovens"};
constexpr Woerter kVersion = {"Version", "version", "Version", "Versi\xF3n", "versione", "Versie"};

}  // namespace

// Each prefix ends in a space, so the English result is "About Furnalytix".
std::string Info_Titel(const Globale_Daten& g) { return std::string(kUeber[Sprach_Index(g)]) + kProduktname; }

std::string Info_Verbindung_Name(const Globale_Daten& g) { return kVerbindung[Sprach_Index(g)]; }

std::string Info_Version_Name(const Globale_Daten& g) { return kVersion[Sprach_Index(g)]; }

}  // namespace fx
