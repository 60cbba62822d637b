// The value table window on Qt.
#include "curve/FX_Liste.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

#include "base/datum.h"
#include "curve/FX_Kurve.h"
#include "frame/FX_MDI.h"
#include "frame/accessible_names.h"
#include "frame/konfig.h"
#include "frame/rahmen.h"
#include "frame/ui_text.h"
#include "platform/cp1252.h"
#include "platform/drucker.h"
#include "platform/twips.h"

namespace fx {

// Builds a window of fixed size with a read-only text view of the table and one column of check
// boxes per channel. A timer polls every 100 ms for a refill, and the curve window is told that
// the table is open so that its F5 stays disabled. The table is first filled when the window is
// first shown, not here.
FX_Liste::FX_Liste(Globale_Daten& g, FX_Kurve* kurve, Dienste d, QWidget* parent)
    : Oberfenster(parent), g_(g), kurve_(kurve), d_(std::move(d)) {
    setObjectName(QStringLiteral("FX_Liste"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setFixedSize(platform::twips_zu_pixel_x(18750), platform::twips_zu_pixel_y(8955));
    csv_text_ = new QPlainTextEdit(this);
    csv_text_->setObjectName(QStringLiteral("CSV_Text"));
    csv_text_->setReadOnly(true);
    csv_text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    csv_text_->setFont(platform::courier(8.25));
    // Indices 0 to 10 are channels and get a number label and an output box. Index 11 gets only
    // the two boxes captioned steps and errors.
    for (int i = 0; i < 12; ++i) {
        if (i < 11) {
            cb_txt_[i] = new QLabel(QString::number(i + 1), this);
            cb_txt_[i]->setTextFormat(Qt::PlainText);
            QFont f = cb_txt_[i]->font();
            f.setBold(true);
            cb_txt_[i]->setFont(f);
            cb_out_[i] = new QCheckBox(QStringLiteral("output"), this);
            // Each box writes into its own flag array of the global data through box_geklickt,
            // which drops every change made before the first fill has set bereit_.
            connect(cb_out_[i], &QCheckBox::stateChanged, this,
                    [this, i](int s) { box_geklickt(g_.Liste_Out, i, s == Qt::Checked); });
        }
        cb_soll_[i] = new QCheckBox(i == 11 ? QStringLiteral("steps") : QStringLiteral("setpoint"), this);
        cb_ist_[i] = new QCheckBox(i == 11 ? QStringLiteral("errors") : QStringLiteral("actual"), this);
        connect(cb_soll_[i], &QCheckBox::stateChanged, this,
                [this, i](int s) { box_geklickt(g_.Liste_Soll, i, s == Qt::Checked); });
        connect(cb_ist_[i], &QCheckBox::stateChanged, this,
                [this, i](int s) { box_geklickt(g_.Liste_Ist, i, s == Qt::Checked); });
    }
    print_ = new QPushButton(QStringLiteral("Print List"), this);
    print_->setObjectName(QStringLiteral("Print_Button"));
    ok_ = new QPushButton(QStringLiteral("Exit"), this);
    ok_->setObjectName(QStringLiteral("OKButton"));
    connect(print_, &QPushButton::clicked, this, [this] { Print_Button_Click(); });
    connect(ok_, &QPushButton::clicked, this, [this] { close(); });
    Texte_Setzen();
    // Timer1_Timer refills the table whenever takt_.tick() reports that a refill is due.
    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    timer_->start();
    // Closing and the destructor both run entladen; its flag lets only the first call act.
    connect(this, &Oberfenster::geschlossen, this, [this] { entladen(); });

    // Load.
    if (kurve_) kurve_->Liste_Offen(true);
    setWindowTitle(platform::fromCp1252(g_.Chargen_Datei));
    // Without a drucken_erlaubt callback printing is always allowed; otherwise the callback
    // decides.
    print_->setEnabled(!d_.drucken_erlaubt || d_.drucken_erlaubt());
    anordnen();
}

FX_Liste::~FX_Liste() { entladen(); }

// Stops the polling and releases the curve window's F5. The configuration is saved only if a box
// was changed while the table was open.
void FX_Liste::entladen() {
    if (entladen_) return;
    entladen_ = true;
    timer_->stop();
    if (kurve_) kurve_->Liste_Offen(false);
    if (geaendert_ && d_.konfig_sichern) d_.konfig_sichern();
}

void FX_Liste::anordnen() {
    const double list_top = 0, list_hoehe = 7830;
    platform::setze_twips(csv_text_, 0, list_top, 18735, list_hoehe);
    platform::setze_twips(print_, 120, 8520, 1215, 375);
    platform::setze_twips(ok_, 17400, 8520, 1215, 375);
    platform::setze_twips(cb_soll_[11], 120, 7920, 1215, 255);
    platform::setze_twips(cb_ist_[11], 120, 8160, 1215, 255);
    // At most 11 columns are spread over the width, whatever the first channel count says.
    const int n = std::clamp<int>(g_.Kanal_Anzahl[0], 0, 11);
    const double links0 = 120 + 1215 + 300;
    // Without channels the columns keep their designed places.
    const double schritt = n > 0 ? (17400 - links0 - 300) / n : 1405.9;
    for (int i = 0; i < 11; ++i) {
        const double links = links0 + i * schritt;
        platform::setze_twips(cb_txt_[i], links, list_top + list_hoehe + 30, schritt - 45, 375);
        platform::setze_twips(cb_soll_[i], links, 8160, schritt - 345, 255);
        platform::setze_twips(cb_ist_[i], links, 8400, schritt - 345, 255);
        platform::setze_twips(cb_out_[i], links, 8640, schritt - 345, 255);
    }
}

// The names that tell the boxes apart (caption, channel number and name) and the table's name in the
// current language; the captions themselves are fixed.
void FX_Liste::Texte_Setzen() {
    // If text 32 of the current language is empty, the name "Chargendaten" is used.
    const std::string daten = ui_text(g_, 32);
    csv_text_->setAccessibleName(platform::fromCp1252(accessible_text(daten.empty() ? "Chargendaten" : daten)));
    for (int i = 0; i < 11; ++i) {
        std::string kanal = std::to_string(i + 1);
        // The channel names come from the last fill; before it, and for hidden channels, a box is
        // named by its number alone.
        const std::string name = accessible_text(kanal_namen_[static_cast<std::size_t>(i)]);
        if (!name.empty()) kanal += ": " + name;
        auto nennen = [&](QCheckBox* b) {
            b->setAccessibleName(platform::fromCp1252(cell_accessible_name(platform::toCp1252(b->text()), kanal)));
        };
        nennen(cb_soll_[static_cast<std::size_t>(i)]);
        nennen(cb_ist_[static_cast<std::size_t>(i)]);
        nennen(cb_out_[static_cast<std::size_t>(i)]);
    }
}

// Re-reads which channels and flags the global data selects, then sets each box, its visibility
// and its label. The setpoint and output boxes appear only for channels that offer them. It then
// fetches the table from the curve window and shows it.
void FX_Liste::List_akt() {
    // Filling may ask whether to create the CSV folder; the question takes the focus from the table.
    const Handler laeuft(*this);
    // Tells the pacing object that a fill has taken place, so the timer does not refill again at
    // once.
    takt_.gefuellt();
    const Tabellen_Auswahl a = Tabelle_Auswahl_Pruefen(g_);
    for (int i = 0; i < 11; ++i) {
        const Tabellen_Zeile& z = a.zeilen[i];
        cb_soll_[i]->setChecked(z.soll);
        cb_ist_[i]->setChecked(z.ist);
        cb_out_[i]->setChecked(z.out);
        cb_txt_[i]->setVisible(z.sichtbar);
        cb_ist_[i]->setVisible(z.sichtbar);
        cb_soll_[i]->setVisible(z.sichtbar && z.soll_box);
        cb_out_[i]->setVisible(z.sichtbar && z.out_box);
        if (z.sichtbar) cb_txt_[i]->setText(platform::fromCp1252(z.name));
        kanal_namen_[static_cast<std::size_t>(i)] = z.sichtbar ? z.name : std::string();
    }
    Texte_Setzen();
    cb_soll_[11]->setChecked(a.schritte);
    cb_ist_[11]->setChecked(a.fehler);
    Csv_Tabelle t;
    // Without a curve window the table stays empty.
    if (kurve_) kurve_->Liste_Fuellen(t);
    // The lines are kept for printing; the shown text is built separately.
    zeilen_ = std::move(t.zeilen);
    std::string ohne_cr;
    ohne_cr.reserve(t.text.size());
    // Carriage returns are dropped so that CR-LF line ends show as single breaks in the text view.
    for (char c : t.text) {
        if (c != '\r') ohne_cr += c;
    }
    csv_text_->setPlainText(platform::fromCp1252(ohne_cr));
    ++refills_;
    bereit_ = true;
}

// flags is one of the three selection arrays, and index is the box's channel, or 11 for the steps
// and errors row. The change is reported to the pacing object, and geaendert_ marks the
// configuration for saving on close.
void FX_Liste::box_geklickt(std::array<bool, kKanaele>& flags, int index, bool an) {
    if (!bereit_) return;
    takt_.aenderung();
    flags[static_cast<std::size_t>(index)] = an;
    geaendert_ = true;
}

void FX_Liste::Timer1_Timer() {
    if (takt_.tick()) List_akt();
}

void FX_Liste::showEvent(QShowEvent* e) {
    Oberfenster::showEvent(e);
    // Only the first show fills the table; later fills come from activation, language changes and
    // the timer.
    if (erstes_zeigen_) {
        erstes_zeigen_ = false;
        List_akt();
    }
}

void FX_Liste::changeEvent(QEvent* e) {
    Oberfenster::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) {
        // The channel names of the boxes and of the table's heading are texts of the table as well: once
        // the table has been filled, it is filled again, as on its activation.
        if (erstes_zeigen_) {
            // Before the first fill there is no table text yet, so only the box names are renewed.
            Texte_Setzen();
        } else {
            List_akt();
        }
    }
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            // Regaining the focus refills the table, so it reflects changes made in other windows.
            if (!erstes_zeigen_) List_akt();
        } else if (!druckt_ && isVisible()) {
            // Losing the focus closes the table (not while its own printer dialog has it), from the event
            // loop and never under a running handler of its own.
            if (im_handler()) {
                schliessen_ausserhalb_handler();
            } else {
                QTimer::singleShot(0, this, [this] { schliessen_ausserhalb_handler(); });
            }
        }
    }
}

