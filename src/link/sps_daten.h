// The controller data image: for each of the eight furnaces a copy of its controller's data words
// 0..1140, and the mirror of the operator-panel server memory through which telegram replies reach
// the image. Every access is bounds-checked, because word numbers reach these tables from the wire
// (reply addresses, channel-table words, server window codes); an index outside a table throws
// std::out_of_range, which the reply decoder and the polling tick treat as a failed step.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace fx {

inline constexpr int Ofen_Anzahl = 8;
inline constexpr int SPS_Wortanzahl = 1141;  // words 0..1140 per furnace
// Highest server window start: letter "I" for furnace index 7 (3000 + 1000 x 7), plus its 1000 words.
inline constexpr int HMI_Wortanzahl = 3000 + 1000 * 7 + 1000;

class SPS_Abbild {
public:
    SPS_Abbild() { woerter_.fill(0); }

    static bool gueltig(int f, int w) { return f >= 0 && f < Ofen_Anzahl && w >= 0 && w < SPS_Wortanzahl; }
    // True when words w .. w + n - 1 of furnace f all lie inside the image.
    static bool bereich_gueltig(int f, int w, int n) {
        return f >= 0 && f < Ofen_Anzahl && w >= 0 && n >= 0 && w + n <= SPS_Wortanzahl;
    }

    std::int16_t& operator()(int f, int w) { return woerter_[index(f, w)]; }
    std::int16_t operator()(int f, int w) const { return woerter_[index(f, w)]; }

    // Raw 16-bit view of a word (for bit tests and the packed date words).
    std::uint16_t bits(int f, int w) const { return static_cast<std::uint16_t>(woerter_[index(f, w)]); }

private:
    static std::size_t index(int f, int w) {
        if (!gueltig(f, w)) throw std::out_of_range("controller data image index");
        return static_cast<std::size_t>(f) * SPS_Wortanzahl + static_cast<std::size_t>(w);
    }
    std::array<std::int16_t, std::size_t{Ofen_Anzahl} * SPS_Wortanzahl> woerter_;
};

// The server mirror, addressed by server memory address 0 .. HMI_Wortanzahl - 1.
class HMI_Spiegel {
public:
    HMI_Spiegel() : woerter_(HMI_Wortanzahl, 0) {}
    static bool gueltig(int a) { return a >= 0 && a < HMI_Wortanzahl; }
    static bool bereich_gueltig(int a, int n) { return a >= 0 && n >= 0 && a + n <= HMI_Wortanzahl; }
    std::int16_t& operator()(int a) { return woerter_.at(static_cast<std::size_t>(check(a))); }
    std::int16_t operator()(int a) const { return woerter_.at(static_cast<std::size_t>(check(a))); }

private:
    static int check(int a) {
        if (!gueltig(a)) throw std::out_of_range("server mirror address");
        return a;
    }
    std::vector<std::int16_t> woerter_;
};

// Layout of a controller as its layout word (data word 29) describes it.
struct Regler_Layout {
    std::int16_t SPS_Typ = 0;  // first word of the channel table, 0 = none
    bool Prog_Gross = false;   // large program area
    std::int16_t Ofen_Namenlaenge = 16;
    std::int16_t Lade_Adresse = 388;    // job word
    std::int16_t Speicher_Basis = 200;  // program memory view area
};
Regler_Layout layout_aus_typwort(std::int16_t wort29);

// Start of the furnace's 1000-word window in the server memory, from the high byte of word 215;
// 0 = no window. f is the furnace index (the letter "I" gives every furnace its own window).
std::int16_t hmi_basis_aus_kennung(std::uint16_t wort215, int f);
// The server's last address byte, the low byte of word 215.
inline std::uint8_t hmi_oktett_aus_kennung(std::uint16_t wort215) { return static_cast<std::uint8_t>(wort215 & 0xFF); }

// Word numbers of the map that the link itself relies on.
namespace wort {
inline constexpr int Typ_Wort = 29;
inline constexpr int Befehl_Wort = 30;
inline constexpr int HMI_Kennung_Wort = 215;
}  // namespace wort

}  // namespace fx
