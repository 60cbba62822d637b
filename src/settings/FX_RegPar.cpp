/*
 * Builds the controller-parameter window around one RegPar_Anzeige value, a_, which the free
 * functions of the parameter module fill and which the widgets only mirror. The constructor lays
 * out the two choice lists, four entry fields, three output fields, their captions and the trend
 * picture. It then loads a_ with RegPar_Laden and copies it into the widgets. A 200 ms timer
 * refreshes a_ from the data image and pushes it out again through uebernehmen. List choices are
 * taken only after the window has been activated, and Enter in a field sends one command word
 * through SEND_BEF. The furnace number lives in a byte owned by the registration, so it survives
 * from one window to the next.
 */
#include "settings/FX_RegPar.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/farbkontrast.h"
#include "frame/FX_MDI.h"
#include "frame/aktivierung_qt.h"
#include "platform/auswahl_qt.h"
#include "platform/cp1252.h"
#include "platform/twips.h"

namespace fx {

namespace {

// Turns every embedded NUL into a space, so zero-padded fixed-width texts show blanks in their
// place.
QString qtext(const std::string& t) {
    QString s = platform::fromCp1252(t);
    s.replace(QChar(u'\0'), QLatin1Char(' '));
    return s;
}

// Reads c as 0x00BBGGRR: the low byte is red, the next is green and the third is blue. For
// example, 0x0000FF gives pure red and 0xFF0000 gives pure blue. The top byte is ignored.
QColor farbe(std::uint32_t c) {
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)};
}

// Sets the text only when it differs, so the 200 ms refresh leaves unchanged labels alone.
void text_setzen(QLabel* l, const std::string& t) {
    const QString s = qtext(t);
    if (l->text() != s) l->setText(s);
}

