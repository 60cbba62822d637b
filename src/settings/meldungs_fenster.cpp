/*
 * Builds everything the message window shows from the model, the controller image and a record
 * source, and turns its key presses into words to send. Meld_Laden fills the check boxes, then
 * calls Taste_Beschriften and Meld_Akt. Meld_Akt clears and rebuilds the rows, refreshing the
 * reaction labels through CODE_Akt. Taste_Aktion maps a key to a Melde_Aktion that the window
 * sends; the window then passes the result to Nach_Senden, which updates the notice and, for an
 * SMS word that went out, the image, the rows and the captions. All state lives in the
 * Meldefenster_Anzeige passed in, and Meld_Anordnen computes the geometry on its own.
 */
#include "settings/meldungs_fenster.h"

#include <algorithm>
#include <exception>

#include "frame/ui_text.h"
#include "settings/zugangs_namen.h"

namespace fx {

namespace {

// Indices into the ui_text table: 48 is the title of the window and the list, 49 is F8's caption.
constexpr int kText_Meldungen = 48;
constexpr int kText_Zurueck = 49;

// Pads to two digits: 7 gives "07" and 12 stays "12"; longer numbers and "-3" are left as they
// are.
std::string zwei_ziffern(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

// The messages of furnace index f: 32 or 48 as the furnace reports; a value outside 0..48 never reaches
// past the text tables.
int anzahl(const Globale_Daten& g, int f) {
    // MLD_Anzahl and MLD_Text_SPS are indexed by furnace number (f + 1), while the name tables
    // below use the furnace index f.
    return std::clamp<int>(g.MLD_Anzahl[static_cast<std::size_t>(f) + 1], 0, kMeldungen);
}

// Bit b (0..15) of word `wort` of furnace index f in the image.
bool bit(const SPS_Abbild& bild, int f, int wort, int b) { return (bild.bits(f, wort) >> b) & 1U; }

// Furnace number and names, the part both line layouts share: " n: ", the display name, two blanks and
// the serial number.
std::string ofen_teil(const Globale_Daten& g, int f) {
    const auto fi = static_cast<std::size_t>(f);
    std::string s = " " + std::to_string(f + 1) + ": ";
    s += g.Ofen_Name2[fi].view();
    s += "  ";
    s += g.Ofen_Serie[fi].view();
    return s;
}

// Only trailing blanks and NULs are cut, leading ones stay; an all-blank text gives "".
std::string ohne_endblanks(std::string_view t) {
    std::size_t n = t.size();
    while (n > 0 && (t[n - 1] == ' ' || t[n - 1] == '\0')) --n;
    return std::string(t.substr(0, n));
}

}  // namespace

// Decodes f * 128 + m: item 261 gives furnace index 2 and message 5, so word offset 0 and mask
// 0x0020; item 147 gives index 1 and message 19, so offset 1 and mask 0x0008. Items 48..127 of
// each furnace's block, and furnace indexes from kOefen up, name nothing.
std::optional<Melde_Auswahl> Auswahl_aus_Item(int item) {
    if (item < 0) return std::nullopt;
    const int f = item / kItemJeOfen;
    const int m = item % kItemJeOfen;
    if (f >= kOefen || m >= kMeldungen) return std::nullopt;
    return Melde_Auswahl{f, m / 16, static_cast<std::uint16_t>(1U << (m % 16))};
}

std::string Nicht_Verbunden_Text(const Globale_Daten& g) {
    static constexpr std::array<const char*, kSprachen> texte = {"nicht verbunden", "not connected", "non connect\xE9",
                                                                 "no conectado",    "non connesso",  "niet verbonden"};
    // The table's order has to follow the language order of Sprach_Index.
    return texte[Sprach_Index(g)];
}

// For example, message 20 of a furnace has w = 1 and b = 4, which shows as "MW88:X04" and number
// "21". Each flag has a run of blanks of the same width as its text, so the columns stay aligned
// when a bit is clear.
std::string Konfig_Zeile(const Globale_Daten& g, const SPS_Abbild& bild, int f, int m) {
    const int w = m / 16;
    const int b = m % 16;
    std::string s = "    " + ofen_teil(g, f);
    s += "  MW" + zwei_ziffern(kMeldewort + w) + ":X" + zwei_ziffern(b);
    s += "  " + zwei_ziffern(m + 1) + "  ";
    s += g.MLD_Text_SPS[static_cast<std::size_t>(f) + 1][static_cast<std::size_t>(m)].view();
    s += bit(bild, f, kMeldewort + w, b) ? "  AKTIV" : "       ";
    s += bit(bild, f, kStopwort + w, b) ? "  Stop" : "      ";
    s += bit(bild, f, kN2wort + w, b) ? "   N2 " : "      ";
    s += bit(bild, f, kSMSwort + w, b) ? "  SMS " : "      ";
    return s;
}

std::string Anzeige_Zeile(const Globale_Daten& g, int f, int m, const MLD_Satz& satz, const Datumsformat& format) {
    const auto& k = satz.kommt;
    // The six come-time parts go to Datum_aus_Teilen in the order the record stores them.
    const DateTime kommt = Datum_aus_Teilen(k[0], k[1], k[2], k[3], k[4], k[5]);
    std::string s = format.text(kommt);
    s += "    " + ofen_teil(g, f) + "  " + zwei_ziffern(m + 1) + "  ";
    s += g.MLD_Text_SPS[static_cast<std::size_t>(f) + 1][static_cast<std::size_t>(m)].view();
    return s;
}

// A hidden furnace keeps its previous colours; only its visibility changes. Bit i of word 699
// colours label i, so a low nibble of 0b0101 turns labels 0 and 2 light red.
void CODE_Akt(Meldefenster_Anzeige& a, const Melde_Quelle& q) {
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        Reaktions_Labels& l = a.reaktion[fi];
        l.sichtbar = q.reaktions_gueltig[fi];
        if (!l.sichtbar) continue;
        const std::uint16_t kopf = q.bild.bits(f, kReaktionsKopf);
        for (std::size_t i = 0; i < 4; ++i) l.farbe[i] = ((kopf >> i) & 1U) ? kReaktion_Aktiv : kKnopf_Flaeche;
    }
}

void Meld_Akt(Meldefenster_Anzeige& a, const Globale_Daten& g, const Melde_Quelle& q, const ProOfen<bool>& wahl) {
    // The selection is dropped because the row positions change; neuaufbauten lets the window
    // notice that a rebuild happened.
    a.zeilen.clear();
    a.auswahl.reset();
    ++a.neuaufbauten;
    CODE_Akt(a, q);
    a.Text0 = ui_text(g, kText_Meldungen);
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        const int n = anzahl(g, f);
        // Configuration mode lists every message of a chosen furnace even when it is offline.
        // Display mode also needs the furnace online and a record source, and its rows carry item
        // -1, from which Auswahl_aus_Item takes no selection.
        if (g.Meld_Config) {
            if (!wahl[fi]) continue;
            for (int m = 0; m < n; ++m) a.zeilen.push_back({Konfig_Zeile(g, q.bild, f, m), f * kItemJeOfen + m});
        } else {
            if (!g.Ofen_Online[fi] || !wahl[fi] || !q.satz) continue;
            for (int m = 0; m < n; ++m) {
                MLD_Satz satz;
                try {
                    satz = q.satz(mld_satznummer(f, m + 1));
                } catch (const std::exception&) {
                    // An unreadable record is left out like a message that is not pending; the next
                    // rebuild tries it again.
                    continue;
                }
                // Only records with aktiv above 0 count as pending messages and get a row.
                if (satz.aktiv > 0) a.zeilen.push_back({Anzeige_Zeile(g, f, m, satz, q.format), -1});
            }
        }
    }
}

