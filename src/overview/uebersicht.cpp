#include "overview/uebersicht.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/codecs.h"
#include "frame/kanal_tabellen.h"
#include "frame/ui_text.h"

namespace fx {

namespace {

// Text numbers of the UI text table used here.
enum Text : int {
    T_Ofen = 0,
    T_Befehl = 1,
    T_Vorgabe = 2,
    T_Laden = 3,
    T_Status = 6,
    T_Connect = 7,
    T_Offline = 8,
    T_Manuell = 12,
    T_weiter = 17,
    T_Programme = 21,
    T_Start = 38,
    T_Ende = 39,
    T_Sollwert = 41,
    T_Istwert = 42,
    T_Strom = 45,
    T_Meldungen = 48,
    T_Ende_Taste = 50,
    T_Aus = 56,
    T_Halt = 57,
    T_Abbruch = 62,
    T_Temperaturverlauf = 68,
    T_Fehler = 94,
    T_Start_um = 99,
    T_Automatik = 100,
    T_angehalten = 101,
};

constexpr char kGradC[] =
    "\xB0"
    "C";  // "°C" in CP-1252

const std::string& text(const Globale_Daten& g, int nr) { return Text_Nr(g, nr); }

bool bit(std::int16_t wort, int b) { return (static_cast<std::uint16_t>(wort) >> b) & 1U; }

// A value in tenths written with the integer pattern "###0": rounded half away from zero.
std::string zehntel_ganz(std::int16_t wert, char dezimal) { return Zahl_Formatieren(wert / 10.0, "###0", dezimal); }

// The last two digits of a number's decimal text, as "hh" of a delayed start.
std::string zwei_stellen(int wert) {
    const std::string s = std::to_string(wert);
    return s.size() <= 2 ? s : s.substr(s.size() - 2);
}

// A fixed text up to its first code-0 character: a text the model has not been given yet shows nothing.
std::string ohne_nullen(std::string_view t) { return std::string(t.substr(0, std::min(t.find('\0'), t.size()))); }

std::string ofen_nummer(int f) { return std::string(1, static_cast<char>('1' + f)); }

bool datei_da(const Uebersicht_Quelle& q, const std::string& pfad) {
    if (pfad.empty()) return false;
    if (q.datei_da) return q.datei_da(pfad);
    std::error_code ec;
    return std::filesystem::is_regular_file(pfad, ec);
}

// Whether the furnace's word holds a value its controller reported.
bool gelesen(const Uebersicht_Quelle& q, int f, int w) { return !q.gelesen || q.gelesen(f, w); }

template <typename... W>
bool alle_gelesen(const Uebersicht_Quelle& q, int f, W... w) {
    return (gelesen(q, f, w) && ...);
}

// The state of a furnace's program as the keys F2 and F3 see it.
enum Tasten_Regel : std::int8_t { A_keine, B_laeuft, C_angehalten, D_bereit, Ungelesen };

Tasten_Regel tasten_regel(const Globale_Daten& g, const Uebersicht_Quelle& q, int f) {
    const int n = f + 1;
    if (g.Ofen_Art[static_cast<std::size_t>(n)] >= 4 || g.SPS_Typ[static_cast<std::size_t>(f)] == kSPS_Typ_Anlage ||
        g.Sonderserie_Flag[static_cast<std::size_t>(f)]) {
        return A_keine;
    }
    // Before the controller reported its state no command can be offered; nor after a command was sent until
    // the state read after it has come: the keys would offer the command just sent again, and a second halt
    // aborts the program that the first one halted.
    if (!gelesen(q, f, 37) || (q.vor_befehl && q.vor_befehl(f, 37))) return Ungelesen;
    const std::int16_t w37 = Bild_Wort(q.worte[static_cast<std::size_t>(f)], 37);
    if (bit(w37, 0)) return B_laeuft;
    if (bit(w37, 1)) return C_angehalten;
    return D_bereit;
}

bool start_angeboten(const Uebersicht_Quelle& q, int f) {
    return gelesen(q, f, 239) && bit(Bild_Wort(q.worte[static_cast<std::size_t>(f)], 239), 1);
}

// Captions and commands of F2 and F3 for the furnace's state now.
struct F2_F3 {
    Tasten_Regel regel = A_keine;
    std::string f2, f3;
    std::int16_t start = 0, halt = 0;
};

F2_F3 f2_f3_vorgabe(const Globale_Daten& g, const Uebersicht_Quelle& q, int f) {
    F2_F3 v;
    v.regel = tasten_regel(g, q, f);
    const std::string name2 = ohne_nullen(g.Ofen_Name2[static_cast<std::size_t>(f)].view());
    switch (v.regel) {
        case A_keine:
        case Ungelesen:
            break;
        case B_laeuft:
            v.f3 = text(g, T_Halt) + " " + name2;
            v.halt = kBefehl_Halt;
            break;
        case C_angehalten:
            v.f2 = text(g, T_weiter) + " " + name2;
            v.f3 = text(g, T_Abbruch) + " " + name2;
            v.start = kBefehl_Start;
            v.halt = kBefehl_Halt;
            break;
        case D_bereit:
            if (start_angeboten(q, f)) {
                v.f2 = text(g, T_Start) + " " + name2;
                v.start = kBefehl_Start;
            }
            break;
    }
    return v;
}

// klick: the furnace button was clicked (continue and abort take turns in colour on every click);
// otherwise the colours take their turn only when the keys come to that rule.
void f2_f3_setzen(Menue_Anzeige& a, const Globale_Daten& g, const Uebersicht_Quelle& q, int f, bool klick) {
    const auto fi = static_cast<std::size_t>(f);
    const F2_F3 v = f2_f3_vorgabe(g, q, f);
    // A key without a caption must not send: the commands go with the captions.
    a.Taste[1] = v.f2;
    a.Taste[2] = v.f3;
    a.Start_Befehl[fi] = v.start;
    a.Halt_Befehl[fi] = v.halt;
    switch (v.regel) {
        case A_keine:
            break;
        case C_angehalten:
            if (klick || a.Tasten_Stand != C_angehalten) {
                if (a.Taste_Farbe[1] == g.Farbe_Normal) {
                    a.Taste_Farbe[1] = g.Farbe_Gruen;
                    a.Taste_Farbe[2] = g.Farbe_Normal;
                } else {
                    a.Taste_Farbe[1] = g.Farbe_Normal;
                    a.Taste_Farbe[2] = g.Farbe_Rot;
                }
            }
            break;
        default:
            a.Taste_Farbe[1] = g.Farbe_Normal;
            a.Taste_Farbe[2] = g.Farbe_Normal;
            break;
    }
    a.Tasten_Stand = v.regel;
}

// The heating-element mode the controller reports in word 278 (its hundreds), as the supervision takes it
// over; before that word was read, the mode the model holds.
int element_modus(const Globale_Daten& g, const Uebersicht_Quelle& q, int f) {
    if (!gelesen(q, f, 278) || !q.gelesen) return g.Element_Modus[static_cast<std::size_t>(f)];
    int v = Bild_Wort(q.worte[static_cast<std::size_t>(f)], 278);
    int modus = 0;
    while (v > 100) {
        v -= 100;
        ++modus;
    }
    return modus;
}

// F1, F6 and F2/F3 of the selected furnace f.
void tasten_setzen(Menue_Anzeige& a, const Globale_Daten& g, const Uebersicht_Quelle& q, int f, bool klick) {
    const auto fi = static_cast<std::size_t>(f);
    const auto n = fi + 1;
    a.Taste[0] = g.SPS_Typ[fi] != kSPS_Typ_Anlage && g.Ofen_Art[n] <= 2 ? text(g, T_Programme) : std::string();
    a.Taste[5] = element_modus(g, q, f) >= 1 ? text(g, T_Strom) : std::string();
    f2_f3_setzen(a, g, q, f, klick);
}

// blinken: flip the blinking states once (the refresh); otherwise keep their phase (a language change).
void offline_zeile(Ofen_Spalte& z, const Globale_Daten& g, int f, bool blinken) {
    const auto fi = static_cast<std::size_t>(f);
    z.OfenSelect = ofen_nummer(f) + ": " + ohne_nullen(g.Ofen_Name2[fi].view());
    z.Befehl.clear();
    z.Soll_Bef.clear();
    z.Sollwert.clear();
    z.Istwert.clear();
    z.Stellwert.clear();
    z.Status.clear();
    if (!g.Ofen_Aktiv_Option[fi]) {
        z.Status_Farbe = g.Farbe_Normal;
        z.Status = text(g, T_Offline);
        return;
    }
    if (blinken) z.Status_Farbe = z.Status_Farbe != g.Farbe_Rot ? g.Farbe_Rot : g.Farbe_Normal;
    if (!(g.Ofen_SER[fi] && g.SER_Fehler[fi])) z.Status = text(g, T_Connect);
}

void status_spalte(Ofen_Spalte& z, const Globale_Daten& g, const Uebersicht_Quelle& q, int f, bool blinken) {
    const auto fi = static_cast<std::size_t>(f);
    if (!alle_gelesen(q, f, 9, 16, 17, 37, 87, 88)) {
        // Online, but the controller's state has not come in yet.
        z.Status_Farbe = g.Farbe_Normal;
        z.Status.clear();
        return;
    }
    const Ofen_Worte w = q.worte[fi];
    const std::int16_t art = g.Ofen_Art[fi + 1];
    const std::int16_t w37 = Bild_Wort(w, 37);
    const std::int16_t w87 = Bild_Wort(w, 87);
    // Messages 1 and 2 are no fault for the smaller kinds.
    const bool fehler = Bild_Wort(w, 88) != 0 || (art < 4 ? (w87 & 0xFFFC) != 0 : w87 != 0);
    // A lasting fault alternates with the state: on a refresh the fault shows when it did not, on a
    // language change it shows when it does.
    const bool fehler_phase = blinken ? z.Status_Farbe != g.Farbe_Rot : z.Status_Farbe == g.Farbe_Rot;
    if (fehler && fehler_phase) {
        z.Status_Farbe = g.Farbe_Rot;
        z.Status = text(g, T_Fehler);
    } else if (art >= 4) {
        z.Status_Farbe = g.Farbe_Gruen;
        z.Status.clear();
    } else if (bit(w37, 0)) {
        z.Status_Farbe = g.Farbe_Gruen;
        z.Status = text(g, T_Automatik);
    } else if (bit(w37, 1)) {
        z.Status_Farbe = g.Farbe_Gelb;
        z.Status = text(g, g.SPS_Typ[fi] == kSPS_Typ_Anlage ? T_Manuell : T_angehalten);
    } else if (bit(Bild_Wort(w, 9), 14)) {
        z.Status_Farbe = g.Farbe_Gelb;
        z.Status = text(g, T_Start_um) + "  " + zwei_stellen(Bild_Wort(w, 16) + 100) + ":" +
                   zwei_stellen(Bild_Wort(w, 17) + 100);
    } else {
        z.Status_Farbe = g.Farbe_Normal;
        z.Status = text(g, T_Aus);
    }
}

void wert_spalten(Ofen_Spalte& z, const Globale_Daten& g, const Uebersicht_Quelle& q, int f) {
    const auto fi = static_cast<std::size_t>(f);
    const Ofen_Worte w = q.worte[fi];
    const std::int16_t art = g.Ofen_Art[fi + 1];
    const std::int16_t w37 = Bild_Wort(w, 37);
    const char dez = g.Regional.dezimal;
    if (!gelesen(q, f, 37) || (!bit(w37, 0) && !bit(w37, 1)) || art >= 4) {
        z.Sollwert.clear();
        z.Stellwert.clear();
        z.Befehl.clear();
        z.Soll_Bef.clear();
    } else {
        z.Sollwert = gelesen(q, f, 43) ? zehntel_ganz(Bild_Wort(w, 43), dez) + " " + kGradC : "";
        // The program end is estimated from the step table (words 100..159) and the remaining time.
        z.Stellwert = alle_gelesen(q, f, 41, 57, 159) ? g.Prog_Ende_Text[fi] + "  " : "";
        const bool anlage = g.SPS_Typ[fi] == kSPS_Typ_Anlage;
        const bool schritt_bekannt = anlage || alle_gelesen(q, f, 41, 42);
        const int s = anlage ? 0 : Bild_Wort(w, 41);
        const int befehl = !schritt_bekannt ? -1 : anlage ? 0 : Bild_Wort(w, 42);
        const std::string nr = std::to_string(s);
        const std::string rest = ohne_nullen(g.Restzeit_Text[fi].view());
        // The step table words follow from the controller's step number: outside the image, or not read
        // yet, the step's values are not shown.
        const bool schritt_da = s >= 0 && 139 + s < static_cast<int>(w.size()) && alle_gelesen(q, f, 119 + s, 139 + s);
        const std::string soll = schritt_da ? Zahl_Formatieren(Bild_Wort(w, 119 + s), "###0", dez) + kGradC + "  " : "";
        const double wert2 = schritt_da ? Bild_Wort(w, 139 + s) / 10.0 : 0.0;
        switch (befehl) {
            case -1:  // the running step has not been read yet
                z.Befehl.clear();
                z.Soll_Bef.clear();
                break;
            case 1:
                z.Befehl = nr + " Rampe  (" + rest + ")";
                z.Soll_Bef = schritt_da ? soll + Zahl_Formatieren(wert2, "##0.0", dez) + "K/h" : "";
                break;
            case 2:
                z.Befehl = nr + " Haltezeit  (" + rest + ")";
                z.Soll_Bef = schritt_da ? soll + Zahl_Formatieren(wert2, "###0.0", dez) + "h" : "";
                break;
            case 3:
                z.Befehl = nr + " Manuell";
                z.Soll_Bef = schritt_da ? soll + std::string(8, ' ') : "";
                break;
            case 4:
                z.Befehl = nr + " " + text(g, T_Laden);  // the step values stay from the refresh before
                break;
            case 5:
                z.Befehl = nr + " Aufruf Programm";
                break;
            default:
                z.Befehl.clear();
                z.Soll_Bef.clear();
                z.Stellwert.clear();
                if (!g.Ofen_SER[fi]) z.Sollwert.clear();
                break;
        }
    }
    if (art < 4 && gelesen(q, f, 44)) {
        z.Istwert = zehntel_ganz(Bild_Wort(w, 44), dez) + " " + kGradC;
    } else {
        z.Istwert.clear();
    }
    z.OfenSelect = ofen_nummer(f) + ": " + ohne_nullen(g.Ofen_Name2[fi].view()) + "\r\n" + g.SPS_Uhr_Text[fi];
    if (g.TXT_Aktiv[fi]) z.OfenSelect += "  CSV";
}

// The furnace table of all eight furnaces from the image.
void zeilen_schreiben(Menue_Anzeige& a, const Globale_Daten& g, const Uebersicht_Quelle& q, bool blinken) {
    for (int k = 0; k < kOefen; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        Ofen_Spalte& z = a.ofen[ki];
        if (!g.Ofen_Online[ki]) {
            offline_zeile(z, g, k, blinken);
            continue;
        }
        status_spalte(z, g, q, k, blinken);
        wert_spalten(z, g, q, k);
    }
}

// The window caption for the selection shown.
std::string titel(const Globale_Daten& g, std::uint8_t n) {
    if (n == 0 || n > kOefen) return text(g, T_Status) + " " + text(g, T_Ofen);
    const auto fi = static_cast<std::size_t>(n - 1);
    if (g.SPS_Typ[fi] == kSPS_Typ_Anlage) return ohne_nullen(g.Ofen_Name[fi].view());
    return text(g, T_Temperaturverlauf) + "  " + ohne_nullen(g.Ofen_Name[fi].view());
}

std::string tooltip(const Globale_Daten& g, int f) {
    const auto fi = static_cast<std::size_t>(f);
    return ohne_nullen(g.Ofen_Name[fi].view()) + "  " + ohne_nullen(g.Ofen_Serie[fi].view());
}

}  // namespace

std::int16_t Bild_Wort(Ofen_Worte worte, int w) {
    if (w < 0 || static_cast<std::size_t>(w) >= worte.size()) return 0;
    return worte[static_cast<std::size_t>(w)];
}

void Menue_Laden(Menue_Anzeige& a, const Globale_Daten& g) {
    a.Titel = text(g, T_Status) + " " + text(g, T_Ofen);
    a.WERTTEXT = {text(g, T_Befehl),  text(g, T_Vorgabe), text(g, T_Sollwert),
                  text(g, T_Istwert), text(g, T_Ende),    text(g, T_Status)};
    for (int k = 0; k < kOefen; ++k) {
        Ofen_Spalte& z = a.ofen[static_cast<std::size_t>(k)];
        z.OfenSelect = text(g, T_Ofen) + " " + std::to_string(k + 1);
        z.OfenSelect_Farbe = g.Farbe_Normal;
        z.Status_Farbe = g.Farbe_Normal;
    }
    a.Taste_Farbe.fill(g.Farbe_Normal);
    a.Kurvenansicht = true;
}

void Tooltips_Setzen(Menue_Anzeige& a, const Globale_Daten& g) {
    for (int k = 0; k < kOefen; ++k) a.ofen[static_cast<std::size_t>(k)].OfenSelect_Tip = tooltip(g, k);
}

Bild_Auftrag Seite_Act(Menue_Anzeige& a, Globale_Daten& g, const Uebersicht_Quelle& q) {
    zeilen_schreiben(a, g, q, true);
    a.Zeilen_Geschrieben = true;

    Bild_Auftrag auftrag;
    // The polling drops the selection of a furnace that goes offline. A column still shown as selected
    // then shows that it no longer is: no green button, no armed keys, no trend of the old furnace, and
    // a click on the furnace when it is back sets its trend up again.
    if (a.Ofen_Gezeigt != 0 && g.Ofen_Nr == 0) {
        Kein_Ofen(a, g);
        a.Titel = titel(g, 0);
        g.Ofen_Alt = 0;
        auftrag.trend_einrichten = true;
        auftrag.maus_leeren = true;
        return auftrag;
    }
    const bool anlage = g.Ofen_Nr > 0 && g.Ofen_Nr <= kOefen && g.SPS_Typ[g.Ofen_Nr - 1U] == kSPS_Typ_Anlage;
    if (anlage) {
        if (a.Kurvenansicht) {
            auftrag.transport_init = true;  // the plant picture replaces the trend
            a.Kurvenansicht = false;
        } else {
            auftrag.transport_aktual = true;
        }
    } else if (!a.Kurvenansicht) {
        a.Kurvenansicht = true;
        auftrag = Ofen_Anzeige(a, g, q);
        auftrag.trend_zurueck = true;
    }
    Tasten_Abgleichen(a, g, q);
    return auftrag;
}

Bild_Auftrag OfenSelect_Click(Menue_Anzeige& a, Globale_Daten& g, const Uebersicht_Quelle& q, int index) {
    if (index < 0 || index >= kOefen) return {};
    const auto i = static_cast<std::size_t>(index);
    g.Ofen_Geklickt = static_cast<std::uint8_t>(index + 1);
    a.ofen[i].OfenSelect_Tip = tooltip(g, index);
    if (g.Ofen_Online[i]) {
        g.Ofen_Nr = static_cast<std::uint8_t>(index + 1);
        g.Ofen_Index = static_cast<std::int16_t>(index);
    }
    return Ofen_Anzeige(a, g, q);
}

Bild_Auftrag Ofen_Anzeige(Menue_Anzeige& a, Globale_Daten& g, const Uebersicht_Quelle& q) {
    Bild_Auftrag auftrag;
    auftrag.maus_leeren = true;
    if (g.Ofen_Geklickt >= 1 && g.Ofen_Geklickt <= kOefen) {
        // F5 follows the button clicked last, even an offline furnace that was not selected.
        const std::filesystem::path datei =
            std::filesystem::path(g.Pfad[0]) / ("FX_RX" + ofen_nummer(g.Ofen_Geklickt - 1) + ".DAT");
        g.Element_Datei[2] = datei.string();
        if (datei_da(q, g.Element_Datei[2])) {
            a.Taste[4] = "Elemente";
        } else {
            a.Taste[4].clear();
        }
    }
    if (g.Ofen_Nr == 0 || g.Ofen_Nr > kOefen) {
        Kein_Ofen(a, g);
        return auftrag;
    }
    const int f = g.Ofen_Nr - 1;
    const auto fi = static_cast<std::size_t>(f);
    const int n = g.Ofen_Nr;
    a.Ofen_Gezeigt = g.Ofen_Nr;
    a.Label3_0 = ohne_nullen(g.Ofen_Name2[fi].view());
    const std::string serie = ohne_nullen(g.Ofen_Serie[fi].view());
    a.Titel = titel(g, g.Ofen_Nr);
    if (g.SPS_Typ[fi] == kSPS_Typ_Anlage) {
        a.Label3_12 = serie;
        a.Label2_sichtbar = false;
    } else {
        if (g.Charge_Nr[fi] != g.Charge_Nr_Gespeichert[fi]) {
            a.Label3_12 = serie + ", Charge " + std::to_string(g.Charge_Nr[fi]);
            a.Label2_sichtbar = false;
        } else {
            a.Label3_12 = serie + ", Charge " + std::to_string(g.Charge_Nr_Gespeichert[fi]);
            a.Label2_sichtbar = true;
        }
    }
    a.Logdaten_sichtbar = false;
    auftrag.logdaten = true;
    for (int k = 0; k < kOefen; ++k) {
        if (k != f) a.ofen[static_cast<std::size_t>(k)].OfenSelect_Farbe = g.Farbe_Normal;
    }
    if (n != g.Ofen_Alt) {
        g.Ofen_Alt = static_cast<std::uint8_t>(n);
        Ofen_Grundeinstellung(g, n);
        auftrag.trend_einrichten = true;
    }
    g.Logdaten_Ofen = static_cast<std::uint8_t>(f);
    if (datei_da(q, g.Aufzeichnung_Datei[fi])) a.Logdaten_sichtbar = true;
    a.ofen[fi].OfenSelect_Farbe = g.Farbe_Gruen;
    tasten_setzen(a, g, q, f, true);
    return auftrag;
}

void Kein_Ofen(Menue_Anzeige& a, const Globale_Daten& g) {
    for (Ofen_Spalte& z : a.ofen) z.OfenSelect_Farbe = g.Farbe_Normal;
    a.Label2_sichtbar = false;
    a.Label3_0.clear();
    a.Label3_12.clear();
    a.Taste_Farbe[1] = g.Farbe_Normal;
    a.Taste_Farbe[2] = g.Farbe_Normal;
    for (int k : {0, 1, 2, 5}) a.Taste[static_cast<std::size_t>(k)].clear();
    // The F2/F3 captions are gone, and with them their commands.
    a.Start_Befehl.fill(0);
    a.Halt_Befehl.fill(0);
    a.Ofen_Gezeigt = 0;
    a.Tasten_Stand = -1;
}

void Tasten_Abgleichen(Menue_Anzeige& a, Globale_Daten& g, const Uebersicht_Quelle& q) {
    // Only the furnace whose selection the window shows has keys; without one Kein_Ofen left them empty.
    if (a.Ofen_Gezeigt == 0 || a.Ofen_Gezeigt > kOefen || a.Ofen_Gezeigt != g.Ofen_Nr) return;
    tasten_setzen(a, g, q, a.Ofen_Gezeigt - 1, false);
}

void Texte_Erneuern(Menue_Anzeige& a, Globale_Daten& g, const Uebersicht_Quelle& q) {
    a.Titel = titel(g, a.Ofen_Gezeigt);
    a.WERTTEXT = {text(g, T_Befehl),  text(g, T_Vorgabe), text(g, T_Sollwert),
                  text(g, T_Istwert), text(g, T_Ende),    text(g, T_Status)};
    if (a.Zeilen_Geschrieben) {
        zeilen_schreiben(a, g, q, false);
    } else {
        // Before the first refresh the columns carry only their numbers, in the language now in force.
        for (int k = 0; k < kOefen; ++k)
            a.ofen[static_cast<std::size_t>(k)].OfenSelect = text(g, T_Ofen) + " " + std::to_string(k + 1);
    }
    a.Taste[6] = text(g, T_Meldungen);
    a.Taste[7] = text(g, T_Ende_Taste);
    // The commands do not change with the language: the colours of continue and abort stay as they are.
    Tasten_Abgleichen(a, g, q);
}

std::uint8_t Taste_Hinter_Ausgang(const Menue_Anzeige& a, const Globale_Daten& g, int index) {
    if ((index != 1 && index != 2) || g.Ofen_Nr == 0 || g.Ofen_Nr > kOefen || g.Ofen_Nr != a.Ofen_Gezeigt) return 0;
    const auto fi = static_cast<std::size_t>(g.Ofen_Nr - 1);
    const std::int16_t scharf = index == 1 ? a.Start_Befehl[fi] : a.Halt_Befehl[fi];
    if (g.Anforderung[fi] <= 0 || scharf <= 0 || a.Taste[static_cast<std::size_t>(index)].empty()) return 0;
    return g.Ofen_Nr;
}

Tasten_Ergebnis Taste_Aktion(Menue_Anzeige& a, Globale_Daten& g, const Uebersicht_Quelle& q, int index, bool init) {
    if (init) {
        for (int k = 0; k <= 5; ++k) a.Taste[static_cast<std::size_t>(k)].clear();
        a.Taste[6] = text(g, T_Meldungen);
        a.Taste[7] = text(g, T_Ende_Taste);
        return {};
    }
    switch (index) {
        case 0:
            if (!a.Taste[0].empty()) return {Tasten_Folge::ProgView};
            return {};
        case 1:
        case 2: {
            if (g.Ofen_Nr == 0 || g.Ofen_Nr > kOefen || g.Ofen_Nr != a.Ofen_Gezeigt) return {};
            const int f = g.Ofen_Nr - 1;
            const auto fi = static_cast<std::size_t>(f);
            if (g.Anforderung[fi] > 0) return {};  // a block waits that could not go first: keep the key armed
            std::int16_t& scharf = index == 1 ? a.Start_Befehl[fi] : a.Halt_Befehl[fi];
            std::string& caption = a.Taste[static_cast<std::size_t>(index)];
            if (scharf <= 0 || caption.empty()) return {};
            // The caption the operator read must be the one the furnace's state gives the key now: the same
            // word 30 value halts a running program and aborts a halted one.
            const F2_F3 jetzt = f2_f3_vorgabe(g, q, f);
            if ((index == 1 ? jetzt.f2 : jetzt.f3) != caption || (index == 1 ? jetzt.start : jetzt.halt) != scharf) {
                tasten_setzen(a, g, q, f, false);
                Tasten_Ergebnis e;
                e.seite_auffrischen = true;
                return e;
            }
            const std::int16_t wert = scharf;
            // Both keys are spent: the other one offered what the state before this command gave. The next
            // refresh shows what the furnace's new state offers.
            a.Start_Befehl[fi] = 0;
            a.Halt_Befehl[fi] = 0;
            a.Taste[1].clear();
            a.Taste[2].clear();
            return {Tasten_Folge::Befehl_Senden, g.Ofen_Nr, wert};
        }
        case 4:
            if (!a.Taste[4].empty()) return {Tasten_Folge::ElementStatistik};
            return {};
        case 5:
            if (!a.Taste[5].empty()) return {Tasten_Folge::SNTStrom};
            return {};
        case 6:
            g.Meld_Config = false;
            return {Tasten_Folge::Alarme};
        case 7:
            return {Tasten_Folge::Schliessen};
        default:
            return {};
    }
}

bool Timer1_Takt(Globale_Daten& g, bool einstellungen_offen, const std::function<int()>& zaehlen) {
    if (g.USB_Anzahl < 1) g.USB_Import = false;
    // The furnace rows keep refreshing while an import runs: the operator still supervises the furnaces.
    if (!g.USB_Import && einstellungen_offen && zaehlen) {
        g.USB_Anzahl = static_cast<std::int16_t>(std::min(zaehlen(), 32767));
    }
    if (g.Seite_Zaehler <= 0) {
        g.Seite_Zaehler = kSeiten_Sweeps;
        return true;
    }
    return false;
}

std::vector<std::string> Quell_Liste_Lesen(const std::string& ordner) {
    std::vector<std::string> namen;
    std::error_code ec;
    if (ordner.empty()) return namen;
    std::filesystem::directory_iterator it(ordner, ec);
    if (ec) return namen;
    for (const auto& e : it) {
        std::error_code ec2;
        if (e.is_regular_file(ec2)) namen.push_back(e.path().filename().string());
    }
    std::sort(namen.begin(), namen.end());
    return namen;
}

}  // namespace fx
