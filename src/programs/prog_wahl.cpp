/*
 * Parses the number box, formats list rows, and drives the program selection window through
 * Prog_Wahl. Opening calls laden, which fills the furnace list and, through ofen_waehlen and
 * liste_laden, writes the shared Zustand and reloads the program list. Clicks, typed numbers and a
 * confirmed delete then move the selection, the number text and the Oeffnen/Loeschen flags. Errors
 * are not thrown but held in meldung_ until the window takes them.
 */
#include "programs/prog_wahl.h"

#include <algorithm>
#include <cstdio>

#include "base/zahl_text.h"
#include "frame/ui_text.h"

namespace fx {

int programmnummer_aus_text(std::string_view text, int anzahl) {
    const double v = runde_halb_gerade(zahl::val_zahl(text));
    // A value below 1 gives 1, and so does NaN because it rounds to 0; an anzahl below 1 still
    // yields 1. With anzahl 99, 12.5 gives 12 and 13.5 gives 14.
    if (v < 1) return 1;
    if (v > anzahl) return std::max(anzahl, 1);
    return static_cast<int>(v);
}

std::string prog_listenzeile(const Prog_Eintrag& e) {
    char nr[8];
    std::snprintf(nr, sizeof nr, "%03d", e.nummer);
    const auto& b = e.gesichert;
    char zeit[32];
    // The year byte is printed modulo 100, so it always takes two digits.
    std::snprintf(zeit, sizeof zeit, "%02u.%02u.%02u %02u:%02u", static_cast<unsigned>(b[0]),
                  static_cast<unsigned>(b[1]), static_cast<unsigned>(b[2] % 100), static_cast<unsigned>(b[3]),
                  static_cast<unsigned>(b[4]));
    return std::string(nr) + "  " + e.name + "  " + zeit;
}

Prog_Wahl::Prog_Wahl(const Globale_Daten& g, Zustand& z, std::function<DateTime()> jetzt)
    : g_(g), z_(z), jetzt_(std::move(jetzt)) {}

std::string Prog_Wahl::titel() const { return titel_.empty() ? ui_text(g_, 90) : titel_; }

void Prog_Wahl::laden(std::uint8_t vorwahl) {
    oeffnen_ = loeschen_ = false;
    oefen_.clear();
    ofen_index_ = -1;
    titel_.clear();
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        if (!g_.Ofen_mit_Programm[fi]) continue;
        // Only furnaces with program control are offered; each entry pairs its "n:name" label with
        // the 1-based furnace number.
        oefen_.emplace_back(std::to_string(f + 1) + ":" + std::string(g_.Ofen_Name2[fi].view()),
                            static_cast<std::uint8_t>(f + 1));
    }
    nummer_text_.clear();
    // The furnace the window is opened for: the program editor's furnace, which the last furnace choice
    // here set as well as a program taken from a controller ("Programm Edit").
    const std::uint8_t ofen = vorwahl;
    // When vorwahl is not offered, ofen_index_ stays -1 and the shared Zustand keeps its earlier
    // furnace, file and number.
    if (ofen != 0) {
        for (std::size_t i = 0; i < oefen_.size(); ++i) {
            if (oefen_[i].second == ofen) {
                ofen_waehlen(static_cast<int>(i));
                return;
            }
        }
        // Not offered: nothing chosen, the list stays empty.
        programme_.clear();
        auswahl_ = -1;
        return;
    }
    if (!oefen_.empty()) ofen_waehlen(0);
}

void Prog_Wahl::ofen_waehlen(int index) {
    if (index < 0 || index >= static_cast<int>(oefen_.size())) return;
    ofen_index_ = index;
    z_.ofen = oefen_[static_cast<std::size_t>(index)].second;
    const std::int16_t laenge = g_.Ofen_Namenlaenge[static_cast<std::size_t>(z_.ofen - 1)];
    // Stored name lengths above 16 select the 30-character layout, and all others select 16; the
    // index check above keeps z_.ofen inside 1..kOefen for this lookup.
    z_.namenlaenge = laenge > 16 ? 30 : 16;
    liste_laden();
}

void Prog_Wahl::liste_laden() {
    programme_.clear();
    auswahl_ = -1;
    z_.nr = 0;
    nummer_text_.clear();
    oeffnen_ = loeschen_ = false;
    // Every relisting first drops the choice and disables both keys, so an old number never points
    // into another furnace's file.
    const Programmdatei_Wahl wahl = programmdatei_fuer_ofen(g_, g_.Prog_Pfad, z_.ofen);
    if (!wahl.datei) {
        z_.datei.clear();
        meldung_ = wahl.fehler;
        return;
    }
    z_.datei = *wahl.datei;
    std::error_code ec;
    if (!std::filesystem::exists(z_.datei, ec)) {
        std::string fehler;
        // A missing file is created with Prog_Anzahl absent programs; a failure only sets the
        // message, and the second exists check below then leaves the list empty.
        if (!Programmdatei_Anlegen(z_.datei, g_.Prog_Anzahl, jetzt_(), fehler)) meldung_ = fehler;
    }
    // The caption and the tool tip show the path even when the file could not be created.
    titel_ = z_.datei.string();
    tipp_ = titel_;
    if (!std::filesystem::exists(z_.datei, ec)) return;
    Prog_Liste liste = prog_datei_auflisten(z_.datei, g_.Prog_Anzahl, z_.namenlaenge);
    if (!liste.fehler.empty()) {
        meldung_ = liste.fehler;
        return;
    }
    programme_ = std::move(liste.eintraege);
}

