// Heating-element statistics. After each element-current event of a furnace, the batch recorder hands the
// currents and the last group values to Elementwerte_Aufzeichnen, which collects blocks of ten samples and
// keeps two files per furnace in the data folder: the EL file, an accumulator of up to two block averages,
// and the RX file, a ring of statistics entries (records 2..2200) that the overview reads as daily averages.
// Every third complete block turns the two stored averages into one ring entry.
//
// Both files consist of 93-byte records: a 16-bit number, a 19-character time stamp and 18 IEEE floats.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace fx {

inline constexpr std::size_t kElementSatzLaenge = 93;
inline constexpr int kElementSpalten = 16;  // columns sampled (elements 1..16)
inline constexpr int kElementProben = 10;   // samples per block
inline constexpr std::int16_t kRingErster = 2;
inline constexpr std::int16_t kRingLetzter = 2200;

// The work record of one furnace. Kept per furnace so that the samples of different furnaces never mix.
struct Element_Werte {
    std::uint8_t Ofen = 0;                      // furnace number 1..8 of the event being recorded
    std::string Zeit;                           // time stamp of that event, "dd.mm.yyyy hh:mm:ss"
    std::int16_t Probe = 0;                     // samples in the current block, 0..9
    std::array<std::int16_t, 18> Strom{};       // element currents of the last current event
    std::array<std::uint8_t, 4> Gruppenwert{};  // group values of the last group event
    std::array<std::array<std::int16_t, kElementSpalten>, kElementProben> Strom_Proben{};
    std::array<std::array<std::int16_t, kElementSpalten>, kElementProben> Gruppen_Proben{};
};

struct Element_Satz {
    std::int16_t Nummer = 0;
    std::string Zeit = std::string(19, ' ');  // always 19 characters in the file
    std::array<float, 18> Wert{};

    using Bytes = std::array<std::uint8_t, kElementSatzLaenge>;
    Bytes bytes() const;
    // A shorter span reads as padded with zero bytes.
    static Element_Satz aus_bytes(std::span<const std::uint8_t> bytes);
};

// "FX_EL" & n & ".DAT" (art 0) or "FX_RX" & n & ".DAT" (art 1) in the data folder; n = furnace number 1..8.
std::filesystem::path Element_Datei(const std::filesystem::path& daten_ordner, int art, int ofen_nr);

// Takes one sample of the furnace whose event is in e (when the group values allow it) and, when a block of
// ten is complete, updates its EL file and, every third block, its RX ring. element_modus 4 keeps four
// separate group values; any other mode uses group value 0 for all columns. Returns false with fehler set
// when a file cannot be opened, read or written.
bool Elementwerte_Aufzeichnen(Element_Werte& e, std::int16_t element_modus, const std::filesystem::path& daten_ordner,
                              std::string* fehler = nullptr);

// Readers for the overview and for checks: all whole records of a file image (record 1 first).
std::vector<Element_Satz> Element_Saetze_Aus_Bytes(std::span<const std::uint8_t> bytes);
// The entries of an RX file image: records 2..end ordered by their time stamps (the ring position carries
// no order). Records whose time stamp is blank or not a date are left out.
std::vector<Element_Satz> RX_Eintraege(std::span<const std::uint8_t> bytes);

}  // namespace fx
