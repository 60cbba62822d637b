/*
 * Loads and saves the furnace configuration file, a row of fixed 34-byte records (four bytes, five
 * 16-bit words stored low byte first, twenty characters) that Konfig_Satz converts to and from.
 * Furnace n keeps its fields in records n, n+10, …, n+60, and the other record numbers hold
 * language, print settings and folders split into 20-character pieces. Konfig_Einlesen spreads the
 * records into Globale_Daten, and Konfig_Bilden rebuilds every record from it, taking record 69
 * and any refused folder pieces from the old file. Konfig_laden makes the folders, reads or
 * replaces the file, and writes it back through Konfig_Sichern when it was missing, set aside or
 * held pens outside the palette. A file that cannot be set aside sets Konfig_Geschuetzt, and every
 * later save then refuses to write.
 */
#include "frame/konfig.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/codecs.h"
#include "base/datum.h"
#include "frame/kanal_tabellen.h"
#include "frame/pfade.h"
#include "frame/ui_text.h"
#include "base/record_file.h"

namespace fx {

namespace fs = std::filesystem;

namespace {

// Cuts t to n characters or pads it with blanks to exactly n; e.g. a 30-character folder form in
// 40 characters of room gets 10 trailing blanks.
std::string aufgefuellt(std::string_view t, std::size_t n) {
    std::string out(t.substr(0, std::min(t.size(), n)));
    out.resize(n, ' ');
    return out;
}

// The value of a number text: leading blanks, an optional sign, then digits (0 when there are none).
int zahl(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negativ = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negativ = s[i++] == '-';
    // Digits stop being taken once the value reaches 100000, so it stays well inside int; " -12x"
    // gives -12 and "abc" gives 0.
    int v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && v < 100000) v = v * 10 + (s[i++] - '0');
    return negativ ? -v : v;
}

// Record r counts from 1 and starts at byte (r-1)*34. A record past the end comes back as all zero
// bytes, and a partial last record is zero-padded by aus_bytes, so a short file never reads out of
// range.
void satz_lesen(std::string_view datei, int r, Konfig_Satz& s) {
    const std::size_t von = static_cast<std::size_t>(r - 1) * Konfig_Satz::kLaenge;
    if (von >= datei.size()) {
        s = Konfig_Satz::aus_bytes({});
        return;
    }
    const std::size_t n = std::min(Konfig_Satz::kLaenge, datei.size() - von);
    s = Konfig_Satz::aus_bytes(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(datei.data()) + von, n));
}

// The 40- or 100-character work text of a folder from its 20-character pieces: each piece is cleaned
// and put in place, and the whole is cleaned again.
std::string ordner_aus_stuecken(const std::vector<std::string>& stuecke) {
    // Pieces go in at 20-character steps, so two pieces give the 40-character text of a record
    // pair and five give the 100-character text of the last folder.
    std::string arbeit(stuecke.size() * 20, ' ');
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        const std::string teil = Text_Bereinigt(stuecke[i]);
        std::copy(teil.begin(), teil.end(), arbeit.begin() + static_cast<std::ptrdiff_t>(i * 20));
    }
    return Ordner_Ladeform(Text_Bereinigt(arbeit));
}

// Bit k stands for channel k; e.g. channels 0 and 3 in the list give 9. maske_setzen reads the
// stored word back the same way.
std::uint16_t maske(const std::array<bool, kKanaele>& liste) {
    std::uint16_t m = 0;
    for (int k = 0; k < kKanaele; ++k) {
        if (liste[static_cast<std::size_t>(k)]) m = static_cast<std::uint16_t>(m | (1u << k));
    }
    return m;
}

void maske_setzen(std::array<bool, kKanaele>& liste, std::int16_t m) {
    for (int k = 0; k < kKanaele; ++k) liste[static_cast<std::size_t>(k)] = (static_cast<std::uint16_t>(m) >> k) & 1u;
}

int aktuelles_jahr(const Uhr& uhr) { return uhr.jetzt().jahr; }

// The range rules of the loader, applied to what is in memory.
void bereichsregeln(Globale_Daten& g) {
    for (int f = 0; f < kOefen; ++f) {
        auto& iv = g.Log_Intervall[static_cast<std::size_t>(f)];
        // An interval below 5 falls back to 60 and one above 3600 is capped: 0 gives 60, 7200
        // gives 3600.
        if (iv < 5) iv = 60;
        if (iv > 3600) iv = 3600;
        auto& nach = g.TXT_Nachlauf_Temp[static_cast<std::size_t>(f)];
        nach = std::clamp<std::int16_t>(nach, 0, 300);
        auto& el = g.Element_Anzahl[static_cast<std::size_t>(f)];
        if (el > 18) el = 18;
        auto& typ = g.Ofen_Typnummer[static_cast<std::size_t>(f)];
        // A type number outside 1..8 becomes the furnace's own number f+1.
        if (typ < 1 || typ > 8) typ = static_cast<std::uint8_t>(f + 1);
    }
    if (g.Sprache > 5) g.Sprache = 0;
    if (g.Druck_Zoom < 25 || g.Druck_Zoom > 100) g.Druck_Zoom = 87;
    if (g.Druck_Zeilen_Fehler < 10 || g.Druck_Zeilen_Fehler > 200) g.Druck_Zeilen_Fehler = 60;
    if (g.Druck_Zeilen_Log < 10 || g.Druck_Zeilen_Log > 200) g.Druck_Zeilen_Log = 55;
}