std::vector<std::string> Prog_Wahl::zeilen() const {
    std::vector<std::string> z;
    z.reserve(programme_.size());
    for (const auto& e : programme_) z.push_back(prog_listenzeile(e));
    return z;
}

void Prog_Wahl::nummer_zeigen() {
    char t[16];
    std::snprintf(t, sizeof t, "%03d", z_.nr);
    nummer_text_ = t;
}

void Prog_Wahl::liste_klick(int zeile) {
    fokus_oeffnen_ = false;
    oeffnen_ = false;
    if (zeile < 0 || zeile >= static_cast<int>(programme_.size())) {
        auswahl_ = -1;
        return;
    }
    auswahl_ = zeile;
    z_.nr = programme_[static_cast<std::size_t>(zeile)].nummer;
    // Writing the number box from here does not count as typing: the selection stays.
    nummer_zeigen();
    if (!z_.datei.empty()) {
        oeffnen_ = true;
        loeschen_ = true;
    }
}

bool Prog_Wahl::liste_doppelklick(int zeile) {
    liste_klick(zeile);
    // Opening needs a real row, a known file and a number of at least 1.
    return auswahl_ >= 0 && !z_.datei.empty() && z_.nr >= 1;
}

// Typing clears the row selection, so nummer_verlassen enables Loeschen only while a clicked row
// is still selected.
void Prog_Wahl::nummer_geaendert() { auswahl_ = -1; }

void Prog_Wahl::nummer_verlassen(std::string_view text) {
    // A typed "7" with 99 programs gives nr 7, shown as "007".
    z_.nr = programmnummer_aus_text(text, g_.Prog_Anzahl);
    nummer_zeigen();
    fokus_oeffnen_ = false;
    if (!z_.datei.empty()) {
        oeffnen_ = true;
        if (auswahl_ >= 0) loeschen_ = true;
        fokus_oeffnen_ = true;
    } else {
        oeffnen_ = loeschen_ = false;
    }
}

std::optional<Loesch_Frage> Prog_Wahl::loesch_frage() const {
    // The furnace range check keeps the name lookup inside Ofen_Name.
    if (z_.nr < 1 || z_.datei.empty() || z_.ofen < 1 || z_.ofen > kOefen) return std::nullopt;
    Loesch_Frage q;
    q.titel = ui_text(g_, 51) + " " + ui_text(g_, 61) + "!";
    q.zeilen = {std::string(g_.Ofen_Name[static_cast<std::size_t>(z_.ofen - 1)].view()) + ", " + ui_text(g_, 51) + " " +
                    std::to_string(z_.nr),
                "", ui_text(g_, 91), ui_text(g_, 92) + "? "};
    return q;
}

void Prog_Wahl::loeschen_bestaetigt() {
    if (z_.nr < 1) return;
    std::string fehler;
    if (!Programm_Loeschen(z_.datei, z_.nr, g_.Prog_Anzahl, fehler)) {
        // The file still holds the program: so does the list, and the choice stays for another try.
        meldung_ = fehler;
        return;
    }
    // The search runs backwards and stops at the first match, and a selection after the removed
    // row moves up by one: with auswahl_ 5 and row 3 removed, it becomes 4.
    for (auto i = static_cast<int>(programme_.size()) - 1; i >= 0; --i) {
        if (programme_[static_cast<std::size_t>(i)].nummer == z_.nr) {
            programme_.erase(programme_.begin() + i);
            if (auswahl_ == i) auswahl_ = -1;
            if (auswahl_ > i) --auswahl_;
            break;
        }
    }
    z_.nr = 0;
    nummer_text_.clear();
    // Nothing is chosen any more: neither key may act on program 0.
    oeffnen_ = loeschen_ = false;
}

Programm_Referenz Prog_Wahl::referenz() const {
    Programm_Referenz r;
    r.ofen = z_.ofen;
    r.nr = z_.nr;
    r.datei = z_.datei;
    r.namenlaenge = z_.namenlaenge;
    return r;
}

std::string Prog_Wahl::meldung_nehmen() {
    std::string m;
    // Swapping leaves meldung_ empty, so each message is handed out once.
    m.swap(meldung_);
    return m;
}

}  // namespace fx
