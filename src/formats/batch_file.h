// The batch file (".CXD"): one random-access file of 22-byte records per batch of one furnace. Records
// 1..5 and 8..39 form the header (furnace name and time, channel table, writer text, the furnace's 32 message
// texts), records 6 and 7 stay a gap, and data records follow from record 40 on in the order the controller
// delivered them. Files of an older form carry no channel-table markers and hold data from record 5 on.
//
// This library is the only place that knows the byte layout: the batch recorder, the information editor,
// the curve window, the batch picker and the log import all read and write through it. Multi-byte fields
// are little-endian; texts are CP-1252 bytes, two characters per 16-bit field with the first in the low byte.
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

#include "base/datetime.h"
#include "base/record_file.h"

namespace fx {

inline constexpr std::size_t kCxdSatzLaenge = 22;
// First data record of a file with header; appends never go below it.
inline constexpr std::uint64_t kCxdErsterDatensatz = 40;
// First data record of a file of the older form (no channel-table markers).
inline constexpr std::uint64_t kCxdAlteFormDatenBeginn = 5;
// Record codes with a fixed meaning.
inline constexpr std::int16_t kCodeGruppe154 = 154;
inline constexpr std::int16_t kCodeKennung = 159;
inline constexpr std::int16_t kCodeGruppe160 = 160;
inline constexpr std::int16_t kCodeInfoErster = 9001;
inline constexpr std::int16_t kCodeInfoLetzter = 9020;
// Never a record code: the writer mark in V20 of record 5.
inline constexpr std::int16_t kSchreiberMarke = 9021;
// Writer identification stored in record 5 (20 characters, three trailing blanks).
inline constexpr std::string_view kSchreiberText = "V5.5 -  2.12.2015   ";
// Markers in byte 2 of records 2, 3 and 4 that identify a file with header.
inline constexpr std::array<std::uint8_t, 3> kKopfMarken = {13, 10, 58};

// One 22-byte record. b holds bytes 2..7 (a time stamp in time-stamped records: day, month, year - 2000,
// hour, minute, second), v holds the seven 16-bit values V8..V20 (v[0] = V8 at offset 8, v[6] = V20).
struct Chargen_Satz {
    std::int16_t code = 0;
    std::array<std::uint8_t, 6> b{};
    std::array<std::int16_t, 7> v{};

    enum : int { V8 = 0, V10, V12, V14, V16, V18, V20 };
    using Bytes = std::array<std::uint8_t, kCxdSatzLaenge>;

    Bytes bytes() const;
    // Decodes a record; a shorter span is taken as padded with zero bytes. Inline, as a batch reader decodes
    // every record of a file.
    static Chargen_Satz aus_bytes(std::span<const std::uint8_t> bytes) {
        Bytes roh{};
        const std::size_t n = bytes.size() < roh.size() ? bytes.size() : roh.size();
        for (std::size_t i = 0; i < n; ++i) roh[i] = bytes[i];
        auto wort = [&](std::size_t o) {
            return static_cast<std::int16_t>(static_cast<std::uint16_t>(roh[o]) |
                                             static_cast<std::uint16_t>(static_cast<std::uint16_t>(roh[o + 1]) << 8));
        };
        Chargen_Satz s;
        s.code = wort(0);
        for (std::size_t i = 0; i < 6; ++i) s.b[i] = roh[2 + i];
        for (std::size_t i = 0; i < 7; ++i) s.v[i] = wort(8 + 2 * i);
        return s;
    }

    // The time stamp in bytes 2..7. zeit_setzen stores the year as year - 2000.
    DateTime zeit() const;
    void zeit_setzen(const DateTime& t);

