/*
 * Builds the program view's controls, fills them from the page and layout that core functions
 * compute, and routes keys, focus and window events back into those functions. The one-second
 * timer calls Seite_Act, which either advances a pending memory request and blinks that memory's
 * key while the page stands still, or computes a new page into seite_ and hands it to anwenden.
 * Resizing calls anordnen, which recomputes layout_ from the window size in twips. Both pass
 * pointers to seite_ and layout_ to the profile picture, which reads them at each paint. The
 * setters compare before they write, so each refresh changes only what differs.
 */
#include "programs/FX_ProgView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "frame/FX_MDI.h"
#include "frame/kanal_tabellen.h"
#include "frame/rahmen.h"
#include "frame/tastenleiste_qt.h"
#include "frame/ui_text.h"
#include "platform/cp1252.h"
#include "platform/fokus_park_qt.h"
#include "platform/twips.h"
#include "programs/schritt_namen.h"

namespace fx {

namespace {

// A system text for a widget; code 0 and the other control bytes a controller may leave in a name show
// as blanks.
QString anzeige(const std::string& t) {
    // The text is decoded from the code page first, and only then are characters below 32
    // replaced. This keeps the width: a name "AB" followed by two zero bytes shows as "AB" and two
    // blanks.
    QString s = platform::fromCp1252(t);
    for (QChar& c : s) {
        if (c.unicode() < 32) c = QLatin1Char(' ');
    }
    return s;
}

// Converts both edges and takes their difference, so rectangles that touch in twips also touch in
// pixels. At 15 twips per pixel, left 100 and width 100 give x 7 and right edge 13, so the width
// is 6, where the width alone would round to 7. A negative span becomes 0.
QRect in_pixel(const Rechteck& r) {
    using namespace platform;
    const int x = twips_zu_pixel_x(r.left), y = twips_zu_pixel_y(r.top);
    return {x, y, std::max(0, twips_zu_pixel_x(r.left + r.width) - x),
            std::max(0, twips_zu_pixel_y(r.top + r.height) - y)};
}

// 0x00BBGGRR; the top bit names a system colour, of which the program uses only the button face.
QColor qfarbe(std::uint32_t c) {
    if (c & 0x80000000U) return QApplication::palette().color(QPalette::Button);
    // Red is the low byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)};
}

// The pressed state draws an inset border, so that the flat styled buttons still show a press.
QString knopf_stil(const QColor& q) {
    return QStringLiteral(
               "QPushButton { background-color: %1; color: black; border: 1px solid #808080; padding: 1px; }"
               "QPushButton:pressed { border: 2px inset #606060; }")
        .arg(q.name());
}

void stil_setzen(QWidget* w, const QString& stil) {
    // Skipping an unchanged sheet spares the widget a new style polish on each refresh.
    if (w->styleSheet() != stil) w->setStyleSheet(stil);
}

void text_setzen(QLabel* l, const QString& t) {
    if (l->text() != t) l->setText(t);
}

void text_setzen(QLineEdit* l, const QString& t) {
    if (l->text() != t) l->setText(t);
}

void name_setzen(QWidget* w, const std::string& name) {
    const QString n = platform::fromCp1252(name);
    if (w->accessibleName() != n) w->setAccessibleName(n);
}

// The fields show values only: disabled, but readable in black on the window's colour.
QLineEdit* neues_feld(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignCenter);
    e->setEnabled(false);
    e->setFrame(true);
    e->setStyleSheet(QStringLiteral("QLineEdit { color: black; background-color: palette(window); padding: 0px; }"));
    return e;
}

QLabel* neues_label(QWidget* parent, const QString& name, Qt::Alignment a = Qt::AlignCenter) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    // Vertical centring is always added, so callers pass only the horizontal part.
    l->setAlignment(a | Qt::AlignVCenter);
    return l;
}

}  // namespace