namespace {

// F7's caption for the selection in force: "Quitt " and the furnace's name, nothing without a selection.
std::string quitt_text(const Globale_Daten& g) {
    // Both the number (1..kOefen) and the index must be in range. The caption takes its name
    // through Ofen_Index, while quitt_ofen stores Ofen_Nr.
    if (g.Ofen_Nr < 1 || g.Ofen_Nr > kOefen || g.Ofen_Index < 0 || g.Ofen_Index >= kOefen) return {};
    return "Quitt " + g.Ofen_Name[static_cast<std::size_t>(g.Ofen_Index)].str();
}

}  // namespace

bool Quitt_Veraltet(const Meldefenster_Anzeige& a, const Globale_Daten& g) {
    if (g.Meld_Config) return false;
    // An empty caption counts as furnace 0, which is the value Taste_Beschriften stores then. The
    // caption text is compared too, so a renamed furnace also counts as stale.
    const int ofen = quitt_text(g).empty() ? 0 : g.Ofen_Nr;
    return a.quitt_ofen != ofen || a.Taste[6] != quitt_text(g);
}

void Taste_Beschriften(Meldefenster_Anzeige& a, const Globale_Daten& g, const SPS_Abbild& bild,
                       std::optional<int> item) {
    // F1..F7 are cleared; F8 is set at the end in both modes.
    for (std::size_t k = 0; k < 7; ++k) a.Taste[k].clear();
    a.quitt_ofen = 0;
    if (!g.Meld_Config) {
        a.Titel = ui_text(g, kText_Meldungen);
        a.auswahl.reset();
        a.Taste[6] = quitt_text(g);
        if (!a.Taste[6].empty()) a.quitt_ofen = g.Ofen_Nr;
    } else {
        a.Titel = "Config" + ui_text(g, kText_Meldungen);
        a.auswahl = item ? Auswahl_aus_Item(*item) : std::nullopt;
        if (a.auswahl) {
            // F3's caption offers the opposite of the current SMS bit: "SMS OFF " while the bit is
            // set, "SMS ON " while it is clear.
            const bool an = bild.bits(a.auswahl->ofen, kSMSwort + a.auswahl->wort) & a.auswahl->maske;
            a.Taste[2] = an ? "SMS OFF " : "SMS ON ";
        }
    }
    a.Taste[7] = ui_text(g, kText_Zurueck);
    // The caption glues "Config" to text 48; a screen reader gets the list's purpose in words.
    a.Liste_Name = g.Meld_Config ? Zugangs_Text(g, Zugangs_Wort::Meldungen_Einstellen) : a.Titel;
}