    friend bool operator==(const Chargen_Satz&, const Chargen_Satz&) = default;
};

// What a record is, by its code. A group consists of its head (154 or 160) and the three records after it
// (155..157 or 161..163); readers take those three with the head, whatever their code says.
enum class Satz_Art { Leer, Probe, Gruppe154, Gruppe160, Kennung, Info, Sonstige };
Satz_Art Satz_Art_Von(std::int16_t code);

// ---- Text packings ---------------------------------------------------------------------------------

// 22-character text (message texts, records 8..39): characters 1..6 in bytes 2..7, 7..8 in the code field,
// 9..22 in V8..V20. The text is padded with blanks or cut to 22 characters.
void Text22_Packen(Chargen_Satz& s, std::string_view text);
std::string Text22_Lesen(const Chargen_Satz& s);

// 20-character writer text of record 5: as the 22-character packing, V20 = the writer mark 9021.
void Schreiber_Packen(Chargen_Satz& s, std::string_view text);
// The writer text, or nothing when V20 does not carry the writer mark.
std::optional<std::string> Schreiber_Lesen(const Chargen_Satz& s);

// 16-character furnace name of record 1: characters 1..2 in the code field, 3..16 in V8..V20; bytes 2..7
// keep the time stamp.
void Ofen_Name_Packen(Chargen_Satz& s, std::string_view name);
std::string Ofen_Name_Lesen(const Chargen_Satz& s);

// 10 characters of the batch information text (codes 9001..9020): bytes 2..7, then V8 and V10, low byte first.
void Info_Teil_Packen(Chargen_Satz& s, std::string_view zehn);
std::string Info_Teil_Lesen(const Chargen_Satz& s);

// Batch identification (code 159): the 16-character text of bytes 6, 7 and V8..V20 and the time of day,
// month, year and hour (bytes 6 and 7 are text, not minute and second).
std::string Kennung_Lesen(const Chargen_Satz& s);
DateTime Kennung_Zeit(const Chargen_Satz& s);

// ---- Records built from controller words -----------------------------------------------------------
// w[k] is word k of the furnace's event mailbox (B+k): w[0] the event code, w[1..2] the packed time.

// B / 10, rounded to the nearest integer with halves going to the even neighbour (15 -> 2, 5 -> 0, -25 -> -2).
std::int16_t Zehntel_Runden(std::int16_t wert);

// Sample record of code c: V8 = B+3 / 10, V10 = B+4 / 10 (rounded as above), V12..V20 = B+5..B+9. w needs 10 words.
Chargen_Satz Probe_Satz(std::int16_t code, const DateTime& zeit, std::span<const std::int16_t> w);

// The four records of a 154 or 160 event (codes s..s+3). Record 1 carries the time stamp and B+3..B+9, of
// B+5 only its low byte unless wort5_ganz (the log import stores log word 5 whole); records 2..4 carry B+31..B+39
// as two bytes each in bytes 2..7 and B+10..B+30 in V8..V20. w needs 40 words.
std::array<Chargen_Satz, 4> Gruppen_Saetze(std::int16_t s, const DateTime& zeit, std::span<const std::int16_t> w,
                                           bool wort5_ganz = false);

// Identification record (code 159): day, month, year and hour, then B+31 in bytes 6..7 and B+32..B+38 in
// V8..V20. w needs 39 words.
Chargen_Satz Kennung_Satz(const DateTime& zeit, std::span<const std::int16_t> w);

// The controller's information records 9001 (B+10..B+14) and 9002 (B+15..B+19): the first 20 characters
// of the batch information text as the controller holds them. V12..V20 are zero. w needs 20 words.
std::array<Chargen_Satz, 2> Steuerung_Info_Saetze(std::span<const std::int16_t> w);

// ---- Header ------------------------------------------------------------------------------------------

struct Kopf_Daten {
    std::string ofen_name;  // furnace name, padded or cut to 16 characters
    DateTime zeit;          // time stamp of the event that writes the header
    std::array<std::int16_t, 12> kanal_code{};
    std::array<std::int16_t, 12> kanal_adresse{};
    std::array<std::string, 32> meldetexte;  // message texts 0..31, padded or cut to 22 characters
};

struct Nummerierter_Satz {
    std::uint64_t nr = 0;  // record number, 1-based
    Chargen_Satz satz;
};

// The 37 header records 1..5 and 8..39, in record order.
std::vector<Nummerierter_Satz> Kopf_Saetze(const Kopf_Daten& k);

// Counts the markers 13, 10, 58 in byte 2 of records 2, 3 and 4 (each in its own record).
int Kopf_Marken(const Chargen_Satz& s2, const Chargen_Satz& s3, const Chargen_Satz& s4);

// What a reader takes from the first 39 records of a file.
struct Chargen_Kopf {
    bool vorhanden = false;  // all three markers present
    std::string ofen_name;   // 16 characters from record 1
    DateTime zeit;           // time stamp of record 1
    std::array<std::int16_t, 12> kanal_code{};
    std::array<std::int16_t, 12> kanal_adresse{};
    std::optional<std::string> schreiber;                  // record 5, only when its V20 is the writer mark
    std::array<std::string, 32> meldetexte;                // only with header (else empty)
    std::uint64_t daten_beginn = kCxdAlteFormDatenBeginn;  // 40 with header, 5 for the older form
};

// s holds records 1..N in order (s[r - 1] is record r); missing records read as zero.
Chargen_Kopf Kopf_Lesen(std::span<const Chargen_Satz> s);

// The channel codes and addresses of header records 2, 3 and 4, taken in order up to the first record
// without its marker. `saetze` says how many were taken (3 for a whole header); the channels of the records
// not taken stay zero. Kopf_Lesen keeps the channels of whole headers only; the curve window also shows the
// channels of a header cut short after its first or second record.
struct Kopf_Kanaele {
    int saetze = 0;
    std::array<std::int16_t, 12> code{};
    std::array<std::int16_t, 12> adresse{};
};
Kopf_Kanaele Kopf_Kanaele_Lesen(std::span<const Chargen_Satz> s);

// The 160-character batch information text: blanks, filled from the records of codes 9001..9020 found from
// record 5 on (10 characters at position (code - 9001) x 10 + 1; what falls beyond 160 characters is dropped).
std::string Info_Text_Aus(std::span<const Chargen_Satz> s);

// ---- File names --------------------------------------------------------------------------------------

// "D" & serial number without its hyphens (characters 1..4, 6..8, 10..12) & the last six digits of
// 1000000 + batch & DDMMYY & ".CXD". The serial part passes the file-name sanitiser.
std::string Chargen_Dateiname(std::string_view ofen_serie, std::int64_t charge_nr, const DateTime& start);
// The log import's name: "US" & serial part & the last five digits of 100000 + batch & DDMMYY & ".CXD".
std::string Import_Dateiname(std::string_view ofen_serie, std::int64_t charge_nr, const DateTime& start);

struct Dateiname_Teile {
    std::string praefix;  // "D", "U", "DS" or "US"
    std::string serie;    // serial part (10 characters for names this program writes)
    std::int32_t charge_nr = 0;
    int tag = 0, monat = 0, jahr2 = 0;  // two-digit year
};
// Takes a batch file name (without folder) apart from its end; nothing when it is not such a name.
std::optional<Dateiname_Teile> Dateiname_Zerlegen(std::string_view name);

// ---- The file ------------------------------------------------------------------------------------------

// A batch file opened for one event or one read. Records are 1-based; reading past the end gives zero
// records; writing past the end leaves a zero gap.
// The recorder's record count of a file of `bytes` bytes: bytes / 22 rounded to the nearest integer,
// halves to even (77 bytes -> 4, 55 -> 2).
std::uint64_t Satz_Anzahl_Gerundet(std::uint64_t bytes);

class CxdDatei {
public:
    // Opens the file, creating it when missing (unless read-only). False with error() when it cannot.
    bool oeffnen(const std::filesystem::path& pfad, bool nur_lesen = false);
    void schliessen() { datei_.close(); }
    bool ist_offen() const { return datei_.is_open(); }

