// Base of the frame's windows that stand outside the MDI area (the about window, the transfer progress
// window): a modeless dialog that reports, once, that it has closed, whichever way it was closed.
#pragma once

#include <QCloseEvent>
#include <QDialog>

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

protected:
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
};

}  // namespace fx
