// Feeds arbitrary bytes to the date and text routines that read texts from files and controllers: the
// date-text reader, the 17/19-character date reader, the sort key, the text cleaning and alignment and the
// checked decoders. They must take any input without crashing, and keep their length promises.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/codecs.h"
#include "base/datum.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto& format = fx::deutsches_datumsformat();
    if (const auto t = format.lesen(text)) {
        if (!fx::is_valid(*t) || format.lesen(format.text(*t)) != t) __builtin_trap();
    }

    std::string feld(text);
    const auto r = fx::Text_in_Datum(feld, 2026);
    if (feld.size() != size || !fx::is_valid(r.zeit)) __builtin_trap();

    const auto key = fx::Datum_Sortierschluessel(text);
    if (!key.schluessel.empty() && key.schluessel.size() != 15) __builtin_trap();

    std::string sauber(text);
    const std::string ergebnis = fx::Text_Bereinigen(sauber);
    if (sauber.size() != size || ergebnis.size() > size) __builtin_trap();
    if (fx::Text_Rechtsbuendig(text, static_cast<int>(size % 50)).size() != size % 50) __builtin_trap();
    if (fx::Text_Bytetausch(text).size() != size) __builtin_trap();

    (void)fx::CVI(text);
    (void)fx::CVL(text);
    (void)fx::CVI_Tausch_Wert(text);
    if (size >= 4) {
        const auto pw = fx::Datum_aus_Paketwort(fx::CVI(text.substr(0, 2)), fx::CVI(text.substr(2, 2)));
        if (!fx::is_valid(pw.zeit)) __builtin_trap();
    }
    return 0;
}
