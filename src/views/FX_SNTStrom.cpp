// The element current bars on Qt.
#include "views/FX_SNTStrom.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "frame/FX_MDI.h"
#include "frame/rahmen.h"
#include "frame/tastenleiste_qt.h"
#include "frame/ui_text.h"
#include "platform/cp1252.h"
#include "platform/twips.h"
#include "views/arbeitsbereich_qt.h"

namespace fx {

namespace {

// Layout values are in twips; each axis is divided by its own twips-per-pixel factor, so at 15
// twips per pixel a bar 1500 twips wide becomes 100 pixels.
QRectF in_pixel(double left, double top, double width, double height) {
    const double tx = platform::twips_je_pixel_x(), ty = platform::twips_je_pixel_y();
    return {left / tx, top / ty, width / tx, height / ty};
}

// toAlignedRect gives the smallest integer rectangle that holds the fractional one, so a label
// never ends up smaller than its layout cell.
QRect ganz(const QRectF& r) { return r.toAlignedRect(); }

// The new label is a Qt child of eltern and is deleted with it; the caller still has to set its
// text and geometry.
QLabel* label(QWidget* eltern, const QString& name, double punkte, Qt::Alignment a) {
    auto* l = new QLabel(eltern);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(a);
    QFont f = l->font();
    f.setPointSizeF(punkte);
    l->setFont(f);
    return l;
}

// The caption's font at its design size, smaller where the text would not fit a narrow bar.
void schrift_einpassen(QLabel* l, double punkte) {
    // Tries sizes from punkte down in half-point steps and stops at the first whose text advance
    // fits the label width. If none fits, the loop leaves the font at 6 points. The label's width
    // and text must be set first, which is why uebernehmen calls this last.
    QFont f = l->font();
    for (double p = punkte; p >= 6; p -= 0.5) {
        f.setPointSizeF(p);
        if (QFontMetrics(f).horizontalAdvance(l->text()) <= l->width()) break;
    }
    l->setFont(f);
}

}  // namespace

// Paints the bars, the scale lines and the chamber plan that the layout and the refresh computed.
class Balken_Flaeche : public QWidget {
public:
    // The surface lets mouse events through to the window beneath it, so it never takes clicks
    // meant for the window.
    explicit Balken_Flaeche(FX_SNTStrom& w) : QWidget(&w), w_(w) {
        setObjectName(QStringLiteral("Strombalken"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // Paints the scale lines first, then the bars, then the plan on top. Every coordinate is
    // converted from twips separately on each axis.
    void paintEvent(QPaintEvent*) override {
        QPainter m(this);
        const Balken_Layout& l = w_.balken().layout();
        const double tx = platform::twips_je_pixel_x(), ty = platform::twips_je_pixel_y();
        m.setPen(QPen(Qt::black, 1));
        for (const Linie& s : l.linien) m.drawLine(QPointF(s.x1 / tx, s.y1 / ty), QPointF(s.x2 / tx, s.y2 / ty));
        m.setBrush(QColor(0, 255, 255));
        for (int i = 0; i < l.anzahl; ++i) {
            const auto& b = w_.balken().balken()[static_cast<std::size_t>(i)];
            // A bar's left edge and width come from the layout, and its top and height come from
            // the last refresh. A height of zero or less draws nothing.
            if (b.hoehe <= 0) continue;
            m.drawRect(in_pixel(l.balken[i].left, b.top, l.balken[i].width, b.hoehe));
        }
        // plan_ is set by uebernehmen, so the plan appears only after the first refresh has chosen
        // one.
        if (w_.plan() != Balken_Plan::Keiner) plan(m, in_pixel(l.plan.left, l.plan.top, l.plan.width, l.plan.height));
    }

private:
    // The chamber from above: its outline with the two words in the middle, and the numbered elements as
    // red dots around it.
    void plan(QPainter& m, const QRectF& r) {
        m.save();
        m.translate(r.topLeft());
        // The plan is drawn in a logical 300 by 300 space that is scaled into the plan rectangle,
        // with the chamber as the square from 60 to 240. For example, a 150 by 120 pixel rectangle
        // scales by 0.5 and 0.4.
        m.scale(r.width() / 300.0, r.height() / 300.0);
        m.setBrush(Qt::white);
        m.setPen(QPen(Qt::black, 3));
        m.drawRect(QRectF(60, 60, 180, 180));
        QFont f = font();
        f.setPixelSize(16);
        m.setFont(f);
        m.drawText(QRectF(60, 110, 180, 40), Qt::AlignCenter, QStringLiteral("Heizelemente"));
        m.drawText(QRectF(60, 150, 180, 40), Qt::AlignCenter, QStringLiteral("Sinterofen"));
        f.setPixelSize(14);
        m.setFont(f);
        for (const Plan_Punkt& p : Plan_Punkte(w_.plan())) {
            m.setPen(Qt::NoPen);
            m.setBrush(Qt::red);
            m.drawEllipse(QPointF(p.x, p.y), 8, 8);
            m.setPen(Qt::black);
            // Numbers sit outside the dots, away from the chamber.
            const double dx = p.x < 60 ? -22 : p.x > 240 ? 22 : 0;
            const double dy = p.y < 60 ? -20 : p.y > 240 ? 20 : 0;
            m.drawText(QRectF(p.x + dx - 14, p.y + dy - 10, 28, 20), Qt::AlignCenter, QString::number(p.nummer));
        }
        // Undoes the translate, the scale and the pen, brush and font changes, so they do not
        // carry over into later painting.
        m.restore();
    }

    FX_SNTStrom& w_;
};

FX_SNTStrom::FX_SNTStrom(Globale_Daten& g, const SPS_Abbild& bild, Dienste d, QWidget* parent)
    : QWidget(parent), g_(g), bild_(bild), d_(std::move(d)) {
    setObjectName(QStringLiteral("FX_SNTStrom"));
    setWindowTitle(QStringLiteral("Stromwerte Sinterofen"));
    setFocusPolicy(Qt::StrongFocus);
    // The surface is the first child created, and uebernehmen also lowers it, so every label is
    // drawn above the bars.
    flaeche_ = new Balken_Flaeche(*this);
    leiste_ = new Tastenleiste_Qt(this);
    // The key bar reports a key index, and Taste_Aktion acts only on index 7.
    connect(leiste_, &Tastenleiste_Qt::taste_gedrueckt, this, [this](int k) { Taste_Aktion(k); });
    label1_ = label(this, QStringLiteral("Label1"), 18, Qt::AlignLeft | Qt::AlignVCenter);
    meldung_ = label(this, QStringLiteral("Meldung"), 12, Qt::AlignLeft | Qt::AlignVCenter);
    meldung_->hide();
    // Labels are created for all kBalkenMax positions up front; uebernehmen shows only the first
    // l.anzahl. Element numbers start at 1.
    for (int i = 0; i < kBalkenMax; ++i) {
        heizlabel_[i] = label(this, QStringLiteral("Heizlabel_%1").arg(i), 24, Qt::AlignCenter);
        heizlabel_[i]->setText(QString::number(i + 1));
        stromwert_[i] = label(this, QStringLiteral("Stromwert_%1").arg(i), 12, Qt::AlignCenter);
    }
    for (int k = 0; k < 5; ++k)
        scale_y_[k] = label(this, QStringLiteral("Scale_Y_%1").arg(k), 8, Qt::AlignRight | Qt::AlignTop);
    // Only the bottom scale line gets a text here; uebernehmen later sets all five from the
    // layout.
    scale_y_[0]->setText(QStringLiteral("0 A"));

    // Opening: title, key captions (only F8 acts).
    const int f = ofen_index();
    label1_->setText(QStringLiteral("Strom Heizelemente, ") + platform::fromCp1252(g_.Ofen_Name[f].str()));
    texte_setzen();

    timer1_ = new QTimer(this);
    // The timer reads the image again once a second; see Seite_Act.
    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, this, [this] { Seite_Act(); });
    timer1_->start();
    resize(platform::twips_zu_pixel_x(15000), platform::twips_zu_pixel_y(9000));
}

FX_SNTStrom::~FX_SNTStrom() = default;

void FX_SNTStrom::texte_setzen() {
    // Only F8 acts: text 49 ("zurück"); the other keys have no caption.
    for (int k = 0; k < 7; ++k) leiste_->beschriften(k, QString());
    leiste_->beschriften(7, platform::fromCp1252(ui_text(g_, 49)));
}

void FX_SNTStrom::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // On a language change the key captions are set again, and uebernehmen renews the labels,
    // including the message for no elements.
    if (e->type() == QEvent::LanguageChange) {
        texte_setzen();
        uebernehmen();
    }
}

// Keeps every array access in range: an Ofen_Index of -1 gives 0, and kOefen or higher gives
// kOefen - 1.
int FX_SNTStrom::ofen_index() const { return std::clamp<int>(g_.Ofen_Index, 0, kOefen - 1); }

void FX_SNTStrom::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    im_arbeitsbereich_halten(this);
}

void FX_SNTStrom::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Every resize lays the bars out again for the new window size.
    anordnen();
}