// The profile picture: the grid the layout computed and the 20 set-point segments of the page.
class ProfilBild : public QWidget {
public:
    explicit ProfilBild(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("picture1"));
        // The paint event covers every pixel with white first, so Qt need not clear the background
        // before it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Stores pointers, not copies. The view passes its own seite_ and layout_, which it reassigns
    // in place, so each later paint sees the current page; update() schedules that paint.
    void setze(const ProgView_Layout* l, const Seite* s) {
        l_ = l;
        s_ = s;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        // Until setze has supplied both a layout and a page, only the white field and its border
        // are drawn.
        if (!l_ || !s_) return;
        using namespace platform;
        // Inner coordinates start inside the one-pixel border.
        const double rand = progview_masse::kRahmen / 2;
        // Shifts a point given in inner twips by half the frame width and converts each coordinate
        // to whole pixels.
        auto px = [&](double x, double y) { return QPointF(twips_zu_pixel_x(x + rand), twips_zu_pixel_y(y + rand)); };
        p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1, Qt::DotLine));
        for (const Linie& g : l_->gitter) p.drawLine(px(g.x1, g.y1), px(g.x2, g.y2));
        // Antialiasing is switched on only after the grid, so the dotted grid stays in sharp
        // one-pixel lines while the sloped segments are smoothed.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 0, 0xC0), 2));
        const double h = l_->innen_hoehe;
        // Each shown column r draws one segment from its start set point at segment_x[r][0] to its
        // end set point at segment_x[r][1]. segment_x needs an entry for every column of the page.
        for (std::size_t r = 0; r < s_->spalte.size(); ++r) {
            const Seite_Spalte& sp = s_->spalte[r];
            if (!sp.linie_sichtbar) continue;
            p.drawLine(px(l_->segment_x[r][0], profil_y(sp.soll_start, h, s_->skala_max)),
                       px(l_->segment_x[r][1], profil_y(sp.soll_ende, h, s_->skala_max)));
        }
    }

private:
    const ProgView_Layout* l_ = nullptr;
    const Seite* s_ = nullptr;
};

