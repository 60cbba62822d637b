// A line controller's data image for the plant picture: station table entries, 32-bit position words and
// signal bits, written as the controller lays them out.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "overview/transport_layout.h"

namespace fx::test {

struct Linien_Bild {
    std::vector<std::int16_t> w = std::vector<std::int16_t>(1141, 0);

    std::span<const std::int16_t> worte() const { return w; }

    void wort(int n, int v) { w[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(v & 0xFFFF); }
    void lang(int n, std::int32_t v) {
        wort(n, static_cast<int>(static_cast<std::uint32_t>(v) & 0xFFFFU));
        wort(n + 1, static_cast<int>(static_cast<std::uint32_t>(v) >> 16));
    }
    // Station table entry k: kind, station number, lift bit and the second word.
    void eintrag(int k, int art, int nummer = 0, bool hub_bit = false, int zweites = 0) {
        wort(kStationstabelle + 2 * k, (hub_bit ? 0x8000 : 0) | (art << 8) | (nummer << 4) | 0x5);
        wort(kStationstabelle + 2 * k + 1, zweites);
    }
    // Position words of slot j (1..7): lift value, its two end values and the station's place.
    void slot(int j, std::int32_t ist, std::int32_t oben, std::int32_t unten, std::int32_t ort) {
        lang(10 + 2 * j, ist);
        lang(116 + 4 * j, oben);
        lang(118 + 4 * j, unten);
        lang(98 + 2 * j, ort);
    }
    void wagen(std::int32_t v) { lang(10, v); }

    // The demonstration line: carriage, loading station with lift, ENT 1, ENT 2, SNT 3, unloading
    // station with lift (positions 1..5).
    void standard_linie() {
        eintrag(0, station_art::Transport);
        eintrag(1, station_art::Aufgabe, 0, true);
        eintrag(2, station_art::ENT, 1);
        eintrag(3, station_art::ENT, 2);
        eintrag(4, station_art::SNT, 3);
        eintrag(5, station_art::Abgabe, 0, false, 13);
    }
};

// Columns 1000 twips apart from 2000 on, frames 900 wide, standing on the line at y = 6000.
inline Transport_Rahmen test_rahmen() {
    Transport_Rahmen r;
    for (int k = 1; k <= kStationsPositionen; ++k) r.spalte_links[static_cast<std::size_t>(k)] = 1000.0 + 1000.0 * k;
    r.grundlinie = 6000;
    r.Bild_Raster = 900;
    r.Aufgabe = "Aufgabe";
    r.Abgabe = "Abgabe";
    return r;
}

}  // namespace fx::test
