// A selected furnace with its channel table, the trend rings and a laid-out trend picture of 3600 x 3000
// twips (segment width 10), for the trend drawing and read-out tests.
#pragma once

#include <memory>
#include <string>

#include "frame/globale_daten.h"
#include "frame/texte.h"
#include "link/online_trend.h"
#include "overview/trend_kurve.h"
#include "overview/trend_layout.h"

namespace fx::test {

inline const std::string kGradC =
    " \xB0"
    "C  ";  // " °C  " in CP-1252

struct Trend_Welt {
    std::unique_ptr<Globale_Daten> gp = std::make_unique<Globale_Daten>();
    Globale_Daten& g = *gp;
    std::unique_ptr<Online_Trend> rp = std::make_unique<Online_Trend>();
    Online_Trend& ringe = *rp;
    Trend_Geometrie geo;
    Trend_Zustand z;
    DateTime jetzt{2026, 12, 13, 10, 0, 0};

    // Furnace number 1 (index 0): n channels of unit " °C  ", divisor 1, with set points and outputs.
    explicit Trend_Welt(int n = 4) {
        Texte_Init(g);
        // The read-outs below are pinned with a point as decimal separator; the regional comma is pinned
        // where the separator is the subject.
        g.Regional.dezimal = '.';
        g.Kurve_Takt = 10;
        g.Ofen_Nr = 1;
        g.Kanal_Anzahl[1] = static_cast<std::int16_t>(n);
        g.Ofen_SP_Da[1] = true;
        for (int k = 0; k < 12; ++k) {
            g.Kanal_Einheit[1][k] = kGradC;
            g.Kanal_Teiler[1][k] = 1;
            g.Kanal_SP_Da[1][k] = true;
            g.Kanal_Y_Da[1][k] = true;
        }
        // A whole hour sampled; the tests of points without a sample clear positions themselves.
        ringe.Belegt[0].set();
        geo.picture1 = {960, 5000, 3600, 3000};
        geo.Segment_Breite = 10;
        geo.MouseLine0 = {0, 0, 3600, 0};
        geo.MouseLine1 = {0, 0, 0, 3000};
        MAUS_AUS(z, geo);
    }

    // Every position of channel k's actual values (track k), set points and outputs.
    void fuellen(int k, std::int16_t ist, std::int16_t soll, std::int16_t stell) {
        ringe.Kurve_Daten[0][k].fill(ist);
        if (k < 11) {
            ringe.Kurve_Soll[0][k].fill(soll);
            ringe.Kurve_Stell[0][k].fill(stell);
        }
    }

    void zeichnen(std::uint8_t ofen = 1) { Kurve_Online(z, geo, g, ringe, ofen, jetzt, true); }
};

}  // namespace fx::test
