/*
 * Builds the about dialog: two labels and two read-only, centred fields in one column, with an OK
 * button that closes it. Position and size come from kInfoFenster, stored in twips and turned into
 * pixels per axis. The field texts are fixed. The caption and the fields' accessible names are
 * derived from g_ and set by texte_setzen, once at the end of construction and again on each
 * language change. Whenever activation changes and leaves the dialog visible but inactive, it
 * closes.
 */
#include "frame/FX_INFO.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/globale_daten.h"
#include "frame/info_texte.h"
#include "frame/rahmen_geometrie.h"
#include "platform/cp1252.h"
#include "platform/twips.h"

namespace fx {

// Only a reference to g_ is kept, so the Globale_Daten must outlive the window.
FX_INFO::FX_INFO(const Globale_Daten& g, QWidget* parent) : Oberfenster(parent), g_(g) {
    using namespace platform;
    setObjectName(QStringLiteral("FX_INFO"));
    // Removes the help button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The controllers' family name over "Verbindung Öfen": the connection this program makes to them.
    label0_ = new QLabel(QString::fromLatin1(kReglerfamilie), this);
    label0_->setObjectName(QStringLiteral("Label1_0"));
    QFont gross = label0_->font();
    // 1.6 times the inherited size, bold: a 9 pt font becomes 14.4 pt.
    gross.setPointSizeF(gross.pointSizeF() * 1.6);
    gross.setBold(true);
    label0_->setFont(gross);
    label0_->setAlignment(Qt::AlignCenter);
    text0_ = new QLineEdit(QStringLiteral("LAN - TCP/IP "), this);
    text0_->setObjectName(QStringLiteral("Text1_0"));
    label2_ = new QLabel(QStringLiteral("Verbindung \u00D6fen"), this);
    label2_->setObjectName(QStringLiteral("Label1_2"));
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("Text1_2"));
    for (QLineEdit* t : {text0_, text2_}) {
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignCenter);
    }
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    // Enter triggers OK.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::close);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(label0_);
    spalte->addWidget(label2_);
    spalte->addWidget(text0_);
    // The stretch between the two fields takes any extra height, pushing the second field and OK
    // to the bottom.
    spalte->addStretch(1);
    spalte->addWidget(text2_);
    spalte->addWidget(ok_, 0, Qt::AlignHCenter);

    const Rechteck& r = kInfoFenster;
    setGeometry(twips_zu_pixel_x(r.left), twips_zu_pixel_y(r.top), twips_zu_pixel_x(r.width),
                twips_zu_pixel_y(r.height));
    text2_->setText(QStringLiteral("V5.5 -  2.12.2015   "));
    // Called last because it needs both fields to exist.
    texte_setzen();
}

void FX_INFO::texte_setzen() {
    setWindowTitle(platform::fromCp1252(Info_Titel(g_)));
    text0_->setAccessibleName(platform::fromCp1252(Info_Verbindung_Name(g_)));
    text2_->setAccessibleName(platform::fromCp1252(Info_Version_Name(g_)));
}

void FX_INFO::changeEvent(QEvent* e) {
    Oberfenster::changeEvent(e);
    // text2_ is created after text0_, so a non-null text2_ shows that both fields exist before
    // texte_setzen uses them.
    if (e->type() == QEvent::LanguageChange && text2_) texte_setzen();
    // The window goes away as soon as the operator works elsewhere.
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) close();
}

}  // namespace fx
