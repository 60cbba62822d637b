// Counts the events of one type that reach an object, and with `mit_kindern` every object below it as it
// stands when counting starts (a line edit's text control, say). Counting ends with the counter.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <vector>

namespace test {

class Ereigniszaehler : public QObject {
public:
    Ereigniszaehler(QObject* wurzel, QEvent::Type art, bool mit_kindern = false) : art_(art) {
        beobachten(wurzel);
        if (mit_kindern)
            for (QObject* o : wurzel->findChildren<QObject*>()) beobachten(o);
    }
    ~Ereigniszaehler() override {
        for (const QPointer<QObject>& o : beobachtet_)
            if (o) o->removeEventFilter(this);
    }
    Ereigniszaehler(const Ereigniszaehler&) = delete;
    Ereigniszaehler& operator=(const Ereigniszaehler&) = delete;

    int anzahl = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == art_) ++anzahl;
        return false;
    }

private:
    void beobachten(QObject* o) {
        o->installEventFilter(this);
        beobachtet_.emplace_back(o);
    }

    QEvent::Type art_;
    std::vector<QPointer<QObject>> beobachtet_;
};

}  // namespace test
