/*
 * Converts between the editor's Programm and the stored Prog_Daten of the program-file layer, and
 * derives a furnace's program limits from its option word, maximum temperature and file name.
 * Programm_Laden computes the limits first, then reads and clamps the stored program.
 * Programm_Sichern clamps into a copy, writes it, and marks the commands as saved only on success.
 * File creation and deletion pass straight to the file layer, with the creation time turned into
 * time bytes.
 */
#include "programs/programm.h"

#include <algorithm>
#include <cctype>

#include "base/datum.h"

namespace fx {

namespace {

std::string gross(std::string s) {
    // The cast to unsigned char keeps toupper defined for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::int16_t sollwert_begrenzt(std::int16_t v, std::int16_t max_sollwert) {
    // With a limit of 1720, -5 gives 0 and 1800 gives 1720.
    if (v < 0) return 0;
    if (v > max_sollwert) return max_sollwert;
    return v;
}

}  // namespace

std::uint16_t optionswort(const FixText<2>& optionen) {
    const std::string_view b = optionen.view();
    // The first byte is low and the second high: bytes 0x00 and 0x05 give 0x0500, which passes the
    // 0x100 and 0x400 tests in programm_grenzen.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[0]) | (static_cast<unsigned char>(b[1]) << 8));
}

Prog_Zeitbytes zeitbytes(const DateTime& t) {
    return {static_cast<std::uint8_t>(t.tag),          static_cast<std::uint8_t>(t.monat),
            static_cast<std::uint8_t>(t.jahr - 2000),  static_cast<std::uint8_t>(t.stunde),
            static_cast<std::uint8_t>(t.minute),       static_cast<std::uint8_t>(t.sekunde)};
}

DateTime datum_aus_zeitbytes(const Prog_Zeitbytes& b) {
    return Datum_aus_Teilen(b[0], b[1], static_cast<std::int16_t>(2000 + b[2]), b[3], b[4], b[5]);
}

Programm_Grenzen programm_grenzen(const Ofen_Tabellen& o, int f, const std::filesystem::path& datei,
                                  std::int16_t befehl_maske) {
    Programm_Grenzen g;
    const bool gueltig = f >= 0 && f < kOefen;
    // An invalid furnace index reads no tables: option word 0 clears both mask bits and both
    // column flags, and the set-point limit stays 0 unless the file's kind sets it.
    const auto fi = static_cast<std::size_t>(gueltig ? f : 0);
    const std::uint16_t opt = gueltig ? optionswort(o.Ofen_Optionen[fi]) : 0;
    g.Befehl_Maske = befehl_maske;
    g.Befehl_Maske = static_cast<std::int16_t>((opt & 0x100) ? (g.Befehl_Maske | 4) : (g.Befehl_Maske & ~4));
    g.Befehl_Maske = static_cast<std::int16_t>((opt & 0x200) ? (g.Befehl_Maske | 16) : (g.Befehl_Maske & ~16));
    g.Ausgaenge_Da = (opt & 0x400) != 0;
    g.Analog_Da = (opt & 0x800) != 0;
    g.Max_Sollwert = 0;
    // Max_Temp is in tenths: 12005 gives 1200.5, which rounds half to even to 1200.
    if (gueltig) g.Max_Sollwert = static_cast<std::int16_t>(runde_halb_gerade(o.Max_Temp[fi] / 10.0));
    // The first kind found in the file name decides; a name with none keeps the furnace's limit.
    struct Art {
        const char* text;
        std::int16_t max;
        bool spalten;  // both column kinds
    };
    static constexpr Art kArten[] = {
        {"CX_DEN", 1720, false}, {"CX_SNT", 1720, true}, {"CX_ENT", 350, true}, {"CX_ADD", 1720, false}};
    const std::string name = gross(datei.filename().string());
    // Kinds are tried in table order and the first match wins, so "cx_ent_cx_den.prg" gives 1720
    // without columns. A kind without spalten leaves the option word's column flags as they were,
    // and one with it only turns them on.
    for (const Art& a : kArten) {
        if (name.find(a.text) == std::string::npos) continue;
        g.Max_Sollwert = a.max;
        if (a.spalten) g.Ausgaenge_Da = g.Analog_Da = true;
        break;
    }
    return g;
}

Programm leeres_programm(int namenlaenge, const DateTime& jetzt) {
    Programm p;
    p.Name.assign(static_cast<std::size_t>(std::max(namenlaenge, 0)), ' ');
    p.Datum = jetzt;
    return p;
}

Programmdatei_Wahl programmdatei_fuer_ofen(const Ofen_Tabellen& o, const std::string& prog_pfad, int n) {
    Programmdatei_Wahl w;
    if (n < 1 || n > kOefen) {
        w.fehler = "furnace " + std::to_string(n) + " does not exist";
        return w;
    }
    // The type number names the furnace whose code is used; a number outside 1..8 means the furnace's own.
    int typ = o.Ofen_Typnummer[static_cast<std::size_t>(n - 1)];
    // Furnaces that name the same type share its program file, because furnace n uses the code of
    // furnace typ.
    if (typ < 1 || typ > kOefen) typ = n;
    const std::string code(o.Ofen_Typcode[static_cast<std::size_t>(typ - 1)].view());
    w.datei = prog_datei_fuer(prog_pfad, code);
    if (!w.datei) {
        std::string sichtbar;
        // Control characters are shown as '?' so the message stays printable.
        for (char c : code) sichtbar += (static_cast<unsigned char>(c) < 32) ? '?' : c;
        w.fehler = "The program file code \"" + sichtbar + "\" of furnace " + std::to_string(typ) +
                   " may not be part of a file name.";
    }
    return w;
}

Programm programm_aus_daten(const Prog_Daten& d, std::int16_t max_sollwert) {
    Programm p;
    p.Datum = datum_aus_zeitbytes(d.gesichert);
    p.Name = d.name;
    for (std::size_t s = 0; s < p.Schritte.size(); ++s) {
        const Prog_Schritt_Daten& q = d.schritte[s];
        Programm_Schritt& z = p.Schritte[s];
        z.Befehl = z.Befehl_Alt = q.befehl;
        z.Analog = static_cast<std::int16_t>(q.analog);
        z.Zeit = q.zeit;
        z.Gradient = q.gradient;
        // Only set points are clamped; every other value is taken as stored.
        z.Sollwert = sollwert_begrenzt(q.sollwert, max_sollwert);
        z.MaxOut = q.maxout;
        z.Zuluft = q.zuluft;
        z.Ausgang = q.ausgang;
    }
    return p;
}

Programm_Geladen Programm_Laden(const Ofen_Tabellen& o, const Programm_Referenz& ref, std::int16_t befehl_maske,
                                const DateTime& jetzt) {
    Programm_Geladen r;
    // The limits and the empty program are set before reading, so even a failed load hands back
    // usable limits and a blank program.
    r.grenzen = programm_grenzen(o, ref.ofen - 1, ref.datei, befehl_maske);
    r.programm = leeres_programm(ref.namenlaenge, jetzt);
    const Prog_Lesen gelesen = prog_datei_lesen(ref.datei, ref.nr, ref.namenlaenge);
    if (!gelesen.fehler.empty()) {
        r.fehler = gelesen.fehler;
        return r;
    }
    // ok means the read worked; an absent program still returns ok, with vorhanden left false.
    r.ok = true;
    if (!gelesen.programm) return r;
    r.vorhanden = true;
    r.programm = programm_aus_daten(*gelesen.programm, r.grenzen.Max_Sollwert);
    return r;
}

Programm_Gesichert Programm_Sichern(const Programm_Referenz& ref, const Programm& p, std::int16_t max_sollwert,
                                   const DateTime& jetzt) {
    Programm_Gesichert r;
    r.programm = p;
    r.programm.Datum = jetzt;
    Prog_Daten d;
    d.gesichert = zeitbytes(jetzt);
    d.name = p.Name;
    for (std::size_t s = 0; s < r.programm.Schritte.size(); ++s) {
        Programm_Schritt& z = r.programm.Schritte[s];
        // Clamping into r.programm keeps the returned program equal to what the file receives.
        z.Sollwert = sollwert_begrenzt(z.Sollwert, max_sollwert);
        Prog_Schritt_Daten& q = d.schritte[s];
        q.befehl = z.Befehl;
        q.sollwert = z.Sollwert;
        q.zeit = z.Zeit;
        q.gradient = z.Gradient;
        q.maxout = static_cast<std::uint8_t>(z.MaxOut);
        q.ausgang = z.Ausgang;
        q.zuluft = z.Zuluft;
        q.analog = static_cast<std::uint16_t>(z.Analog);
    }
    if (!prog_datei_schreiben(ref.datei, ref.nr, d, ref.namenlaenge, r.fehler)) {
        // On failure the caller's program comes back unchanged, without the clamp or the new date.
        r.programm = p;
        return r;
    }
    // Only a successful write marks every command as the saved one.
    for (auto& z : r.programm.Schritte) z.Befehl_Alt = z.Befehl;
    r.ok = true;
    return r;
}

bool Programmdatei_Anlegen(const std::filesystem::path& datei, int anzahl, const DateTime& jetzt,
                           std::string& fehler) {
    return prog_datei_anlegen(datei, zeitbytes(jetzt), anzahl, fehler);
}

bool Programm_Loeschen(const std::filesystem::path& datei, int p, int anzahl, std::string& fehler) {
    return prog_datei_loeschen(datei, p, anzahl, fehler);
}

}  // namespace fx
