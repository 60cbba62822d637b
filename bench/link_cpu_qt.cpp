// CPU time the program spends polling eight simulated furnaces. The simulator runs in a thread of its
// own, so the main thread's CPU time is the link's alone (sockets, decoder, scheduler, event loop).
// The run lasts FX_BENCH_SECONDS seconds of wall time (default 10; 60 gives a steadier figure).
#include <benchmark/benchmark.h>
#include <time.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "frame/globale_daten.h"
#include "frame/texte.h"
#include "furnace-sim/simulator.h"
#include "link/link_daten.h"
#include "link/link_runner_qt.h"
#include "sim_im_thread.h"

namespace {

// Reads the given POSIX clock and returns it in seconds; the thread clock gives the main thread's
// CPU time, and the process clock also counts the simulator's thread.
double cpuSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Runs a nested Qt event loop for ms milliseconds of wall time, so the link's sockets and timers
// are served meanwhile; a single-shot timer quits it.
void runEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_LinkCpuEightFurnaces(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench_link_cpu_qt";
    static char* argv[] = {name, nullptr};
    // QCoreApplication keeps argc and argv, so they are static to outlive it; the static instance
    // is made on the first call only.
    static QCoreApplication app(argc, argv);

    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("FX_BENCH_SECONDS", &ok);
    // Falls back to 10 s when the variable is unset, not a number or not above zero;
    // FX_BENCH_SECONDS=60 gives runMs = 60000.
    const int runMs = (ok && seconds > 0 ? seconds : 10) * 1000;

    fxsim::SimulatorConfig config;
    config.base = fxsim::uniqueLoopbackBase();
    config.portOffset = fxsim::usablePortOffset();
    SimImThread simulator(config);
    if (!simulator.error.isEmpty()) {
        state.SkipWithError(simulator.error.toLocal8Bit().constData());
        return;
    }

    auto g = std::make_unique<fx::Globale_Daten>();
    auto d = std::make_unique<fx::Link_Daten>();
    fx::Texte_Init(*g);
    Oefen_Eintragen(*g, config);
    fx::platform::LinkRunner runner(*g, *d);
    fx::Port_Plan plan;
    plan.versatz = config.portOffset;
    runner.set_port_plan(plan);
    runner.einrichten();
    runner.start(100);
    // Warm-up outside the measured loop, so connecting does not count toward the CPU figures.
    runEventLoop(1500);  // every furnace connected and polled once

    double programCpu = 0, processCpu = 0;
    for (auto _ : state) {
        const double thread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        runEventLoop(runMs);
        programCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
        processCpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
    }
    runner.stop();

    int online = 0;
    for (int f = 0; f < 8; ++f) online += g->Ofen_Online[static_cast<std::size_t>(f)];
    std::size_t requests = 0;
    // The request log lives in the simulator's thread, so it is read there; the blocking queued
    // call returns only after the lambda has set requests.
    QMetaObject::invokeMethod(
        &simulator.anchor, [&] { requests = simulator.sim->requestLog().size(); }, Qt::BlockingQueuedConnection);

    // Percentages are over the planned run time, not the measured one: 0.05 s of CPU in 10 s gives
    // 0.5 %.
    const double wall = runMs / 1000.0;
    state.counters["program_cpu_percent"] = 100.0 * programCpu / wall;
    state.counters["with_simulator_cpu_percent"] = 100.0 * processCpu / wall;
    state.counters["furnaces_online"] = online;
    state.counters["requests_answered"] = static_cast<double>(requests);
    std::printf(
        "link CPU while polling 8 simulated furnaces for %.0f s: %.3f %% of one core (simulator thread "
        "included: %.3f %%), %d furnaces online, %zu requests\n",
        wall, 100.0 * programCpu / wall, 100.0 * processCpu / wall, online, requests);
}

BENCHMARK(BM_LinkCpuEightFurnaces)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
