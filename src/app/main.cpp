// Program entry: builds the main window and runs Qt's event loop, the one thread of the program.
#include <QApplication>

#include "frame/FX_MDI.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Furnalytix"));
    fx::FX_MDI window;
    window.show();
    return QApplication::exec();
}
