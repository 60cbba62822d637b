// The program file "CX_<kind>.PRG": all temperature programs of one furnace kind, a random-access file of
// 19-byte records numbered from 1.
//
//   record 1                      file header: bytes 0..5 day, month, year - 2000, hour, minute, second of
//                                 creation, byte 6 number of programs, the rest 0; read by nobody
//   record (P-1)*21+2             header of program P: bytes 0..5 time of the last save as above, byte 6 = P
//                                 when the program exists (any other value: absent), bytes 7..18 zero
//   records (P-1)*21+3 .. +22     steps 0..19 of program P:
//       0, 1    name characters 2s+1 and 2s+2 (steps inside the name: s < name length / 2); later steps
//               repeat the last pair written, and readers ignore them
//       2, 5    the header's year and second bytes (left there by the writer, never read)
//       3, 4    second analog value, big-endian; readers keep the low 11 bits
//       6       P
//       7       command 0..5
//       8-9     set point in degC              10-11  hold time in 0.1 h
//       12      0                              13-14  gradient in 0.1 K/h, or cycle count
//       15      maximum output %, manual output % or cycle target step
//       16      outputs, bits 0..3             17-18  supply-air value
// 16-bit fields are little-endian (except the analog value); names are one CP-1252 byte per character.
// A new file of N programs has N*21+1 records, every record holding the creation time in bytes 0..5.
//
// This library is the only place that knows the byte layout. It packs and unpacks whole programs, and
// reads and writes them: a new file is written whole and atomically; a program is written with one write
// of its 21 records and synced, so that a save either lands or reports why not.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fx {

inline constexpr std::size_t kProgSatzLaenge = 19;
inline constexpr int kProgSchritte = 20;
inline constexpr int kProgSaetze = 21;  // records per program: header and 20 steps

// Record number of the header of program p (1-based).
constexpr std::uint64_t prog_kopf_satz(int p) { return static_cast<std::uint64_t>(p - 1) * kProgSaetze + 2; }

// Day, month, year - 2000, hour, minute, second, exactly as stored in bytes 0..5.
using Prog_Zeitbytes = std::array<std::uint8_t, 6>;

// The fields of one step record as stored.
struct Prog_Schritt_Daten {
    std::uint8_t befehl = 0;
    std::int16_t sollwert = 0;
    std::int16_t zeit = 0;
    std::int16_t gradient = 0;
    std::uint8_t maxout = 0;
    std::uint8_t ausgang = 0;
    std::int16_t zuluft = 0;
    std::uint16_t analog = 0;  // written as given (high byte, low byte); read back And &H7FF

    friend bool operator==(const Prog_Schritt_Daten&, const Prog_Schritt_Daten&) = default;
};

// One stored program.
struct Prog_Daten {
    Prog_Zeitbytes gesichert{};
    std::string name;  // name length characters
    std::array<Prog_Schritt_Daten, kProgSchritte> schritte{};
};

// Packs program p into its 21 records (header first), as the writer leaves them: the name pairs of the
// steps inside the name, the last pair repeated in later steps, the header's year and second bytes and p
// in every step record. A name shorter than namenlaenge is padded with blanks.
std::vector<std::uint8_t> prog_packen(const Prog_Daten& d, int p, int namenlaenge);
// Reads program p from its 21 records; nullopt when its header does not carry p (absent or deleted).
// Records shorter than 21 * 19 bytes read as zero bytes past their end.
std::optional<Prog_Daten> prog_entpacken(std::span<const std::uint8_t> saetze, int p, int namenlaenge);
// Packs a new file of anzahl absent programs, every record carrying the creation time.
std::vector<std::uint8_t> prog_datei_packen(const Prog_Zeitbytes& angelegt, int anzahl);

// One present program of a file, as the selection list shows it.
struct Prog_Eintrag {
    int nummer = 0;
    std::string name;
    Prog_Zeitbytes gesichert{};
};

struct Prog_Liste {
    std::vector<Prog_Eintrag> eintraege;  // ascending program number
    std::string fehler;                   // empty when the file was read
};

// The present programs among 1..anzahl of the file's bytes.
std::vector<Prog_Eintrag> prog_auflisten(std::span<const std::uint8_t> datei, int anzahl, int namenlaenge);

// File operations. Each opens the file only for the call. Errors come back as a text naming the file.
// A missing file reads as no program at all.
Prog_Liste prog_datei_auflisten(const std::filesystem::path& datei, int anzahl, int namenlaenge);
struct Prog_Lesen {
    std::optional<Prog_Daten> programm;  // nullopt: absent (or beyond the end of the file)
    std::string fehler;                  // not empty: the file could not be read
};
Prog_Lesen prog_datei_lesen(const std::filesystem::path& datei, int p, int namenlaenge);
// Writes program p (21 records, one write, synced). False with the reason in fehler.
bool prog_datei_schreiben(const std::filesystem::path& datei, int p, const Prog_Daten& d, int namenlaenge,
                          std::string& fehler);
// Writes a new file whole and atomically. Refuses to replace an existing file.
bool prog_datei_anlegen(const std::filesystem::path& datei, const Prog_Zeitbytes& angelegt, int anzahl,
                        std::string& fehler);
// Zeroes the header record of program p (1..anzahl); its step records stay. Nothing happens when the file
// does not exist. False with the reason for a number outside 1..anzahl or a failed write.
bool prog_datei_loeschen(const std::filesystem::path& datei, int p, int anzahl, std::string& fehler);

// A kind code may become part of a file name only when it is 1..5 characters of [A-Za-z0-9 _-].
bool prog_typcode_gueltig(std::string_view code);
// The program file of a kind in folder: an existing file whose name equals "CX_<code>.PRG" in any letter
// case, else that name itself. nullopt when the code is not valid.
std::optional<std::filesystem::path> prog_datei_fuer(const std::filesystem::path& ordner, std::string_view code);

}  // namespace fx
