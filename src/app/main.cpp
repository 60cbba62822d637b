// Program entry: builds the whole program (app/anwendung.h), runs the start-up sequence and then Qt's
// event loop, the one thread of the program.
#include <QApplication>

#include "app/anwendung.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Furnalytix"));
    fx::Anwendung programm;
    // Ended during the start-up (a termination signal while its box waited) is an orderly end.
    if (!programm.starten()) return programm.beendet() ? 0 : 1;
    return QApplication::exec();
}
