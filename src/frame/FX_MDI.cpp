#include "frame/FX_MDI.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

namespace fx {

FX_MDI::FX_MDI(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Furnalytix"));
    setObjectName(QStringLiteral("FX_MDI"));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(mdi_);
    for (int i = 0; i < kPanels; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(label, 1);
        panels_[static_cast<std::size_t>(i)] = label;
    }
    resize(1024, 768);
}

}  // namespace fx
