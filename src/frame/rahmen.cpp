#include "frame/rahmen.h"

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
    } else if (dienste_.progview) {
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
            programm_kopieren();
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
    if (g_.RegPar_Offen) schliesse_wenn_offen(Fenster::RegPar);
    if (!menue_.enabled(M::mnuform2)) schliesse_wenn_offen(Fenster::Kurve);
    for (Fenster f : {Fenster::Logdaten, Fenster::Parameter, Fenster::INFO, Fenster::Schritte, Fenster::ProgWahl}) {
        schliesse_wenn_offen(f);
    }
}

void Rahmen::mnuMeldConfig_Click() {
    g_.Meld_Config = true;
    zeige(Fenster::Alarme);
}

void Rahmen::zeige_aus_menue(Menue m) {
    switch (m) {
        case M::mnuOeffnen:
            zeige(Fenster::ProgWahl);
            break;
        case M::mnuEinstellungen:
            zeige(Fenster::Parameter);
            break;
        case M::mnuRegler:
            zeige(Fenster::RegPar);
            break;
        case M::mnuSYSTEM:
            zeige(Fenster::System);
            break;
        case M::mnuChargendaten:
            zeige(Fenster::frmDaten);
            break;
        case M::mnuINFO:
            zeige(Fenster::INFO);
            break;
        default:
            break;
    }
}

namespace {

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
}

void Rahmen::geladen(Fenster f) {
    if (beendet_) return;
    menue_.geoeffnet(f);
    switch (f) {
        case Fenster::Menue:
        case Fenster::Kurve:
            g_.Kurve_Aktiv = false;
            break;
        case Fenster::ProgWahl:
            for (M m : {M::mnuform4, M::mnuform6, M::mnuform7}) menue_.set_enabled(m, false);
            break;
        case Fenster::ProgView:
            for (M m : {M::mnuform4, M::mnuform6, M::mnuform7}) menue_.set_enabled(m, false);
            g_.Fenster_Menuepunkt = 9;
            break;
        case Fenster::SNTStrom:
            g_.Fenster_Menuepunkt = 3;
            break;
        default:
            break;
    }
}

void Rahmen::aktiviert(Fenster f) {
    if (beendet_) return;
    int code = 0;
    switch (f) {
        case Fenster::Schritte:
            code = 1;
            g_.Editor_Aktiv = 1;
            if (g_.Einfuege_Modus != 0) {
                for (M m : {M::mnuform4, M::mnuform6, M::mnuform7}) menue_.set_enabled(m, false);
            } else {
                menue_.set_enabled(M::mnuform4, false);
                menue_.set_enabled(M::mnuform6, true);
                menue_.set_enabled(M::mnuform7, dienste_.programme && dienste_.programme->Puffer_Gefuellt());
            }
            break;
        case Fenster::Kurve:
            code = 2;
            break;
        case Fenster::Menue:
            code = 3;
            break;
        case Fenster::ProgView:
            code = 4;
            break;
        case Fenster::SNTStrom:
            code = 6;
            break;
        case Fenster::View16:
            code = 7;
            break;
        case Fenster::RegPar:
            g_.RegPar_Offen = true;
            break;
        default:
            break;
    }
    if (code != 0) {
        g_.Aktives_Fenster = static_cast<std::int16_t>(code);
        menue_.set_enabled(M::mnuPrintForm, true);
    }
}

void Rahmen::deaktiviert(Fenster f) {
    if (beendet_) return;
    switch (f) {
        case Fenster::Schritte:
            g_.Editor_Aktiv = 0;
            [[fallthrough]];
        case Fenster::Kurve:
        case Fenster::Menue:
        case Fenster::ProgView:
        case Fenster::SNTStrom:
        case Fenster::View16:
            g_.Aktives_Fenster = 0;
            menue_.set_enabled(M::mnuPrintForm, false);
            break;
        default:
            break;
    }
}

