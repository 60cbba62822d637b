#include "settings/FX_Alarme.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "frame/aktivierung_qt.h"
#include "frame/FX_MDI.h"
#include "frame/rahmen.h"
#include "frame/tastenleiste_qt.h"
#include "link/meldungen.h"
#include "platform/cp1252.h"
#include "platform/twips.h"

namespace fx {

namespace {

// A system text for a widget. Code 0 (a name the configuration has not filled) shows as a blank, so the
// columns of the fixed-pitch list stay in line.
QString qtext(const std::string& t) {
    QString s = platform::fromCp1252(t);
    s.replace(QChar(u'\0'), QLatin1Char(' '));
    return s;
}

QColor farbe(std::uint32_t c) {
    if (c & 0x80000000U) return QApplication::palette().color(QPalette::Button);
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)};
}

QRect in_pixel(const Rechteck& r) {
    using namespace platform;
    const int x = twips_zu_pixel_x(r.left), y = twips_zu_pixel_y(r.top);
    return {x, y, twips_zu_pixel_x(r.left + r.width) - x, twips_zu_pixel_y(r.top + r.height) - y};
}

QFont listen_schrift() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    if (!QFontInfo(f).fixedPitch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(QApplication::font().pointSizeF());
    return f;
}

}  // namespace

FX_Alarme::FX_Alarme(Globale_Daten& g, ProOfen<bool>& wahl, Dienste d, QWidget* parent)
    : QWidget(parent), g_(g), wahl_(wahl), d_(std::move(d)), format_(g.Regional) {
    setObjectName(QStringLiteral("FX_Alarme"));
    setFocusPolicy(Qt::StrongFocus);

    Text0_ = new QLabel(this);
    Text0_->setObjectName(QStringLiteral("Text_0"));
    Text0_->setTextFormat(Qt::PlainText);
    QFont fett = Text0_->font();
    fett.setBold(true);
    Text0_->setFont(fett);
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        auto* c = new QCheckBox(this);
        c->setObjectName(QStringLiteral("Check1_%1").arg(f));
        c->setFocusPolicy(Qt::NoFocus);
        connect(c, &QCheckBox::clicked, this, [this, f] { Check1_Click(f); });
        Check1_[fi] = c;
        for (std::size_t k = 0; k < 4; ++k) {
            auto* l = new QLabel(QString::fromLatin1(kReaktion_Text[k]), this);
            static constexpr std::array<const char*, 4> namen = {"MLD_AKT", "MLD_STOP", "MLD_N2", "MLD_SMS"};
            l->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(namen[k])).arg(f));
            l->setText(platform::fromCp1252(kReaktion_Text[k]));
            l->setAlignment(Qt::AlignCenter);
            // A quarter of a box is narrow: a smaller font and no frame keep "Stop" and "SMS" whole.
            QFont klein = l->font();
            klein.setPointSizeF(klein.pointSizeF() * 0.85);
            l->setFont(klein);
            l->setMargin(0);
            l->setAutoFillBackground(true);
            l->hide();
            reaktion_[fi][k] = l;
        }
    }
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setFont(listen_schrift());
    List1_->setFocusPolicy(Qt::StrongFocus);
    List1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(List1_, &QListWidget::itemSelectionChanged, this, [this] { List1_Click(); });
    hinweis_ = new QLabel(this);
    hinweis_->setObjectName(QStringLiteral("Hinweis"));
    hinweis_->setTextFormat(Qt::PlainText);
    hinweis_->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));

    leiste_ = new Tastenleiste_Qt(this);
    connect(leiste_, &Tastenleiste_Qt::taste_gedrueckt, this, [this](int k) { Taste_Akt(k); });
    for (int k = 0; k < 8; ++k) {
        leiste_->taste(k)->hide();
        leiste_->f_text(k)->hide();
    }

    // Load: captions, check boxes (their values set from code do not rebuild: the window is not active
    // yet), key captions and the first list.
    fx::Meld_Laden(a_, g_, quelle(), wahl_);
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        Check1_[fi]->setText(qtext(a_.Check1[fi]));
        Check1_[fi]->setToolTip(qtext(a_.Check1[fi]));
        Check1_[fi]->setChecked(a_.Check1_wert[fi]);
        Check1_[fi]->setEnabled(a_.Check1_frei[fi]);
    }
    tasten_uebernehmen();
    liste_uebernehmen();
    if (d_.dienste) d_.dienste->alarme = this;

    // The selection in the overview changes while this window is open (the overview shown beside it, the
    // polling dropping a furnace); F7's caption follows it, so that the key always names the furnace it
    // acknowledges.
    auswahl_timer_ = new QTimer(this);
    auswahl_timer_->setObjectName(QStringLiteral("Auswahl"));
    auswahl_timer_->setInterval(250);
    connect(auswahl_timer_, &QTimer::timeout, this, [this] {
        if (!fx::Quitt_Veraltet(a_, g_)) return;
        fx::Taste_Beschriften(a_, g_, *d_.bild, gewaehltes_item());
        tasten_uebernehmen();
    });
    auswahl_timer_->start();
    resize(1000, 560);
}