// Pens 0..15 get k + 8; pens 16 and 17 would get 24 and 25, past the palette, so they wrap to 0 and 1.
std::uint8_t standardstift(int k) { return static_cast<std::uint8_t>((k + 8) % kFarben); }

std::string zeilenumbruch() { return "\n"; }

// Folder errors read as the system message, a colon and the path.
std::string fehlertext(const std::error_code& ec, const std::string& pfad) { return ec.message() + ": " + pfad; }

}  // namespace

// Bytes 0..3 are B, 4..13 the five words low byte first, 14..33 the characters; I[0] = -2 (0xFFFE)
// is stored as FE FF.
std::array<std::uint8_t, Konfig_Satz::kLaenge> Konfig_Satz::bytes() const {
    std::array<std::uint8_t, kLaenge> out{};
    for (std::size_t i = 0; i < 4; ++i) out[i] = B[i];
    for (std::size_t i = 0; i < 5; ++i) {
        const auto u = static_cast<std::uint16_t>(I[i]);
        out[4 + 2 * i] = static_cast<std::uint8_t>(u & 0xFF);
        out[5 + 2 * i] = static_cast<std::uint8_t>(u >> 8);
    }
    for (std::size_t i = 0; i < 20; ++i) out[14 + i] = static_cast<std::uint8_t>(T[i]);
    return out;
}

// Shorter input is zero-padded and longer input is cut, so any span makes a whole record. The two
// bytes are joined unsigned and then taken as signed, so FE FF reads back as -2.
Konfig_Satz Konfig_Satz::aus_bytes(std::span<const std::uint8_t> daten) {
    std::array<std::uint8_t, kLaenge> b{};
    std::copy_n(daten.begin(), std::min(daten.size(), kLaenge), b.begin());
    Konfig_Satz s;
    for (std::size_t i = 0; i < 4; ++i) s.B[i] = b[i];
    for (std::size_t i = 0; i < 5; ++i) {
        s.I[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(b[4 + 2 * i] | (b[5 + 2 * i] << 8)));
    }
    for (std::size_t i = 0; i < 20; ++i) s.T[i] = static_cast<char>(b[14 + i]);
    return s;
}

// Positions count from 1 and the count stops at position 20: text(17, 4) gives 17..20, text(20, 5)
// gives only position 20. A start outside 1..20 or a count of 0 gives an empty text.
std::string Konfig_Satz::text(int von, int anzahl) const {
    if (von < 1 || von > 20 || anzahl <= 0) return {};
    const int n = std::min(anzahl, 21 - von);
    return std::string(T.data() + von - 1, static_cast<std::size_t>(n));
}

// Characters that would pass position 20 are dropped, positions wert does not reach keep their old
// content, and a start below 1 writes nothing.
void Konfig_Satz::setze_text(int von, std::string_view wert) {
    for (std::size_t i = 0; i < wert.size(); ++i) {
        const std::size_t pos = static_cast<std::size_t>(von - 1) + i;
        if (von < 1 || pos >= T.size()) break;
        T[pos] = wert[i];
    }
}

// Ofen_Art is indexed by furnace number n (slot 0 is the curve window's batch), the derived arrays
// by n-1. A negative word marks a channel-configured controller: the low 12 bits are its type and
// bit 0x1000 picks the large layout. Example: 0x9032 as a signed word is negative, has 0x1000 set
// and low bits 50, so it gives type 50 with 30-character names and addresses 1088 and 900. A
// non-negative word gives type 0 and the small layout.
void Layout_Ableiten(Globale_Daten& g, int n) {
    if (n < 1 || n > kOefen) return;
    const auto f = static_cast<std::size_t>(n - 1);
    const std::int16_t art = g.Ofen_Art[static_cast<std::size_t>(n)];
    const bool gross = art < 0 && (art & 0x1000) != 0;
    g.SPS_Typ[f] = art < 0 ? static_cast<std::int16_t>(art & 0xFFF) : std::int16_t{0};
    g.Prog_Gross[f] = gross;
    g.Ofen_Namenlaenge[f] = gross ? 30 : 16;
    g.Lade_Adresse[f] = gross ? 1088 : 388;
    g.Speicher_Basis[f] = gross ? 900 : 200;
}

// An empty date becomes 20 blanks so the whole stored field is cleared; otherwise one blank
// follows the text.
std::string Datum_Zeit_Text_Feld(std::string_view eingabe) {
    const std::string t = Datum_Zeit_Text(eingabe);
    return t.empty() ? std::string(20, ' ') : t + " ";
}

