/*
 * Drives one QPainter over a QPrinter across several pages. The first neue_seite opens the painter
 * on the printer, each later one asks for a new page, and a failure stays in fehler_, so every
 * later page request returns false. fenster and text start their pages through neue_seite. beenden
 * ends the painter and is also run by the destructor, so a job is closed even when the caller
 * returns early. Tabelle_Drucken runs one such job per copy.
 */
#include "platform/drucker.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

#include "base/druckseiten.h"
#include "platform/cp1252.h"
#include "platform/twips.h"

namespace fx::platform {

Druckauftrag::Druckauftrag(QPrinter& drucker) : drucker_(drucker) {}

Druckauftrag::~Druckauftrag() { beenden(); }

bool Druckauftrag::neue_seite(QPageLayout::Orientation ausrichtung) {
    if (fehler_) return false;
    drucker_.setPageOrientation(ausrichtung);
    // The first page needs no newPage: beginning the painter starts it.
    if (!begonnen_) {
        maler_ = new QPainter();
        if (!maler_->begin(&drucker_)) {
            delete maler_;
            maler_ = nullptr;
            fehler_ = true;
            return false;
        }
        begonnen_ = true;
        return true;
    }
    if (!drucker_.newPage()) {
        fehler_ = true;
        return false;
    }
    return true;
}

bool Druckauftrag::fenster(QWidget* fenster, QPageLayout::Orientation ausrichtung) {
    if (!fenster || !neue_seite(ausrichtung)) return false;
    const QPixmap bild = fenster->grab();
    // A failed grab returns false but leaves fehler_ unset, so later pages of the job can still
    // print.
    if (bild.isNull()) return false;
    // The page and the window in twips, so that the zoom compares like with like.
    const QRectF seite = drucker_.pageLayout().paintRect(QPageLayout::Inch);
    const double seite_b = seite.width() * 1440.0, seite_h = seite.height() * 1440.0;
    const double fenster_b = pixel_zu_twips_x(fenster->width()), fenster_h = pixel_zu_twips_y(fenster->height());
    const int zoom = fenster_zoom(seite_b, seite_h, fenster_b, fenster_h);
    const double dpi_x = drucker_.logicalDpiX(), dpi_y = drucker_.logicalDpiY();
    // Twips over 1440 give inches, times dpi give device pixels, then the zoom applies: a window
    // 14400 twips wide at 600 dpi and zoom 50 is drawn 3000 pixels wide.
    const QRectF ziel(0, 0, fenster_b / 1440.0 * dpi_x * zoom / 100.0, fenster_h / 1440.0 * dpi_y * zoom / 100.0);
    maler_->drawPixmap(ziel, bild, QRectF(bild.rect()));
    return !fehler_;
}

bool Druckauftrag::text(const std::vector<DruckSeite>& seiten, const QFont& schrift, int zoom,
                        QPageLayout::Orientation ausrichtung) {
    // A zoom of zero or below prints at 100 percent. The scale is saved and restored per page, so
    // it does not build up across pages.
    const double faktor = (zoom > 0 ? zoom : 100) / 100.0;
    for (const DruckSeite& s : seiten) {
        if (!neue_seite(ausrichtung)) return false;
        maler_->save();
        maler_->scale(faktor, faktor);
        double y = 0;
        for (const DruckZeile& z : s.zeilen) {
            QFont f = schrift;
            f.setPointSizeF(z.schriftgroesse);
            maler_->setFont(f);
            const QFontMetricsF m(f, &drucker_);
            // Tab(n) is column n of the font's average character width.
            const double spalte = m.averageCharWidth();
            for (const DruckTeil& t : z.teile) {
                // Tab 0 and tab 1 both start at the left edge, and tab 5 starts four average
                // widths in; text is drawn on its baseline, so the ascent is added to the line's
                // top.
                const double x = t.tab > 0 ? (t.tab - 1) * spalte : 0;
                maler_->drawText(QPointF(x, y + m.ascent()), fromCp1252(t.text));
            }
            // Each line moves down by its own font's spacing, so lines of different sizes do not
            // overlap.
            y += m.lineSpacing();
        }
        maler_->restore();
    }
    return !fehler_;
}

// A second call finds no painter and only returns the stored result; a failing end() marks the job
// as failed.
bool Druckauftrag::beenden() {
    if (maler_) {
        if (!maler_->end()) fehler_ = true;
        delete maler_;
        maler_ = nullptr;
    }
    return !fehler_;
}

QString Druckauftrag::geraetename() const {
    if (!drucker_.printerName().isEmpty()) return drucker_.printerName();
    return drucker_.outputFileName();
}

bool Tabelle_Drucken(QWidget* eltern, const std::function<bool(QPrinter&)>& wahl,
                     const std::function<std::vector<DruckSeite>()>& seiten, int zoom,
                     const std::function<void(const QString&)>& fehlgeschlagen) {
    QPrinter drucker;
    drucker.setPageOrientation(QPageLayout::Landscape);
    bool gewaehlt = false;
    if (wahl) {
        gewaehlt = wahl(drucker);
    } else {
        QPrintDialog dialog(&drucker, eltern);
        gewaehlt = dialog.exec() == QDialog::Accepted;
    }
    if (!gewaehlt) return false;  // a cancelled dialog prints nothing and says nothing
    // Copies are made by the loop, not by the printer: the count is read, then set to 1 so each
    // job prints one copy; a count below 1 counts as 1.
    const int kopien = std::max(1, drucker.copyCount());
    drucker.setCopyCount(1);
    const QString datei = drucker.outputFileName();
    const std::vector<DruckSeite> text = seiten();
    for (int k = 0; k < kopien; ++k) {
        // The first copy keeps the chosen name; "/tmp/a.b.pdf" gives "/tmp/a.b_2.pdf" for the
        // second.
        if (k > 0 && !datei.isEmpty()) {
            const QFileInfo f(datei);
            drucker.setOutputFileName(f.path() + QLatin1Char('/') + f.completeBaseName() +
                                      QStringLiteral("_%1.").arg(k + 1) + f.suffix());
        }
        // The job lives for one pass, so its destructor ends the painter before the next copy
        // starts; on failure the device name is read before then.
        Druckauftrag auftrag(drucker);
        const bool ok = auftrag.text(text, courier(10), zoom, QPageLayout::Landscape) && auftrag.beenden();
        if (!ok) {
            if (fehlgeschlagen) fehlgeschlagen(auftrag.geraetename());
            return false;
        }
    }
    return true;
}

}  // namespace fx::platform
