/*
 * Takes a snapshot of the configuration values the running parts depend on and turns the
 * difference between two snapshots into per-furnace flags. Konfig_Neu_Laden loads the file and
 * then calls anwenden, which compares the model with the held snapshot, replaces it and calls
 * subscribers in subscription order only when some flag is set.
 */
#include "frame/konfig_meldung.h"

#include <algorithm>

#include "frame/konfig.h"

namespace fx {

bool Konfig_Aenderung::leer() const {
    const auto kein = [](bool b) { return !b; };
    return std::all_of(layout.begin(), layout.end(), kein) && std::all_of(adresse.begin(), adresse.end(), kein);
}

Konfig_Stand Konfig_Stand::aus(const Globale_Daten& g) {
    Konfig_Stand s;
    s.Ofen_Art = g.Ofen_Art;
    s.IP_Modus = g.IP_Modus;
    s.IP_Adresse = g.IP_Adresse;
    s.HMI_Oktett = g.HMI_Oktett;
    return s;
}

Konfig_Aenderung Konfig_Unterschied(const Konfig_Stand& vorher, const Konfig_Stand& nachher) {
    Konfig_Aenderung a;
    for (std::size_t f = 0; f < static_cast<std::size_t>(kOefen); ++f) {
        // Ofen_Art is read at f + 1 and the other arrays at f. A changed link kind sets both
        // flags, since the derived layout values and the socket set-up both depend on it.
        a.layout[f] = vorher.Ofen_Art[f + 1] != nachher.Ofen_Art[f + 1] || vorher.IP_Modus[f] != nachher.IP_Modus[f];
        a.adresse[f] = vorher.IP_Adresse[f] != nachher.IP_Adresse[f] || vorher.HMI_Oktett[f] != nachher.HMI_Oktett[f] ||
                       vorher.IP_Modus[f] != nachher.IP_Modus[f];
    }
    return a;
}

int Konfig_Meldung::abonnieren(Abonnent abonnent) {
    // Numbers start at 1 and only count up, so abbestellen with a number already removed removes
    // nothing.
    const int nummer = naechste_++;
    abonnenten_.push_back({nummer, std::move(abonnent)});
    return nummer;
}

void Konfig_Meldung::abbestellen(int nummer) {
    std::erase_if(abonnenten_, [nummer](const Eintrag& e) { return e.nummer == nummer; });
}

Konfig_Aenderung Konfig_Meldung::anwenden(const Globale_Daten& g) {
    const Konfig_Stand neu = Konfig_Stand::aus(g);
    // The first call only holds the state: with nothing to compare against, it returns an empty
    // change and tells nobody.
    if (!stand_) {
        stand_ = neu;
        return {};
    }
    const Konfig_Aenderung aenderung = Konfig_Unterschied(*stand_, neu);
    stand_ = neu;
    if (aenderung.leer()) return aenderung;
    for (const Eintrag& e : abonnenten_) {
        if (e.abonnent) e.abonnent(aenderung);
    }
    return aenderung;
}

bool Konfig_Neu_Laden(Globale_Daten& g, Dialoge& dialoge, const Uhr& uhr, Konfig_Meldung& meldung,
                      Dateifehler* fehler) {
    const bool ok = Konfig_laden(g, dialoge, uhr, fehler);
    meldung.anwenden(g);
    return ok;
}

}  // namespace fx
