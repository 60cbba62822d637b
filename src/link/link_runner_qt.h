// The controller link running on Qt: nine sockets (eight TCP, one UDP), the request builders and
// decoder, the polling scheduler and its timer, for a given model and image.
//
// Use (program or integration test):
//     fx::platform::LinkRunner runner(model, image, &processing);   // processing may be null
//     runner.set_port_plan(plan);   // optional: move the ports, e.g. for a simulator
//     runner.einrichten();          // sets up the eight furnace sockets from model.IP_Adresse / IP_Modus
//     runner.start();               // Timer1 every 100 ms (a test may pass a shorter interval)
//     ... run the Qt event loop; read image.SPS_Daten(f, w), model.Ofen_Online[f], runner.scheduler().panel(f)
// The furnaces polled are those with model.Ofen_Aktiv_Option[f] set. A furnace connects to
// IP_Adresse[f] (for example 127.0.0.N) on port 502 (Modbus/TCP) or 1024 (telegrams, IP_Modus[f]).
// Port_Plan moves them: Port_Plan::port[f] (non-zero) gives furnace f its own port, port[8] the server
// socket's; otherwise Port_Plan::versatz is added to the standard port (502 + versatz, 1024 + versatz).
// The model's start-up values that the link needs (Lese_Start -1 for every socket) are set here.
#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <memory>

#include "frame/globale_daten.h"
#include "base/ports.h"
#include "frame/system_uhr.h"
#include "link/controller_link.h"
#include "link/link_daten.h"
#include "link/poll_scheduler.h"
#include "platform/qt_socket.h"

namespace fx::platform {

// Uniform values in [0, 1) from Qt's global generator.
class SystemZufall : public Zufall {
public:
    double naechste() override;
};

class LinkRunner : public QObject {
public:
    LinkRunner(Globale_Daten& g, Link_Daten& d, Antwort_Verarbeitung* verarbeitung = nullptr,
               Link_Anzeige* anzeige = nullptr, QObject* parent = nullptr);
    ~LinkRunner() override;

    void set_port_plan(const Port_Plan& plan) { link_->set_port_plan(plan); }
    // Winsock_Verbinden for the eight furnaces, as the start-up does.
    void einrichten();
    void start(int intervall_ms = 100);
    void stop();

    ControllerLink& link() { return *link_; }
    PollScheduler& scheduler() { return *scheduler_; }
    QtSocket& socket(int i) { return *sockets_[static_cast<std::size_t>(i)]; }

private:
    std::array<std::unique_ptr<QtSocket>, Socket_Anzahl> sockets_;
    fx::SystemUhr uhr_;
    SystemZufall zufall_;
    std::unique_ptr<ControllerLink> link_;
    std::unique_ptr<PollScheduler> scheduler_;
    QTimer timer_;
};

}  // namespace fx::platform
