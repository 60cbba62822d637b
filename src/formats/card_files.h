// The files of a controller memory card (a CompactFlash card or a USB stick) and of its source folder.
//
// Prog.txt, in the card's folder DATEN: 16-byte records, record r at byte (r - 1) x 16. The card already
// carries the file (another tool creates it); this program writes records 7..9 only and leaves every other
// byte as it is. Texts are stored pair-swapped (the controller's word order, Text_Bytetausch).
//   record 7   bytes 0..15  type designation, pair-swapped, trailing blanks removed, blank-padded to 16
//   record 8   bytes 0..11  serial number, pair-swapped, trailing blanks removed (a shorter one leaves 0)
//              bytes 12..13 option word, pair-swapped, trailing blanks removed (unset: both 0)
//              bytes 14..15 0
//   record 9   bytes 0..5   maximum temperature, door release temperature, maximum gradient, in tenths,
//                           16-bit each, high byte first
//              bytes 6..15  bytes 6..15 of record 8 (the writer reuses its record buffer)
//
// Copy log PROG<YY><MM>.txt in the card source folder: 100-byte records, one per card written, appended
// from record 2 on (record 1 is never written).
//   bytes 0..18   date and time of writing, "DD.MM.YYYY hh:mm:ss"
//   bytes 19..34  type as entered (16), 35..46 serial (12), 47..48 option word (2), not swapped; a value
//                 that was never entered is written as zero bytes
//   bytes 49..63  maximum temperature, maximum gradient, door release temperature: each the tenths value
//                 as decimal text right-aligned in 5 characters (note the order, unlike Prog.txt)
//   bytes 64..99  0
//
// MLD_XXX.TXT in the card source folder: 40-byte records, record r at byte (r - 1) x 40. Item k of the
// message-text list is in record k + 1: messages 1..48 in records 2..49, the four track names (items
// 49..52) in records 50..53, the two analog names (items 53..54) in records 54..55. Each text is brought
// to its item's width (22, 8 or 16; cut or blank-padded), pair-swapped as a whole and blank-padded to 40.
// Record 1 is never written (a new file holds 40 zero bytes there).
//
// MLD_IMPORT.TXT in the card source folder: text lines in the system code page, read only: the message
// texts in item order, then the four track names, then the two analog names; further lines are ignored.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fx {

// The identity that the card preparation writes. Texts are kept as entered; an empty text is a value
// that was never entered (written as zero bytes where the files say so).
struct Karten_Werte {
    std::string typ;       // Karten_Typ, at most 16 characters
    std::string serie;     // Karten_Serie, at most 12 characters, form JJMM-NNN-TTT
    std::string freigabe;  // Karten_Freigabe: the option word as two characters, low byte first
    std::int16_t max_temp = 0;  // Karten_MaxTemp, tenths of a degree
    std::int16_t tuer = 0;      // Karten_Tuer, tenths of a degree
    std::int16_t steigung = 0;  // Karten_Steigung, tenths of a degree per hour
};

inline constexpr std::size_t kProgSatz = 16;
inline constexpr std::size_t kProtokollSatz = 100;
inline constexpr std::size_t kMldSatz = 40;

// Records 7, 8 and 9 of Prog.txt, in this order.
std::array<std::uint8_t, 3 * kProgSatz> Prog_txt_Saetze(const Karten_Werte& w);

// One record of the copy log; datum_zeit is the 19-character date-time text.
std::string Kopie_Protokoll_Satz(const Karten_Werte& w, std::string_view datum_zeit);
// "PROG" + the last two digits of the year + the month with a leading zero + ".txt".
std::string Kopie_Protokoll_Name(int jahr, unsigned monat);
// The record number the next log record goes to in a file of the given size: 2 while the file holds
// fewer than two records, else the one after the last (the size divided by 100, a half to the even).
std::uint64_t Kopie_Protokoll_Satznummer(std::uint64_t dateigroesse);

// The result of writing a card.
enum class Karten_Status {
    Geschrieben,     // records 7..9 written, synced, read back equal; log record appended
    Prog_txt_fehlt,  // DATEN\Prog.txt is not on the card: nothing written
    Abgelehnt,       // DATEN or Prog.txt is a link or not a plain folder/file, or lies outside the volume
    Schreibfehler,   // the card could not be written or read back equal
    Protokollfehler  // the card was written, the log record could not be appended
};
struct Karten_Ergebnis {
    Karten_Status status = Karten_Status::Schreibfehler;
    std::string detail;  // path and system error, for the message
};

// Writes records 7..9 of <wurzel>/DATEN/Prog.txt (DATEN is created when missing), flushes and syncs them,
// reads them back and compares; only then appends the log record to <quelle>/<Kopie_Protokoll_Name>.
// Links are never followed: a DATEN or Prog.txt that is a symbolic link is refused.
Karten_Ergebnis Karte_Schreiben(const std::filesystem::path& wurzel, const std::filesystem::path& quelle,
                                const Karten_Werte& w, std::string_view datum_zeit, int jahr, unsigned monat);

// ---- message texts ----

inline constexpr int kErsteSpur = 49;    // items 49..52: track names
inline constexpr int kErsterAnalog = 53;  // items 53..54: analog names
inline constexpr int kLetzterEintrag = 54;

struct Meldetext_Zeile {
    int eintrag = 0;  // item number 1..54
    std::string text;
};

// The width of an item: 22 for a message, 8 for a track name, 16 for an analog name.
int Eintrag_Breite(int eintrag);
// The row as the list shows it: two digits of the item number, ":", the text.
std::string Zeilen_Text(const Meldetext_Zeile& z);
// Placeholder rows "01:Meld 1".."32:Meld 32", "49:Spur 1".."52:Spur 4", "53:Analog 1", "54:Analog 2".
std::vector<Meldetext_Zeile> Platzhalter_Zeilen();

// The rows of an import file's contents: lines 1..meld_zahl give messages (first 22 characters), the next
// six lines the track and analog names (first 8 or 16 characters); a line ends at LF, CR LF or CR.
std::vector<Meldetext_Zeile> MLD_Import_Zeilen(std::string_view inhalt, int meld_zahl);

// One 40-byte record of MLD_XXX.TXT for a text of the given width.
std::string MLD_XXX_Satz(std::string_view text, int breite);
// The rows of an MLD_XXX.TXT file's contents: messages 1..meld_zahl and the track and analog names, each
// the first `width` characters of its record swapped back. A record the file lacks gives an empty text.
std::vector<Meldetext_Zeile> MLD_XXX_Zeilen(std::string_view inhalt, int meld_zahl);
// The file contents after a save of the rows over the old contents: messages 1..meld_zahl and items
// 49..54 each go to their own record (a missing row is a text of blanks); every other byte stays as it
// was; a file that was shorter is extended with zero bytes.
std::string MLD_XXX_Neu(std::string_view alt, const std::vector<Meldetext_Zeile>& zeilen, int meld_zahl);

}  // namespace fx