namespace {

// A null pointer means the caller wants no detail; the return value alone reports the failure.
void setze_fehler(Dateifehler* fehler, int nummer, std::string text) {
    if (fehler) *fehler = Dateifehler{nummer, std::move(text)};
}

// Reads furnace n = f+1 from records n, n+10, n+20 and n+30, and from n+40 to n+60 only when the
// file has more than 40 records. zurueckschreiben is only ever set, never cleared, so one flag can
// gather the result of all furnaces.
void ofen_lesen(Globale_Daten& g, std::string_view datei, std::size_t saetze, int f, int jahr, bool& zurueckschreiben) {
    const int n = f + 1;
    const auto fi = static_cast<std::size_t>(f);
    const auto ni = static_cast<std::size_t>(n);
    auto& code = g.Kanal_Code[ni];
    auto& adresse = g.Kanal_Adresse[ni];
    auto& farbe = g.Kanal_Farbe[ni];
    Konfig_Satz s;

    satz_lesen(datei, n, s);
    for (std::size_t k = 0; k < 4; ++k) code[k] = s.I[k + 1];
    g.IP_Adresse[fi] = s.B;
    g.Ofen_Art[ni] = s.I[0];
    // Must follow the layout word at once: the message count and the program flag below read what
    // it derives.
    Layout_Ableiten(g, n);
    g.MLD_Anzahl[ni] = g.Prog_Gross[fi] ? 48 : 32;
    // Controller type 50 is the only one treated as having no program; its stored batch number
    // becomes -1 below.
    g.Ofen_mit_Programm[fi] = g.SPS_Typ[fi] != 50;

    satz_lesen(datei, f + 11, s);
    g.Charge_Anzahl[fi] = s.I[0];
    for (std::size_t k = 0; k < 4; ++k) code[k + 4] = s.I[k + 1];
    for (std::size_t k = 0; k < 4; ++k) farbe[k] = s.B[k];
    // The stored start text is rebuilt from the parsed time, and Charge_Start_OK keeps whether the
    // 19 characters parsed.
    std::string start = s.text(1, 19);
    const Datum_Ergebnis start_zeit = Text_in_Datum(start, jahr);
    g.Charge_Start[fi] = deutsches_datumsformat().text(start_zeit.zeit);
    g.Charge_Start_OK[fi] = start_zeit.ok;

    satz_lesen(datei, f + 21, s);
    for (std::size_t k = 0; k < 4; ++k) code[k + 8] = s.I[k + 1];
    farbe[4] = s.B[2];
    farbe[5] = s.B[3];
    farbe[10] = s.B[1];
    g.Ofen_Name[fi] = Text_Bereinigt(s.text(1, 16));
    // Bits 0, 1, 2 and 7 are per furnace. Bits 3 (backup) and 6 (PID display) are system-wide:
    // they are read only from furnace 1's record, the only one Konfig_Bilden sets them in.
    const std::uint8_t bits = s.B[0];
    g.Ofen_Aktiv_Option[fi] = bits & 1;
    g.Log_Schreiben[fi] = bits & 2;
    g.CSV_Schreiben[fi] = bits & 4;
    if (f == 0) {
        g.Backup_Ein = bits & 8;
        g.PID_Anzeige = bits & 64;
    }
    g.IP_Modus[fi] = bits & 128;
    if (!g.Ofen_mit_Programm[fi]) {
        g.Charge_Nr_Gespeichert[fi] = -1;
    } else if (g.Ofen_Art[ni] >= 0) {
        g.Charge_Nr_Gespeichert[fi] = s.I[0];
    } else {
        // A channel-configured controller keeps its full batch number as the 4-byte value at
        // 17..20. Word 0 holds only the low 15 bits, so it is used for the fixed layout alone.
        g.Charge_Nr_Gespeichert[fi] = CVL(s.text(17, 4));
    }
    g.Charge_Nr_Aufgezeichnet[fi] = g.Charge_Nr_Gespeichert[fi];

    satz_lesen(datei, f + 31, s);
    for (std::size_t k = 0; k < 4; ++k) farbe[k + 6] = s.B[k];
    g.Max_Temp[fi] = s.I[1];
    g.Tuer_Freigabe[fi] = s.I[2];
    g.Max_Steigung[fi] = s.I[3];
    g.Log_Intervall[fi] = s.I[0];
    if (g.Log_Intervall[fi] < 5) g.Log_Intervall[fi] = 60;
    if (g.Log_Intervall[fi] > 3600) g.Log_Intervall[fi] = 3600;
    g.Ofen_Serie[fi] = Text_Bereinigt(s.text(1, 12));
    g.Ofen_Optionen[fi] = s.text(13, 2);  // the option word's raw bytes, never cleaned
    // The after-run temperature is the 2-byte value at 15..16, held to 0..300.
    g.TXT_Nachlauf_Temp[fi] = std::clamp<std::int16_t>(CVI(s.text(15, 2)), 0, 300);

    if (saetze <= 40) {
        // An older file without the channel addresses: its channel codes cannot be used either.
        code.fill(0);
        adresse.fill(0);
    } else {
        satz_lesen(datei, f + 41, s);
        for (std::size_t k = 0; k < 4; ++k) farbe[k + 11] = s.B[k];
        for (std::size_t k = 0; k < 4; ++k) adresse[k] = s.I[k + 1];
        g.Element_Modus[fi] = s.I[0];
        g.Charge_Nr_TXT[fi] = CVL(s.text(17, 4));
        // The three channel lists are one set for all furnaces: each furnace record holds the same
        // masks, and the last furnace read decides the lists in memory.
        maske_setzen(g.Liste_Soll, CVI(s.text(11, 2)));
        maske_setzen(g.Liste_Ist, CVI(s.text(13, 2)));
        maske_setzen(g.Liste_Out, CVI(s.text(15, 2)));

        satz_lesen(datei, f + 51, s);
        for (std::size_t k = 0; k < 3; ++k) farbe[k + 15] = s.B[k];
        for (std::size_t k = 0; k < 4; ++k) adresse[k + 4] = s.I[k + 1];
        g.Element_Anzahl[fi] = std::min<std::int16_t>(s.I[0], 18);
        // The display name counts only when the record ends in this furnace's own digit.
        if (zahl(s.text(20, 1)) == n) {
            g.Ofen_Name2[fi] = Text_Bereinigt(s.text(1, 16));
        } else {
            g.Ofen_Name2[fi] = g.Ofen_Name[fi];
        }

        satz_lesen(datei, f + 61, s);
        for (std::size_t k = 0; k < 4; ++k) adresse[k + 8] = s.I[k + 1];
        g.Strom_Max[fi] = s.I[0];
        // Type number from byte 3 when it is in 1..8, otherwise the furnace's own number.
        g.Ofen_Typnummer[fi] = (s.B[3] >= 1 && s.B[3] <= 8) ? s.B[3] : static_cast<std::uint8_t>(n);
    }

    // Every user of a pen indexes the 24-colour palette, so any pen outside it repairs the whole table.
    for (std::uint8_t c : farbe) {
        if (c >= kFarben) zurueckschreiben = true;
    }
}

// System settings come from record 9 (language, print settings, first half of the memory-card
// folder) and 10, then the pairs 19/20, 29/30 and 39/40 for Pfad[1..3], and 49, 50, 59, 60 and 70
// for Pfad[4].
void system_lesen(Globale_Daten& g, std::string_view datei, std::size_t saetze) {
    Konfig_Satz s;
    Konfig_Satz s2;
    satz_lesen(datei, 9, s);
    // Out-of-range values get defaults: a language above 5 gives 0, a zoom outside 25..100 gives
    // 87, line counts outside 10..200 give 60 and 55.
    g.Sprache = s.B[0] > 5 ? 0 : s.B[0];
    g.Druck_Zoom = (s.I[1] < 25 || s.I[1] > 100) ? std::int16_t{87} : s.I[1];
    g.Druck_Zeilen_Fehler = (s.I[2] < 10 || s.I[2] > 200) ? std::int16_t{60} : s.I[2];
    g.Druck_Zeilen_Log = (s.I[3] < 10 || s.I[3] > 200) ? std::int16_t{55} : s.I[3];
    satz_lesen(datei, 10, s2);
    // s still holds record 9 here.
    g.MemCard_Pfad[1] = ordner_aus_stuecken({s.text(1, 20), s2.text(1, 20)});

    for (int k = 1; k <= 3; ++k) {
        satz_lesen(datei, k * 10 + 9, s);
        satz_lesen(datei, k * 10 + 10, s2);
        g.Pfad[static_cast<std::size_t>(k)] = ordner_aus_stuecken({s.text(1, 20), s2.text(1, 20)});
    }

    // With 40 records or fewer, Pfad[4] keeps its value in memory. Record 70 joins only when more
    // than 68 records are counted; otherwise the folder is built from four pieces.
    if (saetze > 40) {
        std::vector<std::string> stuecke;
        for (int r : {49, 50, 59, 60}) {
            satz_lesen(datei, r, s);
            stuecke.push_back(s.text(1, 20));
        }
        if (saetze > 68) {
            satz_lesen(datei, 70, s);
            stuecke.push_back(s.text(1, 20));
        }
        g.Pfad[4] = ordner_aus_stuecken(stuecke);
    }
}

// Names are cleared, type codes run "DEN01" upward, and folders 1..3 are put under the data
// folder; the memory-card folder and Pfad[4] are left as they are.
void standardwerte(Globale_Daten& g) {
    for (int f = 0; f < kOefen; ++f) {
        g.Ofen_Name[static_cast<std::size_t>(f)] = "";
        char typ[8];
        // "DEN", two digits and the terminator fit the 8 bytes for any furnace number below 100.
        std::snprintf(typ, sizeof typ, "DEN%02d", f + 1);
        g.Ofen_Typcode[static_cast<std::size_t>(f)] = typ;
    }
    const fs::path daten(g.Pfad[0]);
    g.Pfad[1] = (daten / "LogBuch").string();
    g.Pfad[2] = (daten / "USB").string();
    g.Pfad[3] = (daten / "CSV").string();
    // The range rules hold from now on, not only after the next load, so that no user meets an interval
    // or a print setting of 0. The layout values follow from the layout words in memory likewise.
    bereichsregeln(g);
    for (int n = 1; n <= kOefen; ++n) {
        Layout_Ableiten(g, n);
        const auto f = static_cast<std::size_t>(n - 1);
        // Same index split as in ofen_lesen: the message count by furnace number, the rest by n-1.
        g.MLD_Anzahl[static_cast<std::size_t>(n)] = g.Prog_Gross[f] ? 48 : 32;
        g.Ofen_mit_Programm[f] = g.SPS_Typ[f] != 50;
    }
}

// Loads the defaults and shows text 154 around the file name; the caller then writes the new file.
void fehlende_datei(Globale_Daten& g, Dialoge& dialoge) {
    standardwerte(g);
    const std::string& t154 = Text_Nr(g, 154);
    const std::string nl = zeilenumbruch();
    dialoge.meldung(t154 + ":" + nl + nl + g.Konfig_Datei + nl + nl + t154 + "!");
}

// A file that was cut or never finished (empty, shorter than the furnace records, a partial record at the
// end) holds settings that a user may still want: it is renamed beside the configuration under a name that
// says when it was found, and only then are the defaults written. When it cannot be renamed, nothing is
// written over it at this load. Returns whether the defaults may be written.
bool unlesbare_datei_beiseite(Globale_Daten& g, Dialoge& dialoge, const Uhr& uhr, std::size_t laenge) {
    // Defaults come first, so memory is defined whether or not the rename succeeds.
    standardwerte(g);
    const DateTime t = uhr.jetzt();
    char stempel[32];
    std::snprintf(stempel, sizeof stempel, "%04d%02d%02d-%02d%02d%02d", t.jahr, t.monat, t.tag, t.stunde, t.minute,
                  t.sekunde);
    const std::string basis = g.Konfig_Datei + "." + stempel;
    std::string ziel = basis + ".unreadable";
    std::error_code ec;
    // Tries the plain name, then the suffixes -1 to -99. If all are taken, the next check turns
    // that into a file_exists error, so rename never replaces an existing file. An error from
    // exists also stops the rename.
    for (int i = 1; fs::exists(ziel, ec) && i < 100; ++i) ziel = basis + "-" + std::to_string(i) + ".unreadable";
    const std::string nl = zeilenumbruch();
    const std::string grund = g.Konfig_Datei + nl + "(" + std::to_string(laenge) + " bytes) cannot be read.";
    if (fs::exists(ziel, ec)) ec = std::make_error_code(std::errc::file_exists);
    if (!ec) fs::rename(g.Konfig_Datei, ziel, ec);
    if (ec) {
        dialoge.meldung(grund + nl + nl + "It could not be kept aside (" + ec.message() +
                        ") and is left as it is; the settings are the defaults for this run and are not saved.");
        // For the rest of the run Konfig_Sichern and Konfig_Ofen_Sichern refuse with EPERM, so the
        // unread file stays untouched.
        g.Konfig_Geschuetzt = true;
        return false;
    }
    dialoge.meldung(grund + nl + nl + "It was kept as" + nl + ziel + nl + nl + "and the default settings were written.");
    return true;
}

// Whole records, at least those that hold the furnace tables.
bool konfig_lesbar(std::size_t laenge) {
    // A length must be a whole number of records and at least the minimum; 34 bytes more pass, 35
    // bytes more fail for the partial record.
    return laenge >= kKonfigMindestSaetze * Konfig_Satz::kLaenge && laenge % Konfig_Satz::kLaenge == 0;
}

}  // namespace

