// A model with the German texts and an image in which tests write a program area step by step.
#pragma once

#include <memory>
#include <string>

#include "frame/globale_daten.h"
#include "frame/texte.h"
#include "link/sps_daten.h"

namespace fx::test {

struct Prog_Welt {
    std::unique_ptr<Globale_Daten> gp = std::make_unique<Globale_Daten>();
    std::unique_ptr<SPS_Abbild> bp = std::make_unique<SPS_Abbild>();
    Globale_Daten& g = *gp;
    SPS_Abbild& bild = *bp;

    Prog_Welt() {
        Texte_Init(g);
        (void)Sprachumschalt(g);
        // Numbers with a decimal point, as an English system writes them; a test of another form sets it.
        g.Regional.dezimal = '.';
        for (std::size_t f = 0; f < kOefen; ++f) {
            g.Lade_Adresse[f] = 388;
            g.Speicher_Basis[f] = 200;
            g.Ofen_Namenlaenge[f] = 16;
            g.Max_Temp[f] = 13500;
        }
    }

    // Step index r of the program at base b of furnace index f.
    void schritt(int r, int befehl, int soll, int g_wert, int tief = 0, int hoch = 0, int analog = 0, int f = 0,
                 int b = 0) {
        bild(f, b + 100 + r) = static_cast<std::int16_t>((befehl & 0x0F) | (analog << 4));
        bild(f, b + 120 + r) = static_cast<std::int16_t>(soll);
        bild(f, b + 140 + r) = static_cast<std::int16_t>(g_wert);
        bild(f, b + 160 + r) =
            static_cast<std::int16_t>(static_cast<std::uint16_t>((tief & 0xFF) | ((hoch & 0xFF) << 8)));
    }

    // Text as two characters per word in `worte` words from w on, low byte first, padded with blanks.
    void text(int w, const std::string& t, int f = 0, int worte = 8) {
        std::string p = t;
        p.resize(static_cast<std::size_t>(2 * worte), ' ');
        for (int j = 0; j < worte; ++j) {
            const auto lo = static_cast<unsigned char>(p[static_cast<std::size_t>(2 * j)]);
            const auto hi = static_cast<unsigned char>(p[static_cast<std::size_t>(2 * j + 1)]);
            bild(f, w + j) = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
        }
    }
};

}  // namespace fx::test