FX_ProgView::FX_ProgView(Globale_Daten& g, SPS_Abbild& bild, FX_ProgView_Dienste dienste, QWidget* parent)
    : QWidget(parent), g_(g), bild_(bild), d_(std::move(dienste)) {
    setObjectName(QStringLiteral("FX_ProgView"));
    setFocusPolicy(Qt::StrongFocus);
    // One 12-point copy of the window font serves the two header labels and the name field.
    QFont gross = font();
    gross.setPointSize(12);

    label7_0_ = neues_label(this, QStringLiteral("Label7_0"), Qt::AlignLeft);
    label7_1_ = neues_label(this, QStringLiteral("Label7_1"));
    for (QLabel* l : {label7_0_, label7_1_}) l->setFont(gross);
    text1_ = neues_feld(this, QStringLiteral("Text1"));
    // The name field overrides the centred alignment that neues_feld gives all fields.
    text1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text1_->setFont(gross);
    status_ = neues_label(this, QStringLiteral("Status_Text"), Qt::AlignLeft);
    status_->setStyleSheet(QStringLiteral("QLabel { color: #A00000; }"));

    bild_widget_ = new ProfilBild(this);
    // Each of the 20 step columns gets a number label showing i + 1, a command label, five value
    // fields and four output buttons. The maximum lengths cap what setText can put in each field.
    for (int i = 0; i < 20; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        label1_[ii] = neues_label(this, QStringLiteral("Label1_%1").arg(i));
        label1_[ii]->setText(QString::number(i + 1));
        bef_art_[ii] = neues_label(this, QStringLiteral("BEF_Art_%1").arg(i));
        sollwert_[ii] = neues_feld(this, QStringLiteral("Sollwert_%1").arg(i));
        gradient_[ii] = neues_feld(this, QStringLiteral("Gradient_%1").arg(i));
        maxstrom_[ii] = neues_feld(this, QStringLiteral("MaxStrom_%1").arg(i));
        zuluft_[ii] = neues_feld(this, QStringLiteral("Zuluft_%1").arg(i));
        analog_[ii] = neues_feld(this, QStringLiteral("Analog_%1").arg(i));
        sollwert_[ii]->setMaxLength(7);
        gradient_[ii]->setMaxLength(7);
        maxstrom_[ii]->setMaxLength(3);
        zuluft_[ii]->setMaxLength(3);
        analog_[ii]->setMaxLength(4);
        for (std::size_t k = 0; k < 4; ++k) {
            auto* b = new QPushButton(this);
            b->setObjectName(QStringLiteral("OUTPUT%1_%2").arg(k + 1).arg(i));
            // Output buttons only show a state: disabled and never focused, they are coloured by
            // anwenden.
            b->setEnabled(false);
            b->setFocusPolicy(Qt::NoFocus);
            output_[k][ii] = b;
        }
    }
    for (std::size_t k = 0; k < 4; ++k)
        outtxt_[k] = neues_label(this, QStringLiteral("OutTXT_%1").arg(k), Qt::AlignLeft);
    for (int i = 0; i <= 22; ++i) {
        // Label3_0 and the two row captions 21 and 22 are left-aligned, Label3_20 is
        // right-aligned, and the 19 labels between them are centred.
        const Qt::Alignment a = i == 0 || i >= 21 ? Qt::AlignLeft : (i == 20 ? Qt::AlignRight : Qt::AlignHCenter);
        label3_[static_cast<std::size_t>(i)] = neues_label(this, QStringLiteral("Label3_%1").arg(i), a);
    }
    for (int i = 0; i < 5; ++i) {
        label6_[static_cast<std::size_t>(i)] = neues_label(this, QStringLiteral("Label6_%1").arg(i), Qt::AlignRight);
    }
    // Only the lowest scale mark is fixed at 0; anwenden fills marks 1 to 4 from the page.
    label6_[0]->setText(QStringLiteral("0"));

    // The hidden box, which assistive technology passes over; Enter in it is handled below.
    fokus_park_ = new platform::FokusPark(this);
    fokus_park_->installEventFilter(this);

    leiste_ = new Tastenleiste_Qt(this);
    connect(leiste_, &Tastenleiste_Qt::taste_gedrueckt, this, [this](int k) { Taste_Funktion(k); });
    // Each of the eight key captions gets its own bold 12-point font.
    for (int k = 0; k < 8; ++k) {
        QFont fett = leiste_->f_text(k)->font();
        fett.setPointSize(12);
        fett.setBold(true);
        leiste_->f_text(k)->setFont(fett);
    }

    // Start-up: the running program of the furnace whose image is shown.
    Aktuell_Zeigen(z_);
    // tasten_farbe_ must be filled before the first Seite_Act, because the blinking reads a key's
    // colour back to toggle it.
    tasten_farbe_.fill(g_.Farbe_Normal);
    for (int k = 0; k < 8; ++k) taste_farbe(k, g_.Farbe_Normal);
    // A first title; anwenden replaces it with the page's title at each refresh that computes a
    // page.
    setWindowTitle(anzeige(ui_text(g_, 51) + " " + ui_text(g_, 0) + " " + std::to_string(g_.Ofen_Nr)));
    tasten_beschriften();
    // Offers this view as the copy service. The destructor and closeEvent withdraw it only while
    // the entry still points to this view.
    if (d_.dienste) d_.dienste->progview = this;

    timer1_ = new QTimer(this);
    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, this, &FX_ProgView::Seite_Act);
    timer1_->start();

    // 16500 by 10800 twips is 1100 by 720 pixels at 15 twips per pixel. anordnen is called
    // directly so the controls are placed before the view is first shown, and the first Seite_Act
    // fills the page without waiting a second for the timer.
    resize(platform::twips_zu_pixel_x(16500), platform::twips_zu_pixel_y(10800));
    anordnen();
    Seite_Act();
}

FX_ProgView::~FX_ProgView() {
    if (d_.dienste && d_.dienste->progview == this) d_.dienste->progview = nullptr;
}

// Clamped so that an out-of-range Ofen_Index still indexes the per-furnace arrays: -1 gives
// furnace 0, and any index past the last gives kOefen - 1.
int FX_ProgView::f() const { return std::clamp<int>(g_.Ofen_Index, 0, kOefen - 1); }

std::uint32_t FX_ProgView::aufgegeben(std::size_t i) const {
    // 0 when the link supplies no count.
    return d_.Auftrag_Aufgegeben ? (*d_.Auftrag_Aufgegeben)[i] : 0;
}

