// Program entry: builds the global data model, the frame and the main window, runs the start-up
// sequence and then Qt's event loop, the one thread of the program.
#include <QApplication>
#include <memory>

#include "frame/FX_MDI.h"
#include "frame/dialoge_qt.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "frame/startup.h"
#include "frame/system_uhr.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Furnalytix"));

    // The model is a few hundred kilobytes: it lives on the heap.
    auto g = std::make_unique<fx::Globale_Daten>();
    fx::Hauptmenue menue;
    fx::Rahmen rahmen(*g, menue);
    fx::SystemUhr uhr;
    fx::DialogeQt dialoge(*g);
    fx::FX_MDI fenster(*g, rahmen, dialoge);
    dialoge.set_eltern(&fenster);

    fx::Startablauf start(*g, rahmen, dialoge, uhr);
    fenster.show();
    // A failure before the configuration is loaded has been reported; the program ends.
    if (!fenster.MDIForm_Load(start)) return 1;
    return QApplication::exec();
}
