// The output configuration of a furnace, "CX_SP_<serial>.INI" in the data folder: one 370-byte record,
// made outside the program and only read here.
//
//   bytes   0..299  five output names, 60 CP-1252 characters each, name k+1 at 60k
//   bytes 300..349  exclusion table, 25 little-endian 16-bit values; element (i, j) at 300 + 2 * (i + 5j):
//                   not 0 = while output j+1 of a step is on, output i+1 of that step is off
//   bytes 350..369  analog conditions, 10 values; element (r, j) at 350 + 2 * (r + 2j): not 0 = output j+1
//                   stays on only while the step's supply air (r = 0) or second analog value (r = 1) is above 0
//
// A missing or short file means no interlocks (a short file's missing bytes read as zero). The serial
// number becomes part of the file name only when it has the identity form (4-3-3 characters of
// [0-9A-Za-z ] with dashes); any other serial counts as having no file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fx {

inline constexpr std::size_t kAusgangKonfigLaenge = 370;

struct Ausgang_Konfig {
    std::array<std::string, 5> Ausgang_Text;                            // 60 characters each
    std::array<std::array<std::int16_t, 5>, 5> Ausgang_Sperre{};        // [i][j]
    std::array<std::array<std::int16_t, 5>, 2> Ausgang_SperreAnalog{};  // [r][j]
};

// Decodes the record (bytes past the end of a short record read as zero).
Ausgang_Konfig ausgang_konfig_entpacken(std::span<const std::uint8_t> satz);
// Packs the record (used by tests and tools; the program itself never writes the file).
std::array<std::uint8_t, kAusgangKonfigLaenge> ausgang_konfig_packen(const Ausgang_Konfig& k);

// True when the serial has the identity form "NNNN-NNN-NNN" of [0-9A-Za-z ].
bool serie_gueltig(std::string_view serie);
// "<ordner>/CX_SP_<serial>.INI", or nullopt when the serial is not an identity.
std::optional<std::filesystem::path> ausgang_konfig_datei(const std::filesystem::path& ordner, std::string_view serie);
// Reads the file; a missing or unreadable file gives the empty configuration (blank names, no interlocks).
Ausgang_Konfig ausgang_konfig_lesen(const std::filesystem::path& datei);

}  // namespace fx
