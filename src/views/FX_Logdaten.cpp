// The log record viewer on Qt.
#include "views/FX_Logdaten.h"

#include <QListWidget>

#include "frame/FX_MDI.h"
#include "frame/ui_text.h"
#include "platform/cp1252.h"
#include "platform/twips.h"
#include "views/log_zeilen.h"

namespace fx {

FX_Logdaten::FX_Logdaten(Globale_Daten& g, QWidget* parent) : QWidget(parent) {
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

    const int fi = std::clamp<int>(g.Logdaten_Ofen, 0, kOefen - 1);
    const std::string& datei = g.Aufzeichnung_Datei[fi];
    const char trenner = g.Datum_Trenner[0] == '/' ? '/' : '.';
    const Logdaten d = Logdaten_Lesen(datei, trenner);
    setWindowTitle(fromCp1252(ui_text(g, 28) + ": " + (d.vorhanden ? datei : ui_text(g, 29))));
    QStringList zeilen;
    zeilen.reserve(static_cast<qsizetype>(d.zeilen.size()));
    for (const std::string& z : d.zeilen) zeilen.push_back(fromCp1252(z));
    log_list_->addItems(zeilen);
}

void FX_Logdaten_Anmelden(FX_MDI& mdi, const Fensterumgebung& /*umgebung*/) {
    mdi.fenster_anmelden(Fenster::Logdaten, [](FX_MDI& m) -> QWidget* { return new FX_Logdaten(m.daten()); });
}

}  // namespace fx
