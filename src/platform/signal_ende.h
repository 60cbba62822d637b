// Ends the program on SIGTERM and SIGINT the way the menu's "Beenden" does, from the event loop: the
// signal handler only writes a byte into a pipe, and a socket notifier on the pipe's other end runs the
// shutdown once control is back in the loop, where timers can be stopped and files closed safely.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace fx::platform {

class SignalEnde : public QObject {
public:
    // beenden runs once, in the event loop, after the first of the two signals arrived. Only one object
    // may exist at a time (the handler writes to its pipe).
    explicit SignalEnde(std::function<void()> beenden, QObject* parent = nullptr);
    ~SignalEnde() override;
    SignalEnde(const SignalEnde&) = delete;
    SignalEnde& operator=(const SignalEnde&) = delete;

    bool aktiv() const { return notifier_ != nullptr; }

private:
    void angekommen();

    std::function<void()> beenden_;
    int lesen_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool erledigt_ = false;
};

}  // namespace fx::platform