void Meld_Laden(Meldefenster_Anzeige& a, const Globale_Daten& g, const Melde_Quelle& q, const ProOfen<bool>& wahl) {
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        a.Check1[fi] = std::to_string(f + 1) + ":" + ohne_endblanks(g.Ofen_Name2[fi].view());
        a.Check1_wert[fi] = wahl[fi];
        a.Check1_frei[fi] = g.Ofen_Aktiv_Option[fi] || g.Meld_Config;
    }
    a.hinweis.clear();
    Taste_Beschriften(a, g, q.bild, std::nullopt);
    Meld_Akt(a, g, q, wahl);
}

Melde_Aktion Taste_Aktion(const Meldefenster_Anzeige& a, const Globale_Daten& g, const SPS_Abbild& bild, int index) {
    Melde_Aktion r;
    // F8 closes in both modes; any key not handled below returns Nichts.
    if (index == 7) {
        r.folge = Melde_Folge::Schliessen;
    } else if (g.Meld_Config && index == 2 && a.auswahl) {
        const Melde_Auswahl& s = *a.auswahl;
        const int wort = kSMSwort + s.wort;
        const std::uint16_t v = bild.bits(s.ofen, wort);
        r.folge = Melde_Folge::Senden;
        r.ofen_nr = s.ofen + 1;
        r.wort = wort;
        // Toggles the one bit: with v = 0x0011, mask 0x0010 gives 0x0001 and mask 0x0004 gives
        // 0x0015. Bit 15 makes the int16_t negative but keeps the bits.
        r.wert = static_cast<std::int16_t>((v & s.maske) ? (v & ~s.maske) : (v | s.maske));
        r.sms = true;
    } else if (!g.Meld_Config && index == 6 && !a.Taste[6].empty() && a.quitt_ofen == g.Ofen_Nr &&
               !Quitt_Veraltet(a, g)) {
        r.folge = Melde_Folge::Senden;
        r.ofen_nr = g.Ofen_Nr;
        r.wort = kQuittierwort;
        r.wert = kQuittieren;
    }
    return r;
}

