#include "curve/FX_frmDaten.h"

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/FX_MDI.h"
#include "frame/fenster.h"
#include "frame/globale_daten.h"
#include "base/ports.h"
#include "frame/link_haken.h"
#include "frame/rahmen.h"
#include "frame/accessible_names.h"
#include "frame/ui_text.h"
#include "curve/batch_info.h"
#include "base/kurven_fenster.h"
#include "platform/cp1252.h"

namespace fx {

namespace {
constexpr int kTextTitel = 156;
constexpr int kTextOK = 16;
}  // namespace

FX_frmDaten::FX_frmDaten(Globale_Daten& g, Kurven_Fenster* kurve, Dialoge* dialoge, QWidget* parent)
    : Oberfenster(parent), g_(g), kurve_(kurve), dialoge_(dialoge) {
    setObjectName(QStringLiteral("FX_frmDaten"));
    QFont schrift(QStringLiteral("Courier"));
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setFixedPitch(true);
    auto* layout = new QVBoxLayout(this);
    for (int z = 0; z < 4; ++z) {
        auto* feld = new QLineEdit(this);
        feld->setObjectName(QStringLiteral("Text1_%1").arg(z));
        feld->setFont(schrift);
        feld->setMaxLength(40);
        feld->setText(platform::fromCp1252(Chargeninfo_Zeile(g_, z)));
        // Room for 40 characters of the fixed-pitch font.
        feld->setMinimumWidth(QFontMetrics(schrift).horizontalAdvance(QString(41, QLatin1Char('M'))));
        layout->addWidget(feld);
        text1_[static_cast<std::size_t>(z)] = feld;
    }
    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("OKButton"));
    ok_->setDefault(true);
    layout->addWidget(ok_, 0, Qt::AlignRight);
    connect(ok_, &QPushButton::clicked, this, &FX_frmDaten::OKButton_Click);
    Texte_Setzen();
}

// The caption, the button and the fields' names ("Info Charge 1" .. "4") in the current language.
void FX_frmDaten::Texte_Setzen() {
    const std::string titel = ui_text(g_, kTextTitel);
    setWindowTitle(platform::fromCp1252(titel));
    ok_->setText(platform::fromCp1252(ui_text(g_, kTextOK)));
    for (int z = 0; z < 4; ++z)
        text1_[static_cast<std::size_t>(z)]->setAccessibleName(
            platform::fromCp1252(accessible_text(titel) + " " + std::to_string(z + 1)));
}

FX_frmDaten::FX_frmDaten(Globale_Daten& g, std::unique_ptr<Kurven_Fenster> kurve, Dialoge* dialoge, QWidget* parent)
    : FX_frmDaten(g, kurve.get(), dialoge, parent) {
    eigene_kurve_ = std::move(kurve);
}

FX_frmDaten::~FX_frmDaten() = default;

void FX_frmDaten_Anmelden(FX_MDI& mdi, const Fensterumgebung& /*umgebung*/) {
    mdi.fenster_anmelden(
        Fenster::frmDaten,
        [](FX_MDI& m) -> QWidget* {
            // The curve window offers its information box through its registered service; the adapter
            // finds it there at OK time, also when the window was opened or closed meanwhile.
            auto kurve = std::make_unique<KurvenFensterHaken>(m.rahmen().menue(), m.rahmen().dienste());
            return new FX_frmDaten(m.daten(), std::move(kurve), &m.dialoge());
        });
}

void FX_frmDaten::OKButton_Click() {
    {
        // A message about the batch file takes the focus: the editor must outlive it.
        const Handler laeuft(*this);
        speichern();
    }
    close();
}

void FX_frmDaten::speichern() {
    std::array<std::string, 4> zeilen;
    for (std::size_t z = 0; z < 4; ++z) zeilen[z] = platform::toCp1252(text1_[z]->text());
    std::string fehler;
    if (!Chargeninfo_Uebernehmen(g_, zeilen, kurve_, &fehler) && dialoge_)
        dialoge_->meldung(fehler.empty() ? g_.Chargen_Datei : fehler);
}

bool FX_frmDaten::event(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) Texte_Setzen();
    if (e->type() == QEvent::WindowActivate) aktiviert_ = true;
    // Losing the focus closes the editor without storing; only after it had the focus once, so that a
    // deactivation while it is being shown does not close it at once.
    if (e->type() == QEvent::WindowDeactivate && aktiviert_) {
        const bool r = Oberfenster::event(e);
        schliessen_ausserhalb_handler();
        return r;
    }
    return Oberfenster::event(e);
}

}  // namespace fx
