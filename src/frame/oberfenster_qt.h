// Base of the frame's windows that stand outside the MDI area (the about window, the transfer progress
// window): a modeless dialog that reports, once, that it has closed, whichever way it was closed.
//
// Several of these windows close when they lose the focus, and they are deleted on close. A handler of
// the window that opens a message or question box loses the focus to that box while it is still running;
// the box's own event loop would then delete the window under the handler. Handlers that may open a box
// therefore run inside a Handler guard, and a close asked for meanwhile waits until the last guard ends.
#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QTimer>

namespace fx {

class Oberfenster : public QDialog {
    Q_OBJECT
public:
    explicit Oberfenster(QWidget* parent = nullptr) : QDialog(parent) {
        setModal(false);
        connect(this, &QDialog::finished, this, [this] { melden(); });
    }

signals:
    void geschlossen();

public:
    // Marks a handler of the window as running for its lifetime.
    class Handler {
    public:
        explicit Handler(Oberfenster& o) : o_(o) { ++o_.handler_tiefe_; }
        ~Handler() {
            if (--o_.handler_tiefe_ == 0 && o_.schliessen_vorgemerkt_) {
                o_.schliessen_vorgemerkt_ = false;
                // From the event loop, and only when the focus did not come back when the box closed.
                QTimer::singleShot(0, &o_, [o = &o_] {
                    if (o->isVisible() && !o->isActiveWindow()) o->schliessen_ausserhalb_handler();
                });
            }
        }
        Handler(const Handler&) = delete;
        Handler& operator=(const Handler&) = delete;

    private:
        Oberfenster& o_;
    };

    bool im_handler() const { return handler_tiefe_ > 0; }

protected:
    // Closes the window at once, or, while one of its handlers runs, after the last one has returned.
    void schliessen_ausserhalb_handler() {
        if (handler_tiefe_ > 0) {
            schliessen_vorgemerkt_ = true;
            return;
        }
        close();
    }

    void closeEvent(QCloseEvent* e) override {
        QDialog::closeEvent(e);
        if (e->isAccepted()) melden();
    }

private:
    void melden() {
        if (gemeldet_) return;
        gemeldet_ = true;
        emit geschlossen();
    }
    bool gemeldet_ = false;
    int handler_tiefe_ = 0;
    bool schliessen_vorgemerkt_ = false;
};

}  // namespace fx