QString FX_ProgView::status_text() const { return status_->text(); }

void FX_ProgView::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // A closed view is deleted only when the event loop it was closed from runs again; a question the step
    // editor asks meanwhile (after "Programm Edit") runs a loop of its own. Until then the view neither
    // ticks, which would switch the program menu entries back on, nor offers its program for copying.
    timer1_->stop();
    if (d_.dienste && d_.dienste->progview == this) d_.dienste->progview = nullptr;
}

void FX_ProgView::menue(Menue m, bool an) {
    if (d_.menue) d_.menue->set_enabled(m, an);
}

std::uint32_t FX_ProgView::farbe_taste(int k) const { return tasten_farbe_[static_cast<std::size_t>(k)]; }

void FX_ProgView::taste_farbe(int k, std::uint32_t farbe) {
    // The colour is kept both here and on the button as the property fx_farbe.
    tasten_farbe_[static_cast<std::size_t>(k)] = farbe;
    stil_setzen(leiste_->taste(k), knopf_stil(qfarbe(farbe)));
    leiste_->taste(k)->setProperty("fx_farbe", farbe);
}

void FX_ProgView::tasten_beschriften() {
    // The captions depend on whether the current furnace's job word is free; a missing Lade_Frei
    // counts as not free.
    const bool frei = d_.Lade_Frei && (*d_.Lade_Frei)[static_cast<std::size_t>(f())];
    const auto t = ProgView_Tasten(g_, frei);
    for (int k = 0; k < 8; ++k) {
        const QString neu = anzeige(t[static_cast<std::size_t>(k)]);
        // Only changed captions are written, so unchanged keys are left alone on each refresh.
        if (leiste_->taste(k)->text() != neu) leiste_->beschriften(k, neu);
    }
}

void FX_ProgView::Seite_Act() {
    const int fi = f();
    const auto i = static_cast<std::size_t>(fi);
    // The captions follow the job word and the language.
    tasten_beschriften();
    const int adresse = g_.Lade_Adresse[i];
    // An address outside the image reads as job 0 instead of indexing past it.
    const std::int16_t job = SPS_Abbild::gueltig(fi, adresse) ? bild_(fi, adresse) : std::int16_t{0};
    const std::uint32_t namen = d_.Wort999_Gelesen ? (*d_.Wort999_Gelesen)[i] : 0;
    // The key of the pending memory request is read before Anfrage_Schritt, which receives z_;
    // memory k sits on key index k - 1.
    const int k = z_.View_Speicher_Neu;
    // While Anfrage_Schritt reports the request still waiting, the copy and edit entries stay off
    // and that key swaps between normal and red on each tick, one swap a second. The page is not
    // recomputed.
    if (Anfrage_Schritt(z_, job, g_.Prog_Gross[i], namen, aufgegeben(i))) {
        menue(Menue::mnuform4, false);
        menue(Menue::mnuform6, false);
        taste_farbe(k - 1, farbe_taste(k - 1) == g_.Farbe_Normal ? g_.Farbe_Rot : g_.Farbe_Normal);
        return;
    }
    // The new page replaces seite_ as a whole; the profile picture reads it through its pointer.
    seite_ = fx::Seite_Act(bild_, Seite_Eingabe_Aus(g_, fi, z_.View_Speicher));
    anwenden();
}

