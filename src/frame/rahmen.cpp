#include "frame/rahmen.h"

#include <memory>

#include "frame/fenster_tabelle.h"
#include "frame/kanal_tabellen.h"
#include "frame/texte.h"

namespace fx {

using M = Menue;

void Rahmen::zeige(Fenster f) {
    if (steuerung_) steuerung_->zeigen(f);
}

bool Rahmen::schliesse_wenn_offen_ok(Fenster f) {
    if (!menue_.offen(f) || !steuerung_) return true;
    return steuerung_->schliessen(f);
}

void Rahmen::schliesse_wenn_offen(Fenster f) { (void)schliesse_wenn_offen_ok(f); }

void Rahmen::programm_kopieren() {
    if (g_.Editor_Aktiv == 1) {
        if (dienste_.programme) dienste_.programme->ProgCopy_aus_PC();
    } else {
        programm_aus_steuerung_kopieren();
    }
}

void Rahmen::programm_aus_steuerung_kopieren() {
    if (dienste_.progview) {
        // The controller-program view knows which program it shows; it copies from the image itself.
        dienste_.progview->ProgCopy_aus_SPS();
    } else if (dienste_.programme) {
        dienste_.programme->ProgCopy_aus_SPS();
    }
}

void Rahmen::mnuform_Click(int index) {
    switch (index) {
        case 1:
            schliesse_wenn_offen(Fenster::Kurve);
            schliesse_wenn_offen(Fenster::View16);
            schliesse_wenn_offen(Fenster::Schritte);
            schliesse_wenn_offen(Fenster::ProgWahl);
            if (menue_.enabled(M::mnuform1)) zeige(Fenster::Menue);
            break;
        case 2:
            schliesse_wenn_offen(Fenster::Menue);
            schliesse_wenn_offen(Fenster::Schritte);
            schliesse_wenn_offen(Fenster::ProgWahl);
            if (menue_.enabled(M::mnuform2)) zeige(Fenster::Kurve);
            break;
        case 3:
            if (menue_.enabled(M::mnuform3)) zeige(Fenster::Logdaten);
            break;
        case 4: {
            if (!menue_.enabled(M::mnuform4)) break;
            // The entry is meant to be enabled only by the controller-program view, which always shows a
            // selected furnace; without one there is no program to edit.
            if (g_.Ofen_Nr < 1 || g_.Ofen_Nr > kOefen) break;
            // The controller's program, as the program view shows it, whichever window is active: the
            // editor that opens is labelled as holding the controller's program.
            programm_aus_steuerung_kopieren();
            schliesse_wenn_offen(Fenster::ProgView);
            if (!schliesse_wenn_offen_ok(Fenster::Schritte)) break;
            g_.Einfuege_Modus = g_.Ofen_Nr;
            g_.Prog_Ofen = g_.Ofen_Nr;
            g_.Prog_Namenlaenge = static_cast<std::uint8_t>(g_.Ofen_Namenlaenge[g_.Ofen_Nr - 1]);
            g_.Langname = g_.Prog_Namenlaenge > 16;
            zeige(Fenster::Schritte);
            break;
        }
        case 6:
            if (menue_.enabled(M::mnuform6)) programm_kopieren();
            break;
        case 7:
            if (menue_.enabled(M::mnuform7) && dienste_.programme) dienste_.programme->Programm_Einfuegen();
            break;
        default:
            break;  // 5 and anything outside 1..7 do nothing
    }
}

void Rahmen::mnuSchliessen_Click() {
    for (Fenster f : fenster_nach_rang(&Fensterzeile::schliessen_rang)) {
        const Fensterzeile& z = fensterzeile(f);
        if (!z.schliessen_wenn || z.schliessen_wenn(g_, menue_)) schliesse_wenn_offen(f);
    }
}

void Rahmen::mnuMeldConfig_Click() {
    g_.Meld_Config = true;
    zeige(Fenster::Alarme);
}

void Rahmen::zeige_aus_menue(Menue m) {
    if (m == Menue::mnuDatei) return;  // the rows' mark for "no entry"
    for (const Fensterzeile& z : fenster_tabelle()) {
        if (z.zeigen_aus == m) {
            zeige(z.fenster);
            return;
        }
    }
}

namespace {

// The channel names of the batch in the curve window (column 0) are texts of the table: they are built
// again in the language now in force, as the batch's load built them, on a copy of the model, and only the
// names are taken from it, so that nothing else the load and the record scan set in that column changes.
// The furnaces' own columns are built again by the overview for the furnace it shows.
void chargen_kanalnamen(Globale_Daten& g) {
    auto kopie = std::make_unique<Globale_Daten>(g);
    if (kopie->Kopf_Gelesen) {
        Kanal_Texte(*kopie, 0);
    } else {
        Ofen_Grundeinstellung(*kopie, 0);
    }
    g.Kanal_Name[0] = kopie->Kanal_Name[0];
}

bool eintrag_finden(std::string_view name, Menue& out) {
    for (const auto& e : menue_baum()) {
        if (name == e.name) {
            out = e.id;
            return true;
        }
    }
    return false;
}

}  // namespace

void Rahmen::Sprachumschalt() {
    // Entries without a text number ("Programm Edit", "CF-Card-Copy", "Meldungen", "?") are not in the
    // list and keep their captions in every language.
    for (const auto& b : fx::Sprachumschalt(g_)) {
        Menue m;
        // An empty text (a table not filled) keeps the caption the entry has, rather than a blank entry.
        if (eintrag_finden(b.eintrag, m) && !b.text.empty()) menue_.set_caption(m, b.text);
    }
    // Before the windows are told, so that each of them (the curve window, its value table) finds the new
    // names whatever the order in which they hear of the change.
    chargen_kanalnamen(g_);
    rufe(haken_.sprache_angewandt);
}

void Rahmen::geladen(Fenster f) {
    if (beendet_) return;
    menue_.geoeffnet(f);
    const Fensterzeile& z = fensterzeile(f);
    if (z.zeigt_charge) g_.Kurve_Aktiv = false;
    for (Menue m : z.beim_laden_gesperrt) menue_.set_enabled(m, false);
    if (z.menuepunkt_beim_laden >= 0) g_.Fenster_Menuepunkt = z.menuepunkt_beim_laden;
}

void Rahmen::aktiviert(Fenster f) {
    if (beendet_) return;
    const Fensterzeile& z = fensterzeile(f);
    if (z.druck_code != 0) {
        g_.Aktives_Fenster = z.druck_code;
        menue_.set_enabled(M::mnuPrintForm, true);
    }
    if (z.bei_aktivierung) z.bei_aktivierung(*this);
}

void Rahmen::deaktiviert(Fenster f) {
    if (beendet_) return;
    const Fensterzeile& z = fensterzeile(f);
    if (z.druck_code != 0) {
        g_.Aktives_Fenster = 0;
        menue_.set_enabled(M::mnuPrintForm, false);
    }
    if (z.bei_deaktivierung) z.bei_deaktivierung(*this);
}

void Rahmen::schliessen_angefragt(Fenster f) {
    if (beendet_) return;
    if (fensterzeile(f).zeigt_charge) g_.Kurve_Aktiv = false;
}

void Rahmen::geschlossen(Fenster f) {
    if (beendet_) return;
    menue_.geschlossen(f);
    const Fensterzeile& z = fensterzeile(f);
    for (Menue m : z.beim_schliessen_gesperrt) menue_.set_enabled(m, false);
    for (Menue m : z.beim_schliessen_verborgen) menue_.set_visible(m, false);
    switch (z.aktiv_beim_schliessen) {
        case Aktiv_Beim_Schliessen::bleibt:
            break;
        case Aktiv_Beim_Schliessen::null:
            g_.Aktives_Fenster = 0;
            break;
        case Aktiv_Beim_Schliessen::eigener_code:
            if (g_.Aktives_Fenster == z.druck_code) g_.Aktives_Fenster = 0;
            break;
    }
    if (z.menuepunkt_beim_schliessen_null) g_.Fenster_Menuepunkt = 0;
    if (z.zeigt_charge) {
        g_.Chargen_Datei.clear();
        g_.Kurve_Aktiv = false;
    }
    for (Fenster mit : z.schliesst_mit) schliesse_wenn_offen(mit);
    if (z.bei_schliessung) z.bei_schliessung(*this);
}

bool Rahmen::Programm_Beenden(bool ohne_frage) {
    if (beendet_) return true;
    // The link stops first, so nothing is received while the step editor's question is open that could
    // not be recorded any more.
    rufe(haken_.timer_stoppen);
    const bool drucken_vorher = menue_.enabled(M::mnuPrintForm);
    const std::int16_t aktiv_vorher = g_.Aktives_Fenster;
    menue_.set_enabled(M::mnuPrintForm, false);
    g_.Aktives_Fenster = 0;

    // The windows that may refuse (the step editor's save question; its cancel keeps the program
    // running) come first in the order, before anything else is closed.
    for (Fenster f : fenster_nach_rang(&Fensterzeile::beenden_rang)) {
        if (!schliesse_wenn_offen_ok(f) && fensterzeile(f).beenden_abbrechbar && !ohne_frage) {
            g_.Aktives_Fenster = aktiv_vorher;
            menue_.set_enabled(M::mnuPrintForm, drucken_vorher);
            rufe(haken_.timer_starten);
            return false;
        }
    }

    // Closed last: a window closed above may still have written to it.
    meldedatei_.close();
    beendet_ = true;
    rufe(haken_.programm_ende);
    return true;
}

void Fokus_Eingabe_Ruecksetzen(Globale_Daten& g, int /*fenster_menuepunkt*/) {
    if (g.Fokus_Eingabe == kFokusSchluessel) g.Fokus_Eingabe.clear();
}

}  // namespace fx
