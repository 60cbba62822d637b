#include "frame/dialoge_qt.h"

#include <QMessageBox>

#include "frame/FX_Msgbox.h"
#include "platform/cp1252.h"
#include "platform/ereignispfad.h"

namespace fx {

void DialogeQt::meldung(const std::string& text, const std::string& titel) {
    const QString t = titel.empty() ? QStringLiteral("Furnalytix") : platform::fromCp1252(titel);
    if (platform::EreignisPfad::aktiv()) {
        auto* box = new QMessageBox(QMessageBox::NoIcon, t, platform::fromCp1252(text), QMessageBox::Ok, eltern_);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, t, platform::fromCp1252(text), QMessageBox::Ok, eltern_);
    box.exec();
}

Antwort DialogeQt::frage(const std::string& titel, const std::vector<std::string>& zeilen, int modus) {
    if (platform::EreignisPfad::aktiv()) return Antwort::Abbruch;
    g_.MsgBox_Titel = titel;
    for (std::size_t k = 0; k < g_.MsgBox_Zeilen.size(); ++k) {
        g_.MsgBox_Zeilen[k] = k < zeilen.size() ? zeilen[k] : std::string();
    }
    g_.MsgBox_Modus = static_cast<std::int16_t>(modus);
    FX_Msgbox box(g_, eltern_);
    return box.fragen();
}

}  // namespace fx
