// The bare client's sending side, shared by the polling benchmarks: a recorded stretch of the program's
// request frames replayed from a 100 ms timer, as the program's Timer1 sends, each frame at its offset
// within the stretch and the stretch over and over.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// Frame: any type with a member offsetMs (milliseconds into the stretch); frames in the order of offsets.
template <class Frame>
class Wiedergabe {
public:
    Wiedergabe(const std::vector<Frame>& muster, qint64 laengeMs, std::function<void(const Frame&)> senden)
        : muster_(muster), laenge_(laengeMs), senden_(std::move(senden)) {
        tick_.setInterval(100);
        QObject::connect(&tick_, &QTimer::timeout, [this] { faellige_senden(); });
    }

    void starten() {
        uhr_.start();
        tick_.start();
    }
    void stoppen() { tick_.stop(); }
    std::size_t gesendet() const { return gesendet_; }

private:
    void faellige_senden() {
        const qint64 jetzt = uhr_.elapsed();
        while (!muster_.empty()) {
            if (naechster_ == muster_.size()) {
                naechster_ = 0;
                runde_ += laenge_;
            }
            const Frame& fr = muster_[naechster_];
            if (runde_ + fr.offsetMs > jetzt) break;
            senden_(fr);
            ++naechster_;
            ++gesendet_;
        }
    }

    const std::vector<Frame>& muster_;
    const qint64 laenge_;
    std::function<void(const Frame&)> senden_;
    QTimer tick_;
    QElapsedTimer uhr_;
    std::size_t naechster_ = 0;
    qint64 runde_ = 0;
    std::size_t gesendet_ = 0;
};