QLabel* neues_label(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Plain text, so a caption holding '<' is never read as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The text in the pen colour c; where c reads badly on the window's ground (the red of the set value, the
// green of the actual value on grey), the text gets a ground of its own and keeps its colour.
void vordergrund(QWidget* w, std::uint32_t c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, farbe(c));
    const QColor fenster = p.color(QPalette::Window);
    // Packs the window colour back into the same 0x00BBGGRR layout that farbe reads, so both
    // colours reach Lesbarer_Grund in one encoding. An empty result keeps the window's own ground.
    const auto grund = Lesbarer_Grund(c, static_cast<std::uint32_t>(fenster.red()) |
                                             (static_cast<std::uint32_t>(fenster.green()) << 8) |
                                             (static_cast<std::uint32_t>(fenster.blue()) << 16));
    if (grund) {
        p.setColor(QPalette::Window, farbe(*grund));
        // Without auto-fill, the widget's own Window colour is not painted and the parent's ground
        // would show through.
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

}  // namespace

// Keeps a reference to the window's a_. As a child widget it is destroyed together with the window
// that owns a_.
RegPar_Trend::RegPar_Trend(const RegPar_Anzeige& a, QWidget* parent) : QWidget(parent), a_(a) {
    setObjectName(QStringLiteral("picture1"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(200, 120);
}

void RegPar_Trend::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Output first, so that set point and actual value stay on top where they meet.
    static constexpr std::array<std::size_t, 3> reihenfolge = {2, 0, 1};
    static constexpr std::array<std::uint32_t, 3> farben = {kFarbe_Sollwert, kFarbe_Istwert_Linie, kFarbe_Stellwert};
    static constexpr std::array<int, 3> breiten = {1, 2, 1};
    // The output trace comes first, then the set point and then the actual value, each in its own
    // colour. The actual-value line is 2 px wide.
    for (std::size_t r : reihenfolge) {
        p.setPen(QPen(farbe(farben[r]), breiten[r]));
        const auto& spur = a_.linien[r];
        for (std::size_t j = 0; j < spur.size(); ++j) {
            const Trend_Segment& s = spur[j];
            // Hidden segments leave gaps in the trace.
            if (!s.sichtbar) continue;
            // Segment j spans j*dx to (j+1)*dx in twips. For example, with dx = 15, segment 3 runs
            // from 45 to 60 twips before conversion to pixels. The y values already come in twips.
            const double x1 = static_cast<double>(j) * a_.dx;
            p.drawLine(QPointF(platform::twips_zu_pixel_x(x1), platform::twips_zu_pixel_y(s.y1)),
                       QPointF(platform::twips_zu_pixel_x(x1 + a_.dx), platform::twips_zu_pixel_y(s.y2)));
        }
    }
}

FX_RegPar::FX_RegPar(Globale_Daten& g, std::uint8_t& regpar_ofen, Dienste d, QWidget* parent)
    : QWidget(parent), g_(g), regpar_ofen_(regpar_ofen), d_(std::move(d)) {
    setObjectName(QStringLiteral("FX_RegPar"));

    auto* gitter = new QGridLayout;
    gitter->setHorizontalSpacing(8);
    for (int i = 0; i < 2; ++i) {
        auto* c = new platform::Auswahl(this);
        c->setObjectName(QStringLiteral("MesswertWahl_%1").arg(i));
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        MesswertWahl_[static_cast<std::size_t>(i)] = c;
    }
    // activated fires only on a user's choice, never on setCurrentIndex from code.
    connect(MesswertWahl_[0], &QComboBox::activated, this, [this](int i) { Ofen_Waehlen(i); });
    connect(MesswertWahl_[1], &QComboBox::activated, this, [this](int i) { Regler_Waehlen(i); });
    // Label1_ 0–3 caption the entry rows, 4–6 caption the output rows, and 7 sits in the top row.
    // Label2_ 0–6 stand to the right of each row.
    for (int k = 0; k < 8; ++k)
        Label1_[static_cast<std::size_t>(k)] = neues_label(this, QStringLiteral("Label1_%1").arg(k));
    for (int k = 0; k < 7; ++k)
        Label2_[static_cast<std::size_t>(k)] = neues_label(this, QStringLiteral("Label2_%1").arg(k));
    Label3_ = neues_label(this, QStringLiteral("Label3"));

    gitter->addWidget(MesswertWahl_[0], 0, 0);
    gitter->addWidget(MesswertWahl_[1], 0, 1, 1, 2);
    gitter->addWidget(Label1_[7], 0, 3);
    gitter->addWidget(Label3_, 0, 4);
    for (int k = 0; k < 4; ++k) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Eingabe_%1").arg(k));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(110);
        // The filter tracks focus so that a_.bearbeitet names the field being typed in.
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, [this, k] { Eingabe_Enter(k); });
        Eingabe_[static_cast<std::size_t>(k)] = e;
        gitter->addWidget(Label1_[static_cast<std::size_t>(k)], k + 1, 0);
        gitter->addWidget(e, k + 1, 1);
        gitter->addWidget(Label2_[static_cast<std::size_t>(k)], k + 1, 2);
    }
    for (int k = 0; k < 3; ++k) {
        auto* a = neues_label(this, QStringLiteral("Ausgabe_%1").arg(k));
        a->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        a->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        a->setMaximumWidth(110);
        Ausgabe_[static_cast<std::size_t>(k)] = a;
        gitter->addWidget(Label1_[static_cast<std::size_t>(k + 4)], k + 5, 0);
        gitter->addWidget(a, k + 5, 1);
        gitter->addWidget(Label2_[static_cast<std::size_t>(k + 4)], k + 5, 2);
    }
    gitter->setColumnStretch(4, 1);
    for (QWidget* w :
         {static_cast<QWidget*>(Label1_[4]), static_cast<QWidget*>(Label2_[4]), static_cast<QWidget*>(Ausgabe_[0])})
        vordergrund(w, kFarbe_Sollwert);
    for (QWidget* w :
         {static_cast<QWidget*>(Label1_[5]), static_cast<QWidget*>(Label2_[5]), static_cast<QWidget*>(Ausgabe_[1])})
        vordergrund(w, kFarbe_Istwert_Text);

    // The trend with its axis texts on the left: top, middle and bottom.
    picture1_ = new RegPar_Trend(a_, this);
    auto* achse = new QVBoxLayout;
    for (int k = 0; k < 3; ++k) {
        auto* l = neues_label(this, QStringLiteral("Scal_Y_%1").arg(k));
        l->setAlignment(Qt::AlignRight);
        Scal_Y_[static_cast<std::size_t>(k)] = l;
    }
    // Scal_Y_[2] sits at the top and Scal_Y_[0] at the bottom, matching a y axis that grows
    // upward.
    achse->addWidget(Scal_Y_[2], 0, Qt::AlignTop);
    achse->addStretch(1);
    achse->addWidget(Scal_Y_[1], 0, Qt::AlignVCenter);
    achse->addStretch(1);
    achse->addWidget(Scal_Y_[0], 0, Qt::AlignBottom);
    auto* unten = new QHBoxLayout;
    unten->addLayout(achse);
    unten->addWidget(picture1_, 1);

    Command1_ = new QPushButton(this);
    Command1_->setObjectName(QStringLiteral("Command1_0"));
    connect(Command1_, &QPushButton::clicked, this, [this] {
        // When no frame closer is given, the button falls back to plain close().
        if (d_.schliessen) {
            d_.schliessen();
        } else {
            close();
        }
    });
    auto* knopf = new QHBoxLayout;
    knopf->addStretch(1);
    knopf->addWidget(Command1_);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(gitter);
    spalte->addLayout(unten, 1);
    spalte->addLayout(knopf);

    // a_ must be filled for regpar_ofen_ before any widget reads it, so loading comes first, then
    // texts, lists and values.
    RegPar_Laden(a_, g_, regpar_ofen_);
    texte_uebernehmen();
    listen_uebernehmen();
    uebernehmen();

    // timer1_ is created last. changeEvent tests it, so a LanguageChange arriving while the window
    // is still being built is ignored.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(200);
    connect(timer1_, &QTimer::timeout, this, [this] { Reglerwerte_akt(); });
    timer1_->start();
    resize(640, 560);
}

