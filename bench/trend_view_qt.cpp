// Cost of the overview's online trend for a furnace of eight channels with set points and outputs: the
// redraw of the model after every sample, the paint of the view, and one mouse move with the left or the
// right button held (read-out plus repaint), which repeats for every move while a button is held.
#include "overview/trend_view_qt.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <memory>

#include "frame/globale_daten.h"
#include "frame/texte.h"
#include "link/online_trend.h"
#include "overview/trend_kurve.h"

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "bench_trend_view_qt";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}

struct Welt {
    std::unique_ptr<fx::Globale_Daten> g = std::make_unique<fx::Globale_Daten>();
    std::unique_ptr<fx::Online_Trend> ringe = std::make_unique<fx::Online_Trend>();

    Welt() {
        fx::Texte_Init(*g);
        g->Kurve_Takt = 10;
        g->Ofen_Nr = 3;
        g->Ofen_SP_Da[3] = true;
        g->Ofen_Art[3] = 2;
        g->Kanal_Anzahl[3] = 8;
        for (int i = 0; i < fx::kFarben; ++i) g->Farbtabelle[i] = 0x0F0F0FU * static_cast<std::uint32_t>(i % 17);
        for (int k = 0; k < 12; ++k) {
            g->Kanal_Name[3][k] = "Zone " + std::to_string(k + 1);
            g->Kanal_Einheit[3][k] = k < 6 ? " \xB0"
                                             "C  "
                                           : " %   ";
            g->Kanal_Teiler[3][k] = k < 6 ? 10 : 1;
            g->Kanal_SP_Da[3][k] = k < 8;
            g->Kanal_Y_Da[3][k] = k < 8;
            g->Kanal_Farbe[3][k] = static_cast<std::uint8_t>(k + 1);
        }
        // A heating ramp with some ripple on every channel.
        for (int k = 0; k < 12; ++k) {
            for (int p = 0; p < fx::kKurvePunkte; ++p) {
                const double v = 200 + 25.0 * p + 40 * std::sin(p / 7.0 + k);
                ringe->Kurve_Daten[2][k][p] = static_cast<std::int16_t>(v);
                if (k < 11) {
                    ringe->Kurve_Soll[2][k][p] = static_cast<std::int16_t>(200 + 25 * p);
                    ringe->Kurve_Stell[2][k][p] = static_cast<std::int16_t>(50 + 40 * std::sin(p / 11.0));
                }
            }
        }
        ringe->Kurve_Index = 180;
        ringe->Belegt[2].set();  // an hour of samples: every segment is drawn
    }
};

void BM_Trend_Modell(benchmark::State& state) {
    Welt w;
    fx::Trend_Geometrie geo;
    fx::Trend_Anordnen(geo, *w.g, fx::Trend_Rahmen{30, 15000, 8000});
    fx::Trend_Zustand z;
    const fx::DateTime jetzt{2026, 12, 13, 10, 0, 0};
    for (auto _ : state) {
        fx::Kurve_Online(z, geo, *w.g, *w.ringe, 3, jetzt, true);
        benchmark::DoNotOptimize(z.spur[1].Y1[100]);
    }
}
BENCHMARK(BM_Trend_Modell);

struct Ansicht {
    Welt w;
    fx::TrendAnsicht view;
    QImage bild;

    Ansicht(int breite, int hoehe)
        : view((app(), *w.g), *w.ringe), bild(breite, hoehe, QImage::Format_ARGB32_Premultiplied) {
        view.set_uhr([] { return fx::DateTime{2026, 12, 13, 10, 0, 0}; });
        view.resize(breite, hoehe);
        view.Menue_Farbe();
        view.KurveInit();
        view.Kurve_Online(3);
    }
    void malen() {
        QPainter p(&bild);
        view.render(&p);
    }
};

// A redraw after a sample: model and paint, at a typical and at a full-HD size.
void BM_Trend_Redraw_und_Malen(benchmark::State& state) {
    Ansicht a(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        a.view.Kurve_Online(3);
        a.malen();
    }
}
BENCHMARK(BM_Trend_Redraw_und_Malen)->Args({1000, 560})->Args({1900, 900})->Unit(benchmark::kMicrosecond);

// Paint alone.
void BM_Trend_Malen(benchmark::State& state) {
    Ansicht a(1000, 560);
    for (auto _ : state) a.malen();
}
BENCHMARK(BM_Trend_Malen)->Unit(benchmark::kMicrosecond);

// A mouse move with a button held: the read-out follows the mouse and the view repaints.
void BM_Trend_Mausbewegung(benchmark::State& state) {
    Ansicht a(1000, 560);
    const auto knopf = state.range(0) == 1 ? Qt::LeftButton : Qt::RightButton;
    int x = 100;
    for (auto _ : state) {
        x = x >= 900 ? 100 : x + 7;
        const QPointF pos(x, 300);
        QMouseEvent e(QEvent::MouseMove, pos, pos, Qt::NoButton, knopf, Qt::NoModifier);
        QApplication::sendEvent(&a.view, &e);
        a.malen();
    }
}
BENCHMARK(BM_Trend_Mausbewegung)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
