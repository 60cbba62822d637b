/*
 * Looks up UI texts by number with range checks on both the language and the number. When the
 * loaded table entry is empty, ui_text falls back to a small fixed set of German captions.
 */
#include "frame/ui_text.h"

namespace fx {

namespace {

// Numbers without a built-in caption give "", so ui_text can still return an empty string for
// them.
const char* eingebaut(int nr) {
    switch (nr) {
        case 51:
            return "Programm";
        case 62:
            return "Abbruch";
        case 64:
            return "speichern";
        case 66:
            return "Ja";
        case 67:
            return "Nein";
        case 82:
            return "ge\xE4ndert";
        case 93:
            return "\xDC"
                   "bertrage";
        case 152:
            return "Das Formular kann auf diesen Drucker";
        case 153:
            return "nicht gedruckt werden!";
        default:
            return "";
    }
}

}  // namespace

std::size_t Sprach_Index(const Text_Tabellen& t) { return t.Sprache < kSprachen ? t.Sprache : 0; }

const std::string& Text_Nr(const Text_Tabellen& t, int nr) {
    static const std::string leer;
    // Out-of-range numbers return a static empty string, so the returned reference stays valid
    // after the call.
    if (nr < 0 || nr >= kTexte) return leer;
    return t.Texte[Sprach_Index(t)][static_cast<std::size_t>(nr)];
}

std::string ui_text(const Globale_Daten& g, int nr) {
    if (nr >= 0 && nr < kTexte && g.Sprache < kSprachen) {
        const std::string& t = g.Texte[g.Sprache][static_cast<std::size_t>(nr)];
        // An empty entry, such as one from a table not filled yet, falls through to the built-in
        // caption.
        if (!t.empty()) return t;
    }
    return eingebaut(nr);
}

}  // namespace fx
