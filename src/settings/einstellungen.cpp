/*
 * Turns the settings window's entries into stored values and builds what its pages show. Entries
 * are parsed as leading numbers, rounded and clamped, and edits collect in an Einstellungen_Kopie.
 * OK_Uebernehmen snapshots the affected globals in OK_Felder, writes the new values into
 * Globale_Daten, calls the configuration writer, and restores the snapshot if the write fails.
 * Folder edits check the drive, existence and stored length before saving. The page builders
 * format names, tenth values and option words for display.
 */
#include "settings/einstellungen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/codecs.h"
#include "base/zahl_text.h"
#include "frame/ui_text.h"
#include "settings/regler_parameter.h"
#include "settings/zugangs_namen.h"

namespace fx {

namespace fs = std::filesystem;

namespace {

// Control characters (a name not loaded yet holds code 0) shown as blanks, trailing blanks dropped.
std::string anzeige(std::string_view t) {
    std::string s(t);
    for (char& c : s) {
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// std::nearbyint rounds in the current rounding mode; under the default mode halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
double gerundet(std::string_view text) { return std::nearbyint(Fuehrende_Zahl(text)); }

// A tenth value as a decimal number: 1200 gives "120", 12005 "1200.5" (with the given separator).
std::string zehntel(std::int16_t wert, char dezimal) {
    const int v = wert;
    const int rest = std::abs(v % 10);
    // Integer division truncates toward zero, so -5 / 10 is 0 and would lose the sign; -9 to -1
    // therefore start with "-0", giving "-0.5" for -5. Larger negatives keep the sign in v / 10:
    // -125 gives "-12.5".
    std::string s = (v < 0 && v > -10) ? "-0" : std::to_string(v / 10);
    if (rest != 0) {
        s += dezimal;
        s += static_cast<char>('0' + rest);
    }
    return s;
}

std::string hex(unsigned wert) {
    char puffer[8];
    // Only the low 16 bits are printed, at most four hex digits plus the terminator, which fits
    // the eight-byte buffer: 0x1A2B gives "1A2B".
    std::snprintf(puffer, sizeof puffer, "%X", wert & 0xFFFFu);
    return puffer;
}

// The first component of a path as typed, for the message about a missing volume: "D:" of "D:\Daten",
// "/media" of "/media/stick/Daten".
std::string erste_komponente(std::string_view text) {
    // The leading slash is skipped before the search so that the first component of an absolute
    // path keeps it; with no separator the whole text is returned.
    const std::size_t von = text.starts_with('/') ? 1 : 0;
    const std::size_t ende = text.find_first_of("/\\", von);
    return std::string(text.substr(0, ende == std::string_view::npos ? text.size() : ende));
}

// The globals that OK writes, read and written as one, so that a failed save can put them back.
struct OK_Felder {
    ProOfen<FixText<16>> name, name2;
    ProOfen<FixText<12>> serie;
    ProOfen<std::int16_t> max_temp{}, tuer{}, steigung{}, intervall{}, nachlauf{};
    ProOfen<FixText<2>> optionen;
    ProOfen<std::array<std::uint8_t, 4>> adresse{};
    ProOfen<bool> aktiv{}, log{}, csv{}, ser{};
    std::array<bool, kOefen + 1> modus{};
    ProOfen<std::uint8_t> typnummer{};
    bool pid = false, backup = false;

    // The snapshot is taken by value, so it stays unchanged while g is edited afterwards.
    static OK_Felder aus(const Globale_Daten& g) {
        OK_Felder o;
        o.name = g.Ofen_Name;
        o.name2 = g.Ofen_Name2;
        o.serie = g.Ofen_Serie;
        o.max_temp = g.Max_Temp;
        o.tuer = g.Tuer_Freigabe;
        o.steigung = g.Max_Steigung;
        o.intervall = g.Log_Intervall;
        o.nachlauf = g.TXT_Nachlauf_Temp;
        o.optionen = g.Ofen_Optionen;
        o.adresse = g.IP_Adresse;
        o.aktiv = g.Ofen_Aktiv_Option;
        o.log = g.Log_Schreiben;
        o.csv = g.CSV_Schreiben;
        o.ser = g.Ofen_SER;
        o.modus = g.IP_Modus;
        o.typnummer = g.Ofen_Typnummer;
        o.pid = g.PID_Anzeige;
        o.backup = g.Backup_Ein;
        return o;
    }

    // Serves both to commit the new values and to restore the snapshot, so this list and the one
    // in aus must name the same globals; a global missing from either would escape the rollback.
    void nach(Globale_Daten& g) const {
        g.Ofen_Name = name;
        g.Ofen_Name2 = name2;
        g.Ofen_Serie = serie;
        g.Max_Temp = max_temp;
        g.Tuer_Freigabe = tuer;
        g.Max_Steigung = steigung;
        g.Log_Intervall = intervall;
        g.TXT_Nachlauf_Temp = nachlauf;
        g.Ofen_Optionen = optionen;
        g.IP_Adresse = adresse;
        g.Ofen_Aktiv_Option = aktiv;
        g.Log_Schreiben = log;
        g.CSV_Schreiben = csv;
        g.Ofen_SER = ser;
        g.IP_Modus = modus;
        g.Ofen_Typnummer = typnummer;
        g.PID_Anzeige = pid;
        g.Backup_Ein = backup;
    }
};

// A file system error (missing path, no permission) counts as no folder.
bool ist_ordner(const std::string& pfad) {
    std::error_code ec;
    return !pfad.empty() && fs::is_directory(pfad, ec);
}

}  // namespace

// Rounds the parsed number, then clamps it: with min 0 and max 255, an entry of 300 gives 255 and
// -4 gives 0.
int Zahl_Begrenzt(std::string_view text, int min, int max) {
    const double r = gerundet(text);
    if (r < min) return min;
    if (r > max) return max;
    return static_cast<int>(r);
}

// Values below 5 fall back to 60, not to the minimum, and values above 3600 are capped: 2 gives
// 60, 5000 gives 3600, 30 stays 30.
std::int16_t Intervall_Eingabe(std::string_view text) {
    const double r = gerundet(text);
    if (r < 5) return 60;
    if (r > 3600) return 3600;
    return static_cast<std::int16_t>(r);
}

// Fills the working copy that the pages edit with the per-furnace options and the language in
// force at opening; the globals are left alone until OK_Uebernehmen.
Einstellungen_Kopie Kopie_Laden(const Globale_Daten& g) {
    Einstellungen_Kopie k;
    k.P_IP_Adresse = g.IP_Adresse;
    for (std::size_t f = 0; f < kOefen; ++f) k.P_HMI[f] = g.IP_Modus[f];
    k.P_Aktiv = g.Ofen_Aktiv_Option;
    k.P_Log = g.Log_Schreiben;
    k.P_CSV = g.CSV_Schreiben;
    k.P_Intervall = g.Log_Intervall;
    k.P_Nachlauf_Temp = g.TXT_Nachlauf_Temp;
    k.P_Typnummer = g.Ofen_Typnummer;
    k.P_Backup = g.Backup_Ein;
    k.P_PID = g.PID_Anzeige;
    k.Sprache_Alt = g.Sprache;
    return k;
}

std::string Ordner_Fehlt_Meldung(std::string_view ordner) {
    return "Folder " + std::string(ordner) + " not found!\r\n\r\nselect a real FOLDER!";
}

OK_Ergebnis OK_Uebernehmen(Globale_Daten& g, const Einstellungen_Kopie& k, const Konfig_Schreiber& sichern) {
    OK_Ergebnis e;
    const bool backup_da = ist_ordner(g.Pfad[4]);
    // A requested backup without an existing backup folder stops here, before any global is
    // touched, and only reports the folder.
    if (k.P_Backup && !backup_da) {
        e.meldung = Ordner_Fehlt_Meldung(g.Pfad[4]);
        return e;
    }
    // alt is the rollback snapshot; neu starts as a copy, so the fields not set in the loop keep
    // their current values.
    const OK_Felder alt = OK_Felder::aus(g);
    OK_Felder neu = alt;
    for (std::size_t f = 0; f < kOefen; ++f) {
        const auto& a = k.P_IP_Adresse[f];
        if (a == std::array<std::uint8_t, 4>{} && !k.P_Aktiv[f]) {
            // A furnace taken out of service forgets the controller it had; its option word becomes
            // "no options" (two zero bytes), not the digits "00", whose bits would read as options.
            neu.name[f] = "";
            neu.serie[f] = "";
            neu.name2[f] = "";
            neu.max_temp[f] = 0;
            neu.tuer[f] = 0;
            neu.steigung[f] = 0;
            neu.optionen[f] = std::string_view("\0\0", 2);
        }
        // Compared with the old address before it is overwritten. The flag reaches g.Adresse_Neu
        // only after a successful save.
        e.neu_verbinden[f] = a != alt.adresse[f];
        neu.adresse[f] = a;
        neu.aktiv[f] = k.P_Aktiv[f];
        neu.modus[f] = k.P_HMI[f];
        neu.log[f] = k.P_Log[f];
        neu.csv[f] = k.P_CSV[f];
        neu.intervall[f] = k.P_Intervall[f];
        neu.nachlauf[f] = k.P_Nachlauf_Temp[f];
        neu.typnummer[f] = k.P_Typnummer[f];
        neu.ser[f] = false;
    }
    neu.pid = k.P_PID;
    neu.backup = k.P_Backup && backup_da;
    neu.nach(g);
    Dateifehler fehler;
    // On a failed write the snapshot goes back into g and no reconnection is reported, so g holds
    // what it held before OK and the window stays open.
    if (!sichern(&fehler)) {
        alt.nach(g);
        e.neu_verbinden = {};
        e.meldung = "Configuration not saved, nothing changed:\r\n" + fehler.text;
        return e;
    }
    // Flags are only ever set here; a furnace whose address did not change keeps any reconnection
    // already pending.
    for (std::size_t f = 0; f < kOefen; ++f) {
        if (e.neu_verbinden[f]) g.Adresse_Neu[f] = true;
    }
    e.schliessen = true;
    return e;
}

// The storage limit checked by Ordner_Passt: 100 characters for folder 4, 40 for every other
// folder.
std::size_t Ordner_Platz(int i) { return i == 4 ? 100 : 40; }

Ordner_Ergebnis Ordner_Verlassen(Globale_Daten& g, int i, std::string_view text, const Laufwerke& laufwerke,
                                 const Konfig_Schreiber& sichern) {
    // Folder 0 and indexes outside the table are never changed; for 0 the stored path is returned
    // for display, for the others an empty text.
    if (i < 1 || i >= kPfade) return {false, "", i == 0 ? g.Pfad[0] : std::string()};
    std::string& pfad = g.Pfad[static_cast<std::size_t>(i)];
    const std::string eingabe = Text_Bereinigt(text);
    std::string ordner = Ordner_Ladeform(eingabe);
    while (ordner.size() > 1 && ordner.back() == '/') ordner.pop_back();
    const bool absolut = !ordner.empty() && ordner.front() == '/';
    // Folders 1 to 3 must lie on a known drive; a relative path has none. g.Laufwerk and
    // g.Laufwerk_OK are updated even when the entry is then rejected.
    if (i <= 3) {
        const std::optional<std::string> lw = absolut ? laufwerke.laufwerk_von(ordner) : std::nullopt;
        g.Laufwerk = lw ? *lw : erste_komponente(eingabe);
        g.Laufwerk_OK = lw.has_value();
        if (!lw) return {false, "Disk " + g.Laufwerk + " not found!\r\n\r\nselect a real disk!", pfad};
    }
    // Every rejection returns the stored path unchanged, so the field can show it again.
    if (!absolut || !ist_ordner(ordner)) return {false, Ordner_Fehlt_Meldung(eingabe), pfad};
    if (!Ordner_Passt(ordner, Ordner_Platz(i))) {
        return {false,
                "Folder " + eingabe + " is too long to be stored (" + std::to_string(Ordner_Platz(i)) +
                    " characters)!\r\n\r\nselect a shorter FOLDER!",
                pfad};
    }
    pfad = ordner;
    Dateifehler fehler;
    // The new path is already in g when the save fails, so the result still reports it as taken
    // and the message only says the file was not written.
    if (!sichern(&fehler)) return {true, "Configuration not saved:\r\n" + fehler.text, pfad};
    return {true, "", pfad};
}

void Druckwerte_Verlassen(Druck_Einstellungen& d, std::string_view zoom, std::string_view zeilen_fehler,
                          std::string_view zeilen_log) {
    d.Druck_Zoom = static_cast<std::int16_t>(Zahl_Begrenzt(zoom, 25, 100));
    d.Druck_Zeilen_Fehler = static_cast<std::int16_t>(Zahl_Begrenzt(zeilen_fehler, 10, 200));
    d.Druck_Zeilen_Log = static_cast<std::int16_t>(Zahl_Begrenzt(zeilen_log, 10, 200));
}

USB_Knopf USB_ACT(Fenster_Uebergabe& u) {
    // With no USB files the import mode is switched off before the button state is derived from
    // it.
    if (u.USB_Anzahl < 1) u.USB_Import = false;
    return USB_Knopf_Zustand(u);
}

void USB_Button_Click(Fenster_Uebergabe& u) {
    // Import on turns it off; import off turns it on only when files exist, resetting the file
    // choice to -1. Both ways clear the header flag; with no files and import off nothing changes.
    if (u.USB_Import) {
        u.USB_Import = false;
        u.USB_Header = false;
    } else if (u.USB_Anzahl > 0) {
        u.USB_Header = false;
        u.USB_Import = true;
        u.USB_Datei = -1;
    }
}

System_Seite_Bild System_Seite(const Globale_Daten& g, const Einstellungen_Kopie& k) {
    System_Seite_Bild b;
    // Only the language equal to g.Sprache is ticked and named, its name being text 71 plus the
    // language index; a Sprache of kSprachen or more ticks none.
    for (int i = 0; i < kSprachen; ++i) {
        if (g.Sprache == i) {
            b.sprache_gewaehlt[static_cast<std::size_t>(i)] = true;
            b.sprache_name = ui_text(g, 71 + i);
        }
    }
    b.zoom = zahl::str(g.Druck_Zoom);
    b.zeilen_fehler = zahl::str(g.Druck_Zeilen_Fehler);
    b.zeilen_log = zahl::str(g.Druck_Zeilen_Log);
    b.backup = k.P_Backup;
    b.pid = k.P_PID;
    return b;
}

std::vector<Programm_Eintrag> Programmliste(const Globale_Daten& g) {
    std::vector<Programm_Eintrag> liste;
    for (std::size_t i = 0; i < kOefen; ++i) {
        if (!g.Ofen_mit_Programm[i]) continue;
        std::string name(g.Ofen_Name2[i].view());
        // Control characters become blanks, but trailing blanks are kept, unlike anzeige: furnace
        // index 2 named "Kiln" gives "3:Kiln" with number 3.
        for (char& c : name) {
            if (static_cast<unsigned char>(c) < 32) c = ' ';
        }
        liste.push_back({std::to_string(i + 1) + ":" + name, static_cast<std::uint8_t>(i + 1)});
    }
    return liste;
}

std::string Abfrage_Pausiert_Text(std::uint8_t sprache) {
    static constexpr std::array<const char*, kSprachen> kText = {
        "Abfrage angehalten", "polling paused", "interrogation suspendue", "consulta en pausa",
        "interrogazione sospesa", "polling gepauzeerd"};
    // A language number of kSprachen or more falls back to the first text.
    return kText[sprache < kSprachen ? sprache : 0];
}

Ofen_Seite_Bild Ofen_Seite(const Globale_Daten& g, Einstellungen_Kopie& k, int f,
                           const std::vector<Programm_Eintrag>& liste, char dezimal) {
    Ofen_Seite_Bild b;
    const auto fi = static_cast<std::size_t>(f);
    // n is one-based for Ofen_Art, Kanal_Farbe and Kanal_Name, while the other tables are indexed
    // with fi.
    const auto n = fi + 1;
    b.titel = anzeige(g.Ofen_Name[fi].view());
    b.typ = b.titel;
    b.serie = anzeige(g.Ofen_Serie[fi].view());
    b.max_temp = zehntel(g.Max_Temp[fi], dezimal);
    b.tuer_freigabe = zehntel(g.Tuer_Freigabe[fi], dezimal);
    b.max_steigung = zehntel(g.Max_Steigung[fi], dezimal);
    const auto& o = g.Ofen_Optionen[fi];
    // The option word is two bytes, low byte first: bytes 0x34 then 0x12 show as "1234".
    b.optionen = hex(static_cast<unsigned char>(o[0]) | (static_cast<unsigned>(static_cast<unsigned char>(o[1])) << 8));
    b.art = hex(static_cast<std::uint16_t>(g.Ofen_Art[n]));
    b.intervall = std::to_string(k.P_Intervall[fi]);
    b.name2 = anzeige(g.Ofen_Name2[fi].view());
    b.nachlauf = std::to_string(k.P_Nachlauf_Temp[fi]);
    // Searched from the end, so with repeated numbers the last match is chosen; with no match
    // programm_auswahl keeps its initial value.
    for (std::size_t e = liste.size(); e-- > 0;) {
        if (liste[e].nummer == k.P_Typnummer[fi]) {
            b.programm_auswahl = static_cast<int>(e);
            break;
        }
    }
    b.mit_programm = g.Ofen_mit_Programm[fi];
    // Besides building the view, this switches logging off in the working copy for a furnace
    // without a program; OK later stores that.
    if (!b.mit_programm) k.P_Log[fi] = false;
    b.online = k.P_Aktiv[fi];
    b.adresse_frei = !k.P_Aktiv[fi];
    for (std::size_t i = 0; i < 4; ++i) b.adresse[i] = std::to_string(k.P_IP_Adresse[fi][i]);
    b.hmi = k.P_HMI[fi];
    b.log = k.P_Log[fi];
    b.csv = k.P_CSV[fi];
    for (std::size_t s = 0; s < kStifte; ++s) {
        const std::uint8_t farbe = g.Kanal_Farbe[n][s];
        // A colour index of kFarben or more leaves the pen's colour at its initial value.
        if (farbe < kFarben) b.stift_farbe[s] = g.Farbtabelle[farbe];
        b.stift_tip[s] = "Pen " + std::to_string(s + 1);
        if (s < kKanaele) b.stift_tip[s] += ", " + anzeige(g.Kanal_Name[n][s]);
        // Only the first kKanaele pens have a channel; the others get an empty channel name.
        b.stift_name[s] = Stift_Name(g, static_cast<int>(s), s < kKanaele ? anzeige(g.Kanal_Name[n][s]) : "");
    }
    b.pausiert = Abfrage_Pausiert_Text(g.Sprache);
    return b;
}

std::string Adresse_Verlassen(Einstellungen_Kopie& k, int f, int i, std::string_view text) {
    // Returns the clamped value so the field shows what was stored: "300" shows "255".
    const int v = Zahl_Begrenzt(text, 0, 255);
    k.P_IP_Adresse[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
    return std::to_string(v);
}

std::string Intervall_Verlassen(Einstellungen_Kopie& k, int f, std::string_view text) {
    auto& v = k.P_Intervall[static_cast<std::size_t>(f)];
    v = Intervall_Eingabe(text);
    return std::to_string(v);
}

std::string Nachlauf_Verlassen(Einstellungen_Kopie& k, int f, std::string_view text) {
    auto& v = k.P_Nachlauf_Temp[static_cast<std::size_t>(f)];
    // Clamped to 0 to 300, then returned for display.
    v = static_cast<std::int16_t>(Zahl_Begrenzt(text, 0, 300));
    return std::to_string(v);
}

std::string Name2_Verlassen(Ofen_Tabellen& o, int f, std::string_view text) {
    const auto fi = static_cast<std::size_t>(f);
    o.Ofen_Name2[fi] = Text_Bereinigt(text);
    // A name that is empty or only blanks after cleaning falls back to the furnace's first name.
    if (o.Ofen_Name2[fi].view().find_first_not_of(' ') == std::string_view::npos) o.Ofen_Name2[fi] = o.Ofen_Name[fi];
    return anzeige(o.Ofen_Name2[fi].view());
}

void Stift_Faerben(Kanal_Tabellen& k, int n, int stift, std::uint8_t farbe) {
    const auto s = static_cast<std::size_t>(stift);
    k.Kanal_Farbe[static_cast<std::size_t>(n)][s] = farbe;
    // The colour is written both for n and for row 0 of the table.
    k.Kanal_Farbe[0][s] = farbe;
}

}  // namespace fx
