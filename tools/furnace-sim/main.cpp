// furnace-sim: runs simulated furnace controllers on loopback addresses until stopped (or for
// --duration seconds), so that the program can be tried without a plant.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>
#include <csignal>

#include "furnace-sim/mailbox.h"
#include "furnace-sim/program_memories.h"
#include "furnace-sim/simulator.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

int fail(const QString& text) {
    QTextStream(stderr) << "furnace-sim: " << text << Qt::endl;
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
                                                   "batch start (201 for the first controller, 202 for the second, "
                                                   "...) and then a sample every this many seconds."),
                                    QStringLiteral("s"));
    parser.addOptions({furnaces, base, offset, fault, delay, exceptionCode, still, panel, attach, duration, record});
    parser.process(app);

    fxsim::SimulatorConfig config;
    config.furnaces = parser.value(furnaces).toInt();
    if (config.furnaces < 1 || config.furnaces > 8) {
        return fail(QStringLiteral("the number of furnaces must lie in 1..8"));
    }
    config.base = QHostAddress(parser.value(base));
    if (config.base.protocol() != QAbstractSocket::IPv4Protocol) {
        return fail(QStringLiteral("not an IPv4 address: %1").arg(parser.value(base)));
    }
    if (parser.isSet(offset)) {
        bool ok = false;
        config.portOffset = parser.value(offset).toInt(&ok);
        if (!ok || config.portOffset < 0 || config.portOffset > 64000) {
            return fail(QStringLiteral("the port offset must lie in 0..64000"));
        }
    }
    config.dynamics = !parser.isSet(still);

    fxsim::Simulator sim(config);
    for (const QString& option : parser.values(fault)) {
        const QStringList parts = option.split(QLatin1Char('='));
        bool ok = false;
        const int index = parts.value(0).toInt(&ok);
        const auto mode = fxsim::faultFromName(parts.value(1));
        if (parts.size() != 2 || !ok || index < 0 || index >= sim.size() || !mode) {
            return fail(QStringLiteral("bad fault: %1").arg(option));
        }
        fxsim::FaultSettings settings;
        settings.mode = *mode;
        settings.delayMs = parser.value(delay).toInt();
        settings.exceptionCode = parser.value(exceptionCode).toInt();
        sim.controller(index).setFault(settings);
    }

    QString error;
    if (!sim.start(&error)) {
        return fail(error);
    }
    fxsim::PanelServer* server = nullptr;
    if (parser.isSet(panel)) {
        const int octet = parser.value(panel).toInt();
        if (octet < 1 || octet > 254 || !(server = sim.addPanelServer(static_cast<quint8>(octet), &error))) {
            return fail(error.isEmpty() ? QStringLiteral("bad panel server address byte") : error);
        }
    }
    for (const QString& option : parser.values(attach)) {
        const QStringList parts = option.split(QLatin1Char('='));
        bool ok = false;
        const int index = parts.value(0).toInt(&ok);
        if (!server || parts.size() != 2 || !ok || index < 0 || index >= sim.size() || parts[1].size() != 1 ||
            fxsim::panelWindowBase(parts[1].at(0).toLatin1(), index) == 0) {
            return fail(QStringLiteral("bad attach (needs --panel): %1").arg(option));
        }
        sim.attachToServer(index, server, parts[1].at(0).toLatin1());
    }

    // Every controller keeps six program memories and shows one on request.
    std::vector<std::unique_ptr<fxsim::ProgramMemories>> memories;
    for (int i = 0; i < sim.size(); ++i) {
        memories.push_back(std::make_unique<fxsim::ProgramMemories>(sim.controller(i).store()));
    }

    // A controller keeps at most this many samples while the PC takes none; older ones are dropped.
    constexpr std::size_t kMailboxQueue = 500;
    std::vector<std::unique_ptr<fxsim::Mailbox>> mailboxes;
    QTimer sampleTimer;
    if (parser.isSet(record)) {
        const double seconds = parser.value(record).toDouble();
        if (seconds < 0.1) return fail(QStringLiteral("the sample interval must be at least 0.1 s"));
        for (int i = 0; i < sim.size(); ++i) {
            auto& store = sim.controller(i).store();
            mailboxes.push_back(std::make_unique<fxsim::Mailbox>(store, 90, fxsim::Mailbox::kFixedLayoutWords));
            auto start = fxsim::MailboxEvent::live(0, store);
            start.code = static_cast<std::int16_t>(201 + i);
            start.data.clear();
            mailboxes.back()->enqueue(start);
        }
        QObject::connect(&sampleTimer, &QTimer::timeout, &app, [&] {
            for (int i = 0; i < sim.size(); ++i) {
                auto& box = *mailboxes[static_cast<std::size_t>(i)];
                if (box.queued() < kMailboxQueue) box.enqueue(fxsim::MailboxEvent::live(17, sim.controller(i).store()));
            }
        });
        sampleTimer.start(static_cast<int>(seconds * 1000));
    }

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
        QTimer::singleShot(static_cast<int>(parser.value(duration).toDouble() * 1000), &app, &QCoreApplication::quit);
    }
    // A signal handler may only set a flag; the event loop looks at it.
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    QTimer stopWatch;
    QObject::connect(&stopWatch, &QTimer::timeout, &app, [] {
        if (stopRequested) QCoreApplication::quit();
    });
    stopWatch.start(200);
    return app.exec();
}
