// Feeds arbitrary bytes to the batch-file readers and to the element statistics readers: record decoding, the
// header test and header reading, the information text, the file-name parser and the EL/RX record and ring
// readers must take any input without crashing or reading out of bounds.
#include "formats/batch_file.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "formats/element_statistik.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    std::vector<fx::Chargen_Satz> saetze = fx::Saetze_Aus_Bytes(bytes);
    fx::Chargen_Kopf kopf = fx::Kopf_Lesen(saetze);
    std::string info = fx::Info_Text_Aus(saetze);
    if (info.size() != 160) __builtin_trap();
    for (std::size_t r = kopf.daten_beginn; r <= saetze.size(); ++r) {
        const fx::Chargen_Satz& s = saetze[r - 1];
        switch (fx::Satz_Art_Von(s.code)) {
            case fx::Satz_Art::Kennung:
                (void)fx::Kennung_Lesen(s);
                (void)fx::Kennung_Zeit(s);
                break;
            case fx::Satz_Art::Info:
                (void)fx::Info_Teil_Lesen(s);
                break;
            default:
                (void)s.zeit();
        }
        if (fx::Chargen_Satz::aus_bytes(s.bytes()) != s) __builtin_trap();
    }
    (void)fx::Dateiname_Zerlegen(std::string_view(reinterpret_cast<const char*>(data), size < 64 ? size : 64));

    std::vector<fx::Element_Satz> el = fx::Element_Saetze_Aus_Bytes(bytes);
    for (const auto& e : el)
        if (e.Zeit.size() != 19) __builtin_trap();
    std::vector<fx::Element_Satz> ring = fx::RX_Eintraege(bytes);
    if (ring.size() + 1 > el.size() + 1) __builtin_trap();
    for (std::size_t i = 1; i < ring.size(); ++i)
        if (ring[i].Zeit.substr(6, 4) < ring[i - 1].Zeit.substr(6, 4)) __builtin_trap();
    return 0;
}