bool Konfig_Einlesen(Globale_Daten& g, std::string_view datei, int jahr) {
    // Records counted as the length / 34 rounded to the nearest whole number, halves to even.
    const std::size_t ganz = datei.size() / Konfig_Satz::kLaenge;
    const std::size_t rest = datei.size() % Konfig_Satz::kLaenge;
    std::size_t saetze = ganz;
    // Example: 1377 bytes are 40 records and 17 bytes. 17 is exactly half and 40 is even, so 40
    // count; 1394 bytes are 41 whole records. Through Konfig_laden the rest is always 0, since
    // konfig_lesbar admits only whole records.
    if (rest * 2 > Konfig_Satz::kLaenge || (rest * 2 == Konfig_Satz::kLaenge && ganz % 2 == 1)) ++saetze;
    bool stifte_falsch = false;
    for (int f = 0; f < kOefen; ++f) ofen_lesen(g, datei, saetze, f, jahr, stifte_falsch);
    system_lesen(g, datei, saetze);
    return stifte_falsch;
}

// Gives every furnace the default pens; slot 0 is set by Konfig_laden itself.
void Stifte_Zuruecksetzen(Globale_Daten& g) {
    for (int n = 1; n <= kOefen; ++n) {
        for (int k = 0; k < kStifte; ++k) {
            g.Kanal_Farbe[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] = standardstift(k);
        }
    }
}

