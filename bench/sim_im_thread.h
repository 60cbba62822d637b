// A furnace simulator in a thread of its own, and its furnaces entered in the model, for the benchmarks that
// measure the polling side's CPU time alone: the simulator is made, started and destroyed in its thread.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "frame/globale_daten.h"
#include "furnace-sim/simulator.h"

// Enters the simulator's eight furnaces, at their addresses, as the furnaces to poll.
inline void Oefen_Eintragen(fx::Globale_Daten& g, const fxsim::SimulatorConfig& config) {
    for (int f = 0; f < 8; ++f) {
        const quint32 a = config.base.toIPv4Address() + static_cast<quint32>(f);
        const auto fi = static_cast<std::size_t>(f);
        g.IP_Adresse[fi] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                            static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
        g.Ofen_Aktiv_Option[fi] = true;
    }
}

struct SimImThread {
    QThread thread;
    QObject anchor;  // lives in the thread: what is invoked on it runs there
    std::unique_ptr<fxsim::Simulator> sim;
    QString error;  // why the simulator did not start, empty when it did

    explicit SimImThread(const fxsim::SimulatorConfig& config) {
        thread.start();
        anchor.moveToThread(&thread);
        QMetaObject::invokeMethod(
            &anchor,
            [&] {
                sim = std::make_unique<fxsim::Simulator>(config);
                sim->start(&error);
            },
            Qt::BlockingQueuedConnection);
    }
    ~SimImThread() {
        QMetaObject::invokeMethod(&anchor, [&] { sim.reset(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    SimImThread(const SimImThread&) = delete;
    SimImThread& operator=(const SimImThread&) = delete;
};
