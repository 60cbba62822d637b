// CPU time of the program polling eight simulated furnaces, set against a bare Qt client that sends the
// same requests at the same rate, both measured at the same time, so that a busy or idle machine weighs on
// both alike:
//  1. the program's main window (status bar with the eight furnace panels), the furnace overview that the
//     start-up opens, the online trend it draws and the link, ticked by the main window's Timer1 as in the
//     program. It is measured in the steady state of a program that runs for hours: after a warm-up of
//     FX_BENCH_WARMUP_SECONDS (default 25), when every furnace is connected and every status panel's
//     running mark has gone round twice (a poll moves it one of twelve places), after which each of its
//     places is drawn from the picture the panel kept;
//  2. a bare client in a thread of its own: one QTcpSocket per furnace, against a second simulator, that
//     replays the request frames the program sent in the last ten seconds of its warm-up, at the same
//     offsets, over and over, and reads the replies.
// Both run for FX_BENCH_SECONDS (default 30). Each simulator runs in a thread of its own, so the two
// threads' CPU times are the two sides' alone. Reported: CPU percent of one core for both, and their ratio.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSemaphore>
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
#include "link/link_runner_qt.h"
#include "link/online_trend.h"
#include "overview/FX_Menue.h"
#include "sim_im_thread.h"
#include "wiedergabe.h"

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

constexpr qint64 kMusterMs = 10000;  // the stretch of the program's requests the bare client replays

// The bare client: its own thread and sockets, the same frames to the second simulator's furnaces at the
// same offsets within each ten seconds, the replies read and dropped. Connects, then waits for los.
class BareClient : public QThread {
public:
    BareClient(const fxsim::Simulator& sim, std::vector<Frame> muster, int runMs)
        : sim_(sim), muster_(std::move(muster)), runMs_(runMs) {}

    QSemaphore bereit, los;
    double cpu = 0;
    int replies = 0;
    std::size_t gesendet = 0;

protected:
    void run() override {
        const fxsim::SimulatorConfig& config = sim_.config();
        std::array<std::unique_ptr<QTcpSocket>, 8> modbus, telegram;
        auto socketFor = [&](int f, fxsim::Wire wire) -> QTcpSocket& {
            auto& slot = (wire == fxsim::Wire::Modbus ? modbus : telegram)[static_cast<std::size_t>(f)];
            if (!slot) {
                slot = std::make_unique<QTcpSocket>();
                QObject::connect(slot.get(), &QTcpSocket::readyRead, [s = slot.get(), this] {
                    s->readAll();
                    ++replies;
                });
                const int port = (wire == fxsim::Wire::Modbus ? 502 : 1024) + config.portOffset;
                slot->connectToHost(sim_.addressOf(f), static_cast<quint16>(port));
                slot->waitForConnected(2000);
            }
            return *slot;
        };
        for (const Frame& fr : muster_) socketFor(fr.furnace, fr.wire);
        runEventLoop(300);
        bereit.release();
        los.acquire();

        Wiedergabe<Frame> wiedergabe(muster_, kMusterMs,
                                     [&](const Frame& fr) { socketFor(fr.furnace, fr.wire).write(fr.bytes); });
        const double cpu0 = threadCpu();
        wiedergabe.starten();
        measuredBareLoop(runMs_);
        wiedergabe.stoppen();
        gesendet = wiedergabe.gesendet();
        cpu = threadCpu() - cpu0;
    }

private:
    const fxsim::Simulator& sim_;
    const std::vector<Frame> muster_;
    const int runMs_;
};

struct Messung {
    double program = 0, bare = 0;
    std::size_t requests = 0, gesendet = 0;
    int replies = 0, online = 0;
};

