// CPU time of the whole program, the built furnalytix binary as main() assembles it, polling eight simulated
// furnaces, set against a bare Qt client process that sends the same requests at the same rate; both whole
// processes measured over the same window, so that a busy or idle machine weighs on both alike.
//  1. The program: started as a user starts it, with HOME on a demonstration data folder written by
//     demo-config (eight furnaces, batch recording and the temperature protocol on) and FX_PORT_OFFSET on the
//     first simulator's ports; the start-up opens the overview. Its controllers run their dynamics and post a
//     batch and a sample every five seconds, so recording, messages and protocol all work. Measured after a
//     warm-up of FX_BENCH_WARMUP_SECONDS (default 20), when every furnace is online and every status panel's
//     running mark has gone round.
//  2. The bare client: this benchmark run again as a process of its own (--bare-client), a QCoreApplication
//     with one QTcpSocket per furnace and wire against a second simulator, that replays the request frames
//     the program sent in the last ten seconds of its warm-up at the same offsets from a 100 ms timer, over
//     and over, and reads and drops the replies.
// Both simulators run in threads of this process, which is not measured. Both sides' CPU is counted in
// nanoseconds over the whole process (all threads) for FX_BENCH_SECONDS (default 30).
//
// Runs: the program offscreen (QT_QPA_PLATFORM=offscreen) and on an Xvfb of its own (xcb; the X server's
// CPU is counted for the program), each on a quiet machine and under load: one busy-loop process per core
// this benchmark may use, at nice FX_BENCH_LOAD_NICE (default 19). FX_BENCH_RUNS picks some of
// "offscreen-quiet,offscreen-loaded,xvfb-quiet,xvfb-loaded" (default all four). Pin the whole benchmark with
// taskset to give the program, the bare client and Xvfb the same cores. Not a test: run it by hand,
//     taskset -c 2-7 build/release/bench_polling_whole_qt
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "furnace-sim/controller.h"
#include "furnace-sim/recording.h"
#include "furnace-sim/simulator.h"
#include "sim_im_thread.h"
#include "wiedergabe.h"

namespace {

void runEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int envInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v >= 0 ? v : fallback;
}

// Per thread of a process: its name, CPU ns and the times it was put on a core (/proc/<pid>/task/*).
struct Faden {
    std::string name;
    long long ns = 0, laeufe = 0;
};
std::vector<std::pair<int, Faden>> fadenStand(pid_t pid) {
    std::vector<std::pair<int, Faden>> out;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            Faden f;
            if (FILE* s = std::fopen((dir + "/" + e->d_name + "/schedstat").c_str(), "r")) {
                long long warte = 0;
                if (std::fscanf(s, "%lld %lld %lld", &f.ns, &warte, &f.laeufe) != 3) f = {};
                std::fclose(s);
            }
            if (FILE* c = std::fopen((dir + "/" + e->d_name + "/comm").c_str(), "r")) {
                char name[64] = {};
                if (std::fgets(name, sizeof name, c)) f.name = std::string(name, strcspn(name, "\n"));
                std::fclose(c);
            }
            out.emplace_back(std::atoi(e->d_name), f);
        }
        closedir(d);
    }
    return out;
}

// CPU time of a whole process in ns: its process CPU clock, which counts every thread, living and ended.
// When the clock cannot be read, the sum over its living threads (threads that ended are lost).
long long processCpuNs(pid_t pid) {
    clockid_t id{};
    timespec ts{};
    if (clock_getcpuclockid(pid, &id) == 0 && clock_gettime(id, &ts) == 0)
        return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
    long long sum = 0;
    for (const auto& [tid, f] : fadenStand(pid)) sum += f.ns;
    return sum;
}

// With FX_BENCH_THREADS set: each thread's share of the window, CPU per second and wake-ups per second.
void fadenZeigen(const char* wer, const std::vector<std::pair<int, Faden>>& vorher,
                 const std::vector<std::pair<int, Faden>>& nachher, double wall) {
    for (const auto& [tid, f] : nachher) {
        Faden v;
        for (const auto& [t0, f0] : vorher)
            if (t0 == tid) v = f0;
        std::printf("  %-6s %-16s %8.1f us/s %7.1f runs/s\n", wer, f.name.c_str(),
                    static_cast<double>(f.ns - v.ns) / 1e3 / wall, static_cast<double>(f.laeufe - v.laeufe) / wall);
    }
}

struct Frame {
    int furnace = 0;
    qint64 offsetMs = 0;
    int wire = 0;  // fxsim::Wire
    QByteArray bytes;
};

constexpr qint64 kMusterMs = 10000;  // the stretch of the program's requests the bare client replays