void FX_ProgView::anwenden() {
    const Seite& s = seite_;
    // The menu entries follow the page on every refresh, which also switches them back on after a
    // request ends.
    menue(Menue::mnuform6, s.menue_kopieren);
    menue(Menue::mnuform4, s.menue_edit);
    // Only keys 0 to 6 are recoloured, so F8 keeps its colour. A gruene_taste outside 0 to 6
    // leaves all seven normal.
    for (int k = 0; k < 7; ++k) taste_farbe(k, k == s.gruene_taste ? g_.Farbe_Gruen : g_.Farbe_Normal);
    setWindowTitle(anzeige(s.titel));
    text_setzen(label7_0_, anzeige(s.kopf));
    text_setzen(label7_1_, anzeige(s.nummer));
    text_setzen(text1_, anzeige(s.name));
    name_setzen(text1_, namenswort(g_, Namenswort::Name));
    // One-based index f() + 1 into the track tables Spur_Zusatz and Spur_Name.
    const auto n = static_cast<std::size_t>(f() + 1);

    // The two button sheets are built once per refresh, not once per button: green when an output
    // is on, the window's colour otherwise.
    const QString gruen = knopf_stil(QColor(0, 255, 0));
    const QString normal = knopf_stil(palette().color(QPalette::Window));
    for (std::size_t r = 0; r < 20; ++r) {
        const Seite_Spalte& sp = s.spalte[r];
        // The names are padded to nine characters; the padding would push a centred name to the left.
        text_setzen(bef_art_[r], anzeige(sp.befehl).trimmed());
        bef_art_[r]->setVisible(sp.befehl_sichtbar);
        // Set point, gradient and maximum current take their visibility from the page. The air and
        // analog fields below get only text, because anordnen sets their visibility from the
        // layout.
        auto feld = [](QLineEdit* e, const std::string& t, const std::string& tip, bool sichtbar) {
            text_setzen(e, anzeige(t));
            e->setToolTip(anzeige(tip));
            e->setVisible(sichtbar);
        };
        feld(sollwert_[r], sp.soll, sp.soll_tip, sp.soll_sichtbar);
        feld(gradient_[r], sp.gradient, sp.gradient_tip, sp.gradient_sichtbar);
        feld(maxstrom_[r], sp.maxstrom, sp.maxstrom_tip, sp.maxstrom_sichtbar);
        text_setzen(zuluft_[r], anzeige(sp.zuluft));
        text_setzen(analog_[r], anzeige(sp.analog));
        // Each field is read with what it holds for the step's command and the step's number.
        const int nr = static_cast<int>(r) + 1;
        const std::uint8_t c = sp.befehl_code;
        name_setzen(sollwert_[r], schrittfeld_name(g_, Schrittfeld::Sollwert, c, nr));
        name_setzen(gradient_[r], schrittfeld_name(g_, Schrittfeld::Gradient, c, nr));
        name_setzen(maxstrom_[r], schrittfeld_name(g_, Schrittfeld::MaxOut, c, nr));
        name_setzen(zuluft_[r], schrittfeld_name(g_, Schrittfeld::Zuluft, c, nr, g_.Spur_Zusatz[n][0].view()));
        name_setzen(analog_[r], schrittfeld_name(g_, Schrittfeld::Analog, c, nr, g_.Spur_Zusatz[n][1].view()));
        for (std::size_t k = 0; k < 4; ++k) {
            QPushButton* b = output_[k][r];
            const QString t = anzeige(sp.ausgang[k].text);
            if (b->text() != t) b->setText(t);
            name_setzen(b, ausgang_name(g_, static_cast<int>(k) + 1, g_.Spur_Name[n][k].view(), nr, sp.ausgang[k].text));
            stil_setzen(b, sp.ausgang[k].an ? gruen : normal);
        }
    }
    // All 21 time labels 0 to 20 follow the page; labels 21 and 22 are the row captions set by
    // anordnen.
    for (std::size_t b = 0; b <= 20; ++b) {
        text_setzen(label3_[b], anzeige(s.zeit_text[b]));
        label3_[b]->setVisible(s.zeit_sichtbar[b]);
    }
    // Mark 0 keeps the fixed 0 set in the constructor.
    for (std::size_t i = 1; i < 5; ++i) text_setzen(label6_[i], anzeige(s.skala_text[i]));
    bild_widget_->setze(&layout_, &seite_);
}

