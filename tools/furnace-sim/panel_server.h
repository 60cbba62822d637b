// A simulated operator-panel server: one UDP socket on port 1024 (plus the port offset) of its own
// loopback address, answering read and write telegrams on a memory in which each attached controller
// owns a 1000-word window (server address base + w is the controller's word w). Addresses in no window
// are plain server memory.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>
#include <vector>

#include "furnace-sim/controller.h"

namespace fxsim {

// Server memory: up to the highest window start (3000 + 1000 x 7) plus a window.
constexpr int kPanelMemoryWords = 11000;
constexpr int kPanelWindowWords = 1000;

// The window start a controller's server word selects: letter in the high byte, furnace index f.
int panelWindowBase(char letter, int furnaceIndex);

class PanelServer : public QObject, public FaultyPeer, public WordSpace {
    Q_OBJECT
public:
    PanelServer(const QHostAddress& address, int portOffset, QObject* parent = nullptr);

    bool start(QString* error = nullptr);
    QHostAddress address() const { return address_; }
    quint16 port() const;

    // Maps the controller's words 0..999 to server addresses base..base + 999.
    void attach(SimController* controller, int base);

    void setFault(const FaultSettings& fault) { fault_ = fault; }

    const std::vector<RequestRecord>& requests() const { return requests_; }

    bool contains(int first, int count) const override;
    std::int16_t read(int address) const override;
    void writeFromPeer(int first, const std::vector<std::int16_t>& values) override;

private:
    struct Window {
        SimController* controller;
        int base;
    };
    const Window* windowOf(int address) const;
    void onDatagrams();

    QHostAddress address_;
    int portOffset_;
    QUdpSocket socket_;
    std::vector<Window> windows_;
    std::vector<std::int16_t> memory_;
    std::vector<RequestRecord> requests_;
    QHostAddress lastPeer_;
    quint16 lastPeerPort_ = 0;
    ReplyShaper* shaper_;
};

}  // namespace fxsim
