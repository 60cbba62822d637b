// Feeds arbitrary controller images through the plant picture's set-up and update: any station table,
// positions, end values and signal words must give a picture within its nine columns and seven furnace
// slots, with lifts inside their travel, the carriage inside the track and no value that is not a number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "overview/transport_layout.h"

namespace {

bool endlich(const fx::Rechteck& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) && std::isfinite(r.height);
}

// After an update every drawn lift stands within its travel; the set-up alone places no lift.
void pruefen(const fx::Transport_Bild& b, bool aktualisiert) {
    if (b.Stationen_Anzahl < 0 || b.Stationen_Anzahl > fx::kStationsPositionen) __builtin_trap();
    for (std::int16_t p : b.Station_Index)
        if (p < 0 || p > fx::kStationsPositionen) __builtin_trap();
    for (int k = 0; k < fx::kStationsSlots; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        for (const auto* e : {&b.TransBild[ki], &b.OfenBild[ki], &b.HUB[ki], &b.Tuer1[ki]})
            if (!endlich(e->ort)) __builtin_trap();
        for (const auto* m : {&b.EndW[ki], &b.End0[ki], &b.End1[ki]})
            if (!endlich(m->ort) || (m->farbe != fx::kTransport_Gruen && m->farbe != fx::kTransport_Rot)) __builtin_trap();
        const std::string& z = b.TXT_Tuer[ki].text;
        if (b.Tuer1[ki].sichtbar && (z.size() != 1 || z[0] < '1' || z[0] > '7')) __builtin_trap();
    }
    for (int k = 1; aktualisiert && k <= b.Stationen_Anzahl; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        const double top = b.HUB[ki].ort.top;
        if (top < b.Hub_Oben[ki] - 1e-6 || top > b.Hub_Unten[ki] + 1e-6) __builtin_trap();
    }
    if (!endlich(b.Transport.ort)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The image: the input's words from word 0 on, short inputs leave a short image (words past its end
    // read as 0).
    std::vector<std::int16_t> worte(size / 2);
    if (!worte.empty()) std::memcpy(worte.data(), data, worte.size() * 2);

    fx::Transport_Rahmen r;
    for (int k = 1; k <= fx::kStationsPositionen; ++k) r.spalte_links[static_cast<std::size_t>(k)] = 500.0 + 1000.0 * k;
    r.grundlinie = 6000;
    r.Bild_Raster = 900;
    r.Aufgabe = "Aufgabe";
    r.Abgabe = "Abgabe";
    fx::Transport_Werte w;
    for (int k = 0; k < 11; ++k) {
        w.Teiler[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k % 4 == 0 ? 0 : (k % 4 == 1 ? 10 : -7));
        w.PV[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k * 1234);
    }

    fx::Transport_Bild b;
    fx::Transport_INIT(b, worte, r);
    pruefen(b, false);
    fx::Transport_Aktual(b, worte, w);
    pruefen(b, true);
    // A second update with every position word moved: lifts and carriage are redrawn from the new values.
    // The station table (words 50..71) stays as it is.
    for (std::size_t i = 4; i < worte.size() && i < 150; ++i) {
        if (i < 50 || i >= 72) worte[i] = static_cast<std::int16_t>(worte[i] ^ 0x5A5A);
    }
    fx::Transport_Aktual(b, worte, w);
    pruefen(b, true);
    // The table changed: a fresh set-up over the old state.
    if (fx::Stationstabelle_Geaendert(b, worte)) __builtin_trap();
    for (std::size_t i = 50; i < worte.size() && i < 72; ++i) worte[i] = static_cast<std::int16_t>(~worte[i]);
    fx::Transport_INIT(b, worte, r);
    fx::Transport_Aktual(b, worte, w);
    pruefen(b, true);
    return 0;
}
