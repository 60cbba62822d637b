// The multi-channel curve view on Qt.
#include "views/FX_View16.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "base/farbkontrast.h"
#include "frame/FX_MDI.h"
#include "frame/hauptmenue.h"
#include "frame/konfig.h"
#include "frame/rahmen.h"
#include "frame/tastenleiste_qt.h"
#include "frame/ui_text.h"
#include "platform/cp1252.h"
#include "platform/twips.h"
#include "views/arbeitsbereich_qt.h"
#include "views/bedien_namen.h"

namespace fx {

namespace {

// Unpacks a colour held with red in the low byte, green in the next and blue in the third:
// 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor farbe(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Model texts are CP-1252, so every string bound for a widget passes through this conversion.
QString text(std::string_view t) { return platform::fromCp1252(t); }

// Converts both corners to pixels and takes their difference, so two rectangles that share an edge
// in twips also share it in pixels.
QRect in_pixel(const Rechteck& r) {
    using namespace platform;
    const int x = twips_zu_pixel_x(r.left), y = twips_zu_pixel_y(r.top);
    // Width and height never fall below 1, so a rectangle that rounds to nothing keeps a positive
    // size.
    return {x, y, std::max(1, twips_zu_pixel_x(r.left + r.width) - x),
            std::max(1, twips_zu_pixel_y(r.top + r.height) - y)};
}

// Style sheets are set only when they change: each set polishes the label again.
void stil_setzen(QLabel* l, const QString& stil) {
    if (l->styleSheet() != stil) l->setStyleSheet(stil);
}

// Plain text format keeps a model text that contains markup characters from being rendered as rich
// text.
QLabel* label(QWidget* eltern, const QString& name, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(eltern);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(a);
    return l;
}

}  // namespace

// The plot: paints the segments and the two read-out lines the view computed, and passes mouse presses on.
class View16_Flaeche : public QWidget {
public:
    // The plot is a child of the view, and its white window colour is filled in before each paint.
    explicit View16_Flaeche(FX_View16& v) : QWidget(&v), v_(v) {
        setObjectName(QStringLiteral("picture1"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    // Set from Kurve_Farbe, one pen colour per channel slot.
    std::array<QColor, kV16KanaeleMax> farben{};
    // Both read-out lines are kept in twips; MAUS_AUS puts the horizontal one 100 twips above the
    // plot bottom and the vertical one outside the plot.
    double linie_y = 0;     // MouseLine(0), twips
    double linie_x = -100;  // MouseLine(1)

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter m(this);
        m.setRenderHint(QPainter::Antialiasing, false);
        const V16_Kurven& k = v_.kurven();
        // Curve points are in twips, and p divides by twips per pixel: at 15 twips per pixel, x =
        // 1500 twips is pixel 100.
        const double tx = platform::twips_je_pixel_x(), ty = platform::twips_je_pixel_y();
        auto p = [&](double x, double y) { return QPointF(x / tx, y / ty); };
        // The block's channel count is clamped, so a count above kV16KanaeleMax or below 0 cannot
        // index past the colour and curve arrays.
        const int n = std::clamp(v_.block().Kanaele, 0, kV16KanaeleMax);
        // With y_faktor zero or below no curves are computed, and only the read-out lines and the
        // frame are painted.
        if (k.y_faktor > 0) {
            for (int c = 0; c < n; ++c) {
                m.setPen(QPen(farben[static_cast<std::size_t>(c)], 2));
                const auto& s = k.sichtbar[static_cast<std::size_t>(c)];
                for (int i = 0; i < kV16Segmente; ++i) {
                    // A segment flagged invisible is skipped and leaves a gap in that channel's
                    // curve.
                    if (!s[static_cast<std::size_t>(i)]) continue;
                    // Segment i runs from x = i·x_schritt to (i+1)·x_schritt with its own start
                    // and end heights y1 and y2, so neighbouring segments need not join.
                    m.drawLine(p(i * k.x_schritt, k.y1[c][i]), p((i + 1) * k.x_schritt, k.y2[c][i]));
                }
            }
        }
        m.setPen(QPen(Qt::red, 1));
        // The widget size in pixels is multiplied by twips per pixel because p divides by it
        // again, so both lines cross the whole plot.
        m.drawLine(p(0, linie_y), p(width() * tx, linie_y));
        m.drawLine(p(linie_x, 0), p(linie_x, height() * ty));
        m.setPen(QPen(Qt::black, 1));
        // The rectangle is shrunk by one pixel so the right and bottom edges of the frame fall
        // inside the widget.
        m.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Only the left button (1) and the right button (2) reach Mouse_Werte; the position is
        // truncated to a whole pixel before it is converted to twips.
        const int knopf = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
        if (knopf == 0) return;
        v_.Mouse_Werte(knopf, platform::pixel_zu_twips_x(static_cast<int>(e->position().x())),
                       platform::pixel_zu_twips_y(static_cast<int>(e->position().y())));
    }

private:
    FX_View16& v_;
};

// Creates the key bar, the plot and every label before laden(), because laden clears, hides and
// captions them; the window then starts at 15000 × 9000 twips.
FX_View16::FX_View16(Globale_Daten& g, Dienste d, QWidget* parent) : QWidget(parent), g_(g), d_(std::move(d)) {
    setObjectName(QStringLiteral("FX_View16"));
    setFocusPolicy(Qt::StrongFocus);
    leiste_ = new Tastenleiste_Qt(this);
    // Key bar presses go through Taste_Aktion, which checks whether the key is enabled.
    connect(leiste_, &Tastenleiste_Qt::taste_gedrueckt, this, [this](int k) { Taste_Aktion(k); });
    flaeche_ = new View16_Flaeche(*this);
    // Lets eventFilter pass F1..F8 from the focused plot on to the view.
    flaeche_->installEventFilter(this);
    logo_ = label(this, QStringLiteral("Image1_0"), Qt::AlignCenter);
    logo_->setText(QStringLiteral("Furnalytix"));
    logo_->setFrameShape(QFrame::Box);
    QFont lf = logo_->font();
    lf.setBold(true);
    lf.setPointSizeF(lf.pointSizeF() * 1.6);
    logo_->setFont(lf);
    // The five time labels are aligned left, centre, centre, centre and right, so the first and
    // last sit at the ends of the time axis.
    for (int k = 0; k < 5; ++k) {
        bezeich_[k] = label(this, QStringLiteral("Bezeich_%1").arg(k));
        label1_[k] = label(this, QStringLiteral("Label1_%1").arg(k),
                           k == 0   ? Qt::AlignLeft | Qt::AlignVCenter
                           : k == 4 ? Qt::AlignRight | Qt::AlignVCenter
                                    : Qt::AlignCenter);
    }
    QFont fett = bezeich_[0]->font();
    fett.setBold(true);
    bezeich_[0]->setFont(fett);
    for (int k = 0; k < kV16KanaeleMax; ++k) {
        kanal_bez_[k] = label(this, QStringLiteral("KanalBez_%1").arg(k), Qt::AlignCenter);
        kanal_bez_[k]->setFont(fett);
    }
    // Read-out cells: 0 holds the date, 19 the time, and channel c uses cell c + 1.
    for (int k = 0; k < 20; ++k) {
        mouse_pos_[k] = label(this, QStringLiteral("MousePOS_%1").arg(k),
                              k == 0 || k == 19 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    for (int k = 0; k < 2; ++k) {
        einh_txt_[k] = label(this, QStringLiteral("EinhTXT_%1").arg(k), Qt::AlignRight | Qt::AlignVCenter);
        // The unit labels are children of the plot, so they are placed in plot coordinates, and
        // they stay hidden until a right click.
        einheit_[k] = label(flaeche_, QStringLiteral("Einheit_%1").arg(k));
        einheit_[k]->setStyleSheet(QStringLiteral("color: red"));
        einheit_[k]->hide();
    }
    // The view offers itself to the window services while it exists; the destructor withdraws it.
    if (d_.dienste) d_.dienste->view16 = this;
    laden();
    resize(platform::twips_zu_pixel_x(15000), platform::twips_zu_pixel_y(9000));
}

FX_View16::~FX_View16() {
    // The entry is cleared only while it still points here, so a view registered in the meantime
    // keeps its entry.
    if (d_.dienste && d_.dienste->view16 == this) d_.dienste->view16 = nullptr;
}

QWidget* FX_View16::flaeche() const { return flaeche_; }

QPoint FX_View16::pixel(double x, double y) const {
    return {platform::twips_zu_pixel_x(x), platform::twips_zu_pixel_y(y)};
}

// The block is copied first, laden resets every display to its empty state, and Charge_geladen
// then lays out and computes the curves for the new block.
void FX_View16::Block_Zeigen(const V16_Block& block) {
    block_ = block;
    laden();
    Charge_geladen();
}

void FX_View16::laden() {
    zeitmarken_[0] = block_.Start;
    setWindowTitle(text(block_.Titel));
    // F4 (export) and F5 (value table) stay disabled until Charge_geladen enables them for a drawn
    // block.
    leiste_->taste(3)->setEnabled(false);
    leiste_->taste(4)->setEnabled(false);
    for (QLabel* l : label1_) l->clear();
    for (QLabel* l : einh_txt_) l->clear();
    // The curves are reset before texte_setzen, which uses y_faktor <= 0 to put the
    // Start/Ende/Dauer captions into the header.
    kurven_ = V16_Kurven{};
    texte_setzen();
    MAUS_AUS();
    // Channel numbers are 1-based: channel k uses kanal_bez_[k-1] and mouse_pos_[k].
    for (int k = 1; k <= kV16KanaeleMax; ++k) {
        const bool da = k <= block_.Kanaele;
        kanal_bez_[k - 1]->setVisible(da);
        mouse_pos_[k]->setVisible(da);
    }
    Zeitachse_beschriften();
    bezeich_[0]->clear();
    bezeich_[1]->clear();
    Kurve_Farbe();
    // F1, F2, F6 and F7 stay disabled, and Taste_Aktion has no action for them.
    for (int k : {0, 1, 5, 6}) leiste_->taste(k)->setEnabled(false);
}

void FX_View16::texte_setzen() {
    // "CSV-Export" and "Liste" are fixed captions; F8 reads text 49 ("zurück") in the current language.
    for (int k = 0; k < 8; ++k) leiste_->beschriften(k, QString());
    leiste_->beschriften(3, QStringLiteral("CSV-Export"));
    leiste_->beschriften(4, QStringLiteral("Liste"));
    leiste_->beschriften(7, text(ui_text(g_, 49)));
    flaeche_->setAccessibleName(
        text(bedien_name(Bedien_Name::Kurven, Sprach_Index(g_)) + (block_.Titel.empty() ? "" : ": " + block_.Titel)));
    // Until a block is drawn the last three header lines carry the captions "Start", "Ende", "Dauer".
    if (kurven_.y_faktor <= 0) {
        // For k = 2, 3, 4 this reads UI texts 38, 39 and 40.
        for (int k = 2; k <= 4; ++k) bezeich_[k]->setText(text(ui_text(g_, 36 + k)));
    }
}

void FX_View16::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Key captions, the plot's accessible name and the header captions are re-read whenever the
    // language changes.
    if (e->type() == QEvent::LanguageChange) texte_setzen();
}

void FX_View16::Charge_geladen() {
    leiste_->taste(3)->setEnabled(true);
    // F5 is enabled only while the value table is closed; Liste_Offen keeps it in step.
    leiste_->taste(4)->setEnabled(!liste_offen_);
    if (d_.menue) {
        d_.menue->set_visible(Menue::mnuChargendaten, true);
        d_.menue->set_enabled(Menue::mnuChargendaten, true);
    }
    Kurve_Farbe();
    Layout_anpassen();
    // The block's header lines replace the captions laden left there.
    for (int k = 0; k < 5; ++k) bezeich_[k]->setText(text(block_.Kopf[k]));
    // KurveAct must come after Layout_anpassen because it uses the plot size that the layout just
    // computed.
    KurveAct();
}

void FX_View16::Zeitachse_beschriften() {
    zeitmarken_ = V16_Zeitmarken(block_);
    // Without a readable start the read-out keeps the start text as it is (its date cells then stay empty).
    if (zeitmarken_[0].empty()) zeitmarken_[0] = block_.Start;
    const auto texte = V16_Zeitachse(zeitmarken_);
    for (int k = 0; k < 5; ++k) {
        label1_[k]->setText(text(texte[k]));
        label1_[k]->setVisible(true);
    }
}

void FX_View16::Kurve_Farbe() {
    // Colour set: a Farbsatz from 1 to kOefen picks that set, a larger value picks set kOefen, and
    // 0 or below picks set 0.
    const int s = block_.Farbsatz >= 1 ? std::min<int>(block_.Farbsatz, kOefen) : 0;
    const QColor fenster = palette().color(QPalette::Window);
    // The window colour is packed the same way farbe unpacks it, with red in the low byte, so
    // Lesbarer_Grund compares two values in the same form.
    const std::uint32_t grund = static_cast<std::uint32_t>(fenster.red()) |
                                (static_cast<std::uint32_t>(fenster.green()) << 8) |
                                (static_cast<std::uint32_t>(fenster.blue()) << 16);
    for (int k = 0; k < kV16KanaeleMax; ++k) {
        const std::uint8_t index = g_.Kanal_Farbe[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
        // An out-of-range colour index is clamped to the last table entry instead of reading past
        // the table.
        farben_[k] = g_.Farbtabelle[std::min<std::size_t>(index, kFarben - 1)];
        // The channel numbers and read-outs are written in their pen's colour on the window's ground; a pen
        // that reads badly there (yellow, cyan, orange) gets a ground of its own and keeps its colour. A
        // read-out shows that ground only while it holds a value.
        stil_[k] = QStringLiteral("color: %1").arg(farbe(farben_[k]).name());
        stil_grund_[k] = stil_[k];
        if (const auto g = Lesbarer_Grund(farben_[k], grund))
            stil_grund_[k] += QStringLiteral("; background-color: %1").arg(farbe(*g).name());
        kanal_bez_[k]->setStyleSheet(stil_grund_[k]);
        // A read-out cell takes the ground style only while it holds text, so the window is
        // restyled after a colour change without losing that state.
        stil_setzen(mouse_pos_[k + 1], mouse_pos_[k + 1]->text().isEmpty() ? stil_[k] : stil_grund_[k]);
        flaeche_->farben[static_cast<std::size_t>(k)] = farbe(farben_[k]);
    }
}

void FX_View16::Layout_anpassen() {
    // The layout is computed in twips from the window's current pixel size, and each geometry is
    // converted back with in_pixel.
    layout_ = V16_Anordnen(block_.Kanaele, platform::pixel_zu_twips_x(width()), platform::pixel_zu_twips_y(height()));
    const V16_Layout& l = layout_;
    logo_->setGeometry(in_pixel(l.logo));
    for (int k = 0; k < 5; ++k) {
        bezeich_[k]->setGeometry(in_pixel(l.bezeich[k]));
        label1_[k]->setGeometry(in_pixel(l.zeit_label[k]));
    }
    const int n = std::clamp(block_.Kanaele, 0, kV16KanaeleMax);
    for (int k = 1; k <= kV16KanaeleMax; ++k) {
        // Every channel label shows its number with two digits, from 01 up.
        kanal_bez_[k - 1]->setText(QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')));
        // Geometry is set only for the shown channels, and the others are hidden.
        if (k <= n) {
            kanal_bez_[k - 1]->setGeometry(in_pixel(l.kanal_bez[k - 1]));
            mouse_pos_[k]->setGeometry(in_pixel(l.mouse_pos[k]));
        }
        kanal_bez_[k - 1]->setVisible(k <= n);
        mouse_pos_[k]->setVisible(k <= n);
    }
    mouse_pos_[0]->setGeometry(in_pixel(l.mouse_pos[0]));
    mouse_pos_[19]->setGeometry(in_pixel(l.mouse_pos[19]));
    einh_txt_[0]->setGeometry(in_pixel(l.einh_txt[0]));
    einh_txt_[1]->setGeometry(in_pixel(l.einh_txt[1]));
    flaeche_->setGeometry(in_pixel(l.picture));
}

void FX_View16::KurveAct() {
    MAUS_AUS();
    // MAUS_AUS runs first so that no read-out of the old curves remains. The curves are then
    // computed for the plot's size in twips with the model's decimal separator.
    kurven_ = V16_KurveAct(block_, layout_.picture.width, layout_.picture.height, g_.Regional.dezimal);
    einh_txt_[0]->setText(text(kurven_.einh_oben));
    einh_txt_[0]->setVisible(true);
    einh_txt_[1]->setText(text(kurven_.einh_unten));
    flaeche_->update();
}

void FX_View16::MAUS_AUS() {
    for (QLabel* l : einh_txt_) l->clear();
    for (QLabel* l : mouse_pos_) l->clear();
    for (int k = 0; k < kV16KanaeleMax; ++k) stil_setzen(mouse_pos_[k + 1], stil_[k]);
    // The horizontal line sits 100 twips above the plot bottom, and the vertical line at x = −100
    // lies outside the plot until a left click sets it.
    flaeche_->linie_y = layout_.picture.height - 100;
    flaeche_->linie_x = -100;
    for (QLabel* l : einheit_) {
        l->clear();
        l->hide();
    }
    flaeche_->update();
}

void FX_View16::Mouse_Werte(int knopf, double x, double y) {
    // Clicks are ignored until curves exist, so the read-out never shows values for an empty
    // block.
    if (kurven_.y_faktor <= 0) return;
    if (knopf == 1) {
        flaeche_->linie_x = x;
        // Left click: the vertical line moves to x, and the date, the time and every channel's
        // value at that time are read.
        const V16_Ablesung a = V16_Ablesen(block_, kurven_, zeitmarken_[0], x, g_.Regional);
        mouse_pos_[0]->setText(text(a.datum));
        mouse_pos_[19]->setText(text(a.zeit));
        for (int c = 0; c < kV16KanaeleMax; ++c) {
            const QString t = text(a.werte[c]);
            // The style is set before the text, so a cell that gains or loses a value changes its
            // ground together with its text.
            stil_setzen(mouse_pos_[c + 1], t.isEmpty() ? stil_[c] : stil_grund_[c]);
            mouse_pos_[c + 1]->setText(t);
        }
    } else if (knopf == 2) {
        // Right click: the horizontal line moves to y, and both unit labels show the value at that
        // height.
        flaeche_->linie_y = y;
        const V16_Wertlinie w = V16_Wert_Bei(block_, kurven_, y, g_.Regional.dezimal);
        for (QLabel* l : einheit_) {
            l->setText(text(w.text));
            l->adjustSize();
            l->show();
        }
        const int hoehe = einheit_[1]->height();
        const int py = platform::twips_zu_pixel_y(y);
        // With w.oben the labels sit above the line, otherwise below it: for a line at pixel 200
        // and labels 16 high, top is 184 or 200.
        const int top = w.oben ? py - hoehe : py;
        einheit_[1]->move(0, top);
        // The lower-unit label sits at the plot's left edge and the upper-unit label flush with
        // its right edge.
        einheit_[0]->move(flaeche_->width() - einheit_[0]->width(), top);
    }
    flaeche_->update();
    // The view takes the focus so that F keys work straight after a click on the plot.
    setFocus(Qt::MouseFocusReason);
}

V16_Export FX_View16::CSV_EXPORT(bool liste) {
    // Collects what the export needs: the CSV folder (Pfad[3]), the regional form, the dialogs,
    // the config-save callback and UI texts 20, 81 and 61.
    V16_Export_Umgebung u;
    u.csv_ordner = g_.Pfad[3];
    u.form = g_.Regional;
    u.dialoge = d_.dialoge;
    u.konfig_sichern = d_.konfig_sichern;
    u.texte = {ui_text(g_, 20), ui_text(g_, 81), ui_text(g_, 61)};
    // The F4 key waits for the next redraw after every file export.
    if (!liste) leiste_->taste(3)->setEnabled(false);
    return V16_CSV_Export(block_, liste, u);
}

void FX_View16::Liste_Offen(bool offen) {
    liste_offen_ = offen;
    // F5 needs both a closed value table and drawn curves.
    leiste_->taste(4)->setEnabled(!offen && kurven_.y_faktor > 0);
}

void FX_View16::Taste_Aktion(int index) {
    // Indices outside 0..7 and disabled keys are ignored, so key bar clicks and key presses both
    // respect the enabled state.
    if (index < 0 || index > 7 || !leiste_->taste(index)->isEnabled()) return;
    switch (index) {
        case 3:
            CSV_EXPORT(false);
            break;
        case 4:
            if (d_.steuerung) d_.steuerung->zeigen(Fenster::List16);
            break;
        case 7:
            // F8 closes through the window control when one exists, otherwise the widget closes
            // itself.
            if (d_.steuerung) {
                d_.steuerung->schliessen(Fenster::View16);
            } else {
                close();
            }
            break;
        default:
            break;
    }
}

void FX_View16::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Deferred until the frame has placed the window; see im_arbeitsbereich_halten.
    im_arbeitsbereich_halten(this);
}

void FX_View16::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Every resize reruns the full layout and curve computation.
    Charge_geladen();
}

bool FX_View16::eventFilter(QObject* obj, QEvent* e) {
    // F1..F8 pressed while the plot has the focus act as on the window.
    if (obj == flaeche_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key >= Qt::Key_F1 && key <= Qt::Key_F8) {
            // The event goes to the view, and returning true stops the plot from handling it as
            // well.
            QApplication::sendEvent(this, e);
            return true;
        }
    }
    return QWidget::eventFilter(obj, e);
}

void FX_View16_Anmelden(FX_MDI& mdi, const Fensterumgebung& /*umgebung*/) {
    // The frame calls this factory to create each view, wired to the frame's menu, window control,
    // services and dialogs.
    mdi.fenster_anmelden(Fenster::View16, [](FX_MDI& m) -> QWidget* {
        FX_View16::Dienste d;
        d.menue = &m.rahmen().menue();
        d.steuerung = &m;
        d.dienste = &m.rahmen().dienste();
        d.dialoge = &m.dialoge();
        Globale_Daten* g = &m.daten();
        // The config-save callback captures a pointer to the frame's model data.
        d.konfig_sichern = [g] { return Konfig_Sichern(*g); };
        return new FX_View16(m.daten(), std::move(d));
    });
}

}  // namespace fx