void FX_ProgView::anordnen() {
    using namespace platform;
    // The layout is computed in twips from the current pixel size: a window 1100 pixels wide at 15
    // twips per pixel is 16500 twips wide.
    layout_ = ProgView_Anordnen(pixel_zu_twips_x(width()), pixel_zu_twips_y(height()), Spur_Eingabe_Aus(g_, f() + 1));
    const ProgView_Layout& l = layout_;
    label7_0_->setGeometry(in_pixel(l.label7_0));
    label7_1_->setGeometry(in_pixel(l.label7_1));
    text1_->setGeometry(in_pixel(l.text1));
    const Rechteck& t7 = l.leiste.taste[7];
    // The status line starts 120 twips (8 pixels at 15 twips per pixel) right of the name field
    // and ends at F8's right edge; a negative width becomes 0.
    const double links = l.text1.left + l.text1.width + 120;
    status_->setGeometry(in_pixel({links, l.text1.top, std::max(0.0, t7.left + t7.width - links), l.text1.height}));
    bild_widget_->setGeometry(in_pixel(l.picture));
    // unten is false when the layout leaves the first air field at its default rectangle. Then
    // nothing in the lower rows is moved or relabelled.
    const bool unten = !(l.zuluft[0] == Rechteck{});
    for (std::size_t i = 0; i < 20; ++i) {
        label1_[i]->setGeometry(in_pixel(l.label1[i]));
        bef_art_[i]->setGeometry(in_pixel(l.bef_art[i]));
        sollwert_[i]->setGeometry(in_pixel(l.sollwert[i]));
        gradient_[i]->setGeometry(in_pixel(l.gradient[i]));
        maxstrom_[i]->setGeometry(in_pixel(l.maxstrom[i]));
        // Without output rows the rows keep their places and are hidden.
        if (unten) {
            zuluft_[i]->setGeometry(in_pixel(l.zuluft[i]));
            analog_[i]->setGeometry(in_pixel(l.analog[i]));
            for (std::size_t k = 0; k < 4; ++k) output_[k][i]->setGeometry(in_pixel(l.output[k][i]));
        }
        zuluft_[i]->setVisible(l.zuluft_sichtbar);
        analog_[i]->setVisible(l.analog_sichtbar);
        for (std::size_t k = 0; k < 4; ++k) output_[k][i]->setVisible(l.output_sichtbar[k]);
    }
    if (unten) {
        label3_[21]->setGeometry(in_pixel(l.zuluft_name));
        label3_[22]->setGeometry(in_pixel(l.analog_name));
        // The row captions are set here, not in anwenden, so they change only when the layout is
        // recomputed.
        label3_[21]->setText(anzeige(l.zuluft_text));
        label3_[22]->setText(anzeige(l.analog_text));
        for (std::size_t k = 0; k < 4; ++k) {
            outtxt_[k]->setGeometry(in_pixel(l.outtxt[k]));
            outtxt_[k]->setText(anzeige(l.outtxt_text[k]));
        }
    }
    label3_[21]->setVisible(l.zuluft_sichtbar);
    label3_[22]->setVisible(l.analog_sichtbar);
    for (std::size_t k = 0; k < 4; ++k) outtxt_[k]->setVisible(l.output_sichtbar[k]);
    for (std::size_t b = 0; b <= 20; ++b) label3_[b]->setGeometry(in_pixel(l.zeit[b]));
    for (std::size_t i = 0; i < 5; ++i) label6_[i]->setGeometry(in_pixel(l.skala[i]));
    bild_widget_->setze(&layout_, &seite_);
    // Puts the hidden focus box below all sibling controls in the stacking order, so it covers
    // none of them.
    fokus_park_->lower();
}

void FX_ProgView::Taste_Funktion(int index) {
    const int fi = f();
    const auto i = static_cast<std::size_t>(fi);
    // F1 to F6 (index 0 to 5) ask for memory index + 1. The situation passed along is read from
    // the current furnace's slots; a missing Lade_Frei counts as not free, and an Anforderung of 0
    // counts as an empty outbox.
    if (index >= 0 && index <= 5) {
        Anfrage_Lage lage;
        lage.f = fi;
        lage.ofen_nr = g_.Ofen_Nr;
        lage.lade_frei = d_.Lade_Frei && (*d_.Lade_Frei)[i];
        lage.online = g_.Ofen_Online[i];
        lage.outbox_leer = g_.Anforderung[i] == 0;
        lage.lade_adresse = g_.Lade_Adresse[i];
        lage.aufgegeben = aufgegeben(i);
        const Anfrage_Ergebnis e = Speicher_Anfragen(z_, index + 1, lage, bild_, d_.SEND_BEF);
        status_->setText(anzeige(Anfrage_Meldung(g_, e, lage.ofen_nr)));
    } else if (index == 6) {
        // F7 returns to the running program and clears the request message.
        Aktuell_Zeigen(z_);
        status_->clear();
    } else if (index == 7) {
        // F8 stops the timer first, so no tick runs while the view closes. With a window
        // controller it shows the Menue window only while the mnuform1 entry is enabled, then
        // closes this view. The return skips parking the focus on a closing window.
        timer1_->stop();
        if (d_.steuerung) {
            if (d_.menue && d_.menue->enabled(Menue::mnuform1)) d_.steuerung->zeigen(Fenster::Menue);
            d_.steuerung->schliessen(Fenster::ProgView);
        } else {
            close();
        }
        return;
    }
    // Every other index, including any outside 0 to 7, ends with the focus back in the hidden box.
    Fokus_Parken();
}

