// The overview's online trend as one painted view: legend row, read-out rows, scale column, the picture
// with the zero line, traces, set-point dots and the read-out lines, and the time labels below. Layout,
// colours, the drawing and the read-out are computed by overview/trend_layout.h and trend_kurve.h in
// twips; this view converts twips to pixels when it paints and pixels to twips for the mouse.
//
// The view is laid out like the overview's trend block in a window of the view's own size: the legend
// row at the top, the picture below the read-outs, the time labels at the bottom.
#pragma once

#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "base/datetime.h"
#include "overview/trend_kurve.h"
#include "overview/trend_layout.h"

namespace fx {

struct Globale_Daten;
struct Online_Trend;

class TrendAnsicht : public QWidget {
    Q_OBJECT
public:
    TrendAnsicht(Globale_Daten& g, const Online_Trend& ringe, QWidget* parent = nullptr);

    // The time of the newest sample; the system clock unless set.
    void set_uhr(std::function<DateTime()> uhr) { uhr_ = std::move(uhr); }
    // Called when a mouse event in the picture parks the keyboard focus.
    void set_fokus_parken(std::function<void()> f) { fokus_parken_ = std::move(f); }

    // Layout for the view's size and the selected furnace (also run on every resize).
    void KurveInit();
    // Pen colours of the selected furnace.
    void Menue_Farbe();
    // Redraws the trend of furnace number ofen (0 hides the traces) and repaints.
    void Kurve_Online(std::uint8_t ofen);
    // Clears the read-out.
    void MAUS_AUS();
    // Fills the read-out again at its chosen point from the traces now drawn (after a change of the
    // selected furnace the read-out keeps its point and shows the new furnace's values there).
    void Ablesung_Auffrischen();
    // False while the picture area shows the plant picture: axis and time labels are hidden.
    void set_kurvenansicht(bool an) { kurvenansicht_ = an; }

    const Trend_Geometrie& geometrie() const { return geo_; }
    const Trend_Zustand& zustand() const { return z_; }
    const Trend_Farben& farben() const { return farben_; }

    // Picture coordinates (twips) to the view's pixels and back.
    QPointF bild_zu_pixel(float x, float y) const;
    QPointF pixel_zu_bild(QPointF pixel) const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void maus(int knopf, QPointF pixel);
    bool im_bild(QPointF pixel) const;

    Globale_Daten& g_;
    const Online_Trend& ringe_;
    std::function<DateTime()> uhr_;
    std::function<void()> fokus_parken_;
    Trend_Geometrie geo_;
    Trend_Farben farben_;
    Trend_Zustand z_;
    bool kurvenansicht_ = true;
    bool gezogen_ = false;
    int gezeichnet_ = -1;  // the furnace number drawn last; -1 before the first drawing
    float geparkt_y_ =
        -1;  // height of the horizontal line while it is parked  // a button went down in the picture and is still held
};

}  // namespace fx
