// CPU time of the program polling eight simulated furnaces, set against a bare Qt client that sends the
// same requests at the same moments, in one run:
//  1. after a warm-up of FX_BENCH_WARMUP_SECONDS (default 25), the program's main window (status bar with the eight furnace panels), the furnace overview that the
//     start-up opens, the online trend it draws and the link, ticked by the main window's Timer1 as in the
//     program, for FX_BENCH_SECONDS seconds (default 10);
//  2. a bare client: one QTcpSocket per furnace that replays every request frame the simulator received
//     from the program in step 1, at the same offsets, and reads the replies.
// The simulator runs in a thread of its own, so the main thread's CPU time is the polling side's alone.
// Reported: CPU percent of one core for both, and their ratio.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "frame/FX_MDI.h"
#include "frame/dialoge_qt.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/link_haken.h"
#include "frame/rahmen.h"
#include "frame/texte.h"
#include "furnace-sim/controller.h"
#include "furnace-sim/simulator.h"
#include "link/link_daten.h"
#include "link/online_trend.h"
#include "overview/FX_Menue.h"
#include "link/link_runner_qt.h"

namespace {

double threadCpu() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void runEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The two measured loops are functions of their own so that a profiler can be pointed at either, e.g.
//   valgrind --tool=callgrind --toggle-collect='*measuredProgramLoop*' bench_polling_cpu_qt
// (instruction counts are far steadier than CPU time on a loaded machine). The distinct marks keep the
// compiler from folding the two into one.
volatile int loopMark = 0;
__attribute__((noinline)) void measuredProgramLoop(int ms) {
    loopMark = 1;
    runEventLoop(ms);
    loopMark = 2;
}
__attribute__((noinline)) void measuredBareLoop(int ms) {
    loopMark = 3;
    runEventLoop(ms);
    loopMark = 4;
}

// Made once and never destroyed: a static QApplication would be torn down after the platform plugin.
QApplication& application() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_polling_cpu_qt";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

struct Frame {
    int furnace;
    qint64 offsetMs;
    fxsim::Wire wire;
    QByteArray bytes;
};

// The program: main window, status bar, overview with its online trend and link as src/app/main.cpp wires
// them (without the windows that the user opens). Returns the main thread's CPU seconds over runMs; the frames it sent in that time are
// appended to sent.
double runProgram(fxsim::Simulator& sim, QObject& simAnchor, int runMs, std::vector<Frame>& sent, int& online) {
    auto g = std::make_unique<fx::Globale_Daten>();
    auto d = std::make_unique<fx::Link_Daten>();
    fx::Texte_Init(*g);
    g->Kurve_Takt = 10;  // the online trend's sample interval as the start-up sets it
    const fxsim::SimulatorConfig& config = sim.config();
    for (int f = 0; f < 8; ++f) {
        const quint32 a = config.base.toIPv4Address() + static_cast<quint32>(f);
        g->IP_Adresse[static_cast<std::size_t>(f)] = {static_cast<std::uint8_t>(a >> 24),
                                                      static_cast<std::uint8_t>(a >> 16),
                                                      static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
        g->Ofen_Aktiv_Option[static_cast<std::size_t>(f)] = true;
    }
    fx::Hauptmenue menue;
    fx::Rahmen rahmen(*g, menue);
    fx::DialogeQt dialoge(*g);
    fx::FX_MDI fenster(*g, rahmen, dialoge);
    dialoge.set_eltern(&fenster);
    fx::platform::LinkRunner runner(*g, *d, nullptr, &fenster);
    fx::Port_Plan plan;
    plan.versatz = config.portOffset;
    runner.set_port_plan(plan);
    runner.einrichten();
    fx::Online_Trend trend;
    fx::FX_Menue_Anmelden(fenster, {.bild = &d->SPS_Daten,
                                    .SEND_BEF = [&](int ofen_nr, int wort, std::int16_t wert) {
                                        return runner.link().SEND_BEF(ofen_nr, wort, wert);
                                    },
                                    .trend = &trend});
    fx::UebersichtTrendHaken trend_haken(menue, rahmen.dienste());
    runner.scheduler().set_trend([&] { trend.Graph_Online(*g, d->SPS_Daten, &trend_haken); });
    fenster.set_timer_handler([&] { runner.scheduler().Timer1_Timer(); }, [] {});
    fenster.resize(1024, 700);
    fenster.show();
    fenster.zeigen(fx::Fenster::Menue);
    fenster.timer_starten();
    // Measured in the steady state of a program that runs for hours: every furnace connected, and every
    // status panel's running mark gone round twice (a poll moves it one of twelve places), after which
    // each of its places is drawn from the picture the panel kept.
    bool ok = false;
    const int vorlauf = qEnvironmentVariableIntValue("FX_BENCH_WARMUP_SECONDS", &ok);
    runEventLoop((ok && vorlauf >= 0 ? vorlauf : 25) * 1000 + 1500);

    qint64 start = 0;
    QMetaObject::invokeMethod(&simAnchor, [&] { start = fxsim::steadyMs(); }, Qt::BlockingQueuedConnection);
    const double cpu0 = threadCpu();
    measuredProgramLoop(runMs);
    const double cpu = threadCpu() - cpu0;
    fenster.timer_stoppen();
    online = 0;
    for (int f = 0; f < 8; ++f) online += g->Ofen_Online[static_cast<std::size_t>(f)];
    QMetaObject::invokeMethod(
        &simAnchor,
        [&] {
            for (const auto& [index, r] : sim.requestLog()) {
                if (r.atMs >= start && r.atMs < start + runMs) sent.push_back({index, r.atMs - start, r.wire, r.frame});
            }
        },
        Qt::BlockingQueuedConnection);
    return cpu;
}

// The bare client: the same frames to the same ports at the same offsets, the replies read and dropped.
double runBareClient(const fxsim::Simulator& sim, int runMs, const std::vector<Frame>& frames, int& replies) {
    const fxsim::SimulatorConfig& config = sim.config();
    std::array<std::unique_ptr<QTcpSocket>, 8> modbus, telegram;
    auto socketFor = [&](int f, fxsim::Wire wire) -> QTcpSocket& {
        auto& slot = (wire == fxsim::Wire::Modbus ? modbus : telegram)[static_cast<std::size_t>(f)];
        if (!slot) {
            slot = std::make_unique<QTcpSocket>();
            QObject::connect(slot.get(), &QTcpSocket::readyRead, [s = slot.get(), &replies] {
                s->readAll();
                ++replies;
            });
            const int port = (wire == fxsim::Wire::Modbus ? 502 : 1024) + config.portOffset;
            slot->connectToHost(sim.addressOf(f), static_cast<quint16>(port));
            slot->waitForConnected(2000);
        }
        return *slot;
    };
    for (const Frame& fr : frames) socketFor(fr.furnace, fr.wire);
    runEventLoop(300);

    // Sent from a 100 ms timer as the program's Timer1 sends.
    std::size_t next = 0;
    QElapsedTimer clock;
    QTimer tick;
    tick.setInterval(100);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        while (next < frames.size() && frames[next].offsetMs <= now) {
            const Frame& fr = frames[next++];
            socketFor(fr.furnace, fr.wire).write(fr.bytes);
        }
    });
    const double cpu0 = threadCpu();
    clock.start();
    tick.start();
    measuredBareLoop(runMs);
    tick.stop();
    return threadCpu() - cpu0;
}