bool Nach_Senden(Meldefenster_Anzeige& a, const Globale_Daten& g, SPS_Abbild& bild, const Melde_Quelle& q,
                 const ProOfen<bool>& wahl, const Melde_Aktion& aktion, bool gesendet) {
    if (aktion.folge != Melde_Folge::Senden) return false;
    if (!gesendet) {
        // ofen_nr comes from Taste_Aktion, which sets it to 1..kOefen for every Senden action.
        const auto fi = static_cast<std::size_t>(aktion.ofen_nr - 1);
        a.hinweis = std::to_string(aktion.ofen_nr) + ": " + ohne_endblanks(g.Ofen_Name2[fi].view()) + " - " +
                    Nicht_Verbunden_Text(g);
        return false;
    }
    a.hinweis.clear();
    // An acknowledgement changes nothing here. Only an SMS word goes into the image, because the
    // configuration rows read their SMS flags from it.
    if (!aktion.sms) return false;
    bild(aktion.ofen_nr - 1, aktion.wort) = aktion.wert;
    // The image is written before the rebuild so the rows show the new bit; the captions follow
    // without a selection because the rebuild dropped it.
    Meld_Akt(a, g, q, wahl);
    Taste_Beschriften(a, g, bild, std::nullopt);
    return true;
}

Meldefenster_Layout Meld_Anordnen(double breite, double hoehe, double bedarf) {
    Meldefenster_Layout l;
    l.leiste = Tastenleiste_Anordnen(0, breite, hoehe);
    const double links = l.leiste.taste[0].left;
    l.Text0 = {links, 30, kText0_Breite, kCheck_Hoehe};
    l.List1.left = links;
    l.List1.width = breite - 2 * links;
    // The boxes start 30 twips right of the title, and `platz` runs from there to the list's right
    // edge.
    const double check_links = l.Text0.left + l.Text0.width + 30;
    const double platz = l.List1.left + l.List1.width - check_links;
    // Boxes per row and the gap between them: as designed while the captions fit, else closer, else in
    // two rows.
    int je_zeile = kOefen;
    double luecke = kCheck_Luecke;
    // With platz 8000 a slot is 1000. bedarf 700 keeps the gap at 300; bedarf 900 shrinks it to
    // 100; bedarf 980 would need a gap of 20, which is clamped to 60, leaving 940 < 979.5, so four
    // per row follow with a gap of 300. If four still do not fit, four stay.
    for (int n : {kOefen, kOefen / 2}) {
        je_zeile = n;
        luecke = std::clamp(platz / n - bedarf, kCheck_Luecke_Min, kCheck_Luecke);
        if (platz / n - luecke >= bedarf - 0.5) break;  // half a twip is no pixel
    }
    const double schritt = platz / je_zeile;
    const double check_breite = schritt - luecke;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kOefen); ++i) {
        const int zeile = static_cast<int>(i) / je_zeile;
        const int spalte = static_cast<int>(i) % je_zeile;
        const double x = check_links + spalte * schritt;
        // Each row takes a box and its label line; the four labels split the box width into
        // quarters.
        const double y = l.Text0.top + zeile * (kCheck_Hoehe + kLabel_Hoehe);
        l.Check1[i] = {x, y, check_breite, kCheck_Hoehe};
        for (std::size_t k = 0; k < 4; ++k) {
            l.reaktion[i][k] = {x + static_cast<double>(k) * check_breite / 4, y + kCheck_Hoehe, check_breite / 4,
                                kLabel_Hoehe};
        }
    }
    // The last box lies in the last row, so the list starts under the labels of either one row or
    // two.
    l.List1.top = l.reaktion[kOefen - 1][0].top + kLabel_Hoehe + 30;
    // Height 0 when the window is too short; the notice line sits between the list and the key
    // labels.
    l.List1.height = std::max(0.0, l.leiste.f_text[0].top - l.List1.top - kHinweis_Hoehe);
    l.hinweis = {links, l.List1.top + l.List1.height, l.List1.width, kHinweis_Hoehe};
    return l;
}

}  // namespace fx
