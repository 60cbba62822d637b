/*
 * Builds up to eight simulated controllers at consecutive addresses counted up from a base address
 * and advances their models on a timer, using the time that actually passed between ticks. A
 * controller can become a line controller, whose line model is advanced on the same tick.
 * Operator-panel servers share the controllers' first three address bytes. Each controller's
 * request records are merged into one log ordered by time. Helper functions choose a port offset
 * and a loopback base for each process.
 */
#include "furnace-sim/simulator.h"

#include <unistd.h>

#include <QFile>
#include <algorithm>

namespace fxsim {

int portOffsetFromEnvironment() {
    bool ok = false;
    const int offset = qEnvironmentVariableIntValue("FX_PORT_OFFSET", &ok);
    // qEnvironmentVariableIntValue clears ok when the variable is unset or not a number, so both
    // cases give 0, as does an offset outside 0..64000.
    return ok && offset >= 0 && offset <= 64000 ? offset : 0;
}

int usablePortOffset() {
    if (qEnvironmentVariableIsSet("FX_PORT_OFFSET")) {
        return portOffsetFromEnvironment();
    }
    if (::geteuid() == 0) {
        return 0;
    }
    QFile limit(QStringLiteral("/proc/sys/net/ipv4/ip_unprivileged_port_start"));
    bool ok = false;
    // When the file cannot be read, ok stays false, so the result below is 20000 even though
    // firstFree was given a value.
    const int firstFree = limit.open(QIODevice::ReadOnly) ? limit.readAll().trimmed().toInt(&ok) : 1024;
    return ok && firstFree <= kModbusPort ? 0 : 20000;
}

QHostAddress uniqueLoopbackBase() {
    const auto pid = static_cast<quint32>(::getpid());
    // a lies in 100..249 and b in 1..250; for pid 1000, a = 100 + 100 = 200 and b = 6 + 1 = 7,
    // giving 127.200.7.2.
    const quint32 a = 100 + pid % 150;
    const quint32 b = (pid / 150) % 250 + 1;
    return QHostAddress((127u << 24) | (a << 16) | (b << 8) | 2u);
}

Simulator::Simulator(SimulatorConfig config, QObject* parent) : QObject(parent), config_(std::move(config)) {
    // A negative count gives no controllers, and any count above eight is cut to eight.
    const int n = std::clamp(config_.furnaces, 0, 8);
    for (int i = 0; i < n; ++i) {
        controllers_.push_back(std::make_unique<SimController>(i, addressOf(i), config_.portOffset));
    }
    connect(&dynamicsTimer_, &QTimer::timeout, this, [this] {
        const qint64 now = steadyMs();
        // dt is the measured gap, not the timer interval, so a tick that comes late at 620 ms
        // advances the models by 0.62 s.
        const double dt = static_cast<double>(now - lastAdvanceMs_) / 1000.0;
        lastAdvanceMs_ = now;
        for (auto& c : controllers_) {
            c->model().advance(dt);
            if (LineModel* l = line(c->index())) l->advance(dt);
        }
    });
}

Simulator::~Simulator() { stop(); }

LineModel& Simulator::makeLineController(int index) {
    SimController& c = controller(index);
    Identity id = c.identity();
    id.name = "Transportlinie " + std::to_string(index + 1);
    id.layoutWord = LineModel::kLayoutWord;
    c.setIdentity(id);
    c.model().setProgramControl(false);
    // lines_ grows only here, to one slot per controller, so that line() can look a line up by
    // controller index; calling this again replaces the earlier line.
    if (lines_.size() < controllers_.size()) lines_.resize(controllers_.size());
    auto& l = lines_[static_cast<std::size_t>(index)];
    l = std::make_unique<LineModel>(c.store());
    return *l;
}

LineModel* Simulator::line(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < lines_.size() ? lines_[static_cast<std::size_t>(index)].get()
                                                                          : nullptr;
}

QHostAddress Simulator::addressOf(int index) const { return QHostAddress(config_.base.toIPv4Address() + index); }

bool Simulator::start(QString* error) {
    bool ok = true;
    QStringList problems;
    // Every controller is tried even after one fails, so the error lists all reasons, joined by ";
    // ", and is empty on success.
    for (auto& c : controllers_) {
        QString why;
        if (!c->start(&why)) {
            ok = false;
            problems << why;
        }
    }
    if (error) {
        *error = problems.join(QStringLiteral("; "));
    }
    // Dynamics start as configured even when some controller could not bind.
    setDynamics(config_.dynamics);
    return ok;
}

void Simulator::stop() {
    dynamicsTimer_.stop();
    for (auto& c : controllers_) {
        c->stop();
    }
}

void Simulator::setDynamics(bool on) {
    config_.dynamics = on;
    if (on) {
        // Resetting the reference time here keeps the first tick after a pause from advancing the
        // models through the paused time.
        lastAdvanceMs_ = steadyMs();
        dynamicsTimer_.start(config_.dynamicsIntervalMs);
    } else {
        dynamicsTimer_.stop();
    }
}

PanelServer* Simulator::addPanelServer(quint8 octet, QString* error) {
    const QHostAddress address((config_.base.toIPv4Address() & 0xFFFFFF00u) | octet);
    auto server = std::make_unique<PanelServer>(address, config_.portOffset);
    if (!server->start(error)) {
        return nullptr;
    }
    servers_.push_back(std::move(server));
    return servers_.back().get();
}

void Simulator::attachToServer(int index, PanelServer* server, char letter) {
    SimController& c = controller(index);
    Identity id = c.identity();
    const quint32 octet = server->address().toIPv4Address() & 0xFFu;
    // The high byte holds the letter and the low byte the server's last octet: 'B' (0x42) with
    // octet 50 (0x32) gives 0x4232.
    id.serverWord =
        static_cast<std::int16_t>(static_cast<std::uint16_t>((static_cast<unsigned char>(letter) << 8) | octet));
    c.setIdentity(id);
    server->attach(&c, panelWindowBase(letter, index));
}

std::vector<std::pair<int, RequestRecord>> Simulator::requestLog() const {
    std::vector<std::pair<int, RequestRecord>> all;
    for (const auto& c : controllers_) {
        for (const auto& r : c->requests()) {
            all.emplace_back(c->index(), r);
        }
    }
    // The sort is stable, so records with the same atMs keep their controller order and their
    // order within each controller.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& x, const auto& y) { return x.second.atMs < y.second.atMs; });
    return all;
}

}  // namespace fxsim
