// Printing on Qt: one print job for one print command, into which the window images and the text pages
// go one after another, each starting on a new page. The page orientation may change between them (the
// window images as chosen in the printer dialog, the text pages upright). Printing to a PDF file works
// without a printer (QPrinter::PdfFormat with an output file name).
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <vector>

#include "frame/druckseiten.h"

class QPainter;
class QPrinter;
class QWidget;

namespace fx::platform {

class Druckauftrag {
public:
    explicit Druckauftrag(QPrinter& drucker);
    ~Druckauftrag();
    Druckauftrag(const Druckauftrag&) = delete;
    Druckauftrag& operator=(const Druckauftrag&) = delete;

    // Prints the window's image on a page of the given orientation, scaled so that it fits the page
    // (zoom held to 10..100 percent). False when the printer could not take it.
    bool fenster(QWidget* fenster, QPageLayout::Orientation ausrichtung);

    // Prints text pages with the font (its size set per line) at the zoom in percent, upright unless
    // another orientation is given (the value tables print across).
    bool text(const std::vector<DruckSeite>& seiten, const QFont& schrift, int zoom,
              QPageLayout::Orientation ausrichtung = QPageLayout::Portrait);

    // Ends the job; false when the printer reported a failure.
    bool beenden();

    // The printer's name as the error message shows it (the output file when printing to a file).
    QString geraetename() const;

private:
    bool neue_seite(QPageLayout::Orientation ausrichtung);

    QPrinter& drucker_;
    QPainter* maler_ = nullptr;
    bool begonnen_ = false;
    bool fehler_ = false;
};

}  // namespace fx::platform
