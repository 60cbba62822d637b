/*
 * Converts between twips and pixels by asking the primary screen for its logical resolution on
 * every call, so a change of screen or scaling shows in the next conversion. The placement helper
 * and the font factory build on these conversions.
 */
#include "platform/twips.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace fx::platform {

namespace {
// Divides the 1440 twips of an inch by the logical dots per inch: 144 dpi gives 10 twips per
// pixel. A screen that reports no resolution falls back to the same 15 as no screen at all.
double je_pixel(bool x) {
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return 15.0;
    const double dpi = x ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}
}  // namespace

double twips_je_pixel_x() { return je_pixel(true); }
double twips_je_pixel_y() { return je_pixel(false); }
// Rounds to the nearest pixel: at 15 twips per pixel, 120 twips give 8, and 127 twips (8.47) also
// give 8.
int twips_zu_pixel_x(double twips) { return static_cast<int>(std::lround(twips / twips_je_pixel_x())); }
int twips_zu_pixel_y(double twips) { return static_cast<int>(std::lround(twips / twips_je_pixel_y())); }
double pixel_zu_twips_x(int pixel) { return pixel * twips_je_pixel_x(); }
double pixel_zu_twips_y(int pixel) { return pixel * twips_je_pixel_y(); }

void setze_twips(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(twips_zu_pixel_x(left), twips_zu_pixel_y(top), std::max(1, twips_zu_pixel_x(width)),
                   std::max(1, twips_zu_pixel_y(height)));
}

QFont courier(double punkte) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(punkte);
    return f;
}

}  // namespace fx::platform
