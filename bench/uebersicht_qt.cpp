// What the overview's refresh costs once a second: the row presenter over eight busy furnaces, and the
// whole window refresh (presenter plus copying into the 56 controls) on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <memory>
#include <vector>

#include "frame/globale_daten.h"
#include "frame/texte.h"
#include "link/sps_daten.h"
#include "overview/FX_Menue.h"
#include "overview/uebersicht.h"

namespace {

// Eight online furnaces in every state the rows know: running ramps and holds, halted, idle, faults.
void welt_fuellen(fx::Globale_Daten& g, fx::SPS_Abbild& bild) {
    fx::Texte_Init(g);
    g.Farbe_Normal = 0x8000000F;
    g.Farbe_Rot = 0x8080FF;
    g.Farbe_Gelb = 0xFFFF;
    g.Farbe_Gruen = 0x80FF80;
    for (int f = 0; f < fx::kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        g.Ofen_Online[fi] = true;
        g.Ofen_Aktiv_Option[fi] = true;
        g.Ofen_Name2[fi] = "Kammer " + std::to_string(f + 1);
        g.SPS_Uhr_Text[fi] = "13.12.26 20:00";
        g.Prog_Ende_Text[fi] = "13.12.26 23:40";
        g.Restzeit_Text[fi] = "  1:25h";
        bild(f, 37) = static_cast<std::int16_t>(f % 3);
        bild(f, 41) = static_cast<std::int16_t>(f + 1);
        bild(f, 42) = static_cast<std::int16_t>(1 + f % 3);
        bild(f, 43) = 8000;
        bild(f, 44) = 7985;
        bild(f, 88) = static_cast<std::int16_t>(f == 5);
    }
}

void BM_Seite_Act_Presenter(benchmark::State& state) {
    auto g = std::make_unique<fx::Globale_Daten>();
    auto bild = std::make_unique<fx::SPS_Abbild>();
    welt_fuellen(*g, *bild);
    fx::Uebersicht_Quelle q;
    for (int f = 0; f < fx::kOefen; ++f) q.worte[static_cast<std::size_t>(f)] = fx::Ofen_Worte(&(*bild)(f, 0), 1141);
    fx::Menue_Anzeige a;
    fx::Menue_Laden(a, *g);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fx::Seite_Act(a, *g, q));
    }
}
BENCHMARK(BM_Seite_Act_Presenter);

void BM_Seite_Act_Fenster(benchmark::State& state) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    auto g = std::make_unique<fx::Globale_Daten>();
    auto bild = std::make_unique<fx::SPS_Abbild>();
    welt_fuellen(*g, *bild);
    fx::FX_Menue w(*g, *bild, {});
    w.show();
    int i = 0;
    for (auto _ : state) {
        // Alternate the words so that every refresh really changes texts and colours.
        (*bild)(0, 44) = static_cast<std::int16_t>(7000 + (++i % 100));
        w.Seite_Act();
    }
}
BENCHMARK(BM_Seite_Act_Fenster);

}  // namespace
