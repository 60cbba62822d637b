// Feeds arbitrary bytes as a configuration file image to the loader's record distribution, then writes
// the model back and reads it again. Any input must load without crashing or reading out of bounds; the
// range rules must hold afterwards; and after two save/load cycles the file must be a fixed point (what
// is saved loads back to the same settings).
#include "frame/konfig.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "frame/texte.h"

namespace {

void bereich_pruefen(const fx::Globale_Daten& g) {
    for (std::size_t f = 0; f < fx::kOefen; ++f) {
        if (g.Log_Intervall[f] < 5 || g.Log_Intervall[f] > 3600) __builtin_trap();
        if (g.TXT_Nachlauf_Temp[f] < 0 || g.TXT_Nachlauf_Temp[f] > 300) __builtin_trap();
        if (g.Element_Anzahl[f] > 18) __builtin_trap();
    }
    if (g.Sprache > 5 || g.Druck_Zoom < 25 || g.Druck_Zoom > 100) __builtin_trap();
}

std::string_view als_text(const std::vector<std::uint8_t>& b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Folders in the home are stored with "~"; a fixed home keeps runs reproducible.
    ::setenv("HOME", "/nonexistent-fuzz-home", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view datei(reinterpret_cast<const char*>(data), size);
    auto g = std::make_unique<fx::Globale_Daten>();
    fx::Texte_Init(*g);
    if (fx::Konfig_Einlesen(*g, datei, 2026)) fx::Stifte_Zuruecksetzen(*g);
    bereich_pruefen(*g);

    const auto erste = fx::Konfig_Bilden(*g, datei);
    if (erste.size() != 70 * fx::Konfig_Satz::kLaenge) __builtin_trap();
    if (fx::Konfig_Einlesen(*g, als_text(erste), 2026)) __builtin_trap();  // pens are within the palette now
    const auto zweite = fx::Konfig_Bilden(*g, als_text(erste));
    if (fx::Konfig_Einlesen(*g, als_text(zweite), 2026)) __builtin_trap();
    const auto dritte = fx::Konfig_Bilden(*g, als_text(zweite));
    if (dritte != zweite) __builtin_trap();
    return 0;
}
