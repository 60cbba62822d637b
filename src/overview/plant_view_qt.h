// The plant picture of a line controller, painted over the overview's online trend while such a
// controller is selected. It keeps the trend's legend row and read-out rows (their places and colours
// come from the trend view it covers) and fills the rows with the lift values, targets and free channel
// values; below them the columns of the stations, the lifts, loads, markers and the carriage. All
// geometry and texts are computed by overview/transport_layout.h in twips; this view only converts
// twips to pixels and paints, and repaints when the computed state changes.
#pragma once

#include <QWidget>
#include <functional>
#include <span>

#include "overview/transport_layout.h"

namespace fx {

class TrendAnsicht;
struct Globale_Daten;

class PlantView : public QWidget {
    Q_OBJECT
public:
    // worte: the selected controller's image; werte: batch numbers, program names and channel values.
    // The view covers trend, its parent, and follows its size; it starts hidden.
    PlantView(const Globale_Daten& g, const TrendAnsicht& trend, std::function<std::span<const std::int16_t>()> worte,
              std::function<Transport_Werte()> werte, QWidget* parent);

    // Lays the picture out from the selected controller's station table, fills it and shows it.
    void Transport_INIT();
    // Updates lifts, carriage, loads, markers and texts; repaints only when something changed. A station
    // table that changed since the set-up lays the picture out again first.
    void Transport_Aktual();
    // Back to the trend: hides the station columns and the view.
    void verlassen();

    const Transport_Bild& zustand() const { return b_; }
    // Twips of the picture to the view's pixels.
    QPointF zu_pixel(double x, double y) const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    const Globale_Daten& g_;
    const TrendAnsicht& trend_;
    std::function<std::span<const std::int16_t>()> worte_;
    std::function<Transport_Werte()> werte_;
    Transport_Bild b_;
    bool eingerichtet_ = false;
};

}  // namespace fx
