/*
 * Decodes controller log files. Log_Wort and Log_Worte turn big-endian bytes into words, and
 * Log_Text turns words into characters, low byte first. Log_Kopf_Pruefen uses these to test a
 * header in a fixed order (marker, record length, count, serial) and to collect what conversion
 * needs. Log_Zeit_Lesen and Log_Zeit_Plausibel unpack and screen record dates, and
 * Block131_Als_154 rebuilds a type-131 block into the 154 word layout. Bytes beyond the input read
 * as zero throughout.
 */
#include "formats/controller_log.h"

#include <algorithm>
#include <limits>

#include "base/zahl_text.h"

namespace fx {

namespace {

// Going through uint16_t splits a negative word without sign extension: -2 (0xFFFE) gives lo 0xFE
// and hi 0xFF.
std::uint8_t lo(std::int16_t w) { return static_cast<std::uint8_t>(static_cast<std::uint16_t>(w) & 0xFF); }
std::uint8_t hi(std::int16_t w) { return static_cast<std::uint8_t>(static_cast<std::uint16_t>(w) >> 8); }

// ASCII digits and letters only; bytes from 128 up fail.
bool serien_zeichen(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// File length / L, rounded to the nearest whole number with a half going to the even one, never above what
// a signed 32-bit count holds.
std::uint32_t gerundete_anzahl(std::uint64_t laenge, std::uint64_t l) {
    std::uint64_t n = laenge / l;
    const std::uint64_t rest = laenge % l;
    // Rounds half to even: 150/20 is 7 remainder 10, an exact half with odd 7, so 8; 130/20 is 6
    // remainder 10 and stays 6.
    if (2 * rest > l || (2 * rest == l && n % 2 == 1)) ++n;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool Log_Name_Gueltig(std::string_view name) {
    // A 2-character name qualifies whatever its characters are.
    switch (name.size()) {
        case 2:
            return true;
        case 6:
            return name.ends_with(".DAT") || name.ends_with(".dat");
        case 8:
        case 10:
            return name.ends_with(".usb") || name.ends_with(".USB");
        default:
            return false;
    }
}

std::int16_t Log_Wort(std::span<const std::uint8_t> bytes, std::size_t o) {
    const std::uint16_t h = o < bytes.size() ? bytes[o] : 0;
    const std::uint16_t l = o + 1 < bytes.size() ? bytes[o + 1] : 0;
    // The shift promotes to int, and the cast back through uint16_t gives the signed value; bytes
    // 0xFF 0xFE give -2, and 0x03 0xE7 give 999.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(h << 8 | l));
}

std::array<std::int16_t, 40> Log_Worte(std::span<const std::uint8_t> satz) {
    std::array<std::int16_t, 40> w{};
    // An odd last byte is still read, as the high byte of a word whose low byte is zero.
    for (std::size_t i = 0; i < w.size() && 2 * i < satz.size(); ++i) w[i] = Log_Wort(satz, 2 * i);
    return w;
}

std::string Log_Text(std::span<const std::int16_t> worte) {
    std::string t;
    t.reserve(2 * worte.size());
    for (std::int16_t w : worte) {
        // Word 0x4241 gives "AB".
        t.push_back(static_cast<char>(lo(w)));
        t.push_back(static_cast<char>(hi(w)));
    }
    return t;
}

std::string Steuerzeichen_Entfernen(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    for (char c : t) {
        // Bytes from 128 up count as unsigned and are kept; "A\x01B" gives "AB ".
        if (static_cast<unsigned char>(c) >= 32) out.push_back(c);
    }
    out.resize(t.size(), ' ');
    return out;
}

Log_Zeit Log_Zeit_Lesen(std::int16_t datum, std::int16_t zeit) {
    // Unsigned copies keep the day and hour bits from being sign-extended; day 16 or more makes
    // the stored word negative.
    const auto d = static_cast<std::uint16_t>(datum);
    const auto z = static_cast<std::uint16_t>(zeit);
    Log_Zeit t;
    t.tag = d >> 11;
    t.monat = (d >> 7) & 0x0F;
    t.jahr = d & 0x7F;
    t.stunde = z >> 11;
    t.minute = (z >> 5) & 0x3F;
    // A second field of 31 gives 62.
    t.sekunde = 2 * (z & 0x1F);
    return t;
}

bool Log_Zeit_Plausibel(const Log_Zeit& z) {
    // The day is not tested against the month, so 31 passes for any month.
    return z.jahr >= 6 && z.monat >= 1 && z.monat <= 12 && z.tag >= 1 && z.tag <= 31 && z.stunde <= 23 &&
           z.minute <= 59;
}

std::string Log_Kopf_Fehlertext(Log_Kopf_Fehler f, std::int64_t anzahl, std::int64_t erwartet) {
    switch (f) {
        case Log_Kopf_Fehler::Keiner:
            return {};
        case Log_Kopf_Fehler::Kennung:
            return "wrong Header";
        case Log_Kopf_Fehler::Serie:
            return "wrong serial";
        case Log_Kopf_Fehler::Laenge:
            // A count mismatch of 12 against 13 reads "wrong Len12/13".
            return "wrong Len" + zahl::str(anzahl) + "/" + zahl::str(erwartet);
        case Log_Kopf_Fehler::Kopflaenge:
            return "wrong header-len";
        case Log_Kopf_Fehler::Index:
            return "wrong Index";
    }
    return {};
}

Log_Kopf Log_Kopf_Pruefen(std::span<const std::uint8_t> kopf, std::uint64_t datei_groesse) {
    Log_Kopf k;
    // Only 60 bytes (30 words) are read here, so words 30..39 stay 0 until an 80-byte log re-reads
    // them.
    std::array<std::int16_t, 40> w = Log_Worte(kopf.first(std::min<std::size_t>(kopf.size(), 60)));
    if (w[0] != kLogMarke) {
        k.fehler = Log_Kopf_Fehler::Kennung;
        return k;
    }
    const int l = w[2];
    // L is checked before any count is taken, so the division in gerundete_anzahl never sees 0.
    if (l != 20 && l != 60 && l != 80) {
        k.fehler = Log_Kopf_Fehler::Index;
        return k;
    }
    k.satz_laenge = l;
    k.satzanzahl = gerundete_anzahl(datei_groesse, static_cast<std::uint64_t>(l));
    // Taken in 32 bits, word 1 = 32767 gives 32768 without overflow, and -1 gives 0.
    k.erwartet = static_cast<std::int32_t>(w[1]) + 1;
    if (l == 80) {
        if (k.satzanzahl < kLog80Kopfsaetze) {
            k.fehler = Log_Kopf_Fehler::Kopflaenge;
            return k;
        }
        // The channel table reaches word 39, so the full 80-byte record 1 is read.
        w = Log_Worte(kopf.first(std::min<std::size_t>(kopf.size(), 80)));
    }
    const bool laenge_stimmt = static_cast<std::int64_t>(k.satzanzahl) == k.erwartet;
    // A 20-byte log goes on despite a mismatch and is flagged below with laenge_gemeldet.
    if (l != 20 && !laenge_stimmt) {
        k.fehler = Log_Kopf_Fehler::Laenge;
        return k;
    }

    k.serie = Log_Text(std::span<const std::int16_t>(w).subspan(4, 6));
    k.name = Log_Text(std::span<const std::int16_t>(w).subspan(10, 8));
    if (l == 80) {
        k.serie = Steuerzeichen_Entfernen(k.serie);
        k.name = Steuerzeichen_Entfernen(k.name);
    }
    // Characters at positions 4 and 8 (the hyphens) are skipped and not tested; "2301-005-ABC"
    // gives "2301005ABC". Log_Text always yields 12 characters, so the substr calls stay in range.
    k.serie10 = k.serie.substr(0, 4) + k.serie.substr(5, 3) + k.serie.substr(9, 3);
    if (!std::all_of(k.serie10.begin(), k.serie10.end(), serien_zeichen)) {
        k.fehler = Log_Kopf_Fehler::Serie;
        return k;
    }

    switch (l) {
        case 20:
            k.erster_datensatz = 3;
            k.laenge_gemeldet = !laenge_stimmt;
            break;
        case 60:
            k.erster_datensatz = 2;
            break;
        default: {
            k.erster_datensatz = kLog80Kopfsaetze + 1;
            k.hat_kanaele = true;
            for (std::size_t c = 0; c < 11; ++c) {
                // Channels 0..10 use words 18..39; kanal_code[11] and kanal_adresse[11] stay 0.
                k.kanal_code[c] = w[18 + 2 * c];
                k.kanal_adresse[c] = w[19 + 2 * c];
            }
            for (std::size_t r = 3; r <= kLog80Kopfsaetze; ++r) {
                const std::size_t o = (r - 1) * 80;
                // A record beyond the bytes given reads as zero words, and Steuerzeichen_Entfernen
                // turns its texts into 22 blanks.
                const auto satz = o < kopf.size() ? kopf.subspan(o, std::min<std::size_t>(80, kopf.size() - o))
                                                  : std::span<const std::uint8_t>{};
                const std::array<std::int16_t, 40> t = Log_Worte(satz);
                const std::span<const std::int16_t> ts(t);
                // Record r holds texts 2(r - 3) and 2(r - 3) + 1, from words 0..10 and 20..30;
                // records 3..18 give the 32 texts.
                k.texte[2 * (r - 3)] = Steuerzeichen_Entfernen(Log_Text(ts.subspan(0, 11)));
                k.texte[2 * (r - 3) + 1] = Steuerzeichen_Entfernen(Log_Text(ts.subspan(20, 11)));
            }
            break;
        }
    }
    return k;
}

std::array<std::int16_t, 40> Block131_Als_154(std::span<const std::int16_t> block) {
    auto s = [&](std::size_t i) -> std::int16_t { return i < block.size() ? block[i] : std::int16_t{0}; };
    auto wert = [](int v) { return static_cast<std::int16_t>(v); };
    const std::int16_t s13 = s(13), s14 = s(14), s15 = s(15);
    const auto b13 = static_cast<std::uint16_t>(s13);
    std::array<std::int16_t, 40> w{};
    // Words not assigned below stay 0.
    w[0] = kLogTyp154;
    w[1] = s(1);
    w[2] = s(2);
    w[3] = s(11);
    w[4] = s(12);
    w[5] = wert(lo(s13));
    w[6] = s(3);
    w[7] = s(4);
    w[8] = s(5);
    w[9] = s(6);
    w[10] = s(11);
    w[14] = wert(hi(s15));
    w[20] = s(12);
    w[21] = wert(hi(s13) & 0x03);
    // s14's bytes gain 256 when bit 13 (for w[22]) or bit 14 (for w[23]) of s13 is set. With s14 =
    // 0x0510 and bit 13 set, w[22] = 0x10 + 256 = 272 and w[23] = 5.
    w[22] = wert(lo(s14) + ((b13 & 0x2000) ? 256 : 0));
    w[23] = wert(hi(s14) + ((b13 & 0x4000) ? 256 : 0));
    w[24] = wert(lo(s15));
    w[30] = s(8);
    w[36] = s(7);
    w[37] = s(9);
    w[38] = wert(lo(s(8)));
    return w;
}

}  // namespace fx