// Returns false only when the write-back fails. Folder and read errors are shown in a dialog, and
// the final steps still run after them. A write-back resets all pens of every furnace first, good
// ones too.
bool Konfig_laden(Globale_Daten& g, Dialoge& dialoge, const Uhr& uhr, Dateifehler* fehler) {
    bool zurueckschreiben = false;
    // The folder named in the error message; it becomes the program folder only when that folder
    // had to be made.
    std::string ordner_gemerkt = g.Pfad[0];
    const int jahr = aktuelles_jahr(uhr);

    // The body up to the folder checks; a failure ends it and is reported, then the final steps run.
    auto hauptteil = [&]() -> Dateifehler {
        std::error_code ec;
        g.Prog_Pfad = (fs::path(g.Pfad[0]) / "Programme").string();
        if (!fs::is_directory(g.Pfad[0], ec)) {
            fs::create_directories(g.Pfad[0], ec);
            if (ec) return {ec.value(), fehlertext(ec, g.Pfad[0])};
        }
        if (!fs::is_directory(g.Prog_Pfad, ec)) {
            ordner_gemerkt = g.Prog_Pfad;
            fs::create_directories(g.Prog_Pfad, ec);
            if (ec) return {ec.value(), fehlertext(ec, g.Prog_Pfad)};
        }

        if (!fs::exists(g.Konfig_Datei, ec)) {
            zurueckschreiben = true;
            fehlende_datei(g, dialoge);
        } else {
            std::string datei;
            // Cleared so that a failed read that leaves errno alone reports EIO, not an older
            // value.
            errno = 0;
            if (!read_whole_file(g.Konfig_Datei, datei)) {
                const int nr = errno != 0 ? errno : EIO;
                return {nr, std::string(std::strerror(nr)) + ": " + g.Konfig_Datei};
            }
            if (!konfig_lesbar(datei.size())) {
                // When the file cannot be set aside this stays false, so nothing is written over
                // it.
                zurueckschreiben = unlesbare_datei_beiseite(g, dialoge, uhr, datei.size());
            } else if (Konfig_Einlesen(g, datei, jahr)) {
                zurueckschreiben = true;
            }
        }

        g.Kurve_Min = 0;
        Dateifehler fe;
        // A check that fails without a number gets EIO, since a number of 0 means success to the
        // caller.
        if (!Ordner_Pruefen(g, dialoge, &fe) || !Jahresordner_Anlegen(g, dialoge, jahr, &fe)) {
            if (fe.nummer == 0) fe.nummer = EIO;
            return fe;
        }
        return {};
    };

    const Dateifehler fe = hauptteil();
    if (fe.nummer != 0) {
        const std::string nl = zeilenumbruch();
        dialoge.meldung("ERROR: " + std::to_string(fe.nummer) + nl + nl + ordner_gemerkt + nl + nl + "not found!");
    }

    // The curve window's slot gets default pens for its first 16 pens at every load, whatever the
    // file held.
    for (int k = 0; k < 16; ++k) g.Kanal_Farbe[0][static_cast<std::size_t>(k)] = standardstift(k);
    if (zurueckschreiben) {
        Stifte_Zuruecksetzen(g);
        return Konfig_Sichern(g, fehler);
    }
    return true;
}

