/*
 * Connects reply handling to the rest of the program. Ofen_Ableitungen_Erneuern rebuilds the
 * values derived from a furnace's layout, and Konfig_Aenderung_Uebernehmen applies it to each
 * changed furnace. It also marks changed addresses for reconnection. The window and recorder
 * adapters only pass calls on. Konfig_Anbindung takes the identity each controller reported, saves
 * the configuration, and then rebuilds derived values wherever the layout changed.
 */
#include "link/reply_anbindung.h"

#include <stdexcept>

#include "base/codecs.h"
#include "frame/kanal_tabellen.h"
#include "frame/konfig.h"
#include "frame/rahmen.h"
#include "link/batch_recorder.h"
#include "link/link_daten.h"
#include "link/ueberwachung.h"

namespace fx {

void Ofen_Ableitungen_Erneuern(Globale_Daten& g, int n) {
    // n is the 1-based furnace number. Out-of-range numbers do nothing.
    if (n < 1 || n > kOefen) return;
    const auto f = static_cast<std::size_t>(n - 1);
    Layout_Ableiten(g, n);
    // MLD_Anzahl is indexed by n itself, while the other arrays here use n - 1.
    g.MLD_Anzahl[static_cast<std::size_t>(n)] = g.Prog_Gross[f] ? 48 : 32;
    g.Ofen_mit_Programm[f] = g.SPS_Typ[f] != 50;
    Ofen_Grundeinstellung(g, n);
}

void Konfig_Aenderung_Uebernehmen(Globale_Daten& g, const Konfig_Aenderung& aenderung) {
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        if (aenderung.layout[fi]) Ofen_Ableitungen_Erneuern(g, f + 1);
        if (aenderung.adresse[fi]) g.Adresse_Neu[fi] = true;
    }
}

bool Meldefenster_Anbindung::offen() const {
    return rahmen_.menue().offen(Fenster::Alarme) && rahmen_.dienste().alarme != nullptr;
}

void Meldefenster_Anbindung::CODE_Akt() {
    if (auto* a = rahmen_.dienste().alarme) a->CODE_Akt();
}

void Meldefenster_Anbindung::Meld_Akt() {
    if (auto* a = rahmen_.dienste().alarme) a->Meld_Akt();
}

bool Recorder_Anbindung::Charge_Aufzeichnen(int n, const DateTime& status_zeit) {
    return Quittieren(recorder_.Charge_Aufzeichnen(n, d_.SPS_Daten, status_zeit));
}

void Konfig_Anbindung::Konfig_Sichern_Uebernahme() {
    ProOfen<Gemeldete_Kennung> gemeldet;
    // This snapshot is taken before saving, so comparing it with the state afterwards finds each
    // furnace whose layout changed.
    const Konfig_Stand vorher = Konfig_Stand::aus(g_);
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        Gemeldete_Kennung& k = gemeldet[fi];
        k.Ofenname = u_.SPS_Ofenname[fi];
        k.Serie = u_.SPS_Serie[fi];
        k.Optionen = CVI(u_.SPS_Optionen[fi].view());
        k.Layout = d_.SPS_Daten(f, 29);
        const auto bits = static_cast<std::uint16_t>(k.Layout);
        // With bit 15 set, the low 12 bits give the channel table's first word; for example,
        // 0x8010 places it at word 16. The word is refused only when the table would run past
        // SPS_Wortanzahl and a deviation is counted.
        if (u_.Abweichung_Zaehler[fi] != 0 && (bits & 0x8000U) &&
            (bits & 0x0FFFU) + Antwort_Auswertung::kKanaltabelle_Worte > SPS_Wortanzahl) {
            // Listed once; the supervision pass takes the refused word as matching until the report changes.
            if (u_.Layout_Abgewiesen[fi] != k.Layout) {
                const std::string text = "Ofen " + std::to_string(f + 1) + ": MW29 " + std::to_string(bits) +
                                         " not taken over, its channel table lies outside the data words";
                Fehler_Eintragen(g_, uhr_, text);
            }
            u_.Layout_Abgewiesen[fi] = k.Layout;
            // The stored layout, indexed by the 1-based furnace number, is kept instead of the
            // refused report.
            k.Layout = g_.Ofen_Art[fi + 1];
        } else if (u_.Abweichung_Zaehler[fi] != 0) {
            // Clearing the marker lets a later refusal of the same word be listed again.
            u_.Layout_Abgewiesen[fi] = 0;
        }
        k.Max_Temp = d_.SPS_Daten(f, 216);
        k.Tuer_Freigabe = d_.SPS_Daten(f, 217);
        k.Max_Steigung = d_.SPS_Daten(f, 218);
    }
    Dateifehler fehler;
    const bool ok = Konfig_Sichern(g_, u_.Abweichung_Zaehler, gemeldet, &fehler);
    // The new layout applies at once, whether or not the file could be written.
    const Konfig_Aenderung aenderung = Konfig_Unterschied(vorher, Konfig_Stand::aus(g_));
    for (int f = 0; f < kOefen; ++f) {
        if (aenderung.layout[static_cast<std::size_t>(f)]) Ofen_Ableitungen_Erneuern(g_, f + 1);
    }
    // The throw comes after the rebuild, so a failed write still leaves the derived values
    // consistent.
    if (!ok) throw std::runtime_error("configuration not saved: " + fehler.text);
}

void Konfig_Anbindung::Kanaltabelle_Erneuern(int f) {
    if (f < 0 || f >= kOefen) return;
    Ofen_Grundeinstellung(g_, f + 1);
}

}  // namespace fx
