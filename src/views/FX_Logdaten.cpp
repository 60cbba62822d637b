// The log record viewer on Qt.
#include "views/FX_Logdaten.h"

#include <QEvent>
#include <QListWidget>

#include "frame/FX_MDI.h"
#include "frame/ui_text.h"
#include "platform/cp1252.h"
#include "platform/twips.h"
#include "views/bedien_namen.h"
#include "views/log_zeilen.h"

namespace fx {

FX_Logdaten::FX_Logdaten(Globale_Daten& g, QWidget* parent) : QWidget(parent), g_(g) {
    setObjectName(QStringLiteral("FX_Logdaten"));
    using namespace platform;
    resize(twips_zu_pixel_x(9270), twips_zu_pixel_y(4620));
    log_list_ = new QListWidget(this);
    log_list_->setObjectName(QStringLiteral("LogList"));
    log_list_->setGeometry(twips_zu_pixel_x(60), twips_zu_pixel_y(120), twips_zu_pixel_x(9135), twips_zu_pixel_y(4260));
    log_list_->setUniformItemSizes(true);  // a long batch file gives many lines
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(8.25);
    log_list_->setFont(f);

    // Clamped so that any stored furnace number indexes Aufzeichnung_Datei in range; -1 becomes 0.
    const int fi = std::clamp<int>(g.Logdaten_Ofen, 0, kOefen - 1);
    datei_ = g.Aufzeichnung_Datei[fi];
    // Read once with the regional date separator; a later change of separator or file does not
    // refresh the lines.
    const Logdaten d = Logdaten_Lesen(datei_, Datum_Trenner(g.Regional));
    vorhanden_ = d.vorhanden;
    // The caption depends on vorhanden_, so it is set only after the read: it names the file when
    // the file was found, else shows UI text 29.
    texte_setzen();
    QStringList zeilen;
    zeilen.reserve(static_cast<qsizetype>(d.zeilen.size()));
    for (const std::string& z : d.zeilen) zeilen.push_back(fromCp1252(z));
    log_list_->addItems(zeilen);
}

void FX_Logdaten::texte_setzen() {
    using platform::fromCp1252;
    setWindowTitle(fromCp1252(ui_text(g_, 28) + ": " + (vorhanden_ ? datei_ : ui_text(g_, 29))));
    log_list_->setAccessibleName(fromCp1252(bedien_name(Bedien_Name::Logsaetze, Sprach_Index(g_))));
}

void FX_Logdaten::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Only caption and list name follow the language; the lines keep their text.
    if (e->type() == QEvent::LanguageChange) texte_setzen();
}

void FX_Logdaten_Anmelden(FX_MDI& mdi, const Fensterumgebung& /*umgebung*/) {
    mdi.fenster_anmelden(Fenster::Logdaten, [](FX_MDI& m) -> QWidget* { return new FX_Logdaten(m.daten()); });
}

}  // namespace fx
