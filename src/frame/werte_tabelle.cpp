// Value table of the batch curve window: column choice, refill delay and printed pages.
#include "frame/werte_tabelle.h"

#include <algorithm>

#include "base/codecs.h"

namespace fx {

Tabellen_Auswahl Tabelle_Auswahl_Pruefen(Globale_Daten& g) {
    Tabellen_Auswahl a;
    // This keeps the count inside the 11 rows: a count of 14 becomes 11, and -1 becomes 0, which
    // hides every row.
    const int n = std::clamp<int>(g.Kanal_Anzahl[0], 0, 11);
    for (int i = 0; i < 11; ++i) {
        Tabellen_Zeile& z = a.zeilen[i];
        // The boxes show the flags before this pass clears any of them.
        z.soll = g.Liste_Soll[i];
        z.ist = g.Liste_Ist[i];
        z.out = g.Liste_Out[i];
        if (i >= n) continue;
        z.sichtbar = true;
        z.name = Text_Bereinigt(g.Kanal_Name[0][i]);
        // A channel with its status set loses its setpoint and output choices; continue leaves
        // both boxes unoffered.
        if (g.Kanal_Status[0][i]) {
            g.Liste_Soll[i] = false;
            g.Liste_Out[i] = false;
            continue;
        }
        // Output is offered only when the channel has both output values and a setpoint.
        z.out_box = g.Kanal_Y_Da[0][i] && g.Kanal_SP_Da[0][i];
        if (!z.out_box) g.Liste_Out[i] = false;
        z.soll_box = g.Kanal_SP_Da[0][i];
        if (!z.soll_box) g.Liste_Soll[i] = false;
    }
    // Index 11 holds the flags of the steps and errors lines, not a channel.
    a.schritte = g.Liste_Soll[11];
    a.fehler = g.Liste_Ist[11];
    g.Liste_Auswahl = true;
    return a;
}

std::vector<DruckSeite> Tabellen_Seiten(const std::vector<std::string>& zeilen, const Tabellen_Kopf& kopf,
                                        int zeilen_je_seite) {
    std::vector<DruckSeite> seiten;
    const std::string namen = zeilen.empty() ? std::string() : zeilen.front();
    auto neue_seite = [&] {
        DruckSeite s;
        s.nummer = static_cast<int>(seiten.size()) + 1;
        for (int i = 0; i < 3; ++i) s.zeilen.push_back({10, {}});
        s.zeilen.push_back({10, {{10, kopf.titel}, {80, kopf.charge}, {120, "Seite " + std::to_string(s.nummer)}}});
        s.zeilen.push_back({10, {{10, kopf.datei}, {120, "Print  " + kopf.gedruckt}}});
        s.zeilen.push_back({10, {}});
        s.zeilen.push_back({10, {{10, namen}}});
        seiten.push_back(std::move(s));
    };
    neue_seite();
    // Starting at 6 makes a page take zeilen_je_seite - 5 lines: with 60, the count runs 7..61
    // over 55 lines.
    int zaehler = 6;
    bool voll = false;
    for (std::size_t j = 1; j < zeilen.size(); ++j) {
        // The next page is opened only when another line needs it, so the last page is never
        // empty.
        if (voll) {
            neue_seite();
            zaehler = 6;
            voll = false;
        }
        seiten.back().zeilen.push_back({10, {{10, zeilen[j]}}});
        ++seiten.back().textzeilen;
        ++zaehler;
        voll = zaehler > zeilen_je_seite;
    }
    return seiten;
}

}  // namespace fx
