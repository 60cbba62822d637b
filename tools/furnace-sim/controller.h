// One simulated furnace controller on its own loopback address: Modbus/TCP on port 502 and the
// telegram protocol on TCP port 1024 (both plus a port offset, so a normal user can run it), over the
// word store that its process model keeps plausible. Tests reach every word, count the writes that
// arrived, see each request in a log, and set a fault that shapes the next replies.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <memory>
#include <vector>

#include "furnace-sim/faults.h"
#include "furnace-sim/process_model.h"
#include "furnace-sim/protocol.h"
#include "furnace-sim/word_store.h"

namespace fxsim {

constexpr quint16 kModbusPort = 502;
constexpr quint16 kTelegramPort = 1024;

enum class Wire { Modbus, TelegramTcp, TelegramUdp };

// One request as it arrived, for tests that check what the program asked and when.
struct RequestRecord {
    qint64 atMs = 0;  // steady clock, milliseconds (see steadyMs())
    Wire wire = Wire::Modbus;
    RequestInfo info;
    QByteArray frame;  // the request's bytes as they arrived
};

qint64 steadyMs();

// A peer that answers requests and can be told to misbehave: the controller and the panel server.
class FaultyPeer {
public:
    virtual ~FaultyPeer() = default;
    FaultSettings fault() const { return fault_; }
    // The fault for the next request, counted down.
    FaultSettings takeFault();
    static ReplyOptions replyOptions(const FaultSettings& f);

protected:
    FaultSettings fault_;
};

class SimController : public QObject, public FaultyPeer {
    Q_OBJECT
public:
    SimController(int index, const QHostAddress& address, int portOffset, QObject* parent = nullptr);
    ~SimController() override;

    // Starts listening on both ports; false (with a reason) when a port cannot be bound.
    bool start(QString* error = nullptr);
    void stop();

    int index() const { return index_; }
    QHostAddress address() const { return address_; }
    quint16 modbusPort() const { return static_cast<quint16>(kModbusPort + portOffset_); }
    quint16 telegramPort() const { return static_cast<quint16>(kTelegramPort + portOffset_); }

    WordStore& store() { return store_; }
    const WordStore& store() const { return store_; }
    ProcessModel& model() { return model_; }

    std::int16_t word(int w) const { return store_.word(w); }
    void setWord(int w, std::int16_t value) { store_.setWord(w, value); }
    std::vector<std::int16_t> words(int first, int count) const { return store_.words(first, count); }
    int writeCount(int w) const { return store_.writeCount(w); }
    int writeCount(int w, std::int16_t value) const { return store_.writeCount(w, value); }

    void setIdentity(const Identity& identity) { model_.setIdentity(identity); }
    Identity identity() const { return model_.identity(); }

    // Refuse stops listening and drops open connections; leaving it listens again.
    void setFault(const FaultSettings& fault);
    void setFault(Fault mode) { setFault(FaultSettings{.mode = mode}); }

    // Every request that arrived, answered or not (a silent controller's have info.valid false).
    const std::vector<RequestRecord>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }
    int connectionCount() const;
    // Connections accepted since start.
    int acceptedCount() const { return accepted_; }

    // Answers one telegram or Modbus frame; used by the connections and the panel server.
    QByteArray answer(Wire wire, WordSpace& space, const QByteArray& frame, const ReplyOptions& options);

signals:
    void requestReceived(int index);

private:
    bool listen(QString* error);
    void accept(QTcpServer* server, Wire wire);

    int index_;
    QHostAddress address_;
    int portOffset_;
    WordStore store_;
    ProcessModel model_;
    QTcpServer modbusServer_;
    QTcpServer telegramServer_;
    std::vector<QPointer<QTcpSocket>> connections_;
    std::vector<RequestRecord> requests_;
    bool started_ = false;
    int accepted_ = 0;
};

}  // namespace fxsim
