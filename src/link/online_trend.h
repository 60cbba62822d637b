// The online trend: ring buffers of 361 points with the recent actual values, set points and outputs of up
// to 12 tracks per furnace, sampled for all furnaces at one shared ring position every Kurve_Takt seconds
// (Kurve_Takt x 10 polling ticks). Which image words feed which track depends on the furnace kind: the
// fixed kinds 1 and 2, channel-configured furnaces (kind below 0, through their channel tables) and a default
// table. The overview draws its trend from these rings and its plant picture from PV_akt / SP_akt.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

#include "base/trend_anzeige.h"
#include "link/sps_daten.h"

namespace fx {

struct Globale_Daten;
class SPS_Abbild;

inline constexpr int kKurvePunkte = 361;  // ring positions 0..360

// Image words of one furnace for the sampler; a word number outside 0..1140 throws std::out_of_range, which
// the polling tick lists as a failed step (the sample is then not advanced).
using Trend_Woerter = std::array<std::span<const std::int16_t>, 8>;

struct Online_Trend {
    template <int Spuren>
    using Ringe = std::array<std::array<std::array<std::int16_t, kKurvePunkte>, Spuren>, 8>;

    Ringe<12> Kurve_Daten{};  // [f][track][position]
    Ringe<11> Kurve_Soll{};
    Ringe<11> Kurve_Stell{};
    std::array<std::array<std::int16_t, 11>, 8> PV_akt{};
    std::array<std::array<std::int16_t, 11>, 8> SP_akt{};
    std::array<std::array<std::int16_t, 11>, 8> Y_akt{};
    // Positions that hold a sample of the furnace: taken while it was online and had reported its words.
    // The others hold 0, which no controller reported, and are not drawn.
    std::array<std::bitset<kKurvePunkte>, 8> Belegt{};
    std::int16_t Kurve_Zaehler = 0;
    std::int16_t Kurve_Index = 0;  // position of the next sample; 361 after the last, turned into 0 by the next
    // The image words each furnace's controller has reported (the reply processing keeps them); a status
    // channel samples no state before word 37 was reported. Unset: every word counts as reported.
    const std::array<std::bitset<SPS_Wortanzahl>, 8>* gelesen = nullptr;

    // The position of the newest sample (0 before the first).
    int neueste_position() const { return Kurve_Index > 0 ? Kurve_Index - 1 : 0; }

    // Called once at the end of every polling tick. Returns true when this tick took a sample.
    bool Graph_Online(const Globale_Daten& g, const Trend_Woerter& woerter, Trend_Anzeige* anzeige = nullptr);
    bool Graph_Online(const Globale_Daten& g, const SPS_Abbild& sps, Trend_Anzeige* anzeige = nullptr);

private:
    void ofen_abtasten(const Globale_Daten& g, int f, std::span<const std::int16_t> w, int p);
};

// a / b rounded to the nearest integer, halves to the even neighbour (b > 0).
std::int32_t Runden_Gerade(std::int64_t a, std::int64_t b);

}  // namespace fx
