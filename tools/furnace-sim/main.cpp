// furnace-sim: runs simulated furnace controllers on loopback addresses until stopped (or for
// --duration seconds), so that the program can be tried without a plant.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>
#include <csignal>

#include "furnace-sim/plant.h"
#include "furnace-sim/simulator.h"

namespace {

// Set only by the signal handlers below and polled by the stop timer.
volatile std::sig_atomic_t stopRequested = 0;

int fail(const QString& text) {
    QTextStream(stderr) << "furnace-sim: " << text << Qt::endl;
    // Exit code 2 for every rejected option or failed start.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("furnace-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated furnace controllers: Modbus/TCP on port 502 and telegrams on port 1024 (plus the port "
        "offset), one controller per loopback address."));
    parser.addHelpOption();
    const QCommandLineOption furnaces({QStringLiteral("n"), QStringLiteral("furnaces")},
                                      QStringLiteral("Number of controllers, 1..8 (default 8)."), QStringLiteral("n"),
                                      QStringLiteral("8"));
    const QCommandLineOption base({QStringLiteral("b"), QStringLiteral("base")},
                                  QStringLiteral("Address of the first controller (default 127.0.0.2)."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.2"));
    // No default value here, so isSet tells whether the option was given; otherwise the config
    // keeps its own offset.
    const QCommandLineOption offset({QStringLiteral("o"), QStringLiteral("port-offset")},
                                    QStringLiteral("Added to ports 502 and 1024 (default: FX_PORT_OFFSET or 0)."),
                                    QStringLiteral("n"));
    const QCommandLineOption fault(
        {QStringLiteral("f"), QStringLiteral("fault")},
        QStringLiteral("Fault of controller index i (0..7): refuse, silent, late, split, merge, truncate, oversize, "
                       "exception or reset. Repeatable."),
        QStringLiteral("i=mode"));
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("Delay of the late fault in ms (400)."),
                                   QStringLiteral("ms"), QStringLiteral("400"));
    const QCommandLineOption exceptionCode(QStringLiteral("exception-code"),
                                           QStringLiteral("Code of the exception fault (2)."), QStringLiteral("code"),
                                           QStringLiteral("2"));
    const QCommandLineOption still(QStringLiteral("static"),
                                   QStringLiteral("Keep every word still: no clock, no moving values."));
    const QCommandLineOption panel(QStringLiteral("panel"),
                                   QStringLiteral("Start an operator-panel server at the address whose last byte is "
                                                  "this (UDP port 1024 plus the offset)."),
                                   QStringLiteral("octet"));
    const QCommandLineOption attach(QStringLiteral("attach"),
                                    QStringLiteral("Put controller index i behind the panel server with window letter "
                                                   "L (H, I, P..V). Repeatable."),
                                    QStringLiteral("i=L"));
    const QCommandLineOption duration(QStringLiteral("duration"),
                                      QStringLiteral("Stop after this many seconds (default: run until stopped)."),
                                      QStringLiteral("s"));
    const QCommandLineOption record(QStringLiteral("record"),
                                    QStringLiteral("Post mailbox events at word 90 as fixed-layout controllers do: a "
                                                   "batch start (200 + the batch number of words 7/8) and then a "
                                                   "measurement sample (110) every this many seconds."),
                                    QStringLiteral("s"));
    const QCommandLineOption lineController(
        QStringLiteral("line"),
        QStringLiteral("Make controller index i a line controller: a carriage with lifts between a loading station, "
                       "three furnaces and an unloading station. Repeatable."),
        QStringLiteral("i"));
    parser.addOptions({furnaces, base, offset, fault, delay, exceptionCode, still, panel, attach, duration, record});
    parser.addOption(lineController);
    // Handles --help and unknown options itself, ending the program there.
    parser.process(app);

    fxsim::SimulatorConfig config;
    // A non-number reads as 0 and so fails the range check.
    config.furnaces = parser.value(furnaces).toInt();
    if (config.furnaces < 1 || config.furnaces > 8) {
        return fail(QStringLiteral("the number of furnaces must lie in 1..8"));
    }
    // A string that is no address gives a null QHostAddress, whose protocol is not IPv4; IPv6
    // addresses are rejected as well.
    config.base = QHostAddress(parser.value(base));
    if (config.base.protocol() != QAbstractSocket::IPv4Protocol) {
        return fail(QStringLiteral("not an IPv4 address: %1").arg(parser.value(base)));
    }
    if (parser.isSet(offset)) {
        bool ok = false;
        config.portOffset = parser.value(offset).toInt(&ok);
        // The bound keeps 1024 + offset inside the port range: 1024 + 64000 = 65024.
        if (!ok || config.portOffset < 0 || config.portOffset > 64000) {
            return fail(QStringLiteral("the port offset must lie in 0..64000"));
        }
    }
    config.dynamics = !parser.isSet(still);

    // Built before faults and line controllers are applied, since they act on its controllers, and
    // started only after them.
    fxsim::Simulator sim(config);
    for (const QString& option : parser.values(fault)) {
        const QStringList parts = option.split(QLatin1Char('='));
        bool ok = false;
        const int index = parts.value(0).toInt(&ok);
        const auto mode = fxsim::faultFromName(parts.value(1));
        // "3" alone gives one part and "3=late=x" three, so both fail; the index is checked
        // against the controllers that exist, not against 8.
        if (parts.size() != 2 || !ok || index < 0 || index >= sim.size() || !mode) {
            return fail(QStringLiteral("bad fault: %1").arg(option));
        }
        fxsim::FaultSettings settings;
        settings.mode = *mode;
        // --delay and --exception-code apply to every fault given; a non-number reads as 0.
        settings.delayMs = parser.value(delay).toInt();
        settings.exceptionCode = parser.value(exceptionCode).toInt();
        sim.controller(index).setFault(settings);
    }

    for (const QString& option : parser.values(lineController)) {
        bool ok = false;
        const int index = option.toInt(&ok);
        // Line controllers are made before start() and before the Plant is built, so their texts
        // carry the line name.
        if (!ok || index < 0 || index >= sim.size()) return fail(QStringLiteral("bad line controller: %1").arg(option));
        sim.makeLineController(index);
    }

    QString error;
    if (!sim.start(&error)) {
        return fail(error);
    }
    fxsim::PanelServer* server = nullptr;
    if (parser.isSet(panel)) {
        const int octet = parser.value(panel).toInt();
        // The server pointer is assigned inside the condition; a null server with no error text
        // falls back to the generic message.
        if (octet < 1 || octet > 254 || !(server = sim.addPanelServer(static_cast<quint8>(octet), &error))) {
            return fail(error.isEmpty() ? QStringLiteral("bad panel server address byte") : error);
        }
    }
    for (const QString& option : parser.values(attach)) {
        const QStringList parts = option.split(QLatin1Char('='));
        bool ok = false;
        const int index = parts.value(0).toInt(&ok);
        // Needs --panel first, one letter and a known window: "2=I" maps controller 2 to 3000 +
        // 1000 x 2 = 5000, while lowercase letters give base 0 and fail.
        if (!server || parts.size() != 2 || !ok || index < 0 || index >= sim.size() || parts[1].size() != 1 ||
            fxsim::panelWindowBase(parts[1].at(0).toLatin1(), index) == 0) {
            return fail(QStringLiteral("bad attach (needs --panel): %1").arg(option));
        }
        sim.attachToServer(index, server, parts[1].at(0).toLatin1());
    }

    // Every controller keeps six program memories and answers the jobs of its job word; with --record it
    // posts batch events.
    fxsim::PlantOptions plantOptions;
    if (parser.isSet(record)) {
        const double seconds = parser.value(record).toDouble();
        // A non-number reads as 0 and fails; 0.1 s becomes 100 ms.
        if (seconds < 0.1) return fail(QStringLiteral("the sample interval must be at least 0.1 s"));
        plantOptions.recordInterval = std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    }
    // Lives until main returns, so its behaviour runs for the whole event loop.
    const fxsim::Plant plant(sim, plantOptions);

    QTextStream out(stdout);
    for (int i = 0; i < sim.size(); ++i) {
        auto& c = sim.controller(i);
        out << "controller " << i << ": " << c.address().toString() << " Modbus/TCP " << c.modbusPort()
            << ", telegrams " << c.telegramPort() << ", fault " << fxsim::faultName(c.fault().mode) << Qt::endl;
    }
    if (server) {
        out << "panel server: " << server->address().toString() << " UDP " << server->port() << Qt::endl;
    }

    if (parser.isSet(duration)) {
        // The timer only fires once exec() runs; a non-number reads as 0 and stops right after
        // start.
        QTimer::singleShot(static_cast<int>(parser.value(duration).toDouble() * 1000), &app, &QCoreApplication::quit);
    }
    // A signal handler may only set a flag; the event loop looks at it.
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    // Polls the flag every 200 ms, so a stop can take up to that long to act.
    QTimer stopWatch;
    QObject::connect(&stopWatch, &QTimer::timeout, &app, [] {
        if (stopRequested) QCoreApplication::quit();
    });
    stopWatch.start(200);
    // Returns 0 when quit() ends the loop, by duration or by signal.
    return app.exec();
}