namespace {

// Puts a folder into its 20-character pieces. A folder whose stored form does not fit its room is not
// cut: its pieces stay as the old file held them, and the caller learns of it.
bool ordner_schreiben(std::vector<Konfig_Satz>& saetze, const std::vector<Konfig_Satz>& alt, std::string& ordner,
                      std::initializer_list<int> nummern, std::string& abgelehnt) {
    // The folder is cleaned in place, so the caller's value changes even when it is refused.
    ordner = Text_Bereinigt(ordner);
    const std::size_t platz = nummern.size() * 20;
    const std::string form = Ordner_Speicherform(ordner);
    // Example: Pfad[1] has 40 characters of room. A 45-character stored form keeps the old texts
    // of records 19 and 20 and joins the refused list; with no old file those texts are zero
    // bytes.
    if (form.size() > platz) {
        for (int r : nummern) {
            saetze[static_cast<std::size_t>(r - 1)].T = alt[static_cast<std::size_t>(r - 1)].T;
        }
        if (!abgelehnt.empty()) abgelehnt += ", ";
        abgelehnt += ordner;
        return false;
    }
    const std::string arbeit = aufgefuellt(form, platz);
    std::size_t i = 0;
    for (int r : nummern) {
        saetze[static_cast<std::size_t>(r - 1)].setze_text(1, std::string_view(arbeit).substr(i * 20, 20));
        ++i;
    }
    return true;
}

}  // namespace

// Writes the whole file from memory. Fails when it is protected, when the data folder cannot be
// made or the save fails, and also when a folder was refused, although the file has then been
// written with that folder's old pieces.
bool Konfig_Sichern(Globale_Daten& g, Dateifehler* fehler) {
    std::error_code ec;
    if (g.Konfig_Geschuetzt) {
        setze_fehler(fehler, EPERM, "not written over, it could not be read: " + g.Konfig_Datei);
        return false;
    }
    if (!fs::is_directory(g.Pfad[0], ec)) {
        fs::create_directories(g.Pfad[0], ec);
        if (ec) {
            setze_fehler(fehler, ec.value(), fehlertext(ec, g.Pfad[0]));
            return false;
        }
    }

    // What the old file holds is needed only where the new one keeps it: record 69, which is never
    // written, and the pieces of a folder that is refused.
    std::string vorher;
    // A missing or unreadable old file counts as empty, so record 69 and refused pieces come out
    // as zero bytes.
    if (!read_whole_file(g.Konfig_Datei, vorher)) vorher.clear();
    std::string abgelehnt;
    const std::vector<std::uint8_t> bytes = Konfig_Bilden(g, vorher, &abgelehnt);

    std::string text;
    errno = 0;
    if (!save_atomically(g.Konfig_Datei, bytes, &text)) {
        setze_fehler(fehler, errno != 0 ? errno : EIO, text);
        return false;
    }
    if (!abgelehnt.empty()) {
        setze_fehler(fehler, ENAMETOOLONG, "folder too long to be stored, kept as before: " + abgelehnt);
        return false;
    }
    return true;
}

