// The main window: an MDI area that holds every child window of the program and a status bar
// with one panel per furnace. Start-up, menus and the link's timers are attached here.
#pragma once

#include <QMainWindow>
#include <array>

class QLabel;
class QMdiArea;

namespace fx {

class FX_MDI : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kPanels = 8;

    explicit FX_MDI(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdi_; }
    QLabel* panel(int index) const { return panels_.at(static_cast<std::size_t>(index)); }

private:
    QMdiArea* mdi_ = nullptr;
    std::array<QLabel*, kPanels> panels_{};
};

}  // namespace fx
