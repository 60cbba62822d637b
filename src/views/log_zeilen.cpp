#include "views/log_zeilen.h"

#include <algorithm>
#include <filesystem>

#include "base/zahl_text.h"
#include "base/record_file.h"

namespace fx {

namespace {

// Decimal field of width w: the value's text with a leading blank (or its minus sign), right-aligned;
// a longer text keeps its last w characters (so -32768 in five shows 32768).
std::string dez(std::int16_t v, std::size_t w) { return zahl::rechts("    " + zahl::str(v), w); }

std::string hex(std::int16_t v) {
    static constexpr char ziffern[] = "0123456789ABCDEF";
    auto u = static_cast<std::uint16_t>(v);
    std::string t;
    do {
        t.insert(t.begin(), ziffern[u & 0xF]);
        u = static_cast<std::uint16_t>(u >> 4);
    } while (u != 0);
    return zahl::rechts("    " + t, 4);
}

// At least two digits; a byte above 99 shows all three.
std::string zwei_mind(int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

}  // namespace

std::string Logsatz_Zeile(std::span<const std::uint8_t> satz, char trenner) {
    std::array<std::uint8_t, kLogSatzLaenge> b{};
    std::copy_n(satz.begin(), std::min(satz.size(), b.size()), b.begin());
    auto wort = [&](std::size_t i) { return static_cast<std::int16_t>(b[i] | b[i + 1] << 8); };
    std::string z;
    z += zwei_mind(b[2]) + trenner + zwei_mind(b[3]) + trenner + std::to_string(2000 + b[4]);
    z += " " + zwei_mind(b[5]) + ":" + zwei_mind(b[6]) + ":" + zwei_mind(b[7]);
    z += "  " + dez(wort(0), 5);
    z += "  " + dez(wort(8), 5);
    z += "  " + dez(wort(10), 5);
    z += "  " + dez(wort(12), 4);
    z += "  " + dez(wort(14), 4);
    z += "  " + dez(wort(16), 4);
    z += "  " + hex(wort(18));
    z += "  " + hex(wort(20));
    return z;
}

Logdaten Logdaten_Lesen(const std::string& datei, char trenner) {
    Logdaten d;
    std::error_code ec;
    std::string roh;
    if (datei.empty() || !std::filesystem::is_regular_file(datei, ec) || !read_whole_file(datei, roh)) {
        d.zeilen.push_back("Logdatei: " + datei + " , nicht vorhanden!");
        return d;
    }
    d.vorhanden = true;
    const std::size_t ganz = roh.size() / kLogSatzLaenge;
    const std::size_t rest = roh.size() % kLogSatzLaenge;
    // Half of 22 is 11: a rest of exactly 11 rounds to the even count.
    const std::size_t n = rest > 11 || (rest == 11 && ganz % 2 == 1) ? ganz + 1 : ganz;
    d.zeilen.reserve(n);
    const auto* daten = reinterpret_cast<const std::uint8_t*>(roh.data());
    for (std::size_t r = 0; r < n; ++r) {
        const std::size_t von = r * kLogSatzLaenge;
        const std::size_t laenge = std::min(kLogSatzLaenge, roh.size() - von);
        d.zeilen.push_back(Logsatz_Zeile(std::span<const std::uint8_t>(daten + von, laenge), trenner));
    }
    return d;
}

}  // namespace fx
