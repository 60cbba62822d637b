/*
 * Builds and writes the files of a controller memory card and its source folder. Prog_txt_Saetze
 * lays out records 7..9 of Prog.txt in memory. Karte_Schreiben checks DATEN and Prog.txt without
 * following links, writes those 48 bytes in place, syncs and reads them back, and only after an
 * equal read-back appends a copy-log record through RecordFile. The message-text functions convert
 * between MLD_IMPORT.TXT lines, MLD_XXX.TXT records and Meldetext_Zeile rows keyed by item number,
 * using Eintrag_Breite for each item's width.
 */
#include "formats/card_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>

#include "base/codecs.h"
#include "base/record_file.h"
#include "base/zahl_text.h"

namespace fx {

namespace fs = std::filesystem;

namespace {

std::string ohne_endblanks(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// A value as its fixed-length field holds it: never entered gives zero characters, an entered value is
// blank-padded (and cut) to the width.
std::string feld(const std::string& wert, std::size_t breite) {
    if (wert.empty()) return std::string(breite, '\0');
    return zahl::fest(wert, breite);
}

// Writes no terminator and no padding; bytes past the text keep what the buffer held, which is
// zero in Prog_txt_Saetze's zeroed array.
void setzen(std::uint8_t* ziel, std::string_view text, std::size_t max) {
    const std::size_t n = std::min(text.size(), max);
    std::memcpy(ziel, text.data(), n);
}

// Stores the two bytes MKI_Tausch returns in their order, which gives the high-byte-first words of
// record 9.
void wort_be(std::uint8_t* ziel, std::int16_t w) {
    const std::string b = MKI_Tausch(w);
    ziel[0] = static_cast<std::uint8_t>(b[0]);
    ziel[1] = static_cast<std::uint8_t>(b[1]);
}

std::string fehlertext(const fs::path& p, int err) {
    return p.string() + ": " + std::generic_category().message(err);
}

// Opens an existing plain file for reading and writing without following a link.
int oeffnen_ohne_link(const fs::path& p) {
    // O_NOFOLLOW makes open fail with ELOOP when the last component is a symbolic link, which the
    // caller reports as Abgelehnt; O_CLOEXEC keeps the descriptor out of child processes.
    return ::open(p.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
}

// pwrite may write fewer bytes than asked, so the loop continues from where it stopped; EINTR
// retries, and any other error returns false with errno left for the caller.
bool alles_schreiben(int fd, const std::uint8_t* daten, std::size_t n, off_t pos) {
    while (n > 0) {
        const ssize_t w = ::pwrite(fd, daten, n, pos);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        daten += w;
        n -= static_cast<std::size_t>(w);
        pos += w;
    }
    return true;
}

// Like alles_schreiben, but end of file (r == 0) before n bytes also fails, so a Prog.txt shorter
// than the range fails the read-back.
bool alles_lesen(int fd, std::uint8_t* daten, std::size_t n, off_t pos) {
    while (n > 0) {
        const ssize_t r = ::pread(fd, daten, n, pos);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (r == 0) return false;
        daten += r;
        n -= static_cast<std::size_t>(r);
        pos += r;
    }
    return true;
}

}  // namespace

std::array<std::uint8_t, 3 * kProgSatz> Prog_txt_Saetze(const Karten_Werte& w) {
    std::array<std::uint8_t, 3 * kProgSatz> b{};
    std::uint8_t* r7 = b.data();
    std::uint8_t* r8 = b.data() + kProgSatz;
    std::uint8_t* r9 = b.data() + 2 * kProgSatz;

    // Pads to 16 (zero bytes if never entered), swaps pairs, drops trailing blanks, then pads back
    // to 16 with blanks.
    const std::string typ = zahl::fest(ohne_endblanks(Text_Bytetausch(feld(w.typ, 16))), 16);
    setzen(r7, typ, 16);
    // Serial and option word are not padded again. For example, "2301-5" becomes "2301-5" plus six
    // blanks, swaps to "32105-" plus blanks, and is cut to 6 bytes, so bytes 6..11 of record 8
    // stay 0.
    setzen(r8, ohne_endblanks(Text_Bytetausch(feld(w.serie, 12))), 12);
    setzen(r8 + 12, ohne_endblanks(Text_Bytetausch(feld(w.freigabe, 2))), 2);
    wort_be(r9, w.max_temp);
    wort_be(r9 + 2, w.tuer);
    wort_be(r9 + 4, w.steigung);
    // This copy must run after record 8 is complete, so that record 9 gets record 8's final bytes
    // 6..15.
    std::copy(r8 + 6, r8 + kProgSatz, r9 + 6);
    return b;
}

// Each field replaces exactly its own width, so the string stays 100 bytes and the bytes from 64
// on stay zero. For example, max_temp 1200 gives " 1200".
std::string Kopie_Protokoll_Satz(const Karten_Werte& w, std::string_view datum_zeit) {
    std::string s(kProtokollSatz, '\0');
    s.replace(0, 19, zahl::fest(datum_zeit, 19));
    s.replace(19, 16, feld(w.typ, 16));
    s.replace(35, 12, feld(w.serie, 12));
    s.replace(47, 2, feld(w.freigabe, 2));
    s.replace(49, 5, Text_Rechtsbuendig(std::to_string(w.max_temp), 5));
    s.replace(54, 5, Text_Rechtsbuendig(std::to_string(w.steigung), 5));
    s.replace(59, 5, Text_Rechtsbuendig(std::to_string(w.tuer), 5));
    return s;
}

std::string Kopie_Protokoll_Name(int jahr, unsigned monat) {
    // The double modulo keeps two digits for a negative year too; jahr 2024 and monat 3 give
    // "PROG2403.txt".
    return "PROG" + zahl::zwei(((jahr % 100) + 100) % 100) + zahl::zwei(static_cast<int>(monat)) + ".txt";
}

std::uint64_t Kopie_Protokoll_Satznummer(std::uint64_t dateigroesse) {
    // Sizes 0 and 100 give record 2; 200 gives 3; 250 (2.5 rounds to 2) gives 3; 350 (3.5 rounds
    // to 4) gives 5.
    const auto n = static_cast<std::uint64_t>(zahl::runden_gerade(static_cast<double>(dateigroesse) / 100.0));
    return n < 2 ? 2 : n + 1;
}

Karten_Ergebnis Karte_Schreiben(const fs::path& wurzel, const fs::path& quelle, const Karten_Werte& w,
                                std::string_view datum_zeit, int jahr, unsigned monat) {
    std::error_code ec;
    const fs::path daten = wurzel / "DATEN";
    const fs::file_status st = fs::symlink_status(daten, ec);
    if (fs::is_symlink(st)) return {Karten_Status::Abgelehnt, daten.string()};
    if (!fs::exists(st)) {
        // create_directory returns false without an error when the folder already exists, so only
        // a set ec counts as a failure.
        if (!fs::create_directory(daten, ec) && ec) return {Karten_Status::Schreibfehler, fehlertext(daten, ec.value())};
    } else if (!fs::is_directory(st)) {
        return {Karten_Status::Abgelehnt, daten.string()};
    }

    const fs::path prog = daten / "Prog.txt";
    const fs::file_status pst = fs::symlink_status(prog, ec);
    // This program never creates Prog.txt; a missing one has its own status and leaves the card
    // untouched.
    if (!fs::exists(pst)) return {Karten_Status::Prog_txt_fehlt, prog.string()};
    if (fs::is_symlink(pst) || !fs::is_regular_file(pst)) return {Karten_Status::Abgelehnt, prog.string()};

    const int fd = oeffnen_ohne_link(prog);
    if (fd < 0) return {errno == ELOOP ? Karten_Status::Abgelehnt : Karten_Status::Schreibfehler, fehlertext(prog, errno)};
    struct stat fst {};
    // The checks above were made on the path before opening, so fstat checks again that the opened
    // object is a regular file.
    if (::fstat(fd, &fst) != 0 || !S_ISREG(fst.st_mode)) {
        ::close(fd);
        return {Karten_Status::Abgelehnt, prog.string()};
    }
    const auto saetze = Prog_txt_Saetze(w);
    // Record 7 starts at byte (7 - 1) x 16 = 96; the 48 bytes end at byte 143.
    const off_t pos = static_cast<off_t>(6 * kProgSatz);
    std::array<std::uint8_t, 3 * kProgSatz> zurueck{};
    // The && chain stops at the first failing step (write, fsync, read back, compare), and errno
    // is saved before close can change it.
    const bool ok = alles_schreiben(fd, saetze.data(), saetze.size(), pos) && ::fsync(fd) == 0 &&
                    alles_lesen(fd, zurueck.data(), zurueck.size(), pos) && zurueck == saetze;
    const int err = errno;
    ::close(fd);
    // An errno of 0 is reported as EIO, so the message always names an error.
    if (!ok) return {Karten_Status::Schreibfehler, fehlertext(prog, err == 0 ? EIO : err)};

    // The log lives in the source folder, not on the card, and is written only after the card was
    // verified, so a failed card leaves no log record.
    const fs::path log = quelle / Kopie_Protokoll_Name(jahr, monat);
    RecordFile f;
    if (!f.open(log, kProtokollSatz)) return {Karten_Status::Protokollfehler, log.string() + ": " + f.error()};
    const std::string satz = Kopie_Protokoll_Satz(w, datum_zeit);
    if (!f.write(Kopie_Protokoll_Satznummer(f.size_bytes()), satz) || !f.flush_to_disk()) {
        return {Karten_Status::Protokollfehler, log.string() + ": " + f.error()};
    }
    return {Karten_Status::Geschrieben, prog.string()};
}

// No range check: any item below 49 gets 22, and any item from 53 up gets 16.
int Eintrag_Breite(int eintrag) {
    if (eintrag >= kErsterAnalog) return 16;
    if (eintrag >= kErsteSpur) return 8;
    return 22;
}

std::string Zeilen_Text(const Meldetext_Zeile& z) {
    // Adding 100 forces three digits and the last two are kept; item 7 gives "107", then "07:"
    // plus the text.
    return zahl::rechts(std::to_string(z.eintrag + 100), 2) + ":" + z.text;
}

std::vector<Meldetext_Zeile> Platzhalter_Zeilen() {
    std::vector<Meldetext_Zeile> z;
    // Placeholders cover messages 1..32 only; items 33..48 get no row.
    for (int n = 1; n <= 32; ++n) z.push_back({n, "Meld " + std::to_string(n)});
    for (int n = 1; n <= 4; ++n) z.push_back({kErsteSpur - 1 + n, "Spur " + std::to_string(n)});
    for (int n = 1; n <= 2; ++n) z.push_back({kErsterAnalog - 1 + n, "Analog " + std::to_string(n)});
    return z;
}

std::vector<Meldetext_Zeile> MLD_Import_Zeilen(std::string_view inhalt, int meld_zahl) {
    std::vector<Meldetext_Zeile> z;
    int naechster_name = kErsteSpur;
    int k = 0;
    std::size_t pos = 0;
    while (pos < inhalt.size() && naechster_name <= kLetzterEintrag) {
        // A line ends at CR LF, at a lone CR or at a lone LF. "a\r\n\nb" gives the rows "a", ""
        // and "b"; an empty line still takes an item.
        std::size_t ende = inhalt.find_first_of("\r\n", pos);
        if (ende == std::string_view::npos) ende = inhalt.size();
        const std::string_view zeile = inhalt.substr(pos, ende - pos);
        pos = ende;
        // CR then LF is consumed as one ending, but "\n\r" is two endings with an empty line
        // between them.
        if (pos < inhalt.size() && inhalt[pos] == '\r') ++pos;
        if (pos < inhalt.size() && inhalt[pos] == '\n') ++pos;
        ++k;
        // The first meld_zahl lines are messages 1..meld_zahl; later lines take items 49..54 in
        // turn, and the loop ends once item 54 is taken.
        const int eintrag = k <= meld_zahl ? k : naechster_name++;
        z.push_back({eintrag, std::string(zahl::links(zeile, static_cast<std::size_t>(Eintrag_Breite(eintrag))))});
    }
    return z;
}

// Every width (22, 8, 16) is even, so the swap never leaves an odd byte. "Spur 1" at width 8
// becomes "Spur 1  " and then "pSru1   ", blank-padded to 40.
std::string MLD_XXX_Satz(std::string_view text, int breite) {
    return zahl::fest(Text_Bytetausch(zahl::fest(text, static_cast<std::size_t>(breite))), kMldSatz);
}

std::vector<Meldetext_Zeile> MLD_XXX_Zeilen(std::string_view inhalt, int meld_zahl) {
    std::vector<Meldetext_Zeile> z;
    auto lesen = [&](int eintrag) {
        const std::size_t start = static_cast<std::size_t>(eintrag) * kMldSatz;  // record eintrag + 1
        std::string text;
        // A record only partly inside the file also gives an empty text.
        if (start + kMldSatz <= inhalt.size()) {
            text = zahl::links(Text_Bytetausch(inhalt.substr(start, kMldSatz)),
                               static_cast<std::size_t>(Eintrag_Breite(eintrag)));
        }
        z.push_back({eintrag, std::move(text)});
    };
    for (int k = 1; k <= meld_zahl; ++k) lesen(k);
    for (int k = kErsteSpur; k <= kLetzterEintrag; ++k) lesen(k);
    return z;
}

std::string MLD_XXX_Neu(std::string_view alt, const std::vector<Meldetext_Zeile>& zeilen, int meld_zahl) {
    std::string neu(alt);
    // Item 54 sits in record 55, so 55 x 40 = 2200 bytes are needed; a new file gets zero bytes in
    // record 1 and in any record not written.
    const std::size_t noetig = static_cast<std::size_t>(kLetzterEintrag + 1) * kMldSatz;
    if (neu.size() < noetig) neu.resize(noetig, '\0');
    auto schreiben = [&](int eintrag) {
        std::string text;
        // The first row with the item number wins, and later duplicates are ignored; a missing row
        // writes an empty text, which padding turns to blanks.
        const auto it = std::find_if(zeilen.begin(), zeilen.end(),
                                     [eintrag](const Meldetext_Zeile& r) { return r.eintrag == eintrag; });
        if (it != zeilen.end()) text = it->text;
        // Exactly 40 bytes are replaced at eintrag x 40, so every other byte and the file size
        // stay as they were.
        neu.replace(static_cast<std::size_t>(eintrag) * kMldSatz, kMldSatz, MLD_XXX_Satz(text, Eintrag_Breite(eintrag)));
    };
    for (int k = 1; k <= meld_zahl; ++k) schreiben(k);
    for (int k = kErsteSpur; k <= kLetzterEintrag; ++k) schreiben(k);
    return neu;
}

}  // namespace fx