FX_Alarme::~FX_Alarme() {
    if (d_.dienste && d_.dienste->alarme == this) d_.dienste->alarme = nullptr;
}

Melde_Quelle FX_Alarme::quelle() const {
    return Melde_Quelle{*d_.bild, *d_.reaktions_gueltig, d_.satz, format_};
}

void FX_Alarme::CODE_Akt() {
    fx::CODE_Akt(a_, quelle());
    labels_uebernehmen();
}

void FX_Alarme::Meld_Akt() {
    if (faellig_) return;
    faellig_ = true;
    QTimer::singleShot(0, this, [this] {
        if (faellig_) neu_aufbauen();
    });
}

void FX_Alarme::neu_aufbauen() {
    faellig_ = false;
    fx::Meld_Akt(a_, g_, quelle(), wahl_);
    liste_uebernehmen();
    // The rebuild leaves no row selected: F3 loses its caption until a row is chosen again.
    fx::Taste_Beschriften(a_, g_, *d_.bild, std::nullopt);
    tasten_uebernehmen();
}

void FX_Alarme::labels_uebernehmen() {
    for (std::size_t f = 0; f < static_cast<std::size_t>(kOefen); ++f) {
        const Reaktions_Labels& r = a_.reaktion[f];
        for (std::size_t k = 0; k < 4; ++k) {
            QLabel* l = reaktion_[f][k];
            l->setVisible(r.sichtbar);
            if (!r.sichtbar) continue;
            QPalette p = l->palette();
            const QColor c = farbe(r.farbe[k]);
            if (p.color(QPalette::Window) != c) {
                p.setColor(QPalette::Window, c);
                l->setPalette(p);
            }
        }
    }
}

void FX_Alarme::liste_uebernehmen() {
    im_aufbau_ = true;
    Text0_->setText(qtext(a_.Text0));
    List1_->clear();
    for (const Melde_Zeile& z : a_.zeilen) {
        auto* item = new QListWidgetItem(qtext(z.text));
        item->setData(Qt::UserRole, z.item);
        List1_->addItem(item);
    }
    im_aufbau_ = false;
    labels_uebernehmen();
}

void FX_Alarme::tasten_uebernehmen() {
    setWindowTitle(qtext(a_.Titel));
    List1_->setAccessibleName(qtext(a_.Liste_Name));
    // Key captions end in the blanks of a fixed-length name; a button centres its text without them.
    for (int k = 0; k < 8; ++k) {
        QString t = qtext(a_.Taste[static_cast<std::size_t>(k)]);
        while (t.endsWith(QLatin1Char(' '))) t.chop(1);
        leiste_->beschriften(k, t);
    }
    hinweis_->setText(qtext(a_.hinweis));
}

std::optional<int> FX_Alarme::gewaehltes_item() const {
    const QList<QListWidgetItem*> gewaehlt = List1_->selectedItems();
    if (gewaehlt.isEmpty()) return std::nullopt;
    return gewaehlt.first()->data(Qt::UserRole).toInt();
}

void FX_Alarme::List1_Click() {
    if (im_aufbau_ || !g_.Meld_Config) return;
    const QList<QListWidgetItem*> gewaehlt = List1_->selectedItems();
    if (gewaehlt.isEmpty()) return;
    fx::Taste_Beschriften(a_, g_, *d_.bild, gewaehlt.first()->data(Qt::UserRole).toInt());
    tasten_uebernehmen();
}

void FX_Alarme::Check1_Click(int index) {
    if (!aktiv_ || index < 0 || index >= kOefen) return;
    const auto fi = static_cast<std::size_t>(index);
    wahl_[fi] = Check1_[fi]->isChecked();
    neu_aufbauen();
}

