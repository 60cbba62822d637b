// Whether a text drawn in a pen's colour can be read on what is behind it, read from the pixels a window
// painted: the ground is the colour that covers most of the text's place, the text must show its pen's
// colour there (a pen kept, not replaced by black), and pen and ground must reach 4.5 : 1 in the contrast
// the accessibility guidelines use for text on screens.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "base/farbkontrast.h"

namespace fx::test {

inline std::uint32_t bgr(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

struct Lesbarkeit {
    bool stift_gezeigt = false;  // some pixel of the place shows the pen's colour
    QColor grund;                // the colour that covers most of the place
    double kontrast = 0;         // between pen and ground

    bool lesbar() const { return stift_gezeigt && kontrast >= 4.5; }
    QString bericht(const QColor& stift) const {
        return QStringLiteral("pen %1 on %2: contrast %3%4")
            .arg(stift.name(), grund.name())
            .arg(kontrast, 0, 'f', 2)
            .arg(stift_gezeigt ? QString() : QStringLiteral(", the pen's colour is not shown"));
    }
};

inline Lesbarkeit lesbarkeit(const QImage& bild, QRect ort, const QColor& stift) {
    Lesbarkeit l;
    ort = ort.intersected(bild.rect());
    QHash<QRgb, int> haeufigkeit;
    int stift_pixel = 0;
    for (int y = ort.top(); y <= ort.bottom(); ++y) {
        for (int x = ort.left(); x <= ort.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            // Antialiased edges blend the pen with the ground: a stem of the text shows the pen itself.
            if (std::abs(c.red() - stift.red()) + std::abs(c.green() - stift.green()) +
                    std::abs(c.blue() - stift.blue()) <=
                24) {
                ++stift_pixel;
                continue;
            }
            ++haeufigkeit[c.rgb()];
        }
    }
    int meist = -1;
    for (auto it = haeufigkeit.cbegin(); it != haeufigkeit.cend(); ++it) {
        if (it.value() > meist) {
            meist = it.value();
            l.grund = QColor::fromRgb(it.key());
        }
    }
    // A text covers less of its place than its ground does: where the pen's colour covers most of it, the
    // pen is the ground (a white pen on a white box), and the text cannot be told from it.
    l.stift_gezeigt = stift_pixel > 0;
    if (meist < stift_pixel) l.grund = stift;
    l.kontrast = Kontrast(bgr(stift), bgr(l.grund));
    return l;
}

}  // namespace fx::test
