/*
 * Holds one compile-time row per child window, giving the menu entries it switches, its print
 * code, the windows that close with it, and its ranks in the Schliessen and shutdown sequences.
 * Rows must sit at the index of their Fenster value, and no two rows may share a nonzero print
 * code; static_asserts turn a misplaced or duplicated row into a compile error. Lookups index the
 * table directly, search it by print code, or collect windows ordered by a rank field. The
 * per-window hooks receive the Rahmen and act through its shared data, menu and window services.
 */
#include "frame/fenster_tabelle.h"

#include <algorithm>

#include "frame/globale_daten.h"
#include "frame/rahmen.h"

namespace fx {

namespace {

using M = Menue;
using A = Aktiv_Beim_Schliessen;

// The step editor: while it is active the print and copy entries work on the editor's program. In paste
// mode (a controller program being edited) nothing may be copied or pasted; otherwise copying is offered,
// and pasting once the clip buffer holds a program.
void schritte_aktiviert(Rahmen& r) {
    // Editor_Aktiv stays 1 until schritte_deaktiviert or schritte_geschlossen clears it; only the
    // copy and paste entries are switched here.
    Globale_Daten& g = r.daten();
    Hauptmenue& menue = r.menue();
    g.Editor_Aktiv = 1;
    // Einfuege_Modus holds the furnace whose controller program was copied, so any nonzero value
    // means paste mode and all three entries go off.
    if (g.Einfuege_Modus != 0) {
        for (M m : {M::mnuform4, M::mnuform6, M::mnuform7}) menue.set_enabled(m, false);
    } else {
        // With no registered step-editor services the paste entry stays disabled, because nothing
        // can report a filled clip buffer.
        const ProgrammDienste* programme = r.dienste().programme;
        menue.set_enabled(M::mnuform4, false);
        menue.set_enabled(M::mnuform6, true);
        menue.set_enabled(M::mnuform7, programme && programme->Puffer_Gefuellt());
    }
}

void schritte_deaktiviert(Rahmen& r) { r.daten().Editor_Aktiv = 0; }

void schritte_geschlossen(Rahmen& r) {
    // Closing ends paste mode, so the next opening of the editor offers copying again.
    r.daten().Einfuege_Modus = 0;
    r.daten().Editor_Aktiv = 0;
}

// The settings window may have changed and saved the configuration: the frame loads it again.
void parameter_geschlossen(Rahmen& r) {
    // The settings window reopens on page 0, the system page; the reload hook is optional and
    // skipped when unset.
    r.daten().Param_Seite = 0;
    if (r.haken().konfig_laden) r.haken().konfig_laden();
}

// RegPar_Offen tells the link that the controller-parameter window wants its words polled.
void regpar_aktiviert(Rahmen& r) { r.daten().RegPar_Offen = true; }
void regpar_geschlossen(Rahmen& r) { r.daten().RegPar_Offen = false; }
// Serves as the row's schliessen_wenn: Schliessen closes the controller-parameter window only
// while the flag set on activation has not been cleared; the menu is not consulted.
bool regpar_offen(const Globale_Daten& g, const Hauptmenue& /*menue*/) { return g.RegPar_Offen; }

// The message window hides the overview's place; the overview comes back when it closes.
void alarme_geschlossen(Rahmen& r) { r.zeige(Fenster::Menue); }

// The curve window's entry is disabled while it is open, or by whoever switched it off.
bool kurve_gesperrt(const Globale_Daten& /*g*/, const Hauptmenue& menue) { return !menue.enabled(M::mnuform2); }

// Members not named keep the defaults of Fensterzeile, so a row lists only what differs; the step
// editor's beenden_rang 1 with beenden_abbrechbar puts it first in the shutdown, where a cancelled
// save question can still stop the rest.
constexpr std::array<Fensterzeile, kFensterAnzahl> kTabelle = {{
    {.fenster = Fenster::Menue,
     .name = "FX_Menue",
     .druck_code = 3,
     .gesperrt_solange_offen = {M::mnuform1},
     .zeigt_charge = true,
     .beim_schliessen_gesperrt = {M::mnuPrintForm},
     .aktiv_beim_schliessen = A::null,
     .menuepunkt_beim_schliessen_null = true,
     .schliesst_mit = {Fenster::TempDatei}},
    {.fenster = Fenster::Kurve,
     .name = "FX_Kurve",
     .druck_code = 2,
     .gesperrt_solange_offen = {M::mnuform2},
     .zeigt_charge = true,
     .beim_schliessen_gesperrt = {M::mnuPrintForm, M::mnuChargendaten},
     .beim_schliessen_verborgen = {M::mnuChargendaten},
     .aktiv_beim_schliessen = A::null,
     .schliesst_mit = {Fenster::frmDaten, Fenster::TempDatei, Fenster::Liste},
     .schliessen_rang = 2,
     .schliessen_wenn = kurve_gesperrt},
    {.fenster = Fenster::Liste, .name = "FX_Liste", .im_mdi = false},
    {.fenster = Fenster::Logdaten, .name = "FX_Logdaten", .gesperrt_solange_offen = {M::mnuform3}, .schliessen_rang = 3},
    {.fenster = Fenster::Schritte,
     .name = "FX_Schritte",
     .druck_code = 1,
     .gesperrt_solange_offen = {M::mnuOeffnen},
     .beim_schliessen_gesperrt = {M::mnuPrintForm, M::mnuform4, M::mnuform6},
     .aktiv_beim_schliessen = A::eigener_code,
     .schliessen_rang = 6,
     .beenden_rang = 1,
     .beenden_abbrechbar = true,
     .bei_aktivierung = schritte_aktiviert,
     .bei_deaktivierung = schritte_deaktiviert,
     .bei_schliessung = schritte_geschlossen},
    {.fenster = Fenster::ProgWahl,
     .name = "FX_ProgWahl",
     .im_mdi = false,
     .zeigen_aus = M::mnuOeffnen,
     .beim_laden_gesperrt = {M::mnuform4, M::mnuform6, M::mnuform7},
     .schliessen_rang = 7,
     .beenden_rang = 4},
    {.fenster = Fenster::ProgView,
     .name = "FX_ProgView",
     .druck_code = 4,
     .gesperrt_solange_offen = {M::mnuform9},
     .beim_laden_gesperrt = {M::mnuform4, M::mnuform6, M::mnuform7},
     .menuepunkt_beim_laden = 9,
     .beim_schliessen_gesperrt = {M::mnuform4, M::mnuform6, M::mnuform7, M::mnuPrintForm},
     .aktiv_beim_schliessen = A::null,
     .menuepunkt_beim_schliessen_null = true},
    {.fenster = Fenster::Parameter,
     .name = "FX_Parameter",
     .zeigen_aus = M::mnuEinstellungen,
     .gesperrt_solange_offen = {M::mnuform5, M::mnuEinstellungen},
     .schliessen_rang = 4,
     .beenden_rang = 2,
     .bei_schliessung = parameter_geschlossen},
    {.fenster = Fenster::RegPar,
     .name = "FX_RegPar",
     .zeigen_aus = M::mnuRegler,
     .schliessen_rang = 1,
     .schliessen_wenn = regpar_offen,
     .beenden_rang = 5,
     .bei_aktivierung = regpar_aktiviert,
     .bei_schliessung = regpar_geschlossen},
    {.fenster = Fenster::System, .name = "FX_System", .zeigen_aus = M::mnuSYSTEM, .gesperrt_solange_offen = {M::mnuSYSTEM}},
    {.fenster = Fenster::Alarme,
     .name = "FX_Alarme",
     .gesperrt_solange_offen = {M::mnuMeldConfig},
     .beim_schliessen_gesperrt = {M::mnuPrintForm},
     .aktiv_beim_schliessen = A::null,
     .bei_schliessung = alarme_geschlossen},
    {.fenster = Fenster::frmDaten,
     .name = "FX_frmDaten",
     .im_mdi = false,
     .zeigen_aus = M::mnuChargendaten,
     .gesperrt_solange_offen = {M::mnuChargendaten}},
    {.fenster = Fenster::INFO,
     .name = "FX_INFO",
     .im_mdi = false,
     .zeigen_aus = M::mnuINFO,
     .gesperrt_solange_offen = {M::mnuINFO},
     .schliessen_rang = 5,
     .beenden_rang = 3},
    {.fenster = Fenster::List16, .name = "FX_List16", .im_mdi = false, .beenden_rang = 6},
    {.fenster = Fenster::View16,
     .name = "FX_View16",
     .druck_code = 7,
     .gesperrt_solange_offen = {M::mnuform10},
     .beim_schliessen_gesperrt = {M::mnuPrintForm, M::mnuChargendaten},
     .beim_schliessen_verborgen = {M::mnuChargendaten},
     .aktiv_beim_schliessen = A::null},
    {.fenster = Fenster::SNTStrom,
     .name = "FX_SNTStrom",
     .druck_code = 6,
     .gesperrt_solange_offen = {M::mnuform3, M::mnuEinstellungen},
     .menuepunkt_beim_laden = 3,
     .beim_schliessen_gesperrt = {M::mnuPrintForm},
     .aktiv_beim_schliessen = A::null},
    {.fenster = Fenster::TempDatei, .name = "FX_TempDatei"},
    {.fenster = Fenster::COUNTER, .name = "FX_COUNTER", .im_mdi = false},
}};

// A row out of place would make fensterzeile and fenster_name return another window's row, since
// both index the table by the enum value.
constexpr bool in_enum_reihenfolge() {
    for (std::size_t i = 0; i < kTabelle.size(); ++i) {
        if (static_cast<std::size_t>(kTabelle[i].fenster) != i) return false;
    }
    return true;
}
static_assert(in_enum_reihenfolge(), "window rows must be listed in the order of Fenster");

// Printing finds its window by the code: no two windows may share one.
constexpr bool druck_codes_eindeutig() {
    for (std::size_t i = 0; i < kTabelle.size(); ++i) {
        for (std::size_t j = i + 1; j < kTabelle.size(); ++j) {
            // Zero is skipped because every non-printable row holds it; the nonzero codes 1, 2, 3,
            // 4, 6 and 7 must each appear once.
            if (kTabelle[i].druck_code != 0 && kTabelle[i].druck_code == kTabelle[j].druck_code) return false;
        }
    }
    return true;
}
static_assert(druck_codes_eindeutig(), "two windows share a print code");

}  // namespace

const std::array<Fensterzeile, kFensterAnzahl>& fenster_tabelle() { return kTabelle; }

// at() throws std::out_of_range for a value beyond the table instead of reading past it.
const Fensterzeile& fensterzeile(Fenster f) { return kTabelle.at(static_cast<std::size_t>(f)); }

const char* fenster_name(Fenster f) {
    const auto i = static_cast<std::size_t>(f);
    // Unlike fensterzeile, an out-of-range value gives an empty name rather than an exception.
    return i < kTabelle.size() ? kTabelle[i].name : "";
}

bool fenster_mit_druck_code(int code, Fenster& out) {
    // Code 0 marks a non-printable window, so it is refused before the search instead of matching
    // the first row that holds 0.
    if (code == 0) return false;
    for (const Fensterzeile& z : kTabelle) {
        if (z.druck_code == code) {
            out = z.fenster;
            return true;
        }
    }
    return false;
}

// Returns a fresh list on each call; for schliessen_rang it yields RegPar, Kurve, Logdaten,
// Parameter, INFO, Schritte, ProgWahl, and for beenden_rang Schritte, Parameter, INFO, ProgWahl,
// RegPar, List16.
std::vector<Fenster> fenster_nach_rang(std::uint8_t Fensterzeile::*rang) {
    std::vector<const Fensterzeile*> zeilen;
    for (const Fensterzeile& z : kTabelle) {
        // A rank of 0 keeps the window out of the sequence entirely.
        if (z.*rang != 0) zeilen.push_back(&z);
    }
    // The stable sort keeps table order between rows of equal rank, though the current ranks
    // within each field are all distinct.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [rang](const Fensterzeile* a, const Fensterzeile* b) { return a->*rang < b->*rang; });
    std::vector<Fenster> folge;
    folge.reserve(zeilen.size());
    for (const Fensterzeile* z : zeilen) folge.push_back(z->fenster);
    return folge;
}

}  // namespace fx