void FX_SNTStrom::anordnen() {
    const int f = ofen_index();
    // The window size is passed in twips. Seite_Act then follows straight away, so the bars fit
    // the new layout at once instead of after the next timer tick.
    balken_.anordnen(g_.Element_Anzahl[f], g_.Strom_Max[f], platform::pixel_zu_twips_x(width()),
                     platform::pixel_zu_twips_y(height()));
    Seite_Act();
}

void FX_SNTStrom::Seite_Act() {
    const int f = ofen_index();
    std::array<std::int16_t, kBalkenMax> woerter{};
    // Reads kBalkenMax consecutive words from kBalkenWort on for furnace f, even when it has fewer
    // elements; refresh is also given the element count.
    for (int i = 0; i < kBalkenMax; ++i) woerter[i] = bild_(f, kBalkenWort + i);
    balken_.refresh(g_.Element_Anzahl[f], g_.Strom_Max[f], woerter.data());
    uebernehmen();
}

// Copies the layout and the bar state into the labels.
void FX_SNTStrom::uebernehmen() {
    const Balken_Layout& l = balken_.layout();
    const int f = ofen_index();
    // The plan depends on the element count, the furnace type and the element mode, and it is
    // chosen again on every refresh.
    plan_ = Plan_Fuer(l.anzahl, g_.Ofen_Art[static_cast<std::size_t>(f + 1)], g_.Element_Modus[f]);
    flaeche_->setGeometry(rect());
    flaeche_->lower();
    label1_->setGeometry(ganz(in_pixel(l.titel.left, l.titel.top, l.titel.width, l.titel.height)));
    for (int i = 0; i < kBalkenMax; ++i) {
        const bool da = i < l.anzahl;
        heizlabel_[i]->setVisible(da);
        stromwert_[i]->setVisible(da);
        if (!da) continue;
        const auto& b = balken_.balken()[static_cast<std::size_t>(i)];
        const Rechteck& r = l.heizlabel[i];
        heizlabel_[i]->setGeometry(ganz(in_pixel(r.left, r.top, r.width, r.height)));
        // The current value is placed at the bar's wert_top with the fixed height kStromwertHoehe,
        // so it follows the bar from one refresh to the next.
        stromwert_[i]->setGeometry(ganz(in_pixel(r.left, b.wert_top, r.width, kStromwertHoehe)));
        stromwert_[i]->setText(platform::fromCp1252(b.wert_text));
        schrift_einpassen(stromwert_[i], 12);
    }
    for (int k = 0; k < 5; ++k) {
        const Rechteck& r = l.skala[k];
        scale_y_[k]->setGeometry(ganz(in_pixel(r.left, r.top, r.width, r.height)));
        scale_y_[k]->setText(QString::fromStdString(l.skala_text[k]));
        // With no elements, the scale is hidden and meldung takes its place.
        scale_y_[k]->setVisible(l.anzahl > 0);
    }
    meldung_->setVisible(l.anzahl == 0);
    if (l.anzahl == 0) {
        meldung_->setGeometry(ganz(in_pixel(l.meldung.left, l.meldung.top, l.meldung.width, l.meldung.height)));
        // Sprache 0 selects the German text; any other value selects English.
        meldung_->setText(g_.Sprache == 0 ? QStringLiteral("Keine Heizelemente gemeldet")
                                          : QStringLiteral("No heating elements reported"));
    }
    // Schedules a repaint so the surface shows the new bars and the new plan.
    flaeche_->update();
}

void FX_SNTStrom::Taste_Aktion(int index) {
    if (index != 7) return;
    if (d_.steuerung) {
        // This window closes first, then the overview opens.
        FensterSteuerung* s = d_.steuerung;
        s->schliessen(Fenster::SNTStrom);
        s->zeigen(Fenster::Menue);
    } else {
        // Without a window control, F8 only closes this window.
        close();
    }
}

void FX_SNTStrom_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung) {
    const SPS_Abbild* bild = umgebung.bild;
    // The factory captures the image pointer and dereferences it for each window it builds, so the
    // image has to outlive every window. Each window gets the main window as its control.
    mdi.fenster_anmelden(Fenster::SNTStrom, [bild](FX_MDI& m) -> QWidget* {
        FX_SNTStrom::Dienste d;
        d.steuerung = &m;
        return new FX_SNTStrom(m.daten(), *bild, std::move(d));
    });
}

}  // namespace fx