void FX_Alarme::Taste_Akt(int index) {
    if (index < 0 || index > 7) return;
    leiste_->taste(index)->setFocus(Qt::OtherFocusReason);
    // The selection counts only while a row is selected; a list rebuilt since has none.
    if (List1_->selectedItems().isEmpty()) a_.auswahl.reset();
    const Melde_Aktion aktion = fx::Taste_Aktion(a_, g_, *d_.bild, index);
    switch (aktion.folge) {
        case Melde_Folge::Nichts:
            // F7 refused because the selection moved on: the captions show the selection now in force.
            if (fx::Quitt_Veraltet(a_, g_)) {
                fx::Taste_Beschriften(a_, g_, *d_.bild, gewaehltes_item());
                tasten_uebernehmen();
            }
            return;
        case Melde_Folge::Schliessen:
            if (d_.schliessen) {
                d_.schliessen();
            } else {
                close();
            }
            return;
        case Melde_Folge::Senden: {
            const bool gesendet = d_.SEND_BEF && d_.SEND_BEF(aktion.ofen_nr, aktion.wort, aktion.wert);
            if (fx::Nach_Senden(a_, g_, *d_.bild, quelle(), wahl_, aktion, gesendet)) {
                faellig_ = false;
                liste_uebernehmen();
            }
            tasten_uebernehmen();
            return;
        }
    }
}

void FX_Alarme::Form_Activate() { aktiv_ = true; }

void FX_Alarme::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    anordnen();
}

void FX_Alarme::anordnen() {
    // The boxes must show the furnace names whole: the widest caption decides how they are laid out.
    int bedarf = 0;
    for (QCheckBox* c : Check1_) bedarf = std::max(bedarf, c->sizeHint().width());
    const Meldefenster_Layout l = Meld_Anordnen(
        platform::pixel_zu_twips_x(width()), platform::pixel_zu_twips_y(height()), platform::pixel_zu_twips_x(bedarf));
    Text0_->setGeometry(in_pixel(l.Text0));
    for (std::size_t f = 0; f < static_cast<std::size_t>(kOefen); ++f) {
        Check1_[f]->setGeometry(in_pixel(l.Check1[f]));
        for (std::size_t k = 0; k < 4; ++k) reaktion_[f][k]->setGeometry(in_pixel(l.reaktion[f][k]));
    }
    List1_->setGeometry(in_pixel(l.List1));
    hinweis_->setGeometry(in_pixel(l.hinweis));
}

void FX_Alarme::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::LanguageChange || !auswahl_timer_) return;
    // Title, key captions, the list's name and the message texts follow the language; a selected row stays
    // selected.
    const std::optional<int> item = gewaehltes_item();
    faellig_ = false;
    fx::Meld_Akt(a_, g_, quelle(), wahl_);
    liste_uebernehmen();
    if (item && *item >= 0) {
        for (int r = 0; r < List1_->count(); ++r) {
            if (List1_->item(r)->data(Qt::UserRole).toInt() != *item) continue;
            im_aufbau_ = true;
            List1_->setCurrentRow(r);
            im_aufbau_ = false;
            break;
        }
    }
    fx::Taste_Beschriften(a_, g_, *d_.bild, gewaehltes_item());
    tasten_uebernehmen();
}

void FX_Alarme::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Bei_Aktivierung(this, [this] { Form_Activate(); });
}

void FX_Alarme_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung) {
    // The chosen furnaces start unticked and keep their choice for the whole run.
    auto wahl = std::make_shared<ProOfen<bool>>();
    mdi.fenster_anmelden(Fenster::Alarme, [u = umgebung, wahl](FX_MDI& m) -> QWidget* {
        FX_Alarme::Dienste d;
        d.bild = u.bild;
        d.reaktions_gueltig = u.reaktions_gueltig;
        if (const Meldungs_Datei* meldungen = u.meldungen) {
            d.satz = [meldungen](int nr) { return meldungen->lesen(nr); };
        }
        d.SEND_BEF = u.SEND_BEF;
        d.dienste = &m.rahmen().dienste();
        FX_MDI* mp = &m;
        d.schliessen = [mp] { mp->schliessen(Fenster::Alarme); };
        return new FX_Alarme(m.daten(), *wahl, std::move(d));
    });
}

}  // namespace fx