// ---- the bare client process ------------------------------------------------------------------------------

// --bare-client <frames file> <base address> <port offset>: connects a socket per furnace and wire that the
// frames use, writes "ready" to stdout, waits for a line on stdin, then replays the frames until ended.
int bareClientMain(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 5) return 2;
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) return 2;
    QDataStream in(&file);
    std::vector<Frame> muster;
    while (!in.atEnd()) {
        Frame fr;
        in >> fr.furnace >> fr.offsetMs >> fr.wire >> fr.bytes;
        if (in.status() != QDataStream::Ok) break;
        muster.push_back(fr);
    }
    const quint32 base = QHostAddress(QString::fromLocal8Bit(argv[3])).toIPv4Address();
    const int portOffset = std::atoi(argv[4]);

    std::array<std::unique_ptr<QTcpSocket>, 8> modbus, telegram;
    auto socketFor = [&](int f, int wire) -> QTcpSocket& {
        const bool isModbus = wire == static_cast<int>(fxsim::Wire::Modbus);
        auto& slot = (isModbus ? modbus : telegram)[static_cast<std::size_t>(f & 7)];
        if (!slot) {
            slot = std::make_unique<QTcpSocket>();
            QObject::connect(slot.get(), &QTcpSocket::readyRead, [s = slot.get()] { s->readAll(); });
            const int port = (isModbus ? 502 : 1024) + portOffset;
            slot->connectToHost(QHostAddress(base + static_cast<quint32>(f)), static_cast<quint16>(port));
            slot->waitForConnected(2000);
        }
        return *slot;
    };
    for (const Frame& fr : muster) socketFor(fr.furnace, fr.wire);
    runEventLoop(300);
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) return 0;

    Wiedergabe<Frame> wiedergabe(muster, kMusterMs,
                                 [&](const Frame& fr) { socketFor(fr.furnace, fr.wire).write(fr.bytes); });
    wiedergabe.starten();
    return QCoreApplication::exec();  // until SIGTERM
}

// ---- the measuring side ---------------------------------------------------------------------------------

// Busy-loop processes, one per core this process may use, at the given nice value; ended with the object.
class Last {
public:
    explicit Last(int niceValue) {
        cpu_set_t set;
        CPU_ZERO(&set);
        const int n = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
        for (int i = 0; i < n; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                setpriority(PRIO_PROCESS, 0, niceValue);
                volatile unsigned long x = 0;
                for (;;) x = x + 1;
            }
            if (pid > 0) pids_.push_back(pid);
        }
    }
    ~Last() {
        for (pid_t p : pids_) kill(p, SIGKILL);
        for (pid_t p : pids_) waitpid(p, nullptr, 0);
    }
    int size() const { return static_cast<int>(pids_.size()); }
    Last(const Last&) = delete;
    Last& operator=(const Last&) = delete;

private:
    std::vector<pid_t> pids_;
};

