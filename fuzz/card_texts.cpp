// Feeds arbitrary bytes to the readers of the card's message-text files (the import text and the 40-byte
// record file) in both message counts, and saves what was read over the same bytes: rows must carry item
// numbers 1..54 with texts no wider than their item, and a save must keep every byte it does not own.
#include "formats/card_files.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void pruefen(const std::vector<fx::Meldetext_Zeile>& zeilen) {
    for (const auto& z : zeilen) {
        if (z.eintrag < 1 || z.eintrag > fx::kLetzterEintrag) __builtin_trap();
        if (z.text.size() > static_cast<std::size_t>(fx::Eintrag_Breite(z.eintrag))) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view inhalt(reinterpret_cast<const char*>(data), size);
    for (const int zahl : {32, 48}) {
        const auto import = fx::MLD_Import_Zeilen(inhalt, zahl);
        pruefen(import);
        const auto zeilen = fx::MLD_XXX_Zeilen(inhalt, zahl);
        pruefen(zeilen);
        const std::string neu = fx::MLD_XXX_Neu(inhalt, import, zahl);
        if (neu.size() < inhalt.size() || neu.size() < 55 * fx::kMldSatz) __builtin_trap();
        // Record 1, and in 32-message mode records 34..49, are never written.
        for (std::size_t i = 0; i < inhalt.size() && i < fx::kMldSatz; ++i)
            if (neu[i] != inhalt[i]) __builtin_trap();
        if (zahl == 32)
            for (std::size_t i = 33 * fx::kMldSatz; i < inhalt.size() && i < 49 * fx::kMldSatz; ++i)
                if (neu[i] != inhalt[i]) __builtin_trap();
        for (std::size_t i = 55 * fx::kMldSatz; i < inhalt.size(); ++i)
            if (neu[i] != inhalt[i]) __builtin_trap();
    }
    return 0;
}
