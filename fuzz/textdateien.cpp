// Feeds arbitrary bytes as a text-override file and as a controller-name file: the parsers must take any
// input, return only lines and sections within their ranges, and applying them to the model must stay
// within its tables.
#include "frame/textdateien.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "frame/meldetexte.h"
#include "frame/texte.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view inhalt(reinterpret_cast<const char*>(data), size);

    for (const fx::Textersatz& t : fx::Textersatz_Datei(inhalt)) {
        if (t.sprache < 0 || t.sprache > 5 || t.textnummer < 1 || t.textnummer > 172 || t.ofen < 0 || t.ofen > 8) {
            __builtin_trap();
        }
        if (t.text.size() > size) __builtin_trap();
    }
    for (const fx::Reglerabschnitt& a : fx::Reglernamen_Datei(inhalt)) {
        if (a.serie.size() < 2) __builtin_trap();
        for (const auto& w : a.namen) {
            if (w && w->size() < 2) __builtin_trap();
        }
        for (const auto& w : a.einheiten) {
            if (w && w->size() < 2) __builtin_trap();
        }
    }

    auto g = std::make_unique<fx::Globale_Daten>();
    fx::Texte_Init(*g);
    g->Ofen_Serie[3] = "0708-001-QLR";
    fx::Textersatz_Anwenden(*g, inhalt);
    fx::Reglernamen_Anwenden(*g, inhalt);
    for (std::size_t f = 0; f < fx::kOefen; ++f) {
        if (g->Regler_Anzahl[f] < 0 || g->Regler_Anzahl[f] > 6) __builtin_trap();
    }
    return 0;
}
