/*
 * Implements the 22-byte batch record: encoding and decoding, the text and time packings, records
 * built from controller mailbox words, the header records, file names and the record file itself.
 * Writers build Chargen_Satz values with the packers, Probe_Satz, Gruppen_Saetze, Kennung_Satz or
 * Kopf_Saetze, pair them with 1-based record numbers and hand them to
 * CxdDatei::ereignis_schreiben. That call saves what it may overwrite, writes, flushes, and rolls
 * back on failure. Readers go the other way: Cxd_Lesen opens read-only, alle_lesen decodes the
 * whole file with Saetze_Aus_Bytes, and Kopf_Lesen takes the header from those records. CxdDatei
 * keeps its last error in fehler_, which oeffnen and ereignis_schreiben clear first.
 */
#include "formats/batch_file.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <system_error>

#include "base/dateiname.h"

namespace fx {

namespace {

// The value goes through uint16 first, so negative words split into their two's-complement bytes:
// -2 gives low 0xFE and high 0xFF.
std::uint8_t lo(std::int16_t w) { return static_cast<std::uint8_t>(static_cast<std::uint16_t>(w) & 0xFF); }
std::uint8_t hi(std::int16_t w) { return static_cast<std::uint8_t>(static_cast<std::uint16_t>(w) >> 8); }

// The first character goes to the low byte. Each char passes through uint8 so characters above 127
// are not sign-extended into the high byte.
std::int16_t paar(char erstes, char zweites) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint8_t>(erstes)) |
                                     static_cast<std::uint16_t>(static_cast<std::uint8_t>(zweites)) << 8);
}

// Inverse of paar: the low byte is appended first, so text round-trips in its original order.
void paar_anhaengen(std::string& out, std::int16_t w) {
    out.push_back(static_cast<char>(lo(w)));
    out.push_back(static_cast<char>(hi(w)));
}

// Cuts or pads with blanks to exactly n characters ("ABC", 5 gives "ABC  "). The packers below
// index into the result without bounds checks, so they rely on this length.
std::string feste_laenge(std::string_view text, std::size_t n) {
    std::string t(text.substr(0, std::min(text.size(), n)));
    t.resize(n, ' ');
    return t;
}

// Text packed as bytes 2..7, code field, then the values from V8 on; shared by the 22- and 20-character forms.
void text_packen(Chargen_Satz& s, const std::string& t, int werte) {
    // t must hold 8 + 2 x werte characters: 22 for seven values, 20 for six, as feste_laenge
    // provides.
    for (int i = 0; i < 6; ++i) s.b[i] = static_cast<std::uint8_t>(t[i]);
    s.code = paar(t[6], t[7]);
    for (int i = 0; i < werte; ++i) s.v[i] = paar(t[8 + 2 * i], t[9 + 2 * i]);
}

// Reads back in packing order: six bytes, then the code field, then the values. That gives 22
// characters for seven values and 20 for six; blank padding is not trimmed.
std::string text_lesen(const Chargen_Satz& s, int werte) {
    std::string t;
    for (int i = 0; i < 6; ++i) t.push_back(static_cast<char>(s.b[i]));
    paar_anhaengen(t, s.code);
    for (int i = 0; i < werte; ++i) paar_anhaengen(t, s.v[i]);
    return t;
}

// Stores w little-endian at b[stelle] and b[stelle + 1], so stelle must be 0, 2 or 4.
void wort_in_bytes(Chargen_Satz& s, int stelle, std::int16_t w) {
    s.b[stelle] = lo(w);
    s.b[stelle + 1] = hi(w);
}