FX_RegPar::~FX_RegPar() = default;

void FX_RegPar::texte_uebernehmen() {
    for (std::size_t k = 0; k < 8; ++k) text_setzen(Label1_[k], a_.Label1[k]);
    Command1_->setText(qtext(a_.Command1));
    for (std::size_t l = 0; l < 2; ++l) MesswertWahl_[l]->setAccessibleName(qtext(a_.Wahl_Name[l]));
    for (std::size_t k = 0; k < 4; ++k) Eingabe_[k]->setAccessibleName(qtext(a_.Eingabe_Name[k]));
    setWindowTitle(qtext(a_.Titel).trimmed());
}

void FX_RegPar::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Re-reads the language-dependent texts into a_ before showing them.
    if (e->type() != QEvent::LanguageChange || !timer1_) return;
    RegPar_Texte(a_, g_, regpar_ofen_);
    texte_uebernehmen();
}

// Gives the picture's pixel height in twips, the unit of the segment y values.
double FX_RegPar::bild_hoehe() const { return platform::pixel_zu_twips_y(picture1_->height()); }

void FX_RegPar::Reglerwerte_akt() {
    // Needs d_.bild to be set. The picture height lets the module scale the new segments to the
    // picture.
    fx::Reglerwerte_akt(a_, g_, *d_.bild, regpar_ofen_, bild_hoehe());
    uebernehmen();
}

void FX_RegPar::Ofen_Waehlen(int i) {
    // Before Form_Activate, offen_ is false and list events are dropped.
    if (!offen_) return;
    Ofen_Klick(a_, g_, regpar_ofen_, i);
    listen_uebernehmen();
    uebernehmen();
}

void FX_RegPar::Regler_Waehlen(int i) {
    if (!offen_) return;
    Regler_Klick(a_, g_, regpar_ofen_, i);
    listen_uebernehmen();
    uebernehmen();
}

void FX_RegPar::listen_uebernehmen() {
    for (std::size_t l = 0; l < 2; ++l) {
        QComboBox* c = MesswertWahl_[l];
        const auto& eintraege = l == 0 ? a_.ofen_liste : a_.regler_liste;
        const int index = l == 0 ? a_.ofen_index : a_.regler_index;
        // Blocks the box's signals while clear, addItem and setCurrentIndex rebuild it. Each item
        // carries its number as item data.
        const QSignalBlocker sperre(c);
        c->clear();
        for (const Wahl_Eintrag& e : eintraege) c->addItem(qtext(e.text).trimmed(), e.nummer);
        c->setCurrentIndex(index);
    }
    MesswertWahl_[1]->setVisible(a_.regler_sichtbar);
    MesswertWahl_[1]->setEnabled(a_.regler_frei);
}