// The program: main window, status bar, overview with its online trend and link as src/app/main.cpp wires
// them (without the windows that the user opens), against the first simulator; the bare client against
// the second, both measured over the same runMs.
Messung runBoth(fxsim::Simulator& sim, QObject& simAnchor, const fxsim::Simulator& bareSim, int warmupMs, int runMs) {
    Messung m;
    auto g = std::make_unique<fx::Globale_Daten>();
    auto d = std::make_unique<fx::Link_Daten>();
    fx::Texte_Init(*g);
    g->Kurve_Takt = 10;  // the online trend's sample interval as the start-up sets it
    const fxsim::SimulatorConfig& config = sim.config();
    Oefen_Eintragen(*g, config);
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
    fx::FX_Menue_Anmelden(fenster,
                          {.bild = &d->SPS_Daten,
                           .SEND_BEF = [&](int ofen_nr, int wort,
                                           std::int16_t wert) { return runner.link().SEND_BEF(ofen_nr, wort, wert); },
                           .trend = &trend});
    fx::UebersichtTrendHaken trend_haken(menue, rahmen.dienste());
    runner.scheduler().set_trend([&] { trend.Graph_Online(*g, d->SPS_Daten, &trend_haken); });
    fenster.set_timer_handler([&] { runner.scheduler().Timer1_Timer(); }, [] {});
    fenster.resize(1024, 700);
    fenster.show();
    fenster.zeigen(fx::Fenster::Menue);
    fenster.timer_starten();
    runEventLoop(warmupMs);

    // The program's requests of the last ten seconds, for the bare client to replay.
    std::vector<Frame> muster;
    QMetaObject::invokeMethod(
        &simAnchor,
        [&] {
            const qint64 beginn = fxsim::steadyMs() - kMusterMs;
            for (const auto& [index, r] : sim.requestLog()) {
                if (r.atMs >= beginn) muster.push_back({index, r.atMs - beginn, r.wire, r.frame});
            }
            // A warm-up shorter than the stretch: its requests from the start of the replay.
            if (!muster.empty()) {
                const qint64 erster = muster.front().offsetMs;
                for (Frame& fr : muster) fr.offsetMs -= erster;
            }
        },
        Qt::BlockingQueuedConnection);
    BareClient bare(bareSim, muster, runMs);
    bare.start();
    while (!bare.bereit.tryAcquire(1, 10)) QApplication::processEvents();

    qint64 start = 0;
    QMetaObject::invokeMethod(
        &simAnchor, [&] { start = fxsim::steadyMs(); }, Qt::BlockingQueuedConnection);
    bare.los.release();
    const double cpu0 = threadCpu();
    measuredProgramLoop(runMs);
    m.program = threadCpu() - cpu0;
    fenster.timer_stoppen();
    bare.wait();
    m.bare = bare.cpu;
    m.replies = bare.replies;
    m.gesendet = bare.gesendet;
    for (int f = 0; f < 8; ++f) m.online += g->Ofen_Online[static_cast<std::size_t>(f)];
    QMetaObject::invokeMethod(
        &simAnchor,
        [&] {
            for (const auto& [index, r] : sim.requestLog()) m.requests += r.atMs >= start && r.atMs < start + runMs;
        },
        Qt::BlockingQueuedConnection);
    return m;
}

void BM_PollingAgainstBareClient(benchmark::State& state) {
    application();
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("FX_BENCH_SECONDS", &ok);
    const int runMs = (ok && seconds > 0 ? seconds : 30) * 1000;
    const int vorlauf = qEnvironmentVariableIntValue("FX_BENCH_WARMUP_SECONDS", &ok);
    const int warmupMs = (ok && vorlauf >= 0 ? vorlauf : 25) * 1000 + 1500;

    fxsim::SimulatorConfig config;
    config.base = fxsim::uniqueLoopbackBase();
    config.portOffset = fxsim::usablePortOffset();
    fxsim::SimulatorConfig bareConfig = config;
    bareConfig.base = QHostAddress(config.base.toIPv4Address() + 16);  // furnaces of their own, same ports
    Messung m;
    {
        SimImThread programSim(config), bareSim(bareConfig);
        const QString error = programSim.error.isEmpty() ? bareSim.error : programSim.error;
        if (!error.isEmpty()) {
            state.SkipWithError(error.toLocal8Bit().constData());
            return;
        }
        for (auto _ : state) m = runBoth(*programSim.sim, programSim.anchor, *bareSim.sim, warmupMs, runMs);
    }

    const double wall = runMs / 1000.0;
    const double ratio = m.bare > 0 ? m.program / m.bare : 0;
    state.counters["program_cpu_percent"] = 100.0 * m.program / wall;
    state.counters["bare_client_cpu_percent"] = 100.0 * m.bare / wall;
    state.counters["ratio"] = ratio;
    state.counters["requests"] = static_cast<double>(m.requests);
    state.counters["furnaces_online"] = m.online;
    std::printf(
        "polling 8 simulated furnaces (%d online) for %.0f s: program %.3f %% of one core (%zu requests), bare "
        "client at the same time %.3f %% (%zu requests, %d replies read), ratio %.2f\n",
        m.online, wall, 100.0 * m.program / wall, m.requests, 100.0 * m.bare / wall, m.gesendet, m.replies, ratio);
}

BENCHMARK(BM_PollingAgainstBareClient)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