// Every record starts as zero bytes except 69, taken from the old file, and each field goes to the
// slot ofen_lesen reads it from. It also changes g: the element count is capped, a bad type number
// is replaced, and folders are cleaned.
std::vector<std::uint8_t> Konfig_Bilden(Globale_Daten& g, std::string_view vorher, std::string* abgelehnt_aus) {
    std::vector<Konfig_Satz> alt(kKonfigSaetze);
    for (int r = 1; r <= kKonfigSaetze; ++r) satz_lesen(vorher, r, alt[static_cast<std::size_t>(r - 1)]);

    std::vector<Konfig_Satz> saetze(kKonfigSaetze);
    saetze[68] = alt[68];
    // One mask text for all furnaces, placed at positions 11..16 of every record n+40.
    const std::string listen = [&] {
        std::string m;
        m += MKI(static_cast<std::int16_t>(maske(g.Liste_Soll)));
        m += MKI(static_cast<std::int16_t>(maske(g.Liste_Ist)));
        m += MKI(static_cast<std::int16_t>(maske(g.Liste_Out)));
        return m;
    }();

    for (int f = 0; f < kOefen; ++f) {
        const int n = f + 1;
        const auto fi = static_cast<std::size_t>(f);
        const auto ni = static_cast<std::size_t>(n);
        const auto& code = g.Kanal_Code[ni];
        const auto& adresse = g.Kanal_Adresse[ni];
        const auto& farbe = g.Kanal_Farbe[ni];

        Konfig_Satz& s1 = saetze[static_cast<std::size_t>(n - 1)];
        s1.B = g.IP_Adresse[fi];
        s1.I[0] = g.Ofen_Art[ni];
        for (std::size_t k = 0; k < 4; ++k) s1.I[k + 1] = code[k];

        Konfig_Satz& s11 = saetze[static_cast<std::size_t>(f) + 10];
        s11.setze_text(1, Datum_Zeit_Text_Feld(g.Charge_Start[fi]));
        s11.I[0] = g.Charge_Anzahl[fi];
        for (std::size_t k = 0; k < 4; ++k) s11.B[k] = farbe[k];
        for (std::size_t k = 0; k < 4; ++k) s11.I[k + 1] = code[k + 4];

        Konfig_Satz& s21 = saetze[static_cast<std::size_t>(f) + 20];
        std::uint8_t bits = 0;
        if (g.Ofen_Aktiv_Option[fi]) bits |= 1;
        if (g.Log_Schreiben[fi]) bits |= 2;
        if (g.CSV_Schreiben[fi]) bits |= 4;
        if (g.IP_Modus[fi]) bits |= 128;
        if (f == 0 && g.Backup_Ein) bits |= 8;
        if (f == 0 && g.PID_Anzeige) bits |= 64;
        s21.B[0] = bits;
        s21.setze_text(1, g.Ofen_Name[fi].view());
        s21.setze_text(17, MKL(g.Charge_Nr_Gespeichert[fi]));
        // Only the low 15 bits fit word 0 as a positive value: 40000 is stored as 7232, while
        // positions 17..20 keep the whole number.
        s21.I[0] = static_cast<std::int16_t>(g.Charge_Nr_Gespeichert[fi] & 32767);
        s21.B[2] = farbe[4];
        s21.B[3] = farbe[5];
        s21.B[1] = farbe[10];
        for (std::size_t k = 0; k < 4; ++k) s21.I[k + 1] = code[k + 8];

        Konfig_Satz& s31 = saetze[static_cast<std::size_t>(f) + 30];
        s31.setze_text(1, g.Ofen_Serie[fi].view());
        s31.setze_text(13, g.Ofen_Optionen[fi].view());
        s31.setze_text(15, MKI(g.TXT_Nachlauf_Temp[fi]));
        s31.I[1] = g.Max_Temp[fi];
        s31.I[2] = g.Tuer_Freigabe[fi];
        s31.I[3] = g.Max_Steigung[fi];
        s31.I[0] = g.Log_Intervall[fi];
        for (std::size_t k = 0; k < 4; ++k) s31.B[k] = farbe[k + 6];

        Konfig_Satz& s41 = saetze[static_cast<std::size_t>(f) + 40];
        for (std::size_t k = 0; k < 4; ++k) s41.I[k + 1] = adresse[k];
        for (std::size_t k = 0; k < 4; ++k) s41.B[k] = farbe[k + 11];
        s41.setze_text(17, MKL(g.Charge_Nr_TXT[fi]));
        s41.I[0] = g.Element_Modus[fi];
        s41.setze_text(11, listen);

        Konfig_Satz& s51 = saetze[static_cast<std::size_t>(f) + 50];
        for (std::size_t k = 0; k < 4; ++k) s51.I[k + 1] = adresse[k + 4];
        for (std::size_t k = 0; k < 3; ++k) s51.B[k] = farbe[k + 15];
        // The cap is kept in memory too, so what is shown matches what is stored.
        if (g.Element_Anzahl[fi] > 18) g.Element_Anzahl[fi] = 18;
        s51.I[0] = g.Element_Anzahl[fi];
        s51.setze_text(1, g.Ofen_Name2[fi].view());
        // The furnace's digit marks the display name as its own; furnace 3 writes '3', and
        // ofen_lesen accepts the name only when this digit equals n.
        s51.setze_text(20, std::string(1, static_cast<char>('0' + n % 10)));

        Konfig_Satz& s61 = saetze[static_cast<std::size_t>(f) + 60];
        for (std::size_t k = 0; k < 4; ++k) s61.I[k + 1] = adresse[k + 8];
        s61.I[0] = g.Strom_Max[fi];
        if (g.Ofen_Typnummer[fi] < 1 || g.Ofen_Typnummer[fi] > 8) g.Ofen_Typnummer[fi] = static_cast<std::uint8_t>(n);
        s61.B[3] = g.Ofen_Typnummer[fi];
    }

    std::string abgelehnt;
    Konfig_Satz& s9 = saetze[8];
    s9.B[0] = g.Sprache;
    s9.I[1] = g.Druck_Zoom;
    s9.I[2] = g.Druck_Zeilen_Fehler;
    s9.I[3] = g.Druck_Zeilen_Log;
    // The results are not needed here: refused folders are gathered by name in abgelehnt.
    ordner_schreiben(saetze, alt, g.MemCard_Pfad[1], {9, 10}, abgelehnt);
    ordner_schreiben(saetze, alt, g.Pfad[1], {19, 20}, abgelehnt);
    ordner_schreiben(saetze, alt, g.Pfad[2], {29, 30}, abgelehnt);
    ordner_schreiben(saetze, alt, g.Pfad[3], {39, 40}, abgelehnt);
    ordner_schreiben(saetze, alt, g.Pfad[4], {49, 50, 59, 60, 70}, abgelehnt);

    std::vector<std::uint8_t> bytes;
    bytes.reserve(kKonfigSaetze * Konfig_Satz::kLaenge);
    for (const auto& s : saetze) {
        const auto b = s.bytes();
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    if (abgelehnt_aus) *abgelehnt_aus = abgelehnt;
    return bytes;
}

// Before the full save, each furnace with a nonzero deviation counter takes over the reported
// identity (layout word, name, serial number, options, limits), and its counter returns to 0.
bool Konfig_Sichern(Globale_Daten& g, ProOfen<std::int16_t>& abweichung_zaehler,
                    const ProOfen<Gemeldete_Kennung>& gemeldet, Dateifehler* fehler) {
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        if (abweichung_zaehler[fi] == 0) continue;
        const Gemeldete_Kennung& k = gemeldet[fi];
        abweichung_zaehler[fi] = 0;
        g.Ofen_Art[fi + 1] = k.Layout;
        // The display name follows only when the name itself changes, so a separately set display
        // name survives an unchanged name.
        if (!(k.Ofenname == g.Ofen_Name[fi])) {
            g.Ofen_Name[fi] = k.Ofenname;
            g.Ofen_Name2[fi] = g.Ofen_Name[fi];
        }
        g.Ofen_Serie[fi] = k.Serie;
        // The options are stored as the 2-byte raw text that ofen_lesen reads at positions 13..14.
        g.Ofen_Optionen[fi] = MKI(k.Optionen);
        // Re-run because the serial number may have changed.
        Sonderserie_Pruefen(g, f);
        g.Max_Temp[fi] = k.Max_Temp;
        g.Tuer_Freigabe[fi] = k.Tuer_Freigabe;
        g.Max_Steigung[fi] = k.Max_Steigung;
    }
    return Konfig_Sichern(g, fehler);
}