    // Number of whole records (readers' N).
    std::uint64_t anzahl() const { return datei_.record_count(); }
    // The recorder's N (Satz_Anzahl_Gerundet of the file's length).
    std::uint64_t anzahl_gerundet() const { return Satz_Anzahl_Gerundet(datei_.size_bytes()); }
    std::uint64_t groesse() const { return datei_.size_bytes(); }
    // Where the first record of an event goes: N + 1, but never below record 40.
    static std::uint64_t Anhaenge_Nummer(std::uint64_t n) {
        return n + 1 < kCxdErsterDatensatz ? kCxdErsterDatensatz : n + 1;
    }

    bool lesen(std::uint64_t r, Chargen_Satz& out) const;
    Chargen_Satz lesen(std::uint64_t r) const;
    bool schreiben(std::uint64_t r, const Chargen_Satz& s);
    // Forces written records to disk (fsync).
    bool sichern() { return datei_.flush_to_disk(); }
    // Header test: markers found in records 2, 3 and 4 (0..3).
    int kopf_marken() const;
    // All whole records 1..N.
    bool alle_lesen(std::vector<Chargen_Satz>& out) const;

    const std::string& fehler() const { return fehler_.empty() ? datei_.error() : fehler_; }
    const std::filesystem::path& pfad() const { return datei_.path(); }

    // Writes the records of one event so that they land whole or not at all: every record is written, then
    // the file is flushed to disk. When a step fails, records that existed are written back, the file is cut
    // to its old length and flushed, and false is returned, so a retry of the event neither finds half of it
    // nor appends it twice.
    bool ereignis_schreiben(std::span<const Nummerierter_Satz> saetze);

private:
    RecordFile datei_;
    std::string fehler_;
};

// Decodes the whole records of a file image (a partial tail is left out).
std::vector<Chargen_Satz> Saetze_Aus_Bytes(std::span<const std::uint8_t> bytes);

// Reads a whole batch file for display: records 1..N and the header taken from them.
struct Cxd_Inhalt {
    std::vector<Chargen_Satz> saetze;  // saetze[r - 1] is record r
    Chargen_Kopf kopf;
};
bool Cxd_Lesen(const std::filesystem::path& pfad, Cxd_Inhalt& out, std::string* fehler = nullptr);

}  // namespace fx
