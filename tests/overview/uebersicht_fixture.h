// A model with German texts, distinct colours and eight online furnaces, and a controller data image of
// 1141 words per furnace, for the overview presenters and the overview window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/globale_daten.h"
#include "frame/texte.h"
#include "overview/uebersicht.h"

namespace fx::test {

inline constexpr std::uint32_t kNormal = 0x8000000F;
inline constexpr std::uint32_t kRot = 0x8080FF;
inline constexpr std::uint32_t kGelb = 0xFFFF;
inline constexpr std::uint32_t kGruen = 0x80FF80;

struct Uebersicht_Welt {
    std::unique_ptr<Globale_Daten> gp = std::make_unique<Globale_Daten>();
    Globale_Daten& g = *gp;
    std::array<std::vector<std::int16_t>, kOefen> bild;
    std::set<std::string> dateien;  // files that "exist"
    Uebersicht_Quelle q;

    Uebersicht_Welt() {
        Texte_Init(g);
        g.Farbe_Normal = kNormal;
        g.Farbe_Rot = kRot;
        g.Farbe_Gelb = kGelb;
        g.Farbe_Gruen = kGruen;
        g.Pfad[0] = "/daten";
        for (int f = 0; f < kOefen; ++f) {
            const auto fi = static_cast<std::size_t>(f);
            bild[fi].assign(1141, 0);
            q.worte[fi] = bild[fi];
            g.Ofen_Online[fi] = true;
            g.Ofen_Aktiv_Option[fi] = true;
            g.Ofen_Name[fi] = "Ofen-" + std::to_string(f + 1);
            g.Ofen_Name2[fi] = "Kammer " + std::to_string(f + 1);
            g.Ofen_Serie[fi] = "2401-00" + std::to_string(f + 1) + "-ABC";
            g.Ofen_Art[fi + 1] = 1;
        }
        q.datei_da = [this](const std::string& p) { return dateien.count(p) > 0; };
    }

    std::int16_t& wort(int f, int w) { return bild[static_cast<std::size_t>(f)][static_cast<std::size_t>(w)]; }
};

}  // namespace fx::test
