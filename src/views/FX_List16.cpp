// The value table of the multi-channel curve view on Qt.
#include "views/FX_List16.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

#include "frame/werte_tabelle.h"
#include "frame/FX_MDI.h"
#include "base/datum.h"
#include "frame/rahmen.h"
#include "frame/ui_text.h"
#include "platform/cp1252.h"
#include "platform/drucker.h"
#include "platform/twips.h"
#include "views/bedien_namen.h"

namespace fx {

FX_List16::FX_List16(Globale_Daten& g, FX_View16* view, Dienste d, QWidget* parent)
    : Oberfenster(parent), g_(g), view_(view), d_(std::move(d)) {
    setObjectName(QStringLiteral("FX_List16"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Fixed size converted from twips; the list fills the width down to 8460, and the two buttons
    // sit below it at 8520.
    setFixedSize(platform::twips_zu_pixel_x(17490), platform::twips_zu_pixel_y(8940));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setFont(platform::courier(8.25));
    list1_->setUniformItemSizes(true);
    print_ = new QPushButton(QStringLiteral("Print List"), this);
    print_->setObjectName(QStringLiteral("Print_Button"));
    ok_ = new QPushButton(QStringLiteral("Exit"), this);
    ok_->setObjectName(QStringLiteral("OKButton"));
    platform::setze_twips(list1_, 0, 0, 17490, 8460);
    platform::setze_twips(print_, 120, 8520, 1215, 375);
    platform::setze_twips(ok_, 16200, 8520, 1215, 375);
    connect(print_, &QPushButton::clicked, this, [this] { Print_Button_Click(); });
    connect(ok_, &QPushButton::clicked, this, [this] { close(); });
    // The destructor calls entladen as well; its entladen_ guard undoes the open flag and the view
    // notification once only.
    connect(this, &Oberfenster::geschlossen, this, [this] { entladen(); });

    // Load: the table is the view's export of this moment, never refreshed.
    g_.Liste16_Offen = true;
    // view_ may be null, and the table then stays empty.
    if (view_) view_->Liste_Offen(true);
    // The caption names the batch file of the curve window, empty as it may be (element statistics); the
    // page header repeats it.
    setWindowTitle(QStringLiteral("Furnalytix: ") + platform::fromCp1252(g_.Chargen_Datei));
    // Copied once at opening; later changes in the view do not reach this table.
    if (view_) zeilen_ = view_->CSV_EXPORT(true).zeilen;
    for (const std::string& z : zeilen_) list1_->addItem(platform::fromCp1252(z));
    // Evaluated once: enabled when no check was supplied or the check allows printing.
    print_->setEnabled(!d_.drucken_erlaubt || d_.drucken_erlaubt());
    texte_setzen();
}

void FX_List16::texte_setzen() {
    list1_->setAccessibleName(platform::fromCp1252(bedien_name(Bedien_Name::Werteliste, Sprach_Index(g_))));
}

FX_List16::~FX_List16() { entladen(); }

void FX_List16::entladen() {
    if (entladen_) return;
    entladen_ = true;
    g_.Liste16_Offen = false;
    if (view_) view_->Liste_Offen(false);
}

void FX_List16::changeEvent(QEvent* e) {
    Oberfenster::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) texte_setzen();
    // Losing the focus closes the table (not while its own printer dialog has it).
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && !druckt_ && isVisible()) {
        // The close is queued to the event loop rather than done inside the handler; druckt_ keeps
        // the printer dialog from closing the table.
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

bool FX_List16::Print_Button_Click() {
    druckt_ = true;
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{druckt_};
    return platform::Tabelle_Drucken(
        this, d_.drucker_wahl,
        [this] {
            Tabellen_Kopf kopf;
            if (view_) {
                // Title and batch come from the view's first two labels at print time; when the
                // view is gone they stay empty.
                kopf.titel = platform::toCp1252(view_->bezeich(0)->text());
                kopf.charge = platform::toCp1252(view_->bezeich(1)->text());
            }
            // The file line repeats the whole caption, including its "Furnalytix: " prefix.
            kopf.datei = platform::toCp1252(windowTitle());
            kopf.gedruckt = d_.jetzt ? d_.jetzt() : std::string();
            // The header line alone still makes one page.
            const std::vector<std::string> zeilen = zeilen_.empty() ? std::vector<std::string>{""} : zeilen_;
            // Lines per page: Druck_Zeilen_Log when it is above 6, else 60; a value of 5 prints 60
            // lines per page.
            return Tabellen_Seiten(zeilen, kopf, g_.Druck_Zeilen_Log > 6 ? g_.Druck_Zeilen_Log : 60);
        },
        g_.Druck_Zoom > 0 ? g_.Druck_Zoom : 100,
        [this](const QString& geraet) {
            if (d_.dialoge) {
                // Reported only when a dialog service is present: text 152, a line break, the
                // device name and text 153.
                d_.dialoge->meldung(ui_text(g_, 152) + "\n" + platform::toCp1252(geraet) + " " + ui_text(g_, 153));
            }
        });
}

void FX_List16_Anmelden(FX_MDI& mdi, const Fensterumgebung& /*umgebung*/) {
    mdi.fenster_anmelden(
        Fenster::List16,
        [](FX_MDI& m) -> QWidget* {
            FX_List16::Dienste d;
            d.dialoge = &m.dialoge();
            Rahmen* r = &m.rahmen();
            d.drucken_erlaubt = [r] { return r->menue().enabled(Menue::mnuPrintForm); };
            // The printout's date in the system's form, read from the model when it prints.
            const Globale_Daten* g = &m.daten();
            // Reads g->Regional at print time, so a change of regional settings while the table is
            // open shows in the printout.
            d.jetzt = [g] {
                const QDateTime t = QDateTime::currentDateTime();
                return Regional_Datum_Zeit(g->Regional, DateTime{t.date().year(), t.date().month(), t.date().day(),
                                                                 t.time().hour(), t.time().minute(), t.time().second()});
            };
            // qobject_cast yields null unless the window found is an FX_View16; the table then
            // opens empty and its printout carries no title or batch.
            return new FX_List16(m.daten(), qobject_cast<FX_View16*>(m.fenster(Fenster::View16)), std::move(d));
        });
}

}  // namespace fx