void FX_ProgView::ProgCopy_aus_SPS() {
    if (!d_.puffer) return;
    const int fi = f();
    // Copies from seite_.basis, which is recorded in the page last computed, so a copy made while
    // a request waits takes the program still on screen.
    fx::ProgCopy_aus_SPS(*d_.puffer, bild_, fi, seite_.basis, g_.Prog_Gross[static_cast<std::size_t>(fi)],
                         Ofenart_Ist1(g_, fi + 1));
}

void FX_ProgView::Form_Activate() { Fokus_Parken(); }

void FX_ProgView::Fokus_Parken() {
    // Fokus_Geparkt records in the shared data that the focus sits in the hidden box.
    g_.Fokus_Geparkt = true;
    fokus_park_->setFocus(Qt::OtherFocusReason);
}

void FX_ProgView::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::LanguageChange) return;
    // Captions, header, command names and the controls' names come from the text table: a refresh sets
    // them in the new language. While a memory request waits the page stands still, and its texts follow
    // with the refresh that ends the wait.
    tasten_beschriften();
    if (z_.View_Speicher_Neu == 0) Seite_Act();
}

void FX_ProgView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    anordnen();
}

void FX_ProgView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Inside an MDI subwindow, activation follows the subwindow's state changes. The connection is
    // made once per view, marked by the property fx_verbunden, because showEvent runs on every
    // show. A subwindow already active at that first show activates at once. A top-level view
    // activates on each show; a view with another parent does neither.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !property("fx_verbunden").isValid()) {
        setProperty("fx_verbunden", true);
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates alt, Qt::WindowStates neu) {
            if ((neu & Qt::WindowActive) && !(alt & Qt::WindowActive)) Form_Activate();
        });
        if (sub->windowState() & Qt::WindowActive) Form_Activate();
    } else if (!parentWidget()) {
        Form_Activate();
    }
}

bool FX_ProgView::eventFilter(QObject* obj, QEvent* e) {
    // Enter in the hidden box stores its text, converted to the code page, as Fokus_Text and calls
    // Fokus_Eingabe_Ruecksetzen with the current menu point. It then empties the box and consumes
    // the event; other keys reach the box as usual.
    if (obj == fokus_park_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            g_.Fokus_Text = platform::toCp1252(fokus_park_->text());
            Fokus_Eingabe_Ruecksetzen(g_, g_.Fenster_Menuepunkt);
            fokus_park_->clear();
            return true;
        }
    }
    return QWidget::eventFilter(obj, e);
}

void FX_ProgView_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung) {
    // The factory copies the environment by value, so the objects its pointers reach must outlive
    // the registration. It fills the menu, window controller and service links from the MDI frame
    // it is given.
    mdi.fenster_anmelden(Fenster::ProgView, [u = umgebung](FX_MDI& m) -> QWidget* {
        FX_ProgView_Dienste d;
        d.SEND_BEF = u.SEND_BEF;
        d.Lade_Frei = u.lade_frei;
        d.Wort999_Gelesen = u.wort999_gelesen;
        d.Auftrag_Aufgegeben = u.auftrag_aufgegeben;
        d.puffer = u.puffer;
        d.menue = &m.rahmen().menue();
        d.steuerung = &m;
        d.dienste = &m.rahmen().dienste();
        return new FX_ProgView(m.daten(), *u.bild, std::move(d));
    });
}

}  // namespace fx
