/*
 * Builds the controller link on Qt. The constructor creates one QtSocket per socket slot, hands
 * their pointers to ControllerLink, and builds PollScheduler over that link with the system clock
 * and random source. It then routes each timer tick to Timer1_Timer. einrichten connects the
 * furnaces, and start and stop drive the timer.
 */
#include "link/link_runner_qt.h"

#include <QRandomGenerator>

namespace fx::platform {

double SystemZufall::naechste() { return QRandomGenerator::global()->generateDouble(); }

LinkRunner::LinkRunner(Globale_Daten& g, Link_Daten& d, Antwort_Verarbeitung* verarbeitung, Link_Anzeige* anzeige,
                       QObject* parent)
    : QObject(parent) {
    // sockets_ keeps ownership and the link only gets raw pointers; sockets_ is declared before
    // link_, so the sockets are destroyed after it.
    std::array<Socket_Steuerung*, Socket_Anzahl> ports{};
    for (std::size_t i = 0; i < sockets_.size(); ++i) {
        sockets_[i] = std::make_unique<QtSocket>();
        ports[i] = sockets_[i].get();
    }
    g.Lese_Start.fill(-1);
    link_ = std::make_unique<ControllerLink>(g, d, ports, verarbeitung, anzeige);
    scheduler_ = std::make_unique<PollScheduler>(g, d, *link_, uhr_, zufall_, anzeige);
    connect(&timer_, &QTimer::timeout, this, [this] { scheduler_->Timer1_Timer(); });
}

LinkRunner::~LinkRunner() { timer_.stop(); }

void LinkRunner::einrichten() {
    for (int f = 0; f < Ofen_Anzahl; ++f) link_->Winsock_Verbinden(f);
}

void LinkRunner::start(int intervall_ms) {
    timer_.setInterval(intervall_ms);
    timer_.start();
}

void LinkRunner::stop() { timer_.stop(); }

}  // namespace fx::platform
