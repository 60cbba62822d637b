#include "frame/dialoge_qt.h"

#include <QMessageBox>
#include <QPushButton>

#include "frame/FX_Msgbox.h"
#include "frame/ui_text.h"
#include "platform/cp1252.h"
#include "platform/ereignispfad.h"

namespace fx {

void DialogeQt::meldung(const std::string& text, const std::string& titel) {
    const QString t = titel.empty() ? QStringLiteral("Furnalytix") : platform::fromCp1252(titel);
    auto* box = new QMessageBox(QMessageBox::NoIcon, t, platform::fromCp1252(text), QMessageBox::Ok, eltern_);
    box->setObjectName(QStringLiteral("Meldung"));
    // The button reads "OK" of the text table in the current language.
    box->button(QMessageBox::Ok)->setText(platform::fromCp1252(ui_text(g_, 16)));
    if (platform::EreignisPfad::aktiv()) {
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
        return;
    }
    // Deleted here unless its parent went first (the program ended while it waited).
    const QPointer<QMessageBox> waechter(box);
    box->exec();
    delete waechter.data();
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