// The Handler guard and druckt_ stay set for the whole printer dialog, so losing the focus to that
// dialog does not close the window. Ende clears druckt_ on every way out of the function,
// including an exception.
bool FX_Liste::Print_Button_Click() {
    const Handler laeuft(*this);
    druckt_ = true;
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{druckt_};
    return platform::Tabelle_Drucken(
        this, d_.drucker_wahl,
        [this] {
            // The page heading takes the title and the batch from the curve window's print header,
            // the file from the window title and the print time from d_.jetzt.
            Tabellen_Kopf kopf;
            if (kurve_) {
                const DruckKopf k = kurve_->Druckkopf();
                kopf.titel = k.label3_0;
                kopf.charge = k.label3_12;
            }
            kopf.datei = platform::toCp1252(windowTitle());
            kopf.gedruckt = d_.jetzt ? d_.jetzt() : std::string();
            // Lines per page come from Druck_Zeilen_Log only if it is above 6, else 60. The zoom
            // comes from Druck_Zoom only if it is positive, else 100.
            return Tabellen_Seiten(zeilen_, kopf, g_.Druck_Zeilen_Log > 6 ? g_.Druck_Zeilen_Log : 60);
        },
        g_.Druck_Zoom > 0 ? g_.Druck_Zoom : 100,
        [this](const QString& geraet) {
            if (d_.dialoge) {
                // A printing failure is reported as text 152, the device name and text 153.
                d_.dialoge->meldung(ui_text(g_, 152) + "\n" + platform::toCp1252(geraet) + " " + ui_text(g_, 153));
            }
        });
}

// Registers a factory. Each opening looks up the curve window anew; the cast gives null if that
// window is missing or of another type, and every use of kurve_ checks for null.
void FX_Liste_Anmelden(FX_MDI& mdi, const Fensterumgebung& /*umgebung*/) {
    mdi.fenster_anmelden(Fenster::Liste, [](FX_MDI& m) -> QWidget* {
        FX_Liste::Dienste d;
        d.dialoge = &m.dialoge();
        Globale_Daten* g = &m.daten();
        d.konfig_sichern = [g] { Konfig_Sichern(*g); };
        Rahmen* r = &m.rahmen();
        // Printing from the table follows the enabled state of the frame's print menu entry.
        d.drucken_erlaubt = [r] { return r->menue().enabled(Menue::mnuPrintForm); };
        // The print time is built from the local clock, down to the second.
        d.jetzt = [] {
            const QDateTime t = QDateTime::currentDateTime();
            return Datum_Zeit_Text(DateTime{t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                                            t.time().minute(), t.time().second()});
        };
        return new FX_Liste(m.daten(), qobject_cast<FX_Kurve*>(m.fenster(Fenster::Kurve)), std::move(d));
    });
}

}  // namespace fx
