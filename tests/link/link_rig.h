// The program's controller link running on Qt against simulated controllers (or any Modbus/TCP peer):
// a global data model with the built-in texts, the image, the runner with its timer, and a record of
// every tick (its time and the panels it left), for the integration tests.
#pragma once

#include <QHostAddress>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/globale_daten.h"
#include "frame/texte.h"
#include "furnace-sim/simulator.h"
#include "link/link_daten.h"
#include "link/link_runner_qt.h"
#include "support/net_test_util.h"

namespace fxtest {

struct LinkRig {
    std::unique_ptr<fx::Globale_Daten> g = std::make_unique<fx::Globale_Daten>();
    std::unique_ptr<fx::Link_Daten> d = std::make_unique<fx::Link_Daten>();
    std::unique_ptr<fx::platform::LinkRunner> runner;
    // Steady-clock time at the end of each tick, and the panel texts of every furnace after it.
    std::vector<qint64> ticks;
    std::vector<std::array<std::string, fx::Ofen_Anzahl>> panels;
    std::function<void()> afterTick;

    LinkRig() { fx::Texte_Init(*g); }

    // Furnace f polls the controller at `address`.
    void furnace(int f, const QHostAddress& address, bool on = true) {
        const quint32 a = address.toIPv4Address();
        g->IP_Adresse[static_cast<std::size_t>(f)] = {static_cast<std::uint8_t>(a >> 24),
                                                      static_cast<std::uint8_t>(a >> 16),
                                                      static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
        g->Ofen_Aktiv_Option[static_cast<std::size_t>(f)] = on;
    }

    void start(int portOffset, int intervalMs) {
        runner = std::make_unique<fx::platform::LinkRunner>(*g, *d);
        fx::Port_Plan plan;
        plan.versatz = portOffset;
        runner->set_port_plan(plan);
        runner->einrichten();
        runner->scheduler().set_trend([this] {
            ticks.push_back(fxsim::steadyMs());
            std::array<std::string, fx::Ofen_Anzahl> now;
            for (int f = 0; f < fx::Ofen_Anzahl; ++f) now[static_cast<std::size_t>(f)] = runner->scheduler().panel(f);
            panels.push_back(now);
            if (afterTick) afterTick();
        });
        runner->start(intervalMs);
    }

    ~LinkRig() {
        if (runner) runner->stop();
    }

    std::int16_t image(int f, int w) const { return d->SPS_Daten(f, w); }
    bool online(int f) const { return g->Ofen_Online[static_cast<std::size_t>(f)]; }
    std::string panel(int f) const { return runner->scheduler().panel(f); }

    // True when the image of furnace f equals `words` (word 0 first) in each block.
    bool imageEquals(int f, const std::vector<int>& blocks, const std::function<std::int16_t(int)>& word) const {
        for (int b : blocks) {
            for (int w = b; w < b + 100; ++w) {
                if (image(f, w) != word(w)) return false;
            }
        }
        return true;
    }

    bool panelEverContained(int f, const std::string& part) const {
        for (const auto& p : panels) {
            if (p[static_cast<std::size_t>(f)].find(part) != std::string::npos) return true;
        }
        return false;
    }
};

// Blocks a Modbus/TCP furnace with a fixed layout reads in one cycle.
inline const std::vector<int> kCycleBlocks = {0, 100, 200, 300, 400, 600};

// The connected panel text: prefix, "Online", a blank and the 12-character running indicator.
inline bool isOnlinePanel(const std::string& text, int f) {
    const std::string head = "T:" + std::to_string(f + 1) + "Online ";
    return text.size() == head.size() + 12 && text.compare(0, head.size(), head) == 0 &&
           text.find('\x7F') != std::string::npos;
}

}  // namespace fxtest