// Wraps any int into 0..99 before formatting: 2015 gives "15", and -3 gives "97".
std::string zwei_stellen(int n) {
    n = ((n % 100) + 100) % 100;
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// Adding basis keeps leading zeros: 1000000 + 42 = "1000042", whose last six digits are "000042".
// If the sum is shorter than stellen, it is returned whole.
std::string letzte_stellen(std::int64_t basis, std::int64_t nr, std::size_t stellen) {
    std::string t = std::to_string(basis + nr);
    return t.size() > stellen ? t.substr(t.size() - stellen) : t;
}

// Skips positions 4 and 8 of the serial. A short serial yields shorter or empty pieces, because
// substr clamps n and mitte returns empty past the end.
std::string serien_teil(std::string_view serie) {
    auto mitte = [&](std::size_t start, std::size_t n) {
        return start < serie.size() ? serie.substr(start, n) : std::string_view{};
    };
    std::string teil;
    teil += mitte(0, 4);
    teil += mitte(5, 3);
    teil += mitte(9, 3);
    return Dateiname_Bereinigen(teil);
}

std::string datum_teil(const DateTime& t) { return zwei_stellen(t.tag) + zwei_stellen(t.monat) + zwei_stellen(t.jahr); }

// An empty string is rejected, so a missing date or number part never parses.
bool nur_ziffern(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Record r is s[r - 1]. Record 0 or any number past the end gives one shared all-zero record, so
// short files read as zeros.
const Chargen_Satz& satz_oder_leer(std::span<const Chargen_Satz> s, std::uint64_t r) {
    static const Chargen_Satz leer{};
    return r >= 1 && r <= s.size() ? s[r - 1] : leer;
}

}  // namespace

// ---- Record -----------------------------------------------------------------------------------------

Chargen_Satz::Bytes Chargen_Satz::bytes() const {
    // Mirror of aus_bytes: the code at offsets 0..1, b at 2..7, then V8..V20 at 8..21, each word
    // low byte first.
    Bytes out{};
    out[0] = lo(code);
    out[1] = hi(code);
    for (int i = 0; i < 6; ++i) out[2 + i] = b[i];
    for (int i = 0; i < 7; ++i) {
        out[8 + 2 * i] = lo(v[i]);
        out[9 + 2 * i] = hi(v[i]);
    }
    return out;
}

// The year byte is an offset from 2000, so stored years range over 2000..2255.
DateTime Chargen_Satz::zeit() const { return DateTime{2000 + b[2], b[1], b[0], b[3], b[4], b[5]}; }

// Casts truncate, so a year outside 2000..2255 or out-of-range fields wrap modulo 256.
void Chargen_Satz::zeit_setzen(const DateTime& t) {
    b[0] = static_cast<std::uint8_t>(t.tag);
    b[1] = static_cast<std::uint8_t>(t.monat);
    b[2] = static_cast<std::uint8_t>(t.jahr - 2000);
    b[3] = static_cast<std::uint8_t>(t.stunde);
    b[4] = static_cast<std::uint8_t>(t.minute);
    b[5] = static_cast<std::uint8_t>(t.sekunde);
}

// The fixed codes 154, 159 and 160 are all below 200, so they must be tested before the Probe
// branch. Negative codes also land in Probe.
Satz_Art Satz_Art_Von(std::int16_t code) {
    if (code == 0) return Satz_Art::Leer;
    if (code == kCodeGruppe154) return Satz_Art::Gruppe154;
    if (code == kCodeGruppe160) return Satz_Art::Gruppe160;
    if (code == kCodeKennung) return Satz_Art::Kennung;
    if (code >= kCodeInfoErster && code <= kCodeInfoLetzter) return Satz_Art::Info;
    if (code < 200) return Satz_Art::Probe;
    return Satz_Art::Sonstige;
}

// ---- Text packings ---------------------------------------------------------------------------------

void Text22_Packen(Chargen_Satz& s, std::string_view text) { text_packen(s, feste_laenge(text, 22), 7); }
std::string Text22_Lesen(const Chargen_Satz& s) { return text_lesen(s, 7); }

// The text is packed with six values only; V20 is then overwritten by the mark, so it never holds
// text.
void Schreiber_Packen(Chargen_Satz& s, std::string_view text) {
    text_packen(s, feste_laenge(text, 20), 6);
    s.v[Chargen_Satz::V20] = kSchreiberMarke;
}

std::optional<std::string> Schreiber_Lesen(const Chargen_Satz& s) {
    if (s.v[Chargen_Satz::V20] != kSchreiberMarke) return std::nullopt;
    return text_lesen(s, 6);
}

// Bytes 2..7 are left untouched, so a time stamp set before or after this call survives.
void Ofen_Name_Packen(Chargen_Satz& s, std::string_view name) {
    std::string t = feste_laenge(name, 16);
    s.code = paar(t[0], t[1]);
    for (int i = 0; i < 7; ++i) s.v[i] = paar(t[2 + 2 * i], t[3 + 2 * i]);
}

std::string Ofen_Name_Lesen(const Chargen_Satz& s) {
    std::string t;
    paar_anhaengen(t, s.code);
    for (int i = 0; i < 7; ++i) paar_anhaengen(t, s.v[i]);
    return t;
}

// The code field and V12..V20 are left untouched; callers set the code 9001..9020 themselves.
void Info_Teil_Packen(Chargen_Satz& s, std::string_view zehn) {
    std::string t = feste_laenge(zehn, 10);
    for (int i = 0; i < 6; ++i) s.b[i] = static_cast<std::uint8_t>(t[i]);
    s.v[Chargen_Satz::V8] = paar(t[6], t[7]);
    s.v[Chargen_Satz::V10] = paar(t[8], t[9]);
}

std::string Info_Teil_Lesen(const Chargen_Satz& s) {
    std::string t;
    for (int i = 0; i < 6; ++i) t.push_back(static_cast<char>(s.b[i]));
    paar_anhaengen(t, s.v[Chargen_Satz::V8]);
    paar_anhaengen(t, s.v[Chargen_Satz::V10]);
    return t;
}

std::string Kennung_Lesen(const Chargen_Satz& s) {
    std::string t{static_cast<char>(s.b[4]), static_cast<char>(s.b[5])};
    for (int i = 0; i < 7; ++i) paar_anhaengen(t, s.v[i]);
    return t;
}

// Minute and second are zero because bytes 6 and 7 carry text.
DateTime Kennung_Zeit(const Chargen_Satz& s) { return DateTime{2000 + s.b[2], s.b[1], s.b[0], s.b[3], 0, 0}; }

// ---- Records built from controller words -----------------------------------------------------------

std::int16_t Zehntel_Runden(std::int16_t wert) {
    // Division truncates toward zero. With wert = -15, q = -1 and r = -5; q is odd, so q moves
    // away from zero to -2. With 25, q = 2 is even and stays 2.
    int q = wert / 10;
    int r = wert % 10;  // carries the sign of wert
    int vorzeichen = wert < 0 ? -1 : 1;
    if (std::abs(r) > 5 || (std::abs(r) == 5 && (q % 2) != 0)) q += vorzeichen;
    return static_cast<std::int16_t>(q);
}

// V12..V20 take B+5..B+9 unscaled. Only V8 and V10 are divided by ten.
Chargen_Satz Probe_Satz(std::int16_t code, const DateTime& zeit, std::span<const std::int16_t> w) {
    Chargen_Satz s;
    s.code = code;
    s.zeit_setzen(zeit);
    s.v[Chargen_Satz::V8] = Zehntel_Runden(w[3]);
    s.v[Chargen_Satz::V10] = Zehntel_Runden(w[4]);
    for (int i = 2; i < 7; ++i) s.v[i] = w[3 + i];
    return s;
}

// Followers carry no time stamp: for k = 1..3, bytes 2..7 take words 31..33, 34..36 and 37..39,
// and V8..V20 take 10..16, 17..23 and 24..30.
std::array<Chargen_Satz, 4> Gruppen_Saetze(std::int16_t s, const DateTime& zeit, std::span<const std::int16_t> w,
                                           bool wort5_ganz) {
    std::array<Chargen_Satz, 4> g{};
    g[0].code = s;
    g[0].zeit_setzen(zeit);
    for (int i = 0; i < 7; ++i) g[0].v[i] = w[3 + i];
    // Keeps only the low byte of B+5, so the stored V12 lies in 0..255.
    if (!wort5_ganz) g[0].v[Chargen_Satz::V12] = static_cast<std::int16_t>(lo(w[5]));
    for (int k = 1; k < 4; ++k) {
        g[k].code = static_cast<std::int16_t>(s + k);
        for (int j = 0; j < 3; ++j) wort_in_bytes(g[k], 2 * j, w[31 + 3 * (k - 1) + j]);
        for (int i = 0; i < 7; ++i) g[k].v[i] = w[10 + 7 * (k - 1) + i];
    }
    return g;
}

Chargen_Satz Kennung_Satz(const DateTime& zeit, std::span<const std::int16_t> w) {
    Chargen_Satz s;
    s.code = kCodeKennung;
    s.zeit_setzen(zeit);
    wort_in_bytes(s, 4, w[31]);  // replaces minute and second: they are part of the text
    // V8..V20 take words 32..38.
    for (int i = 0; i < 7; ++i) s.v[i] = w[32 + i];
    return s;
}

std::array<Chargen_Satz, 2> Steuerung_Info_Saetze(std::span<const std::int16_t> w) {
    std::array<Chargen_Satz, 2> out{};
    for (int k = 0; k < 2; ++k) {
        // Record 9001 uses words 10..14 and record 9002 uses words 15..19: three words go into
        // bytes 2..7, then V8 and V10.
        const int a = 10 + 5 * k;
        out[k].code = static_cast<std::int16_t>(kCodeInfoErster + k);
        for (int j = 0; j < 3; ++j) wort_in_bytes(out[k], 2 * j, w[a + j]);
        out[k].v[Chargen_Satz::V8] = w[a + 3];
        out[k].v[Chargen_Satz::V10] = w[a + 4];
    }
    return out;
}

// ---- Header ------------------------------------------------------------------------------------------

std::vector<Nummerierter_Satz> Kopf_Saetze(const Kopf_Daten& k) {
    std::vector<Nummerierter_Satz> out;
    // 37 = record 1, records 2..4, record 5 and the 32 message-text records.
    out.reserve(37);
    Chargen_Satz s1;
    s1.zeit_setzen(k.zeit);
    Ofen_Name_Packen(s1, k.ofen_name);
    out.push_back({1, s1});
    for (int t = 0; t < 3; ++t) {
        const int k0 = 4 * t;
        Chargen_Satz s;
        s.code = k.kanal_code[k0];
        // Per record, four channels: the first channel's code sits in the code field, the other
        // codes in V10, V14 and V18, and the addresses in V8, V12, V16 and V20.
        for (std::size_t j = 0; j < 4; ++j) {
            if (j > 0) s.v[2 * j - 1] = k.kanal_code[k0 + j];
            s.v[2 * j] = k.kanal_adresse[k0 + j];
        }
        // Records 2..4 copy record 1's time bytes, and then byte 2 (b[0]) is replaced by that
        // record's marker.
        s.b = s1.b;
        s.b[0] = kKopfMarken[t];
        out.push_back({static_cast<std::uint64_t>(2 + t), s});
    }
    Chargen_Satz s5;
    Schreiber_Packen(s5, kSchreiberText);
    out.push_back({5, s5});
    for (int m = 0; m < 32; ++m) {
        Chargen_Satz s;
        Text22_Packen(s, k.meldetexte[m]);
        // Record numbers 6 and 7 are skipped, so the texts occupy records 8..39.
        out.push_back({static_cast<std::uint64_t>(8 + m), s});
    }
    return out;
}

int Kopf_Marken(const Chargen_Satz& s2, const Chargen_Satz& s3, const Chargen_Satz& s4) {
    // Each comparison adds 0 or 1, so the result is 0..3.
    return (s2.b[0] == kKopfMarken[0]) + (s3.b[0] == kKopfMarken[1]) + (s4.b[0] == kKopfMarken[2]);
}

Chargen_Kopf Kopf_Lesen(std::span<const Chargen_Satz> s) {
    Chargen_Kopf k;
    // The furnace name, time and writer text are read even without a header. Only the channels and
    // texts depend on all three markers.
    const Chargen_Satz& s1 = satz_oder_leer(s, 1);
    k.ofen_name = Ofen_Name_Lesen(s1);
    k.zeit = s1.zeit();
    k.schreiber = Schreiber_Lesen(satz_oder_leer(s, 5));
    const Kopf_Kanaele kanaele = Kopf_Kanaele_Lesen(s);
    k.vorhanden = kanaele.saetze == 3;
    if (!k.vorhanden) return k;
    k.daten_beginn = kCxdErsterDatensatz;
    k.kanal_code = kanaele.code;
    k.kanal_adresse = kanaele.adresse;
    for (int m = 0; m < 32; ++m) k.meldetexte[m] = Text22_Lesen(satz_oder_leer(s, 8 + m));
    return k;
}

Kopf_Kanaele Kopf_Kanaele_Lesen(std::span<const Chargen_Satz> s) {
    Kopf_Kanaele k;
    for (int t = 0; t < 3; ++t) {
        const Chargen_Satz& r = satz_oder_leer(s, 2 + t);
        // Stops at the first record whose marker is missing, so a marker in record 3 counts only
        // if record 2 has its own.
        if (r.b[0] != kKopfMarken[static_cast<std::size_t>(t)]) break;
        const std::size_t k0 = 4 * static_cast<std::size_t>(t);
        k.code[k0] = r.code;
        for (std::size_t j = 0; j < 4; ++j) {
            if (j > 0) k.code[k0 + j] = r.v[2 * j - 1];
            k.adresse[k0 + j] = r.v[2 * j];
        }
        k.saetze = t + 1;
    }
    return k;
}

std::string Info_Text_Aus(std::span<const Chargen_Satz> s) {
    std::string text(160, ' ');
    // Scanning starts at record 5 and does nothing for fewer than five records. A later record
    // with the same code overwrites an earlier one.
    for (std::size_t r = kCxdAlteFormDatenBeginn; r <= s.size(); ++r) {
        const Chargen_Satz& satz = s[r - 1];
        if (Satz_Art_Von(satz.code) != Satz_Art::Info) continue;
        const std::size_t pos = static_cast<std::size_t>(satz.code - kCodeInfoErster) * 10;
        // The offset for code 9017 is 160, so codes 9017..9020 are skipped; code 9016 fills
        // characters 151..160.
        if (pos >= text.size()) continue;
        text.replace(pos, 10, Info_Teil_Lesen(satz));
    }
    return text;
}

// ---- File names --------------------------------------------------------------------------------------

std::string Chargen_Dateiname(std::string_view ofen_serie, std::int64_t charge_nr, const DateTime& start) {
    // The batch part for 1234567 is the last six digits of 2234567, "234567"; for 42 it is
    // "000042".
    return "D" + serien_teil(ofen_serie) + letzte_stellen(1000000, charge_nr, 6) + datum_teil(start) + ".CXD";
}

std::string Import_Dateiname(std::string_view ofen_serie, std::int64_t charge_nr, const DateTime& start) {
    // For batch 42: 100000 + 42 = "100042", and the last five digits give "00042".
    return "US" + serien_teil(ofen_serie) + letzte_stellen(100000, charge_nr, 5) + datum_teil(start) + ".CXD";
}

std::optional<Dateiname_Teile> Dateiname_Zerlegen(std::string_view name) {
    // 16 is the shortest name: extension, date, five digits and a one-letter prefix. This also
    // guarantees stamm holds six date characters.
    if (name.size() < 4 + 6 + 5 + 1) return std::nullopt;
    std::string_view ext = name.substr(name.size() - 4);
    auto gross = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    // The extension is matched without regard to case, but only ASCII letters are folded.
    if (ext[0] != '.' || gross(ext[1]) != 'C' || gross(ext[2]) != 'X' || gross(ext[3]) != 'D') return std::nullopt;
    std::string_view stamm = name.substr(0, name.size() - 4);
    std::string_view datum = stamm.substr(stamm.size() - 6);
    if (!nur_ziffern(datum)) return std::nullopt;
    stamm.remove_suffix(6);

    Dateiname_Teile t;
    std::size_t stellen = 0;
    // Two-letter prefixes must be tested first; otherwise "DS" and "US" names would match "D" or
    // "U" and be read with six digits.
    if (stamm.starts_with("DS") || stamm.starts_with("US")) {
        t.praefix = stamm.substr(0, 2);
        stellen = 5;
    } else if (stamm.starts_with("D") || stamm.starts_with("U")) {
        t.praefix = stamm.substr(0, 1);
        stellen = 6;
    } else {
        return std::nullopt;
    }
    if (stamm.size() < t.praefix.size() + stellen) return std::nullopt;
    std::string_view nummer = stamm.substr(stamm.size() - stellen);
    if (!nur_ziffern(nummer)) return std::nullopt;
    // The serial is whatever lies between the prefix and the number, possibly empty. The date
    // fields are not range-checked.
    t.serie = stamm.substr(t.praefix.size(), stamm.size() - stellen - t.praefix.size());
    t.charge_nr = std::stoi(std::string(nummer));
    t.tag = std::stoi(std::string(datum.substr(0, 2)));
    t.monat = std::stoi(std::string(datum.substr(2, 2)));
    t.jahr2 = std::stoi(std::string(datum.substr(4, 2)));
    return t;
}

// ---- The file ------------------------------------------------------------------------------------------

bool CxdDatei::oeffnen(const std::filesystem::path& pfad, bool nur_lesen) {
    // Clearing fehler_ makes fehler() report datei_'s error for this open.
    fehler_.clear();
    return datei_.open(pfad, kCxdSatzLaenge, nur_lesen);
}

std::uint64_t Satz_Anzahl_Gerundet(std::uint64_t laenge) {
    std::uint64_t n = laenge / kCxdSatzLaenge;
    const std::uint64_t rest = laenge % kCxdSatzLaenge;
    // The remainder decides the rounding: 77 bytes give n = 3 and rest = 11, an exact half with
    // odd n, so 4. A length of 80 gives rest 14, more than half, so 4.
    if (2 * rest > kCxdSatzLaenge || (2 * rest == kCxdSatzLaenge && n % 2 == 1)) ++n;
    return n;
}

bool CxdDatei::lesen(std::uint64_t r, Chargen_Satz& out) const {
    std::vector<std::uint8_t> roh;
    // aus_bytes pads a short read with zeros.
    if (!datei_.read(r, roh)) return false;
    out = Chargen_Satz::aus_bytes(roh);
    return true;
}

Chargen_Satz CxdDatei::lesen(std::uint64_t r) const {
    Chargen_Satz s;
    // A failed read is ignored and leaves the all-zero record, which kopf_marken and header
    // readers then see.
    lesen(r, s);
    return s;
}

bool CxdDatei::schreiben(std::uint64_t r, const Chargen_Satz& s) {
    const Chargen_Satz::Bytes roh = s.bytes();
    return datei_.write(r, std::span<const std::uint8_t>(roh));
}

int CxdDatei::kopf_marken() const { return Kopf_Marken(lesen(2), lesen(3), lesen(4)); }

bool CxdDatei::alle_lesen(std::vector<Chargen_Satz>& out) const {
    out.clear();
    std::string roh;
    // Reads through the path rather than record by record. Saetze_Aus_Bytes then drops any partial
    // trailing record.
    if (!read_whole_file(datei_.path(), roh)) return false;
    out = Saetze_Aus_Bytes({reinterpret_cast<const std::uint8_t*>(roh.data()), roh.size()});
    return true;
}

std::vector<Chargen_Satz> Saetze_Aus_Bytes(std::span<const std::uint8_t> bytes) {
    // Integer division drops the tail: 50 bytes give 2 records.
    const std::size_t n = bytes.size() / kCxdSatzLaenge;
    std::vector<Chargen_Satz> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(Chargen_Satz::aus_bytes(bytes.subspan(i * kCxdSatzLaenge, kCxdSatzLaenge)));
    return out;
}

bool CxdDatei::ereignis_schreiben(std::span<const Nummerierter_Satz> saetze) {
    fehler_.clear();
    const std::uint64_t alte_groesse = datei_.size_bytes();
    // Records that (partly) existed before are kept so that a failed event can be taken back.
    std::vector<Nummerierter_Satz> vorher;
    for (const auto& e : saetze) {
        // Number 0 is rejected before anything is read or written.
        if (e.nr == 0) {
            fehler_ = "record number 0";
            return false;
        }
        // Skips records starting at or past the old end. With 880 old bytes, record 41 starts at
        // 880 and is skipped, while record 40 starts at 858 and is saved.
        if ((e.nr - 1) * kCxdSatzLaenge >= alte_groesse) continue;
        bool schon = std::any_of(vorher.begin(), vorher.end(), [&](const auto& v) { return v.nr == e.nr; });
        if (schon) continue;
        Chargen_Satz alt;
        if (!lesen(e.nr, alt)) {
            fehler_ = datei_.error();
            return false;
        }
        vorher.push_back({e.nr, alt});
    }

    // Consecutive records go out in one write each, and records after the old end of the file are joined
    // across the gap between them (the gap is zero bytes either way): a new file gets its header and first
    // record in one write, a group its four records, so a process killed meanwhile leaves a whole event or none.
    std::map<std::uint64_t, Chargen_Satz> nach_nr;
    // The map orders the writes by record number; a number given twice keeps its last record.
    for (const auto& e : saetze) nach_nr[e.nr] = e.satz;
    bool ok = true;
    std::uint64_t lauf_start = 0, lauf_ende = 0;
    std::vector<std::uint8_t> lauf;
    auto lauf_schreiben = [&] {
        // After one failure the later runs are dropped without writing, but the buffer is still
        // cleared.
        if (!lauf.empty() && ok) ok = datei_.write_records(lauf_start, lauf);
        lauf.clear();
    };
    for (const auto& [nr, satz] : nach_nr) {
        // A run continues at the next number, or across any gap once its last record ends at or
        // beyond the old size. On an empty file, record 8 joins the run 1..5, with records 6 and 7
        // written as zeros.
        const bool anschluss = !lauf.empty() && (nr == lauf_ende + 1 || lauf_ende * kCxdSatzLaenge >= alte_groesse);
        if (!anschluss) {
            lauf_schreiben();
            lauf_start = nr;
        } else {
            lauf.resize(lauf.size() + (nr - lauf_ende - 1) * kCxdSatzLaenge, 0);
        }
        const Chargen_Satz::Bytes b = satz.bytes();
        lauf.insert(lauf.end(), b.begin(), b.end());
        lauf_ende = nr;
    }
    lauf_schreiben();
    // The flush comes only after every run is written, so success means the whole event has been
    // forced to disk.
    if (ok && sichern()) return true;

    // Rollback writes back the saved records, truncates to the old length and flushes. The results
    // of these steps are not checked, and false is returned regardless.
    fehler_ = datei_.error().empty() ? "write failed" : datei_.error();
    for (const auto& v : vorher) schreiben(v.nr, v.satz);
    std::error_code ec;
    std::filesystem::resize_file(datei_.path(), alte_groesse, ec);
    sichern();
    return false;
}

bool Cxd_Lesen(const std::filesystem::path& pfad, Cxd_Inhalt& out, std::string* fehler) {
    CxdDatei d;
    // Opened read-only, so a missing file is not created. An empty error text falls back to a
    // message naming the path.
    if (!d.oeffnen(pfad, true) || !d.alle_lesen(out.saetze)) {
        if (fehler) *fehler = d.fehler().empty() ? "cannot read " + pfad.string() : d.fehler();
        return false;
    }
    out.kopf = Kopf_Lesen(out.saetze);
    return true;
}

}  // namespace fx
