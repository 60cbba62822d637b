// Feeds arbitrary bytes to the readers of the recorded data views: the daily element means of an RX file
// image, the log record lines of a batch file image, and the export and read-out of the resulting block must
// take any input without crashing, and never write a point outside the block.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/regionalformat.h"
#include "views/element_tage.h"
#include "views/log_zeilen.h"
#include "views/view16.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    fx::Element_Statistik_Ofen ofen;
    ofen.ofen_nr = 3;
    ofen.serie = size > 12 ? std::string(reinterpret_cast<const char*>(data), 12) : "2401-001-ABC";
    ofen.element_anzahl = size > 0 ? data[0] % 24 : 0;
    ofen.csv_ordner = "/nonexistent";
    if (const auto b = fx::Element_Statistik_Block(bytes, ofen)) {
        if (b->Kanaele < 12 || b->Kanaele > 18) __builtin_trap();
        if (!b->Zeit[360].empty()) __builtin_trap();  // point 360 is never filled
        // A form unlike the German one, so that no separator is taken for granted.
        const fx::Regionalformat form{',', '/', fx::Regionalformat::Folge::MTJ};
        (void)fx::V16_Export_Zeilen(*b, true, form);
        const fx::V16_Kurven k = fx::V16_KurveAct(*b, 3600, 2000, form.dezimal);
        (void)fx::V16_Ablesen(*b, k, fx::V16_Zeitmarken(*b)[0], size % 3700, form);
        if (b->Strom_CSV.find("..") != std::string::npos) __builtin_trap();
    }
    for (std::size_t von = 0; von < size; von += fx::kLogSatzLaenge) {
        const std::string z = fx::Logsatz_Zeile(bytes.subspan(von), '.');
        if (z.size() < 70 || z.size() > 75) __builtin_trap();  // date and time bytes above 99 widen it
    }
    return 0;
}
