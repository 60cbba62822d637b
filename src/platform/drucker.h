// Printing on Qt: one print job for one print command, into which the window images and the text pages
// go one after another, each starting on a new page. The page orientation may change between them (the
// window images as chosen in the printer dialog, the text pages upright). Printing to a PDF file works
// without a printer (QPrinter::PdfFormat with an output file name).
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <vector>

#include "base/druckseiten.h"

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

// Prints the text pages of a value table across the page in Courier 10 at the zoom in percent, on a
// printer the user picks in landscape (wahl stands in for the print dialog when set). Every requested copy
// is a job of its own; printed to a file, copies after the first go to numbered files (name_2.pdf, ...).
// seiten is asked once, after the choice. A job the printer refuses calls fehlgeschlagen with its device
// name and ends the printing. False when the choice was cancelled or a job failed.
bool Tabelle_Drucken(QWidget* eltern, const std::function<bool(QPrinter&)>& wahl,
                     const std::function<std::vector<DruckSeite>()>& seiten, int zoom,
                     const std::function<void(const QString&)>& fehlgeschlagen);

}  // namespace fx::platform