// Updates only batch count, start time and batch number of one furnace, in place, without
// rebuilding the file.
bool Konfig_Ofen_Sichern(Globale_Daten& g, int f, Dateifehler* fehler) {
    if (f < 0 || f >= kOefen) {
        setze_fehler(fehler, EINVAL, "furnace index out of range");
        return false;
    }
    const auto fi = static_cast<std::size_t>(f);
    if (g.Konfig_Geschuetzt) {
        setze_fehler(fehler, EPERM, "not written over, it could not be read: " + g.Konfig_Datei);
        return false;
    }
    // Without a file there are no records to update in place: a whole file is written instead, so that no
    // short file (which a later load would take for an old one) can arise.
    std::error_code ec;
    if (!fs::exists(g.Konfig_Datei, ec)) return Konfig_Sichern(g, fehler);
    RecordFile datei;
    auto fehlschlag = [&] {
        setze_fehler(fehler, errno != 0 ? errno : EIO, datei.error());
        return false;
    };
    // Cleared so that a failure that leaves errno alone reports EIO.
    errno = 0;
    if (!datei.open(g.Konfig_Datei, Konfig_Satz::kLaenge)) return fehlschlag();

    std::vector<std::uint8_t> roh;
    // Read, change, write back: records f+11 and f+21 (the numbers satz_lesen uses for n+10 and
    // n+20) keep all their other bytes as on disk, so other changes in memory are not saved by
    // this call.
    if (!datei.read(static_cast<std::uint64_t>(f) + 11, roh)) return fehlschlag();
    Konfig_Satz s = Konfig_Satz::aus_bytes(roh);
    s.I[0] = g.Charge_Anzahl[fi];
    s.setze_text(1, Datum_Zeit_Text_Feld(g.Charge_Start[fi]));
    if (!datei.write(static_cast<std::uint64_t>(f) + 11, s.bytes())) return fehlschlag();

    if (!datei.read(static_cast<std::uint64_t>(f) + 21, roh)) return fehlschlag();
    s = Konfig_Satz::aus_bytes(roh);
    s.setze_text(17, MKL(g.Charge_Nr_Gespeichert[fi]));
    s.I[0] = static_cast<std::int16_t>(g.Charge_Nr_Gespeichert[fi] & 32767);
    if (!datei.write(static_cast<std::uint64_t>(f) + 21, s.bytes())) return fehlschlag();
    // The records reach the disk before success is reported.
    if (!datei.flush_to_disk()) return fehlschlag();
    return true;
}

}  // namespace fx
