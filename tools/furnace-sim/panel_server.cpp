/*
 * Answers operator-panel telegrams over UDP on a memory of 11000 words, part of which is mapped
 * onto attached controllers' word stores. Each datagram passes the fault settings, is checked as
 * one telegram frame, answered through the WordSpace reads and writes, recorded and handed to the
 * reply shaper. read and writeFromPeer resolve each address to the first matching window, so
 * controller words are reached directly rather than through a copy.
 */
#include "furnace-sim/panel_server.h"

#include <QNetworkDatagram>

namespace fxsim {

int panelWindowBase(char letter, int furnaceIndex) {
    switch (letter) {
        case 'H':
        case 'P':
            return 3000;
        case 'I':
            return 3000 + 1000 * furnaceIndex;
        case 'Q':
            return 4000;
        case 'R':
            return 5000;
        case 'S':
            return 6000;
        case 'T':
            return 7000;
        case 'U':
            return 8000;
        case 'V':
            return 9000;
        default:
            return 0;
    }
}

PanelServer::PanelServer(const QHostAddress& address, int portOffset, QObject* parent)
    : QObject(parent), address_(address), portOffset_(portOffset), memory_(kPanelMemoryWords, 0) {
    // A datagram cannot be reset or split mid-frame; split sends several datagrams, reset sends half.
    shaper_ = new ReplyShaper(
        this, [this](const QByteArray& bytes) { socket_.writeDatagram(bytes, lastPeer_, lastPeerPort_); }, nullptr);
    // Datagrams are handled as they arrive, inside the event loop.
    connect(&socket_, &QUdpSocket::readyRead, this, &PanelServer::onDatagrams);
}

quint16 PanelServer::port() const { return static_cast<quint16>(kTelegramPort + portOffset_); }

bool PanelServer::start(QString* error) {
    // On failure the error reads "address:port: reason".
    if (!socket_.bind(address_, port())) {
        if (error) {
            *error = QStringLiteral("%1:%2: %3").arg(address_.toString()).arg(port()).arg(socket_.errorString());
        }
        return false;
    }
    return true;
}

// Windows are searched in attach order, so where two overlap the earlier one wins.
void PanelServer::attach(SimController* controller, int base) { windows_.push_back({controller, base}); }

const PanelServer::Window* PanelServer::windowOf(int address) const {
    for (const auto& w : windows_) {
        if (w.base <= address && address < w.base + kPanelWindowWords) {
            return &w;
        }
    }
    return nullptr;
}

bool PanelServer::contains(int first, int count) const {
    // Checks only the plain memory bounds; a count of 0 at address 11000 still fits.
    return first >= 0 && count >= 0 && first + count <= kPanelMemoryWords;
}

std::int16_t PanelServer::read(int address) const {
    if (const Window* w = windowOf(address)) {
        return w->controller->word(address - w->base);
    }
    // Addresses outside both a window and the memory read as 0.
    return contains(address, 1) ? memory_[static_cast<std::size_t>(address)] : std::int16_t{0};
}

void PanelServer::writeFromPeer(int first, const std::vector<std::int16_t>& values) {
    // Consecutive words that fall into one controller's window reach it as one write.
    std::size_t i = 0;
    while (i < values.size()) {
        const int address = first + static_cast<int>(i);
        const Window* w = windowOf(address);
        if (!w) {
            memory_[static_cast<std::size_t>(address)] = values[i];
            ++i;
            continue;
        }
        std::vector<std::int16_t> run;
        // Example: writing 4 words at 3998 with window Q attached sends 3998 and 3999 to plain
        // memory and 4000..4001 to the controller's words 0..1 in one write.
        while (i < values.size() && windowOf(first + static_cast<int>(i)) == w) {
            run.push_back(values[i++]);
        }
        w->controller->store().writeFromPeer(address - w->base, run);
    }
}

void PanelServer::onDatagrams() {
    while (socket_.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_.receiveDatagram();
        // Refuse drops the datagram before takeFault, so no fault setting is taken for it.
        if (fault_.mode == Fault::Refuse) {
            continue;
        }
        const FaultSettings fault = takeFault();
        if (fault.mode == Fault::Silent) {
            continue;
        }
        // Kept before answering because the shaper's send callback replies to the last peer.
        lastPeer_ = datagram.senderAddress();
        lastPeerPort_ = static_cast<quint16>(datagram.senderPort());
        RequestRecord record;
        record.atMs = steadyMs();
        record.wire = Wire::TelegramUdp;
        QByteArray frame = datagram.data();
        bool broken = false;
        const QByteArray whole = takeTelegramFrame(frame, broken);
        // A broken or empty frame is dropped without a record or a reply.
        if (broken || whole.isEmpty()) {
            continue;  // not a telegram: a server ignores it
        }
        // replyOptions(fault) lets the fault shape the answer itself, for example an exception
        // reply.
        const QByteArray reply = answerTelegram(*this, whole, replyOptions(fault), &record.info);
        requests_.push_back(record);
        shaper_->deliver(reply, fault);
    }
}

}  // namespace fxsim
