/*
 * Keeps the main-menu tree as a constant table indexed by the Menue enum, plus the changeable
 * state of each entry in Hauptmenue. menue_baum and menue_eintrag read the table by enum value,
 * and a compile-time check keeps that indexing valid. Hauptmenue stores an own enable switch, a
 * visibility flag and a caption for each entry, and an open flag for each window. enabled combines
 * the own switch with the rows from fenster_tabelle. Every setter and registry call notifies the
 * observer only when the stored value really changes.
 */
#include "frame/hauptmenue.h"

#include <utility>

#include "frame/fenster_tabelle.h"

namespace fx {

namespace {

using M = Menue;

// Each row gives id, name, parent top-level menu, caption, text number and separator flag.
// Separators use "-" and -1. Rows must follow the enum order because every lookup indexes this
// array by id.
constexpr std::array<MenueEintrag, kMenueAnzahl> kBaum = {{
    {M::mnuDatei, "mnuDatei", M::mnuDatei, "&Datei", 20, false},
    {M::mnuOeffnen, "mnuOeffnen", M::mnuDatei, "Programme", 21, false},
    {M::mnuL1, "mnuL1", M::mnuDatei, "-", -1, true},
    {M::mnuPrintForm, "mnuPrintForm", M::mnuDatei, "Seite Drucken", 22, false},
    {M::mnuL2, "mnuL2", M::mnuDatei, "-", -1, true},
    {M::mnuSchliessen, "mnuSchliessen", M::mnuDatei, "&Schliessen", 23, false},
    {M::mnuL3, "mnuL3", M::mnuDatei, "-", -1, true},
    {M::mnuBeenden, "mnuBeenden", M::mnuDatei, "&Beenden", 24, false},
    {M::mnuAnsicht, "mnuAnsicht", M::mnuAnsicht, "&Bearbeiten", 25, false},
    {M::mnuform1, "mnuform(1)", M::mnuAnsicht, "Men\xFC", 26, false},
    {M::mnuform2, "mnuform(2)", M::mnuAnsicht, "&Temperaturkurve", 27, false},
    {M::mnuform3, "mnuform(3)", M::mnuAnsicht, "Logdaten", 28, false},
    {M::mnuform4, "mnuform(4)", M::mnuAnsicht, "Programm Edit", -1, false},
    {M::mnuform5, "mnuform(5)", M::mnuAnsicht, "LogBuch einstellen", -1, false},
    {M::mnuform6, "mnuform(6)", M::mnuAnsicht, "Programm kopieren", 96, false},
    {M::mnuform7, "mnuform(7)", M::mnuAnsicht, "Programm einf\xFCgen", 97, false},
    {M::mnuform9, "mnuform(9)", M::mnuAnsicht, "Programm-Online", -1, false},
    {M::mnuform10, "mnuform(10)", M::mnuAnsicht, "StromStatistik", -1, false},
    {M::mnuExtras, "mnuExtras", M::mnuExtras, "E&xtras", 36, false},
    {M::mnuEinstellungen, "mnuEinstellungen", M::mnuExtras, "&Einstellungen", 30, false},
    {M::mnuRegler, "mnuRegler", M::mnuExtras, "&Regelparameter", 31, false},
    {M::mnuSYSTEM, "mnuSYSTEM", M::mnuExtras, "CF-Card-Copy", -1, false},
    {M::mnuChargendaten, "mnuChargendaten", M::mnuExtras, "&Chargendaten", 32, false},
    {M::mnuMeldConfig, "mnuMeldConfig", M::mnuExtras, "Meldungen", -1, false},
    {M::mnuFenster, "mnuFenster", M::mnuFenster, "&Fenster", 37, false},
    {M::mnuUeberlappend, "mnuUeberlappend", M::mnuFenster,
     "&\xDC"
     "berlappend",
     33, false},
    {M::mnuUntereinander, "mnuUntereinander", M::mnuFenster, "&Untereinander", 34, false},
    {M::mnuNebeneinander, "mnuNebeneinander", M::mnuFenster, "&Nebeneinander", 35, false},
    {M::mnuINFO, "mnuINFO", M::mnuINFO, "?", -1, false},
}};

}  // namespace

const std::array<MenueEintrag, kMenueAnzahl>& menue_baum() {
    // The lambda runs at compile time. Reordering a row or an enum value breaks the build instead
    // of making menue_eintrag return a neighbour; swapping the first two rows, for example, gives
    // kBaum[0].id == 1 and fails.
    static_assert(
        [] {
            for (std::size_t i = 0; i < kBaum.size(); ++i) {
                if (static_cast<std::size_t>(kBaum[i].id) != i) return false;
            }
            return true;
        }(),
        "menu tree must be listed in enum order");
    return kBaum;
}

// Plain array indexing without a bounds check, so m must be one of the enum's values.
const MenueEintrag& menue_eintrag(Menue m) { return kBaum[static_cast<std::size_t>(m)]; }

// Index 8 has no entry, so mnuform(8, out) returns false like any unknown index and leaves out
// unchanged; callers must test the result before reading out.
bool mnuform(int index, Menue& out) {
    switch (index) {
        case 1:
            out = M::mnuform1;
            return true;
        case 2:
            out = M::mnuform2;
            return true;
        case 3:
            out = M::mnuform3;
            return true;
        case 4:
            out = M::mnuform4;
            return true;
        case 5:
            out = M::mnuform5;
            return true;
        case 6:
            out = M::mnuform6;
            return true;
        case 7:
            out = M::mnuform7;
            return true;
        case 9:
            out = M::mnuform9;
            return true;
        case 10:
            out = M::mnuform10;
            return true;
        default:
            return false;
    }
}

// Every entry starts enabled and visible with its built-in caption; translation through text_nr
// happens outside this class via set_caption.
Hauptmenue::Hauptmenue() {
    for (const auto& e : kBaum) {
        eigen_[idx(e.id)] = true;
        sichtbar_[idx(e.id)] = true;
        text_[idx(e.id)] = e.beschriftung;
    }
    // The open flags of the settings window, the controller-program view and the channel curve view are
    // never shown. They start enabled: the windows are not open yet, and a reader that tests the entry
    // must see them closed.
    for (Menue m : {M::mnuform5, M::mnuform9, M::mnuform10}) sichtbar_[idx(m)] = false;
}

bool Hauptmenue::enabled(Menue m) const {
    // A cleared own switch wins regardless of which windows are open.
    if (!eigen_[idx(m)]) return false;
    // The open-window rule: each window's row names the entries it disables while it is open.
    for (const Fensterzeile& z : fenster_tabelle()) {
        // A single open window listing m is enough to disable it; closing that window restores the
        // entry without touching eigen_.
        if (offen(z.fenster) && z.gesperrt_solange_offen.enthaelt(m)) return false;
    }
    return true;
}

void Hauptmenue::set_enabled(Menue m, bool an) {
    // The equality test makes repeated calls with the same value silent, so the observer is not
    // triggered needlessly.
    if (eigen_[idx(m)] == an) return;
    eigen_[idx(m)] = an;
    geaendert();
}

void Hauptmenue::set_visible(Menue m, bool an) {
    if (sichtbar_[idx(m)] == an) return;
    sichtbar_[idx(m)] = an;
    geaendert();
}

void Hauptmenue::set_caption(Menue m, std::string text) {
    // The comparison happens before the move, so an unchanged caption is neither moved nor
    // reported.
    if (text_[idx(m)] == text) return;
    text_[idx(m)] = std::move(text);
    geaendert();
}

void Hauptmenue::geoeffnet(Fenster f) {
    // A reference into offen_, indexed by the window enum, so the flag is changed in place.
    auto& o = offen_[static_cast<std::size_t>(f)];
    if (o) return;
    o = true;
    geaendert();
}

void Hauptmenue::geschlossen(Fenster f) {
    auto& o = offen_[static_cast<std::size_t>(f)];
    if (!o) return;
    o = false;
    geaendert();
}

void Hauptmenue::geaendert() const {
    // Until set_beobachter is called, changes are stored silently and are not replayed later.
    if (beobachter_) beobachter_();
}

}  // namespace fx
