#include "frame/FX_Msgbox.h"

#include <QLabel>
#include <QPushButton>

#include "frame/rahmen_geometrie.h"
#include "frame/ui_text.h"
#include "platform/cp1252.h"
#include "platform/twips.h"

namespace fx {

namespace {
QRect in_pixel(const Rechteck& r) {
    using namespace platform;
    return {twips_zu_pixel_x(r.left), twips_zu_pixel_y(r.top), twips_zu_pixel_x(r.width), twips_zu_pixel_y(r.height)};
}
}  // namespace

FX_Msgbox::FX_Msgbox(Globale_Daten& g, QWidget* parent) : QDialog(parent), g_(g) {
    setObjectName(QStringLiteral("FX_Msgbox"));
    setModal(true);
    g_.MsgBox_Ergebnis = static_cast<std::int16_t>(Antwort::Abbruch);
    setWindowTitle(platform::fromCp1252(g_.MsgBox_Titel));
    setFixedSize(platform::twips_zu_pixel_x(msgbox_layout::kBreite), platform::twips_zu_pixel_y(msgbox_layout::kHoehe));
    for (int k = 0; k < 4; ++k) {
        auto* l = new QLabel(platform::fromCp1252(g_.MsgBox_Zeilen[static_cast<std::size_t>(k)]), this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(k));
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(in_pixel(msgbox_layout::label(k)));
        labels_[static_cast<std::size_t>(k)] = l;
    }
    static constexpr int kTexte[3] = {66, 67, 62};
    for (int k = 0; k < 3; ++k) {
        auto* b = new QPushButton(platform::fromCp1252(ui_text(g_, kTexte[k])), this);
        b->setObjectName(QStringLiteral("msgButton_%1").arg(k));
        b->setGeometry(in_pixel(msgbox_layout::button(k)));
        b->setAutoDefault(k == 0);
        connect(b, &QPushButton::clicked, this, [this, k] { msgButton_Click(k); });
        buttons_[static_cast<std::size_t>(k)] = b;
    }
    buttons_[2]->setVisible(g_.MsgBox_Modus == 3);
}

void FX_Msgbox::msgButton_Click(int index) {
    switch (index) {
        case 0:
            g_.MsgBox_Ergebnis = static_cast<std::int16_t>(Antwort::Ja);
            break;
        case 1:
            g_.MsgBox_Ergebnis = static_cast<std::int16_t>(Antwort::Nein);
            break;
        case 2:
            g_.MsgBox_Ergebnis = static_cast<std::int16_t>(Antwort::Abbruch);
            break;
        default:
            return;
    }
    accept();
}

Antwort FX_Msgbox::fragen() {
    exec();
    return static_cast<Antwort>(g_.MsgBox_Ergebnis);
}

}  // namespace fx