void BM_PollingAgainstBareClient(benchmark::State& state) {
    application();
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("FX_BENCH_SECONDS", &ok);
    const int runMs = (ok && seconds > 0 ? seconds : 10) * 1000;

    fxsim::SimulatorConfig config;
    config.base = fxsim::uniqueLoopbackBase();
    config.portOffset = fxsim::usablePortOffset();
    QThread simThread;
    simThread.start();
    std::unique_ptr<fxsim::Simulator> sim;
    QString error;
    QObject anchor;
    anchor.moveToThread(&simThread);
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            sim = std::make_unique<fxsim::Simulator>(config);
            sim->start(&error);
        },
        Qt::BlockingQueuedConnection);

    double program = 0, bare = 0;
    std::size_t requests = 0;
    int replies = 0, online = 0;
    if (error.isEmpty()) {
        for (auto _ : state) {
            std::vector<Frame> frames;
            program = runProgram(*sim, anchor, runMs, frames, online);
            requests = frames.size();
            replies = 0;
            bare = runBareClient(*sim, runMs, frames, replies);
        }
    } else {
        state.SkipWithError(error.toLocal8Bit().constData());
    }
    QMetaObject::invokeMethod(&anchor, [&] { sim.reset(); }, Qt::BlockingQueuedConnection);
    simThread.quit();
    simThread.wait();
    if (!error.isEmpty()) return;

    const double wall = runMs / 1000.0;
    state.counters["program_cpu_percent"] = 100.0 * program / wall;
    state.counters["bare_client_cpu_percent"] = 100.0 * bare / wall;
    state.counters["ratio"] = bare > 0 ? program / bare : 0;
    state.counters["requests"] = static_cast<double>(requests);
    state.counters["furnaces_online"] = online;
    std::printf(
        "polling 8 simulated furnaces (%d online) for %.0f s: program %.3f %% of one core, bare client with the "
        "same %zu requests %.3f %% (%d replies read), ratio %.2f\n",
        online, wall, 100.0 * program / wall, requests, 100.0 * bare / wall, replies, bare > 0 ? program / bare : 0.0);
}

BENCHMARK(BM_PollingAgainstBareClient)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
