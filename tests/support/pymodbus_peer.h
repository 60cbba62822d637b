// Starts tests/link/pymodbus_server.py (Debian's python3-pymodbus) as an independent Modbus/TCP peer
// that serves given registers on one address for a bounded time, and reads back its registers when it
// ends. Waiting runs the event loop, so in-process servers keep working meanwhile.
#pragma once

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdint>
#include <vector>

#include "support/net_test_util.h"

namespace fxtest {

class PymodbusPeer {
public:
    static bool available() {
        QProcess probe;
        probe.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QStringLiteral("import pymodbus.server.async_io")});
        return probe.waitForFinished(kDeadlineMs) && probe.exitStatus() == QProcess::NormalExit &&
               probe.exitCode() == 0;
    }

    // Serves `registers` (register 0 first) at address:port for at most `seconds`.
    bool start(const QHostAddress& address, quint16 port, const std::vector<std::int16_t>& registers,
               double seconds = 20) {
        QFile values(dir_.filePath(QStringLiteral("values.txt")));
        if (!dir_.isValid() || !values.open(QIODevice::WriteOnly)) return false;
        QTextStream out(&values);
        for (auto v : registers) out << v << '\n';
        values.close();
        count_ = registers.size();
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(FX_TEST_DATA "/link/pymodbus_server.py"), QStringLiteral("--address"), address.toString(),
             QStringLiteral("--port"), QString::number(port), QStringLiteral("--seconds"), QString::number(seconds),
             QStringLiteral("--values"), values.fileName(), QStringLiteral("--dump"), dumpPath()});
        waitUntil([&] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; });
        ready_ = process_.readLine().trimmed() == "ready";
        return ready_;
    }

    QString errors() { return QString::fromLocal8Bit(process_.readAllStandardError()); }

    // Stops the server and returns its registers as they ended (empty when it could not tell).
    std::vector<std::int16_t> stopAndReadRegisters() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            waitUntil([&] { return process_.state() == QProcess::NotRunning; });
        }
        std::vector<std::int16_t> registers;
        QFile dump(dumpPath());
        if (dump.open(QIODevice::ReadOnly)) {
            while (!dump.atEnd()) registers.push_back(static_cast<std::int16_t>(dump.readLine().trimmed().toInt()));
        }
        return registers;
    }

    ~PymodbusPeer() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kDeadlineMs);
        }
    }

private:
    QString dumpPath() const { return dir_.filePath(QStringLiteral("dump.txt")); }

    QTemporaryDir dir_;
    QProcess process_;
    std::size_t count_ = 0;
    bool ready_ = false;
};

}  // namespace fxtest
