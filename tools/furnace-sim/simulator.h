// A set of simulated furnace controllers, one per consecutive loopback address (127.0.0.2 .. 127.0.0.9
// by default), plus optional operator-panel servers. Used in-process by tests and by the furnace-sim
// program. Ports are 502 and 1024 plus a port offset (FX_PORT_OFFSET in the environment by default),
// because a normal user may not bind ports below 1024; the program honours the same variable.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

#include "furnace-sim/controller.h"
#include "furnace-sim/line_model.h"
#include "furnace-sim/panel_server.h"

namespace fxsim {

// FX_PORT_OFFSET from the environment, 0 when unset or not a number in 0..64000.
int portOffsetFromEnvironment();

// The offset to use when none is given: FX_PORT_OFFSET when set, else 0 when this process may bind
// ports below 1024, else 20000 (ports 20502 and 21024).
int usablePortOffset();

// A loopback base address of the form 127.a.b.2 that differs between processes, so that tests running
// side by side do not compete for the same address and port.
QHostAddress uniqueLoopbackBase();

struct SimulatorConfig {
    int furnaces = 8;
    QHostAddress base{QStringLiteral("127.0.0.2")};
    int portOffset = portOffsetFromEnvironment();
    // Whether clocks run and set points and actual values move; tests that compare words turn it off.
    bool dynamics = true;
    int dynamicsIntervalMs = 500;
};

class Simulator : public QObject {
    Q_OBJECT
public:
    explicit Simulator(SimulatorConfig config = {}, QObject* parent = nullptr);
    ~Simulator() override;

    // Binds every controller's ports; false with the reasons when one cannot be bound.
    bool start(QString* error = nullptr);
    void stop();

    int size() const { return static_cast<int>(controllers_.size()); }
    SimController& controller(int index) { return *controllers_.at(static_cast<std::size_t>(index)); }
    const SimulatorConfig& config() const { return config_; }
    QHostAddress addressOf(int index) const;

    void setDynamics(bool on);

    // Adds a panel server at the address whose last byte is `octet` (the first three bytes as the
    // controllers'), started at once. Returns nullptr (with a reason) when it cannot bind.
    PanelServer* addPanelServer(quint8 octet, QString* error = nullptr);
    // Puts controller `index` behind the server: its word 215 names the window letter and the server,
    // and the server maps the window that letter selects to the controller's words.
    void attachToServer(int index, PanelServer* server, char letter);

    // Turns controller `index` into a line controller (layout word 50, a station table, a carriage and
    // lifts, no program control); its line moves with the dynamics. Returns the line to drive it by hand.
    LineModel& makeLineController(int index);
    // The line of controller `index`, nullptr for an ordinary furnace.
    LineModel* line(int index) const;

    // Every request that arrived at any controller, in arrival order (Modbus and telegram TCP).
    std::vector<std::pair<int, RequestRecord>> requestLog() const;

private:
    SimulatorConfig config_;
    std::vector<std::unique_ptr<SimController>> controllers_;
    std::vector<std::unique_ptr<PanelServer>> servers_;
    std::vector<std::unique_ptr<LineModel>> lines_;  // by controller index
    QTimer dynamicsTimer_;
    qint64 lastAdvanceMs_ = 0;
};

}  // namespace fxsim