void Rahmen::schliessen_angefragt(Fenster f) {
    if (beendet_) return;
    if (f == Fenster::Menue || f == Fenster::Kurve) g_.Kurve_Aktiv = false;
}

void Rahmen::geschlossen(Fenster f) {
    if (beendet_) return;
    menue_.geschlossen(f);
    switch (f) {
        case Fenster::Menue:
            menue_.set_enabled(M::mnuPrintForm, false);
            g_.Fenster_Menuepunkt = 0;
            g_.Aktives_Fenster = 0;
            g_.Chargen_Datei.clear();
            g_.Kurve_Aktiv = false;
            schliesse_wenn_offen(Fenster::TempDatei);
            break;
        case Fenster::Kurve:
            menue_.set_enabled(M::mnuPrintForm, false);
            menue_.set_visible(M::mnuChargendaten, false);
            menue_.set_enabled(M::mnuChargendaten, false);
            g_.Aktives_Fenster = 0;
            g_.Chargen_Datei.clear();
            g_.Kurve_Aktiv = false;
            schliesse_wenn_offen(Fenster::frmDaten);
            schliesse_wenn_offen(Fenster::TempDatei);
            schliesse_wenn_offen(Fenster::Liste);
            break;
        case Fenster::Schritte:
            menue_.set_enabled(M::mnuPrintForm, false);
            menue_.set_enabled(M::mnuform4, false);
            menue_.set_enabled(M::mnuform6, false);
            g_.Einfuege_Modus = 0;
            g_.Editor_Aktiv = 0;
            if (g_.Aktives_Fenster == 1) g_.Aktives_Fenster = 0;
            break;
        case Fenster::ProgView:
            for (M m : {M::mnuform4, M::mnuform6, M::mnuform7, M::mnuPrintForm}) menue_.set_enabled(m, false);
            g_.Aktives_Fenster = 0;
            g_.Fenster_Menuepunkt = 0;
            break;
        case Fenster::Parameter:
            g_.Param_Seite = 0;
            rufe(haken_.konfig_laden);
            break;
        case Fenster::RegPar:
            g_.RegPar_Offen = false;
            break;
        case Fenster::Alarme:
            menue_.set_enabled(M::mnuPrintForm, false);
            g_.Aktives_Fenster = 0;
            zeige(Fenster::Menue);
            break;
        case Fenster::View16:
            menue_.set_enabled(M::mnuPrintForm, false);
            menue_.set_visible(M::mnuChargendaten, false);
            menue_.set_enabled(M::mnuChargendaten, false);
            g_.Aktives_Fenster = 0;
            break;
        case Fenster::SNTStrom:
            menue_.set_enabled(M::mnuPrintForm, false);
            g_.Aktives_Fenster = 0;
            break;
        default:
            break;
    }
}

bool Rahmen::Programm_Beenden() {
    if (beendet_) return true;
    // The link stops first, so nothing is received while the step editor's question is open that could
    // not be recorded any more.
    rufe(haken_.timer_stoppen);
    const bool drucken_vorher = menue_.enabled(M::mnuPrintForm);
    const std::int16_t aktiv_vorher = g_.Aktives_Fenster;
    menue_.set_enabled(M::mnuPrintForm, false);
    g_.Aktives_Fenster = 0;

    // The step editor asks whether to save a changed program; its cancel keeps the program running, so
    // it is asked before anything else is closed.
    if (!schliesse_wenn_offen_ok(Fenster::Schritte)) {
        g_.Aktives_Fenster = aktiv_vorher;
        menue_.set_enabled(M::mnuPrintForm, drucken_vorher);
        rufe(haken_.timer_starten);
        return false;
    }
    schliesse_wenn_offen(Fenster::Parameter);
    schliesse_wenn_offen(Fenster::INFO);
    schliesse_wenn_offen(Fenster::ProgWahl);
    schliesse_wenn_offen(Fenster::RegPar);
    schliesse_wenn_offen(Fenster::List16);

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