void beenden(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

struct Messung {
    double program = 0, xserver = 0, bare = 0;  // seconds of CPU over the window
    double wall = 0;
    std::size_t programRequests = 0, bareRequests = 0;
    int furnacesPolled = 0;
    QString error;
};

std::size_t requestsIn(SimImThread& sim, qint64 from, qint64 to, std::array<bool, 8>* polled = nullptr) {
    std::size_t n = 0;
    QMetaObject::invokeMethod(
        &sim.anchor,
        [&] {
            for (const auto& [index, r] : sim.sim->requestLog()) {
                if (r.atMs < from || r.atMs >= to) continue;
                ++n;
                if (polled) (*polled)[static_cast<std::size_t>(index & 7)] = true;
            }
        },
        Qt::BlockingQueuedConnection);
    return n;
}

Messung einLauf(SimImThread& programSim, SimImThread& bareSim, bool xvfb, bool loaded, int warmupMs, int runMs) {
    Messung m;
    const QString dir = QCoreApplication::applicationDirPath();
    QTemporaryDir heim;
    const fxsim::SimulatorConfig& config = programSim.sim->config();

    // The demonstration data folder on the first simulator's addresses.
    QProcess demo;
    demo.start(dir + QStringLiteral("/demo-config"),
               {QStringLiteral("--force"), QStringLiteral("--base"), config.base.toString(), heim.path()});
    if (!demo.waitForFinished(20000) || demo.exitCode() != 0) {
        m.error = QStringLiteral("demo-config failed: ") + QString::fromLocal8Bit(demo.readAllStandardError());
        return m;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), heim.path());
    env.insert(QStringLiteral("FX_PORT_OFFSET"), QString::number(config.portOffset));
    QProcess xserver;
    if (xvfb) {
        int display = 100 + static_cast<int>(getpid() % 400);
        while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)) ||
               QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
            ++display;
        xserver.start(QStringLiteral("Xvfb"),
                      {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!xserver.waitForStarted(5000)) {
            m.error = QStringLiteral("Xvfb did not start");
            return m;
        }
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)) && t.elapsed() < 10000)
            runEventLoop(50);
        runEventLoop(200);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    std::unique_ptr<Last> last;
    if (loaded) last = std::make_unique<Last>(envInt("FX_BENCH_LOAD_NICE", 19));

    QProcess programm;
    programm.setProcessEnvironment(env);
    programm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    programm.start(dir + QStringLiteral("/furnalytix"), {});
    if (!programm.waitForStarted(5000)) {
        m.error = QStringLiteral("furnalytix did not start");
        beenden(xserver);
        return m;
    }
    runEventLoop(warmupMs);
    if (programm.state() != QProcess::Running) {
        m.error = QStringLiteral("furnalytix ended during the warm-up");
        beenden(xserver);
        return m;
    }

    // The program's requests of the last ten seconds, for the bare client to replay.
    QTemporaryDir werk;
    const QString rahmenDatei = werk.filePath(QStringLiteral("frames"));
    {
        std::vector<Frame> muster;
        QMetaObject::invokeMethod(
            &programSim.anchor,
            [&] {
                const qint64 beginn = fxsim::steadyMs() - kMusterMs;
                for (const auto& [index, r] : programSim.sim->requestLog()) {
                    if (r.atMs >= beginn) muster.push_back({index, r.atMs - beginn, static_cast<int>(r.wire), r.frame});
                }
            },
            Qt::BlockingQueuedConnection);
        QFile f(rahmenDatei);
        if (!f.open(QIODevice::WriteOnly)) {
            m.error = QStringLiteral("cannot write the frames");
            return m;
        }
        QDataStream out(&f);
        for (const Frame& fr : muster) out << fr.furnace << fr.offsetMs << fr.wire << fr.bytes;
    }
    QProcess bare;
    bare.setProcessChannelMode(QProcess::SeparateChannels);
    bare.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--bare-client"), rahmenDatei, bareSim.sim->config().base.toString(),
                QString::number(bareSim.sim->config().portOffset)});
    if (!bare.waitForStarted(5000)) {
        m.error = QStringLiteral("bare client did not start");
        beenden(programm);
        beenden(xserver);
        return m;
    }
    QElapsedTimer wait;
    wait.start();
    while (!bare.canReadLine() && wait.elapsed() < 20000) bare.waitForReadyRead(100);
    if (!bare.readLine().startsWith("ready")) {
        m.error = QStringLiteral("bare client not ready");
        beenden(bare);
        beenden(programm);
        beenden(xserver);
        return m;
    }

    const pid_t pp = static_cast<pid_t>(programm.processId());
    const pid_t bp = static_cast<pid_t>(bare.processId());
    const pid_t xp = xvfb ? static_cast<pid_t>(xserver.processId()) : 0;
    qint64 start = 0;
    QMetaObject::invokeMethod(
        &bareSim.anchor, [&] { start = fxsim::steadyMs(); }, Qt::BlockingQueuedConnection);
    bare.write("go\n");
    bare.waitForBytesWritten(1000);
    QElapsedTimer uhr;
    uhr.start();
    const bool faeden = qEnvironmentVariableIsSet("FX_BENCH_THREADS");
    const auto pf0 = faeden ? fadenStand(pp) : decltype(fadenStand(pp)){};
    const auto bf0 = faeden ? fadenStand(bp) : decltype(fadenStand(bp)){};
    const auto xf0 = faeden && xp ? fadenStand(xp) : decltype(fadenStand(xp)){};
    const long long p0 = processCpuNs(pp), b0 = processCpuNs(bp), x0 = xp ? processCpuNs(xp) : 0;
    // Waits without waking: this process' own work stays off the measured cores' clocks as far as it can.
    QThread::msleep(static_cast<unsigned long>(runMs));
    const long long p1 = processCpuNs(pp), b1 = processCpuNs(bp), x1 = xp ? processCpuNs(xp) : 0;
    m.wall = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
    if (faeden) {
        fadenZeigen("prog", pf0, fadenStand(pp), m.wall);
        fadenZeigen("bare", bf0, fadenStand(bp), m.wall);
        if (xp) fadenZeigen("xvfb", xf0, fadenStand(xp), m.wall);
    }
    m.program = static_cast<double>(p1 - p0) / 1e9;
    m.bare = static_cast<double>(b1 - b0) / 1e9;
    m.xserver = static_cast<double>(x1 - x0) / 1e9;
    if (programm.state() != QProcess::Running) m.error = QStringLiteral("furnalytix ended during the measurement");
    const qint64 ende = start + runMs;
    std::array<bool, 8> polled{};
    m.programRequests = requestsIn(programSim, start, ende, &polled);
    m.bareRequests = requestsIn(bareSim, start, ende);
    for (bool b : polled) m.furnacesPolled += b;
    beenden(bare);
    beenden(programm);
    beenden(xserver);
    return m;
}

