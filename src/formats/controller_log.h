// Controller log files: what a controller without a link to the PC writes to a USB stick or a memory card.
//
// A log is a sequence of fixed-length records of L = 20, 60 or 80 bytes. Every field is a 16-bit word stored
// big-endian (high byte first); record numbers count from 1. Text fields carry two characters per word, the
// first character in the word's low byte (so in the byte stream each pair stands second character first).
//
// Header, the first 60 bytes (words):
//   0       999, the file marker
//   1       number of L-byte records in the whole file, minus 1 (signed 16-bit)
//   2       record length L
//   4..9    serial number of the controller, 12 characters "JJMM-NNN-TTT"
//   10..17  furnace name, 16 characters
// 80-byte logs: record 1 is an 80-byte header whose words 18+2k / 19+2k hold code and address of channel
//   k (k = 0..10); record 2 is unused; records 3..18 hold the 32 message texts, two per record (words 0..10
//   and 20..30, 22 characters each); data records start at record 19. A log of fewer than 18 records is refused.
// 60-byte logs: data from record 2 (read, dates tested, never converted).
// 20-byte logs: records 1 and 2 (40 bytes) are the header, laid out as above; data from record 3.
//
// Data record: word 0 type, word 1 packed date (bits 11..15 day, 7..10 month, 0..6 year - 2000), word 2 packed
// time (bits 11..15 hour, 5..10 minute, 0..4 second / 2), then values. A 20-byte record of type 201 or more
// starts batch type - 200. An 80-byte record is of type 154 (a stored 0 reads as 154; word 6 the batch
// number) or 131 (two 20-word blocks, each rebuilt into the 154 form).
//
// The serial number becomes part of batch file names, so a header is accepted only when the ten characters
// of its serial without the hyphens are [0-9A-Za-z]; a 20-byte log carries it in the same words of its
// 40-byte header. A refused serial is reported as "wrong serial", apart from a missing marker ("wrong Header"). Counts are taken in 32 bits and never exceed what the
// file's size holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fx {

inline constexpr std::int16_t kLogMarke = 999;
inline constexpr std::int16_t kLogTyp154 = 154;
inline constexpr std::int16_t kLogTyp131 = 131;
// 80-byte logs: records 1..18 are header, channel table and texts.
inline constexpr std::uint32_t kLog80Kopfsaetze = 18;
// Bytes a header check needs at most: the 18 header records of an 80-byte log.
inline constexpr std::size_t kLogKopfBytes = kLog80Kopfsaetze * 80;
// Records read per overview tick.
inline constexpr int kLogSaetzeProTakt = 50;

// True when a file name (without folder) is one a controller writes: exactly 2 characters; 6 ending ".DAT"
// or ".dat"; 8 or 10 ending ".usb" or ".USB". Mixed cases such as ".Dat" do not qualify.
bool Log_Name_Gueltig(std::string_view name);

// The signed value of the big-endian word at byte offset o (zero past the end of the span).
std::int16_t Log_Wort(std::span<const std::uint8_t> bytes, std::size_t o);

// A record's words in host order; missing bytes read as zero.
std::array<std::int16_t, 40> Log_Worte(std::span<const std::uint8_t> satz);

// Characters of a text field: each word gives its low byte, then its high byte.
std::string Log_Text(std::span<const std::int16_t> worte);

// Removes every character below code 32 (the rest moves left) and pads with blanks to the old length.
std::string Steuerzeichen_Entfernen(std::string_view t);

// Date and time of a data record.
struct Log_Zeit {
    int tag = 0, monat = 0, jahr = 0;         // jahr = year - 2000 (0..127)
    int stunde = 0, minute = 0, sekunde = 0;  // sekunde = 2 x the stored field (0..62)

    friend bool operator==(const Log_Zeit&, const Log_Zeit&) = default;
};
Log_Zeit Log_Zeit_Lesen(std::int16_t datum, std::int16_t zeit);
// A record is kept when the year is 2006 or later, month 1..12, day 1..31, hour at most 23 and minute at most
// 59; seconds are not tested (a field of 31 gives second 62).
bool Log_Zeit_Plausibel(const Log_Zeit& z);

// Why a header was refused; the text is the word the import message ends with.
enum class Log_Kopf_Fehler { Keiner, Kennung, Laenge, Kopflaenge, Index, Serie };
std::string Log_Kopf_Fehlertext(Log_Kopf_Fehler f, std::int64_t anzahl, std::int64_t erwartet);

struct Log_Kopf {
    Log_Kopf_Fehler fehler = Log_Kopf_Fehler::Keiner;
    int satz_laenge = 0;           // 20, 60 or 80
    std::uint32_t satzanzahl = 0;  // file length / L rounded to the nearest, a half to the even one
    std::int32_t erwartet = 0;     // word 1 + 1
    // A 20-byte log whose count disagrees is reported and still read.
    bool laenge_gemeldet = false;
    std::uint32_t erster_datensatz = 0;         // 3, 2 or 19
    std::string serie;                          // 12 characters as stored (80-byte logs: control characters removed)
    std::string serie10;                        // the serial without its hyphens: characters 1..4, 6..8, 10..12
    std::string name;                           // 16 characters
    std::array<std::int16_t, 12> kanal_code{};  // 80-byte logs only; channel 11 stays 0
    std::array<std::int16_t, 12> kanal_adresse{};
    std::array<std::string, 32> texte;  // 80-byte logs only: 22 characters each, control characters removed
    bool hat_kanaele = false;
};

// Checks the header of a log. kopf holds the first bytes of the file (up to kLogKopfBytes; fewer when the
// file is shorter), datei_groesse the file's length. The result names the error, or everything the
// conversion needs of the header.
Log_Kopf Log_Kopf_Pruefen(std::span<const std::uint8_t> kopf, std::uint64_t datei_groesse);

// The 80-byte record of a type-131 block (20 words: type, date, time, s3..s15, unused) rebuilt into the form
// of a type-154 record, as the controller's batch header of that block carries the values.
std::array<std::int16_t, 40> Block131_Als_154(std::span<const std::int16_t> block);

}  // namespace fx
