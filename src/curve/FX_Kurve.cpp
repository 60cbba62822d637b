// The batch curve window on Qt.
#include "curve/FX_Kurve.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

#include "base/datum.h"
#include "base/farbkontrast.h"
#include "base/v16_block.h"
#include "curve/batch_info.h"
#include "curve/maus_anzeige.h"
#include "frame/FX_MDI.h"
#include "frame/accessible_names.h"
#include "frame/kanal_tabellen.h"
#include "frame/konfig.h"
#include "frame/rahmen.h"
#include "frame/tastenleiste_qt.h"
#include "frame/ui_text.h"
#include "platform/auswahl_qt.h"
#include "platform/cp1252.h"
#include "platform/fokus_park_qt.h"
#include "platform/twips.h"

namespace fx {

namespace {

// Colours are stored with red in the low byte and blue in the third byte: 0x0000FF is red,
// 0xFF0000 is blue.
QColor farbe(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Texts are CP-1252 bytes and are converted to QString for every widget.
QString text(std::string_view t) { return platform::fromCp1252(t); }

// Object names follow the control arrays: index 3 of "Label3" becomes "Label3_3", and a missing
// index keeps the plain name.
QLabel* label(QWidget* eltern, const char* name, int index = -1) {
    auto* l = new QLabel(eltern);
    l->setTextFormat(Qt::PlainText);  // file texts are shown as they stand
    l->setObjectName(index < 0 ? QString::fromLatin1(name)
                               : QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
    return l;
}

// Geometry is held in twips and converted here. Width and height are at least one pixel, so a
// zero-sized rectangle still gives a usable widget.
void setze(QWidget* w, const Rechteck& r) {
    const int x = platform::twips_zu_pixel_x(r.left), y = platform::twips_zu_pixel_y(r.top);
    const int b = std::max(1, platform::twips_zu_pixel_x(r.width)),
              h = std::max(1, platform::twips_zu_pixel_y(r.height));
    w->setGeometry(x, y, b, h);
}

// The built-in picture shown when no furnace picture file exists.
QPixmap vorgabe_bild() {
    // A grey 256×199 pixmap with two filled boxes, drawn afresh each time it is needed.
    QPixmap p(256, 199);
    p.fill(QColor(0xD0, 0xD0, 0xD0));
    QPainter m(&p);
    m.setPen(QPen(QColor(0x60, 0x60, 0x60), 4));
    m.setBrush(QColor(0xA0, 0xA0, 0xA8));
    m.drawRect(48, 40, 160, 130);
    m.setBrush(QColor(0xF0, 0x90, 0x30));
    m.drawRect(88, 80, 80, 60);
    return p;
}

}  // namespace

// The entries of one channel's value list, read from the loaded batch on demand (a batch may hold
// hundreds of thousands of entries).
class Werte_Modell : public QAbstractListModel {
public:
    // k is the channel whose list it shows. Rows are read from the batch on every call, not copied
    // into the model.
    Werte_Modell(const Geladene_Charge& c, int k, QObject* eltern) : QAbstractListModel(eltern), c_(c), k_(k) {}
    int rowCount(const QModelIndex& p) const override {
        // The row count is capped at 2^30 so it fits the int Qt uses for rows.
        return p.isValid() ? 0 : static_cast<int>(std::min<std::size_t>(c_.Wertliste(k_).size(), 1u << 30));
    }
    QVariant data(const QModelIndex& i, int rolle) const override {
        if (!i.isValid() || static_cast<std::size_t>(i.row()) >= c_.Wertliste(k_).size()) return {};
        // DisplayRole gives the entry's formatted text and UserRole its raw value.
        const Listen_Eintrag e = c_.Wertliste(k_)[static_cast<std::size_t>(i.row())];
        if (rolle == Qt::DisplayRole) return text(c_.Text(e));
        if (rolle == Qt::UserRole) return e.wert;
        return {};
    }
    // The batch changes under the model; an empty reset makes every attached view ask again for
    // rows and data.
    void neu() {
        beginResetModel();
        endResetModel();
    }

private:
    const Geladene_Charge& c_;
    int k_;
};

// The curve area: paints the computed picture, the zero line and the two read-out lines.
class Kurven_Flaeche : public QWidget {
public:
    // Mouse tracking delivers moves without a held button, so the read-out follows the pointer.
    explicit Kurven_Flaeche(FX_Kurve& k) : QWidget(&k), k_(k) {
        setObjectName(QStringLiteral("picture1"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setMouseTracking(true);
    }
    std::array<std::uint32_t, kKurvenKanaele> farben{};
    bool leer = true;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter m(this);
        const Kurven_Bild& b = k_.bild();
        // The picture's coordinates are in twips; p turns each point into pixels for the painter.
        const float sb = static_cast<float>(k_.layout().slot_breite);
        const double tx = platform::twips_je_pixel_x(), ty = platform::twips_je_pixel_y();
        auto p = [&](float x, float y) { return QPointF(x / tx, y / ty); };
        if (!leer) {
            // For each channel, in this order: thin set-point segments, thick value segments, then
            // filled dots.
            for (int k = 0; k < kKurvenKanaele; ++k) {
                const QColor c = farbe(farben[k]);
                m.setPen(QPen(c, 1));
                // Segment i runs from slot i to slot i + 1, each slot slot_breite twips wide.
                for (int i = 0; i < kSegmente; ++i) {
                    if (b.stell_zeigen(k, i)) m.drawLine(p(i * sb, b.stell_y[k][i]), p((i + 1) * sb, b.stell_y2(k, i)));
                }
                m.setPen(QPen(c, 2));
                for (int i = 0; i < kSegmente; ++i) {
                    if (b.wert_sichtbar[k][i]) m.drawLine(p(i * sb, b.wert_y[k][i]), p((i + 1) * sb, b.wert_y2(k, i)));
                }
                m.setPen(QPen(c, 1));
                m.setBrush(c);
                for (int i = 0; i < kSegmente; ++i) {
                    if (b.punkt_sichtbar[k][i])
                        m.drawEllipse(QRectF(p(i * sb, b.punkt_top[k][i]), QSizeF(60 / tx, 60 / ty)));
                }
                m.setBrush(Qt::NoBrush);
            }
            m.setPen(QPen(farbe(farben[0]), 2));
            for (int i = 0; i < kSegmente; ++i) {
                // Drawn in channel 0's colour. From index 359 on, the segment ends at its own y,
                // so the last segment stays level.
                if (b.c_sichtbar[i]) m.drawLine(p(i * sb, b.c_y[i]), p((i + 1) * sb, b.c_y[i < 359 ? i + 1 : i]));
            }
            m.setPen(QPen(Qt::black, 1));
            // The zero line spans the whole picture width and is drawn only while a picture
            // exists.
            m.drawLine(p(0, b.null_y), p(static_cast<float>(k_.layout().picture.width), b.null_y));
        }
        // The two red read-out lines are drawn even with no batch. MAUS_AUS puts the vertical one
        // 100 twips left of the area.
        m.setPen(QPen(Qt::red, 1));
        m.drawLine(p(0, k_.waagrecht_y()), p(static_cast<float>(k_.layout().picture.width), k_.waagrecht_y()));
        m.drawLine(p(k_.senkrecht_x(), 0), p(k_.senkrecht_x(), static_cast<float>(k_.layout().picture.height)));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // A move passes every held button, a press only the button that went down; the bool tells
        // the two apart.
        if (maus) maus(static_cast<int>(e->buttons()), e->position(), true);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (maus) maus(static_cast<int>(e->button()), e->position(), false);
    }

public:
    // FX_Kurve sets this callback in its constructor; while it is empty, mouse events do nothing.
    std::function<void(int knopf, QPointF pos, bool bewegung)> maus;

private:
    FX_Kurve& k_;
};

FX_Kurve::FX_Kurve(Globale_Daten& g, Dienste d, QWidget* parent) : QWidget(parent), g_(g), d_(std::move(d)) {
    setObjectName(QStringLiteral("FX_Kurve"));
    // Routines the caller left empty fall back to this module's Kanal_Texte and
    // Ofen_Grundeinstellung before the batch object is made.
    Kanal_Routinen r = d_.routinen;
    if (!r.Kanal_Texte) r.Kanal_Texte = &Kanal_Texte;
    if (!r.Ofen_Grundeinstellung) r.Ofen_Grundeinstellung = &Ofen_Grundeinstellung;
    // charge_ is created before the value-list models, which each take a reference to it.
    charge_ = std::make_unique<Geladene_Charge>(g_, std::move(r));

    // Load: no batch shown, the keys that need one disabled.
    leiste_ = new Tastenleiste_Qt(this);
    connect(leiste_, &Tastenleiste_Qt::taste_gedrueckt, this, [this](int k) { Taste_Aktion(k); });
    flaeche_ = new Kurven_Flaeche(*this);
    flaeche_->maus = [this](int knopf, QPointF pos, bool bewegung) {
        // While the channel view's value table is open, moving reads nothing; pressing still does.
        if (bewegung && g_.Liste16_Offen) return;
        // The pixel position goes back to twips, the unit of the layout and the picture.
        Mouse_Werte(knopf, static_cast<float>(pos.x() * platform::twips_je_pixel_x()),
                    static_cast<float>(pos.y() * platform::twips_je_pixel_y()));
    };
    bild1_ = label(this, "Image1", 0);
    bild1_->setScaledContents(true);
    bild1_->setPixmap(vorgabe_bild());
    info_ = new QPlainTextEdit(this);
    info_->setObjectName(QStringLiteral("InfoTEXT"));
    info_->setReadOnly(true);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(8.25);
    info_->setFont(courier);
    // The filter on the viewport catches the double click that opens the batch information editor
    // (see eventFilter).
    info_->viewport()->installEventFilter(this);
    tast_strom_ = new QPushButton(QStringLiteral("Str\u00f6me"), this);
    tast_strom_->setObjectName(QStringLiteral("Tast_Strom"));
    // The currents key stays hidden and disabled until KurveAct reports current values.
    tast_strom_->hide();
    tast_strom_->setEnabled(false);
    connect(tast_strom_, &QPushButton::clicked, this, [this] { Tast_Strom_Click(); });
    fokus_park_ = new platform::FokusPark(this);
    // Label3 0 holds the furnace title and 12 the series title, 1..11 the channel names. MousePOS
    // 0 and 12 hold date and time, 1..11 the channel read-outs.
    for (int k = 0; k < 13; ++k) {
        label3_[k] = label(this, "Label3", k);
        mouse_pos_[k] = label(this, "MousePOS", k);
    }
    QFont fett = label3_[0]->font();
    fett.setBold(true);
    label3_[0]->setFont(fett);
    for (int k = 0; k < 6; ++k) label2_[k] = label(this, "Label2", k);
    for (int k = 0; k < 5; ++k) {
        label1_[k] = label(this, "Label1", k);
        label1_[k]->setAlignment(k == 4 ? Qt::AlignRight : Qt::AlignHCenter);
    }
    for (int k = 0; k < 11; ++k) {
        // Read by its channel, then the entry it shows: two channels may show the same entry.
        wertliste_[k] = new platform::Auswahl(this);
        wertliste_[k]->setObjectName(QStringLiteral("Wertliste_%1").arg(k));
        modelle_[k] = new Werte_Modell(*charge_, k, wertliste_[k]);
        wertliste_[k]->setModel(modelle_[k]);
        // A long batch has hundreds of thousands of entries: never measure them all for a size hint.
        wertliste_[k]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        if (auto* ansicht = qobject_cast<QListView*>(wertliste_[k]->view())) ansicht->setUniformItemSizes(true);
        wertliste_[k]->setToolTip(QStringLiteral("Meswerte Kurve %1").arg(k + 1));
        // The filter widens the list while it has the focus (see eventFilter).
        wertliste_[k]->installEventFilter(this);
        soll_pos_[k] = label(this, "Soll_POS", k);
        soll_pos_[k]->hide();
        einh_[k] = label(this, "EinhTXT", k);
        einh_[k]->setAlignment(Qt::AlignRight);
    }
    // The 21 program-step labels below the picture; KurveAct fills, colours, places and shows
    // them.
    for (int s = 0; s <= 20; ++s) {
        prog_dat_[s] = label(this, "ProgDat", s);
        prog_dat_[s]->setAutoFillBackground(true);
        prog_dat_[s]->hide();
    }
    Texte_Setzen();
    // No batch is loaded yet: the file name is cleared and the curve marked inactive until
    // Charge_geladen.
    g_.Chargen_Datei.clear();
    g_.Kurve_Aktiv = false;
    Kurve_Farbe();
    MAUS_AUS();
    Tasten_Zustand();
    // Registers with the frame's services; the destructor unregisters only if this window is still
    // the registered one.
    if (d_.rahmen) d_.rahmen->dienste().kurve = this;
    resize(platform::twips_zu_pixel_x(15000), platform::twips_zu_pixel_y(10500));
    // The first layout runs with no channels, since geladen_ is still false.
    Fenster_Anordnen();
}

FX_Kurve::~FX_Kurve() {
    if (d_.rahmen && d_.rahmen->dienste().kurve == this) d_.rahmen->dienste().kurve = nullptr;
    g_.Kurve_Aktiv = false;
}

QWidget* FX_Kurve::flaeche() const { return flaeche_; }

// Twips to pixels, truncating toward zero.
QPoint FX_Kurve::pixel(float x, float y) const {
    return QPoint(static_cast<int>(x / platform::twips_je_pixel_x()),
                  static_cast<int>(y / platform::twips_je_pixel_y()));
}

// Every text of the window that the UI text table gives, in the current language: the construction and
// each language change set them here.
void FX_Kurve::Texte_Setzen() {
    // An empty table text keeps the default, so a missing entry never blanks a caption.
    auto ui = [&](int n, const std::string& vorgabe) {
        const std::string x = ui_text(g_, n);
        return x.empty() ? vorgabe : x;
    };
    Kurven_Texte& t = charge_->Texte();
    // The batch's own texts take the table entry, or keep their current value when the entry is
    // empty.
    t.kommt = ui(18, t.kommt);
    t.geht = ui(19, t.geht);
    t.datei = ui(20, t.datei);
    t.charge = ui(59, t.charge);
    t.loeschen = ui(61, t.loeschen);
    t.vorhanden = ui(81, t.vorhanden);
    t.dezimal = g_.Regional.dezimal;
    // The caption shows the batch file name only once a batch is loaded.
    setWindowTitle(text(geladen_ ? ui_text(g_, 68) + "  " + g_.Chargen_Datei : ui_text(g_, 68)));
    label2_[1]->setText(text(ui(38, "Start")));
    label2_[0]->setText(text(ui(39, "Ende")));
    label2_[5]->setText(text(ui(40, "Dauer")));
    // The order matches the key indexes that Taste_Aktion and Tasten_Zustand use: 0 back, 1
    // forward, 2 load, 3 CSV, 4 list, 5 and 6 zoom, 7 back to the menu.
    const std::array<std::string, 8> captions = {ui(55, "Zeit") + " <<<",
                                                 ui(55, "Zeit") + " >>>",
                                                 ui(53, "Daten laden"),
                                                 "CSV-Export",
                                                 "Liste",
                                                 ui(54, "Zoom") + " +",
                                                 ui(54, "Zoom") + " -",
                                                 ui(49,
                                                    "zur\xFC"
                                                    "ck")};
    for (int k = 0; k < 8; ++k) leiste_->beschriften(k, text(captions[static_cast<std::size_t>(k)]));
    info_->setAccessibleName(text(accessible_text(ui(156, "Info Charge"))));
    // Each value list is named by what it lists and its channel: "Istwert, 3: Zone 2".
    const std::string ist = ui(42, "Istwert");
    for (int k = 0; k < 11; ++k) {
        std::string kanal = std::to_string(k + 1);
        // Before a batch is loaded, a list is named only by its channel number.
        if (geladen_) kanal += ": " + accessible_text(g_.Kanal_Name[0][static_cast<std::size_t>(k)]);
        wertliste_[static_cast<std::size_t>(k)]->setAccessibleName(text(cell_accessible_name(ist, kanal)));
    }
}

void FX_Kurve::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::LanguageChange) return;
    Texte_Setzen();
    if (geladen_) {
        // The batch line and the summary in the information box are made of table texts as well.
        charge_->Texte_Anwenden();
        label3_[12]->setText(text(charge_->Serien_Titel()));
        // The channel names, which the frame has built again in the new language.
        for (int k = 0; k < 11; ++k) label3_[k + 1]->setText(text(g_.Kanal_Name[0][k]));
        InfoTEXT_setzen(Chargeninfo_Text(g_, charge_->Info_Meldetext()));
    }
}

void FX_Kurve::Kurve_Farbe() {
    farben_ = charge_->Kurve_Farbe();
    flaeche_->farben = farben_;
    // The channel names and read-outs are written in their pen's colour on the window's ground; a pen that
    // reads badly there (the yellow of a status channel) gets a ground of its own and keeps its colour.
    const QColor fenster = palette().color(QPalette::Window);
    // The window colour is packed in the same byte order as the pen colours, so Lesbarer_Grund can
    // compare them.
    const std::uint32_t grund = static_cast<std::uint32_t>(fenster.red()) |
                                (static_cast<std::uint32_t>(fenster.green()) << 8) |
                                (static_cast<std::uint32_t>(fenster.blue()) << 16);
    // The read-outs show their ground only while they hold a value (Stift_Text).
    for (int k = 0; k < kKurvenKanaele; ++k) {
        const auto i = static_cast<std::size_t>(k);
        stil_[i] = QStringLiteral("color: %1").arg(farbe(farben_[i]).name());
        stil_grund_[i] = stil_[i];
        // A ground is added only when Lesbarer_Grund returns one for this pen on this window
        // colour.
        if (const auto g = Lesbarer_Grund(farben_[i], grund))
            stil_grund_[i] += QStringLiteral("; background-color: %1").arg(farbe(*g).name());
        label3_[i + 1]->setStyleSheet(stil_grund_[i]);
        // Re-applies each read-out's style with its current text, so the new colours show at once.
        Stift_Text(mouse_pos_[i + 1], k, mouse_pos_[i + 1]->text());
        Stift_Text(soll_pos_[i], k, soll_pos_[i]->text());
    }
    flaeche_->update();
}

void FX_Kurve::Stift_Text(QLabel* l, int k, const QString& t) {
    // An empty read-out takes the plain style, so a coloured ground never shows around nothing.
    const QString& stil = t.isEmpty() ? stil_[static_cast<std::size_t>(k)] : stil_grund_[static_cast<std::size_t>(k)];
    // Style and text are set only when they change, as this runs on every mouse move.
    if (l->styleSheet() != stil) l->setStyleSheet(stil);
    if (l->text() != t) l->setText(t);
}

void FX_Kurve::Fenster_Anordnen() {
    Kurven_Layout_Eingabe e;
    e.breite = platform::pixel_zu_twips_x(width());
    e.hoehe = platform::pixel_zu_twips_y(height());
    e.kanaele = geladen_ ? g_.Kanal_Anzahl[0] : 0;
    e.ofen_art = g_.Ofen_Art[0];
    e.kopf_gelesen = g_.Kopf_Gelesen;
    e.sollwerte = g_.Ofen_SP_Da[0];
    // Together with the new size, the previous info width, list rectangles and set-point tops go
    // in. The zurueck result decides below whether the axis texts are written again.
    e.infotext_breite_alt = layout_.infotext.width;
    e.wertliste_alt = layout_.wertliste;
    for (int k = 0; k < 11; ++k) e.soll_top_alt[k] = layout_.soll_pos[k].top;
    bool zurueck = false;
    layout_ = fx::Fenster_Anordnen(e, einheit_top_, zurueck);
    setze(bild1_, layout_.bild);
    setze(info_, layout_.infotext);
    for (int k = 0; k < 13; ++k) {
        setze(label3_[k], layout_.label3[k]);
        setze(mouse_pos_[k], layout_.mousepos[k]);
    }
    for (int k = 0; k < 6; ++k) setze(label2_[k], layout_.label2[k]);
    for (int k = 0; k < 5; ++k) setze(label1_[k], layout_.label1[k]);
    for (int k = 0; k < 11; ++k) {
        setze(wertliste_[k], layout_.wertliste[k]);
        setze(soll_pos_[k], layout_.soll_pos[k]);
        const bool an = layout_.spalte_sichtbar[k];
        // A channel column outside the layout's visible set hides its name, value list and
        // read-out together.
        for (QWidget* w : {static_cast<QWidget*>(label3_[k + 1]), static_cast<QWidget*>(wertliste_[k]),
                           static_cast<QWidget*>(mouse_pos_[k + 1])}) {
            w->setVisible(an);
        }
        if (geladen_) label3_[k + 1]->setText(text(g_.Kanal_Name[0][k]));
    }
    setze(flaeche_, layout_.picture);
    setze(tast_strom_, layout_.tast_strom);
    Einheiten_Setzen(zurueck);
    // With a batch, the picture is recomputed for the new area, which also clears the read-outs
    // through MAUS_AUS.
    if (geladen_) KurveAct();
    flaeche_->update();
}

void FX_Kurve::Einheiten_Setzen(bool achsentexte) {
    for (int k = 0; k < 11; ++k) {
        setze(einh_[k], layout_.einh[k]);
        // Only the four axis labels 0..3 get their axis text back, and only when the layout asked
        // for it.
        if (achsentexte && k < 4 && !bild_.achsen_text[k].empty()) einh_[k]->setText(text(bild_.achsen_text[k]));
    }
}

// Clears every read-out: unit texts, set-point labels, channel values 1..11 (styled by channel k -
// 1) and the date and time labels 0 and 12. Then it parks the cross-hair.
void FX_Kurve::MAUS_AUS() {
    for (int k = 0; k <= 12; ++k) {
        if (k <= 10) {
            einh_[k]->clear();
            Stift_Text(soll_pos_[k], k, QString());
        }
        if (k >= 1 && k <= 11) {
            Stift_Text(mouse_pos_[k], k - 1, QString());
        } else {
            mouse_pos_[k]->clear();
        }
    }
    // The horizontal line goes 100 twips above the picture's bottom edge, the vertical one 100
    // twips left of its left edge.
    waagrecht_y_ = static_cast<float>(layout_.picture.height) - 100;
    senkrecht_x_ = -100;
}

void FX_Kurve::KurveAct() {
    // The read-outs are cleared first, as their values belong to the previous picture.
    MAUS_AUS();
    Kurven_Bild_Eingabe e;
    e.dezimal = g_.Regional.dezimal;
    e.kanaele = g_.Kanal_Anzahl[0];
    for (int k = 0; k < 11; ++k) {
        e.einheit[k] = g_.Kanal_Einheit[0][k].str();
        e.teiler[k] = g_.Kanal_Teiler[0][k];
        e.status[k] = g_.Kanal_Status[0][k];
        e.sp_da[k] = g_.Kanal_SP_Da[0][k];
    }
    e.ofen_sp_da = g_.Ofen_SP_Da[0];
    e.ofen_art = g_.Ofen_Art[0];
    e.pid_anzeige = g_.PID_Anzeige;
    e.breite = static_cast<float>(layout_.picture.width);
    e.hoehe = static_cast<float>(layout_.picture.height);
    e.slot_breite = static_cast<float>(layout_.slot_breite);
    e.segment_zeile = charge_->Segment_Zeile();
    e.stromwerte = !charge_->Meldliste(4).empty();
    // The previous segment widths go in with the new input.
    for (int s = 0; s <= 20; ++s) e.segment_breite_alt[s] = bild_.segment[s].width;
    bild_ = fx::KurveAct(charge_->Slots(), e);
    flaeche_->leer = false;

    for (int j = 0; j < 11; ++j) {
        einh_[j]->setText(text(bild_.einh_text[j]));
        einh_[j]->setVisible(bild_.einh_sichtbar[j]);
        soll_pos_[j]->setVisible(bild_.soll_pos_sichtbar[j]);
    }
    // The step labels sit in one row just below the picture, 255 twips high.
    const int top = platform::twips_zu_pixel_y(layout_.picture.top + layout_.picture.height);
    for (int s = 0; s <= 20; ++s) {
        const Segment_Label& l = bild_.segment[s];
        QLabel* w = prog_dat_[s];
        w->setText(text(l.text));
        // Tool tips render rich text: the program line from the file is escaped so it shows as it stands.
        w->setToolTip(QStringLiteral("<span style=\"white-space:pre\">%1</span>").arg(text(l.text).toHtmlEscaped()));
        QPalette p = w->palette();
        p.setColor(QPalette::Window, farbe(l.farbe));
        w->setPalette(p);
        w->setGeometry(platform::twips_zu_pixel_x(layout_.picture.left + l.left), top,
                       std::max(1, platform::twips_zu_pixel_x(l.width)), platform::twips_zu_pixel_y(255));
        w->setVisible(l.sichtbar);
    }
    // The currents key is shown and enabled only when the batch holds current values (message list
    // 4).
    tast_strom_->setVisible(bild_.strom_taste);
    tast_strom_->setEnabled(bild_.strom_taste);
    // Ends the wait cursor and re-enables the load key, both of which Charge_geladen set before
    // loading.
    unsetCursor();
    leiste_->taste(2)->setEnabled(true);
    flaeche_->update();
}

void FX_Kurve::Zeitachse_Zeigen() {
    const Zeitachse& a = charge_->Achse();
    for (int k = 0; k < 5; ++k) {
        label1_[k]->setText(text(a.label[k]));
        // The axis labels are visible only while the batch has a time set.
        label1_[k]->setVisible(charge_->Zeit_Gesetzt());
    }
    label2_[2]->setText(text(charge_->Label_Start()));
    label2_[3]->setText(text(charge_->Label_Ende()));
    label2_[3]->setVisible(charge_->Ende_Sichtbar());
    label2_[4]->setText(text(charge_->Label_Dauer()));
    Tasten_Zustand();
}

void FX_Kurve::Tasten_Zustand() {
    const Zeitachse& a = charge_->Achse();
    const bool zeit = geladen_ && charge_->Zeit_Gesetzt();
    leiste_->taste(0)->setEnabled(zeit && a.zurueck);
    leiste_->taste(1)->setEnabled(zeit && a.vor);
    leiste_->taste(3)->setEnabled(geladen_);
    // The list key stays disabled while the list window is open (Liste_Offen).
    leiste_->taste(4)->setEnabled(geladen_ && !liste_offen_);
    leiste_->taste(5)->setEnabled(zeit && a.zoom_ein);
    leiste_->taste(6)->setEnabled(zeit && a.zoom_aus);
}

void FX_Kurve::Liste_Offen(bool offen) {
    liste_offen_ = offen;
    Tasten_Zustand();
}

// Order: the picture first, then the time axis and key states, then every value list is reset to
// the batch's current entries.
void FX_Kurve::neu_zeichnen() {
    KurveAct();
    Zeitachse_Zeigen();
    for (Werte_Modell* m : modelle_) m->neu();
}

void FX_Kurve::Charge_geladen() {
    charge_->Texte().dezimal = g_.Regional.dezimal;  // the run's number form, as the picture and read-out use
    label2_[3]->hide();
    geladen_ = true;
    if (d_.rahmen) {
        d_.rahmen->menue().set_visible(Menue::mnuChargendaten, true);
        d_.rahmen->menue().set_enabled(Menue::mnuChargendaten, true);
    }
    // Texte_Setzen runs here so the title carries the new file name, and again below once the
    // batch is read, so the value lists take its channel names.
    Texte_Setzen();
    setCursor(Qt::WaitCursor);
    leiste_->taste(2)->setEnabled(false);
    tast_strom_->hide();
    tast_strom_->setEnabled(false);
    // The batch reads its data here; the colours, layout and labels that follow all depend on it.
    charge_->Charge_geladen();
    Kurve_Farbe();
    // The layout needs geladen_ and the batch's channel count; with a batch it also computes the
    // picture.
    Fenster_Anordnen();
    label3_[0]->setText(text(charge_->Ofen_Titel()));
    label3_[12]->setText(text(charge_->Serien_Titel()));
    Texte_Setzen();  // the value lists are named by the batch's channels
    neu_zeichnen();
    Ofen_Bild_Laden();
    // The curve is marked active only after the picture, lists and furnace picture are in place.
    g_.Kurve_Aktiv = true;
    // The information box shows the loaded batch through the same routine that refreshes it after the
    // operator stores a new information text.
    InfoTEXT_setzen(Chargeninfo_Text(g_, charge_->Info_Meldetext()));
}

void FX_Kurve::Charge_Online() {
    charge_->Charge_Online();
    neu_zeichnen();
}

// Returns the box text in CP-1252 with CRLF line ends and, when not empty, a closing CRLF. For
// example "a\nb" gives "a\r\nb\r\n"; InfoTEXT_setzen undoes both.
std::string FX_Kurve::InfoTEXT() const {
    std::string t = platform::toCp1252(info_->toPlainText());
    std::string out;
    for (char c : t) {
        if (c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    if (!out.empty() && (out.size() < 2 || out.substr(out.size() - 2) != "\r\n")) out += "\r\n";
    return out;
}

std::string FX_Kurve::Info_Meldetext() const { return charge_->Info_Meldetext(); }

// Drops every CR and one trailing LF, so the box does not end with an empty line.
void FX_Kurve::InfoTEXT_setzen(const std::string& t) {
    std::string ohne_cr;
    for (char c : t) {
        if (c != '\r') ohne_cr += c;
    }
    if (!ohne_cr.empty() && ohne_cr.back() == '\n') ohne_cr.pop_back();
    info_->setPlainText(text(ohne_cr));
}

DruckKopf FX_Kurve::Druckkopf() const {
    DruckKopf k;
    k.label3_0 = platform::toCp1252(label3_[0]->text());
    k.label3_12 = platform::toCp1252(label3_[12]->text());
    for (int i = 0; i < 6; ++i) k.label2[i] = platform::toCp1252(label2_[i]->text());
    return k;
}

Csv_Ergebnis FX_Kurve::Liste_Fuellen(Csv_Tabelle& tabelle) {
    Dialoge* d = d_.dialoge;
    struct Keine : Dialoge {
        void meldung(const std::string&, const std::string&) override {}
        Antwort frage(const std::string&, const std::vector<std::string>&, int) override { return Antwort::Nein; }
    } keine;
    // Called with true and the table; key 3 calls CSV_EXPORT with false and no table.
    return charge_->CSV_EXPORT(true, d ? *d : keine, &tabelle, d_.konfig_sichern);
}

void FX_Kurve::Taste_Aktion(int index) {
    // Indexes outside 0..7 and disabled keys are ignored, so a shortcut cannot run an action whose
    // key is off.
    if (index < 0 || index > 7 || !leiste_->taste(index)->isEnabled()) return;
    leiste_->taste(index)->setFocus(Qt::OtherFocusReason);
    switch (index) {
        case 0:
            charge_->Zeit_Zurueck();
            neu_zeichnen();
            break;
        case 1:
            charge_->Zeit_Vor();
            neu_zeichnen();
            break;
        case 2:
            if (d_.steuerung) d_.steuerung->zeigen(Fenster::TempDatei);
            break;
        case 3:
            // The CSV file goes out without the value table, whose key F5 therefore stays as it is.
            if (d_.dialoge) charge_->CSV_EXPORT(false, *d_.dialoge, nullptr, d_.konfig_sichern);
            break;
        case 4:
            if (d_.steuerung) d_.steuerung->zeigen(Fenster::Liste);
            break;
        case 5:
            charge_->Zoom_Ein();
            neu_zeichnen();
            break;
        case 6:
            charge_->Zoom_Aus();
            neu_zeichnen();
            break;
        case 7:
            if (d_.steuerung) {
                // The curve window is closed first, then the menu window is shown.
                d_.steuerung->schliessen(Fenster::Kurve);
                d_.steuerung->zeigen(Fenster::Menue);
            }
            break;
    }
}

// Looks in Pfad[0] for the furnace's own picture, then the common one, JPG before BMP. The digit
// is Kurve_Ofen mod 10, so furnace 12 looks for "CXQVPIC2.JPG" first. The first file that exists
// ends the search, even when it cannot be loaded.
void FX_Kurve::Ofen_Bild_Laden() {
    // The default picture goes in first, so a file that does not load leaves it shown.
    bild1_->setPixmap(vorgabe_bild());
    bild_geladen_ = false;
    const std::string n(1, static_cast<char>('0' + g_.Kurve_Ofen % 10));
    const std::filesystem::path p0(g_.Pfad[0]);
    for (const std::string& name :
         {"CXQVPIC" + n + ".JPG", "CXQVPIC" + n + ".BMP", std::string("CXQVPIC.JPG"), std::string("CXQVPIC.BMP")}) {
        ofen_bild_ = (p0 / name).string();
        std::error_code ec;
        if (!std::filesystem::exists(ofen_bild_, ec)) continue;
        QPixmap p;
        // A picture that cannot be read is skipped; the default stays.
        if (p.load(QString::fromStdString(ofen_bild_))) {
            bild1_->setPixmap(p);
            bild_geladen_ = true;
        }
        break;
    }
}

void FX_Kurve::Tast_Strom_Click() {
    // The view gets its own copy of the element currents of the visible slots: paging or reloading this
    // window afterwards leaves an open view as it was.
    V16_Block b = charge_->V16_Uebergeben();
    // Currents are shown in whole amperes with the ampere unit, in the colour row of the curve's
    // furnace.
    b.Teiler = 1;
    b.Einheit = " A   ";
    b.Farbsatz = g_.Kurve_Ofen;
    b.Kopf[0] = platform::toCp1252(label3_[0]->text());
    b.Kopf[1] = platform::toCp1252(label3_[12]->text());
    b.Kopf[2] = "Start   " + platform::toCp1252(label2_[2]->text());
    // The end line is empty while the window's end label is hidden.
    b.Kopf[3] = "Ende    " + (label2_[3]->isVisibleTo(this) ? platform::toCp1252(label2_[3]->text()) : std::string());
    b.Kopf[4] = "Dauer            " + platform::toCp1252(label2_[4]->text());
    b.Titel = "Stromwerte Heizelemente";
    b.Intervall = charge_->Skala();
    // With no time set, the block gets an empty start.
    b.Start = charge_->Zeit_Gesetzt() ? Datum_Zeit_Text(charge_->Zeit()[0]) : std::string();
    // Only 'h' carries over; any other interval unit is shown as seconds.
    b.Zeiteinheit = g_.Zeit_Intervall[0] == 'h' ? 'h' : 's';
    b.Strom_CSV = g_.Strom_CSV;
    // The element-current view is another window: the main window opens it, and the block goes to the
    // service it registers while open.
    if (d_.steuerung && d_.rahmen) {
        d_.steuerung->zeigen(Fenster::View16);
        if (View16Dienste* view = d_.rahmen->dienste().view16) view->Block_Zeigen(b);
    }
}

void FX_Kurve::Mouse_Werte(int knopf, float x, float y) {
    Maus_Eingabe e;
    e.dezimal = g_.Regional.dezimal;
    e.knopf = knopf;
    e.x = x;
    e.y = y;
    e.slot_breite = static_cast<float>(layout_.slot_breite);
    e.bild_top = static_cast<float>(layout_.picture.top);
    e.skala = charge_->Skala();
    // zeit0 keeps its default when no batch is loaded or no time is set.
    if (geladen_ && charge_->Zeit_Gesetzt()) e.zeit0 = charge_->Zeit()[0];
    for (int k = 0; k < 11; ++k) {
        e.einheit[k] = g_.Kanal_Einheit[0][k].str();
        e.teiler[k] = g_.Kanal_Teiler[0][k];
        e.status[k] = g_.Kanal_Status[0][k];
        e.sp_da[k] = g_.Kanal_SP_Da[0][k];
        e.y_da[k] = g_.Kanal_Y_Da[0][k];
    }
    e.kurve_min = g_.Kurve_Min;
    e.ein = ui_text(g_, 58);
    e.halt = ui_text(g_, 57);
    e.aus = ui_text(g_, 56);
    const Maus_Anzeige a = fx::Mouse_Werte(bild_, e);
    // When nothing changed, no label or line is touched and no repaint is requested.
    if (!a.geaendert) return;
    if (a.senkrecht_x) senkrecht_x_ = *a.senkrecht_x;
    if (a.waagrecht_y) waagrecht_y_ = *a.waagrecht_y;
    if (a.datum) mouse_pos_[0]->setText(text(*a.datum));
    if (a.uhrzeit) mouse_pos_[12]->setText(text(*a.uhrzeit));
    for (int k = 0; k < 11; ++k) {
        if (a.wert[k]) Stift_Text(mouse_pos_[k + 1], k, text(*a.wert[k]));
        if (a.soll[k]) Stift_Text(soll_pos_[k], k, text(*a.soll[k]));
    }
    for (int j = 0; j < 4; ++j) {
        if (a.achse[j]) einh_[j]->setText(text(*a.achse[j]));
    }
    // A new unit top moves all eleven unit labels, 195 twips apart, starting where Seite_Act puts
    // the first.
    if (a.einheit_top) {
        einheit_top_ = *a.einheit_top;
        bool zurueck = false;
        const float top0 = Seite_Act(einheit_top_, static_cast<float>(layout_.bild_oben),
                                     static_cast<float>(layout_.bild_unten), 195, zurueck);
        for (int k = 0; k < 11; ++k) layout_.einh[k].top = top0 + k * 195.0;
        Einheiten_Setzen(zurueck);
    }
    flaeche_->update();
}

void FX_Kurve::Fokus_Parken() {
    g_.Fokus_Geparkt = true;
    fokus_park_->parken();
}

void FX_Kurve::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Fenster_Anordnen();
}

void FX_Kurve::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Showing the window or clicking on it parks the focus.
    Fokus_Parken();
}

void FX_Kurve::mousePressEvent(QMouseEvent* e) {
    Fokus_Parken();
    QWidget::mousePressEvent(e);
}

bool FX_Kurve::eventFilter(QObject* obj, QEvent* e) {
    // The double click is consumed even when the editor is not opened.
    if (obj == info_->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        // The batch information editor, only while its menu entry is enabled.
        if (d_.rahmen && d_.steuerung && d_.rahmen->menue().enabled(Menue::mnuChargendaten)) {
            d_.steuerung->zeigen(Fenster::frmDaten);
        }
        return true;
    }
    for (int k = 0; k < 11; ++k) {
        if (obj != wertliste_[k]) continue;
        // A value list with the focus widens to the left so its entries can be read whole.
        const Rechteck& s = layout_.soll_pos[k];
        Rechteck r = layout_.wertliste[k];
        if (e->type() == QEvent::FocusIn) {
            if (g_.Ofen_SP_Da[0] && k == 0) {
                r.left = 0;
                r.width = s.left + s.width;
            } else if (g_.Ofen_SP_Da[0]) {
                r.width = layout_.wertliste[0].left + s.width;
                r.left = s.left + s.width - r.width;
            } else {
                r.left = s.left;
                r.width = s.width;
            }
            setze(wertliste_[k], r);
            wertliste_[k]->raise();
        } else if (e->type() == QEvent::FocusOut) {
            // On focus loss, the list takes the left and width of its set-point label and keeps
            // its layout top and height.
            r.left = s.left;
            r.width = s.width;
            setze(wertliste_[k], r);
        }
    }
    return QWidget::eventFilter(obj, e);
}

void FX_Kurve_Anmelden(FX_MDI& mdi, const Fensterumgebung& /*umgebung*/) {
    // Registers a factory for the curve window. It wires the frame, the MDI as window control, its
    // dialogs and a config-save callback bound to the MDI's data.
    mdi.fenster_anmelden(Fenster::Kurve, [](FX_MDI& m) -> QWidget* {
        FX_Kurve::Dienste d;
        d.rahmen = &m.rahmen();
        d.steuerung = &m;
        d.dialoge = &m.dialoge();
        Globale_Daten* g = &m.daten();
        d.konfig_sichern = [g] { Konfig_Sichern(*g); };
        return new FX_Kurve(m.daten(), std::move(d));
    });
}

}  // namespace fx