void BM_WholeProgramAgainstBareClient(benchmark::State& state) {
    const int runMs = std::max(1, envInt("FX_BENCH_SECONDS", 30)) * 1000;
    const int warmupMs = envInt("FX_BENCH_WARMUP_SECONDS", 20) * 1000;
    const QString runs = qEnvironmentVariableIsSet("FX_BENCH_RUNS")
                             ? qEnvironmentVariable("FX_BENCH_RUNS")
                             : QStringLiteral("offscreen-quiet,offscreen-loaded,xvfb-quiet,xvfb-loaded");

    fxsim::SimulatorConfig config;
    config.base = fxsim::uniqueLoopbackBase();
    config.portOffset = fxsim::usablePortOffset();
    fxsim::SimulatorConfig bareConfig = config;
    bareConfig.base = QHostAddress(config.base.toIPv4Address() + 16);  // furnaces of their own, same ports
    SimImThread programSim(config), bareSim(bareConfig);
    const QString error = programSim.error.isEmpty() ? bareSim.error : programSim.error;
    if (!error.isEmpty()) {
        state.SkipWithError(error.toLocal8Bit().constData());
        return;
    }
    // The program's controllers post a batch start and then a sample every five seconds.
    std::vector<std::unique_ptr<fxsim::BatchRecording>> aufnahmen;
    QMetaObject::invokeMethod(
        &programSim.anchor,
        [&] {
            for (int f = 0; f < programSim.sim->size(); ++f)
                aufnahmen.push_back(std::make_unique<fxsim::BatchRecording>(programSim.sim->controller(f).store(),
                                                                            std::chrono::milliseconds(5000)));
        },
        Qt::BlockingQueuedConnection);

    cpu_set_t set;
    CPU_ZERO(&set);
    const int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    for (auto _ : state) {
        for (const QString& run : runs.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const bool xvfb = run.startsWith(QLatin1String("xvfb"));
            const bool loaded = run.endsWith(QLatin1String("loaded"));
            const Messung m = einLauf(programSim, bareSim, xvfb, loaded, warmupMs, runMs);
            if (!m.error.isEmpty()) {
                std::printf("%s: %s\n", qPrintable(run), qPrintable(m.error));
                state.SkipWithError(m.error.toLocal8Bit().constData());
                break;
            }
            const double program = m.program + m.xserver;
            const double ratio = m.bare > 0 ? program / m.bare : 0;
            const std::string key = run.toStdString();
            state.counters[key + "_program_cpu_percent"] = 100.0 * program / m.wall;
            state.counters[key + "_bare_client_cpu_percent"] = 100.0 * m.bare / m.wall;
            state.counters[key + "_ratio"] = ratio;
            std::printf("%-16s %s, %d of %d cores allowed%s: program %.3f %% of one core", key.c_str(),
                        xvfb ? "on Xvfb" : "offscreen", cores, static_cast<int>(std::thread::hardware_concurrency()),
                        loaded ? ", loaded by busy loops on every allowed core" : ", quiet", 100.0 * program / m.wall);
            if (xvfb)
                std::printf(" (process %.3f %% + Xvfb %.3f %%)", 100.0 * m.program / m.wall,
                            100.0 * m.xserver / m.wall);
            std::printf(
                " for %zu requests to %d furnaces; bare client %.3f %% for %zu requests; ratio %.2f (%.0f s)%s\n",
                m.programRequests, m.furnacesPolled, 100.0 * m.bare / m.wall, m.bareRequests, ratio, m.wall,
                // A program held up (a batch file's sync waiting for a busy disk) sends fewer requests.
                m.programRequests * 10 < m.bareRequests * 9 ? "; the program fell behind, run again" : "");
            std::fflush(stdout);
        }
    }
    QMetaObject::invokeMethod(
        &programSim.anchor, [&] { aufnahmen.clear(); }, Qt::BlockingQueuedConnection);
}

BENCHMARK(BM_WholeProgramAgainstBareClient)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

// The same executable is the bare client when started with --bare-client; else it runs the benchmark.
int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare-client") == 0) return bareClientMain(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
