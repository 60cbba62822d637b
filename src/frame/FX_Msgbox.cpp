/*
 * Builds the question dialog from the message-box fields of Globale_Daten: the caption, four label
 * lines and the mode, with button captions from the text table. The constructor presets the answer
 * to cancel, so a close that bypasses the buttons keeps it. A button click writes its answer into
 * MsgBox_Ergebnis and accepts. fragen runs the modal loop and then reads the answer back from that
 * same field.
 */
#include "frame/FX_Msgbox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <algorithm>
#include <QPushButton>

#include "frame/rahmen_geometrie.h"
#include "frame/ui_text.h"
#include "platform/cp1252.h"
#include "platform/twips.h"

namespace fx {

namespace {
// Converts a design rectangle given in twips to a pixel QRect, using the conversion for the
// matching axis on each coordinate.
QRect in_pixel(const Rechteck& r) {
    using namespace platform;
    return {twips_zu_pixel_x(r.left), twips_zu_pixel_y(r.top), twips_zu_pixel_x(r.width), twips_zu_pixel_y(r.height)};
}
}  // namespace

FX_Msgbox::FX_Msgbox(Globale_Daten& g, QWidget* parent) : QDialog(parent), g_(g) {
    setObjectName(QStringLiteral("FX_Msgbox"));
    setModal(true);
    // Preset because closing by the frame or Escape never reaches msgButton_Click, so that path
    // answers cancel.
    g_.MsgBox_Ergebnis = static_cast<std::int16_t>(Antwort::Abbruch);
    setWindowTitle(platform::fromCp1252(g_.MsgBox_Titel));
    int breite = platform::twips_zu_pixel_x(msgbox_layout::kBreite);
    for (int k = 0; k < 4; ++k) {
        auto* l = new QLabel(platform::fromCp1252(g_.MsgBox_Zeilen[static_cast<std::size_t>(k)]), this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(k));
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(in_pixel(msgbox_layout::label(k)));
        labels_[static_cast<std::size_t>(k)] = l;
    }
    // A line longer than its label (a file path under a home folder) widens the window instead of being
    // cut, as far as the screen allows; beyond that it is shortened in the middle, with a visible "...",
    // and the whole line is its tool tip.
    const QRect l0 = in_pixel(msgbox_layout::label(0));
    // The first label's left offset also serves as the right margin, so a widened window keeps
    // equal margins.
    const int rand = l0.left();
    const QScreen* bildschirm = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Keeps 40 pixels of the screen's available width free; with no screen found, 1600 pixels are
    // assumed.
    const int hoechstens = bildschirm ? bildschirm->availableGeometry().width() - 40 : 1600;
    int zeile = l0.width();
    for (const QLabel* l : labels_) zeile = std::max(zeile, l->fontMetrics().horizontalAdvance(l->text()) + 4);
    // Example: an available width of 1000 gives hoechstens 960; with rand 10 the limit is 940, so
    // a line needing 1200 gets width 940 and is elided below. The inner max keeps the design width
    // even on a narrower screen.
    zeile = std::min(zeile, std::max(hoechstens - 2 * rand, l0.width()));
    for (QLabel* l : labels_) {
        l->resize(zeile, l->height());
        const QString ganz = l->text();
        // elidedText returns the text unchanged when it fits, so only overlong lines change and
        // get a tool tip.
        const QString gekuerzt = l->fontMetrics().elidedText(ganz, Qt::ElideMiddle, zeile);
        if (gekuerzt != ganz) {
            l->setText(gekuerzt);
            l->setToolTip(ganz);
        }
    }
    breite = std::max(breite, zeile + 2 * rand);
    setFixedSize(breite, platform::twips_zu_pixel_y(msgbox_layout::kHoehe));
    static constexpr int kTexte[3] = {66, 67, 62};
    for (int k = 0; k < 3; ++k) {
        auto* b = new QPushButton(platform::fromCp1252(ui_text(g_, kTexte[k])), this);
        b->setObjectName(QStringLiteral("msgButton_%1").arg(k));
        b->setGeometry(in_pixel(msgbox_layout::button(k)));
        // Only the first button is auto-default, so Enter answers with it.
        b->setAutoDefault(k == 0);
        connect(b, &QPushButton::clicked, this, [this, k] { msgButton_Click(k); });
        buttons_[static_cast<std::size_t>(k)] = b;
    }
    // The third button is placed in every mode but shown only in mode 3.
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
        // An unknown index changes nothing and leaves the dialog open.
        default:
            return;
    }
    accept();
}

Antwort FX_Msgbox::fragen() {
    exec();
    // The answer is read from the shared field rather than from exec's return value, so a close by
    // Escape yields the preset cancel.
    return static_cast<Antwort>(g_.MsgBox_Ergebnis);
}

}  // namespace fx