void FX_RegPar::uebernehmen() {
    setWindowTitle(qtext(a_.Titel).trimmed());
    for (std::size_t k = 0; k < 4; ++k) {
        const QString s = qtext(a_.Eingabe[k]);
        // Skips the field whose index equals a_.bearbeitet, so a refresh never overwrites what the
        // operator is typing. When bearbeitet is -1, every field is refreshed.
        if (static_cast<int>(k) != a_.bearbeitet && Eingabe_[k]->text() != s) Eingabe_[k]->setText(s);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        text_setzen(Ausgabe_[k], a_.Ausgabe[k]);
        text_setzen(Scal_Y_[k], a_.Scal_Y[k]);
    }
    for (std::size_t k = 0; k < 7; ++k) text_setzen(Label2_[k], a_.Label2[k]);
    text_setzen(Label3_, a_.Label3);
    picture1_->update();
}

void FX_RegPar::Eingabe_Enter(int k) {
    // Reads the text before moving focus: the FocusOut clears the edit mark, so the next refresh
    // shows the controller's value again.
    const QString text = Eingabe_[static_cast<std::size_t>(k)]->text();
    Command1_->setFocus(Qt::OtherFocusReason);
    const auto wort = fx::Eingabe_Enter(a_, regpar_ofen_, k, platform::toCp1252(text));
    // A word goes out only when the module yields one and a sender is set. The sender's result is
    // not used here.
    if (wort && d_.SEND_BEF) d_.SEND_BEF(wort->ofen_nr, wort->wort, wort->wert);
}

// Only marks focus changes. Every event is passed on to the base filter, never swallowed.
bool FX_RegPar::eventFilter(QObject* obj, QEvent* e) {
    for (int k = 0; k < 4; ++k) {
        QLineEdit* f = Eingabe_[static_cast<std::size_t>(k)];
        if (obj != f) continue;
        if (e->type() == QEvent::FocusIn) {
            a_.bearbeitet = k;
            f->setStyleSheet(
                QStringLiteral("QLineEdit { background-color: %1; }").arg(farbe(kFarbe_Bearbeitet).name()));
        } else if (e->type() == QEvent::FocusOut) {
            // Clears the mark only if it still names this field.
            if (a_.bearbeitet == k) a_.bearbeitet = -1;
            f->setStyleSheet(QString());
        }
    }
    return QWidget::eventFilter(obj, e);
}

// Opens list handling and puts the keyboard on the close button, away from the entry fields.
void FX_RegPar::Form_Activate() {
    offen_ = true;
    Command1_->setFocus(Qt::OtherFocusReason);
}

void FX_RegPar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The picture's width follows from the layout; its step is taken once that size is known.
    QTimer::singleShot(0, this, [this] { Trend_Breite(a_, platform::pixel_zu_twips_x(picture1_->width())); });
    // Also takes the current width at once. The deferred call repeats it after the layout has
    // settled.
    Trend_Breite(a_, platform::pixel_zu_twips_x(picture1_->width()));
}

void FX_RegPar::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Form_Activate runs through Bei_Aktivierung, not directly in showEvent.
    Bei_Aktivierung(this, [this] { Form_Activate(); });
}

void FX_RegPar_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung) {
    // The byte is captured by the factory and outlives each window, so the reference each window
    // holds stays valid. It starts at furnace 0.
    auto ofen = std::make_shared<std::uint8_t>(0);
    mdi.fenster_anmelden(Fenster::RegPar, [u = umgebung, ofen](FX_MDI& m) -> QWidget* {
        FX_RegPar::Dienste d;
        d.bild = u.bild;
        d.SEND_BEF = u.SEND_BEF;
        FX_MDI* mp = &m;
        // Captures the frame's address so the window can close itself through it.
        d.schliessen = [mp] { mp->schliessen(Fenster::RegPar); };
        return new FX_RegPar(m.daten(), *ofen, std::move(d));
    });
}

}  // namespace fx
