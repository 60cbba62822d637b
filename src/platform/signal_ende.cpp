#include "platform/signal_ende.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace fx::platform {
namespace {

// Written by the handler, so it must be a plain descriptor: only async-signal-safe calls happen there.
volatile sig_atomic_t schreib_fd = -1;

extern "C" void signal_angekommen(int) {
    const int gespeichert = errno;
    const int fd = schreib_fd;
    if (fd >= 0) {
        const char b = 1;
        // A full pipe already holds an unread byte: the loop will see that one.
        (void)!::write(fd, &b, 1);
    }
    errno = gespeichert;
}

}  // namespace

SignalEnde::SignalEnde(std::function<void()> beenden, QObject* parent) : QObject(parent), beenden_(std::move(beenden)) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    lesen_ = fds[0];
    schreib_fd = fds[1];
    notifier_ = std::make_unique<QSocketNotifier>(lesen_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { angekommen(); });
    struct sigaction sa {};
    sa.sa_handler = signal_angekommen;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

SignalEnde::~SignalEnde() {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
    notifier_.reset();
    const int fd = schreib_fd;
    schreib_fd = -1;
    if (fd >= 0) ::close(fd);
    if (lesen_ >= 0) ::close(lesen_);
}

void SignalEnde::angekommen() {
    char puffer[16];
    while (::read(lesen_, puffer, sizeof puffer) > 0) {
    }
    // A second signal while the shutdown runs changes nothing.
    if (erledigt_) return;
    erledigt_ = true;
    if (beenden_) beenden_();
}

}  // namespace fx::platform
