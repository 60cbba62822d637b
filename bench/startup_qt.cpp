// Start-up of the whole program up to its main window on the screen with the overview inside, against a
// bare Qt main window of the same size started the same way: built, shown, waited for until the platform
// has exposed it, then painted once. Both run in one process with one QApplication, so process start,
// dynamic linking and Qt's own initialisation (the same for both) are left out, and what is measured is
// what the program adds: the main window with its menus and status panels, the link's sockets, the
// start-up sequence (texts, folders, configuration, message state file of eight furnaces) and the
// overview. The home folder holds the configuration of a previous start, as on a regular start.
//
// The counters of BM_Program_Start give both times (medians) and their ratio. The platform is offscreen unless
// QT_QPA_PLATFORM says otherwise; under an X display (xvfb-run -a, QT_QPA_PLATFORM=xcb) the map and
// expose round trip of the X server is included for both.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/FX_MDI.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/link_haken.h"
#include "frame/konfig.h"
#include "frame/rahmen.h"
#include "frame/startup.h"
#include "frame/system_uhr.h"
#include "link/link_aufbau.h"
#include "link/link_daten.h"
#include "overview/FX_Menue.h"
#include "link/link_runner_qt.h"

namespace {

namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

class StilleDialoge : public fx::Dialoge {
public:
    void meldung(const std::string&, const std::string&) override {}
    fx::Antwort frage(const std::string&, const std::vector<std::string>&, int) override { return fx::Antwort::Ja; }
};

QApplication& anwendung() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_startup_qt";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Waits until the window is exposed, then paints it once.
bool auf_dem_schirm(QWidget& w) {
    QElapsedTimer t;
    t.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed())) {
        if (t.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    w.repaint();
    QCoreApplication::processEvents();
    return true;
}

double ms_seit(Uhr::time_point t0) { return std::chrono::duration<double, std::milli>(Uhr::now() - t0).count(); }

// Milliseconds from nothing to the window on the screen (taking it down again is not counted).
double bare_window_ms() {
    const auto t0 = Uhr::now();
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Furnalytix"));
    w.resize(1024, 768);
    w.show();
    if (!auf_dem_schirm(w)) std::abort();
    return ms_seit(t0);
}

double median(std::vector<double> werte) {
    const auto mitte = werte.begin() + static_cast<std::ptrdiff_t>(werte.size() / 2);
    std::nth_element(werte.begin(), mitte, werte.end());
    return *mitte;
}

// The program as src/app/main.cpp builds it up to the event loop: model, frame, main window, overview,
// link with its assembly; then the start-up sequence and the first paint. Returns the milliseconds up to the painted window.
double programm_ms() {
    const auto t0 = Uhr::now();
    auto g = std::make_unique<fx::Globale_Daten>();
    auto d = std::make_unique<fx::Link_Daten>();
    fx::Hauptmenue menue;
    fx::Rahmen rahmen(*g, menue);
    fx::SystemUhr uhr;
    StilleDialoge dialoge;
    fx::FX_MDI fenster(*g, rahmen, dialoge);
    rahmen.haken().konfig_laden = [&] { fx::Konfig_laden(*g, dialoge, uhr); };
    fx::platform::LinkRunner link(*g, *d, nullptr, &fenster);
    fx::Meldefenster_Anbindung meldefenster(rahmen);
    fx::KurvenFensterHaken kurven_haken(menue, rahmen.dienste());
    fx::UebersichtTrendHaken trend_haken(menue, rahmen.dienste());
    fx::Link_Aufbau aufbau(*g, *d, uhr, rahmen.meldedatei(), {&meldefenster, &kurven_haken, &trend_haken},
                           link.link(), link.scheduler());
    fx::FX_Menue_Anmelden(fenster, {.bild = &d->SPS_Daten, .SEND_BEF = [&](int n, int w, std::int16_t v) {
                                        return link.link().SEND_BEF(n, w, v);
                                    }});
    fenster.set_timer_handler([&] { aufbau.Timer1(); }, [&] { aufbau.Timer2(); });
    fx::StartRoutinen routinen;
    routinen.winsock_verbinden = [&](int f) { link.link().Winsock_Verbinden(f); };
    fx::Startablauf start(*g, rahmen, dialoge, uhr, routinen);
    fenster.show();
    if (!fenster.MDIForm_Load(start) || !fenster.fenster(fx::Fenster::Menue)) std::abort();
    if (!auf_dem_schirm(fenster)) std::abort();
    const double ms = ms_seit(t0);
    fenster.timer_stoppen();
    return ms;
}

void BM_Bare_Window_Start(benchmark::State& state) {
    anwendung();
    for (auto _ : state) state.SetIterationTime(bare_window_ms() / 1000.0);
}
BENCHMARK(BM_Bare_Window_Start)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Program_Start(benchmark::State& state) {
    anwendung();
    const fs::path heim = fs::temp_directory_path() / ("fx_bench_startup_qt_" + std::to_string(getpid()));
    fs::remove_all(heim);
    fs::create_directories(heim);
    setenv("HOME", heim.c_str(), 1);
    programm_ms();  // the first start writes the configuration and the message state file
    // A bare window is started after each program start, so that both meet the same load of the machine.
    std::vector<double> programm, bare;
    for (auto _ : state) {
        programm.push_back(programm_ms());
        state.SetIterationTime(programm.back() / 1000.0);
        state.PauseTiming();
        bare.push_back(bare_window_ms());
        state.ResumeTiming();
    }
    state.counters["program_ms"] = median(programm);
    state.counters["bare_window_ms"] = median(bare);
    state.counters["ratio"] = median(programm) / median(bare);
    fs::remove_all(heim);
}
BENCHMARK(BM_Program_Start)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
