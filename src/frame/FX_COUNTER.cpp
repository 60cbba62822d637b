/*
 * Shows a transfer's progress as a bar fed from transfer_stand of the frame's data. The
 * constructor sets the range once from its maximum, and a 500 ms timer then sets the value and
 * closes the window when the state asks for it. While the window is open, tasten(false) keeps the
 * keys locked. tasten_gesperrt_ lets each unlock undo only this window's own lock, whether it
 * comes from the closed signal or from the destructor. The caption and the bar's name come from
 * transfer_titel and are rebuilt on a language change.
 */
#include "frame/FX_COUNTER.h"

#include <QEvent>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/accessible_names.h"
#include "frame/rahmen.h"
#include "frame/transfer_anzeige.h"
#include "platform/cp1252.h"

namespace fx {

FX_COUNTER::FX_COUNTER(Rahmen& rahmen, QWidget* parent) : Oberfenster(parent), rahmen_(rahmen) {
    setObjectName(QStringLiteral("FX_COUNTER"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Locks before the timer starts, so the first tick already runs with the keys blocked.
    tasten(false);
    const TransferStand s = transfer_stand(rahmen_.daten());
    balken_ = new QProgressBar(this);
    balken_->setObjectName(QStringLiteral("ProgressBar1"));
    // The range is read only here; a later change of s.maximum does not reach the bar.
    balken_->setRange(0, s.maximum);
    balken_->setValue(0);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(balken_);
    texte_setzen();
    resize(360, 60);
    timer_ = new QTimer(this);
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &FX_COUNTER::Timer1_Timer);
    // Stopping the timer keeps a pending tick from calling close() again, and the keys come free
    // at once instead of at destruction.
    connect(this, &Oberfenster::geschlossen, this, [this] {
        timer_->stop();
        tasten(true);
    });
    timer_->start();
}

// After geschlossen has already freed the keys, the flag makes this call do nothing.
FX_COUNTER::~FX_COUNTER() { tasten(true); }

void FX_COUNTER::texte_setzen() {
    const std::string titel = transfer_titel(rahmen_.daten());
    setWindowTitle(platform::fromCp1252(titel));
    balken_->setAccessibleName(platform::fromCp1252(accessible_text(titel)));
}

void FX_COUNTER::tasten(bool frei) {
    if (frei != tasten_gesperrt_) return;  // switch only what this window switched
    tasten_gesperrt_ = !frei;
    // Without a program service the flag still changes, but nothing is switched.
    if (ProgrammDienste* p = rahmen_.dienste().programme) p->Tasten_freigeben(frei);
}

void FX_COUNTER::Timer1_Timer() {
    const TransferStand s = transfer_stand(rahmen_.daten());
    balken_->setValue(s.wert);
    if (s.schliessen) close();
}

void FX_COUNTER::changeEvent(QEvent* e) {
    Oberfenster::changeEvent(e);
    // timer_ is set only at the end of the constructor, so a language change that arrives earlier
    // skips the texts; the constructor sets them itself.
    if (e->type() == QEvent::LanguageChange && timer_) texte_setzen();
    // Losing the activation brings the window back to the front with the focus.
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
        // Deferred to the next event-loop turn, so that the raise comes after the activation
        // change that caused it. A window hidden meanwhile is left alone.
        QTimer::singleShot(0, this, [this] {
            if (!isVisible()) return;
            raise();
            activateWindow();
        });
    }
}

}  // namespace fx
