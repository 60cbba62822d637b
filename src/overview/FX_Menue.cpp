#include "overview/FX_Menue.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "frame/FX_MDI.h"
#include "frame/accessible_names.h"
#include "frame/aktivierung_qt.h"
#include "frame/kanal_tabellen.h"
#include "frame/rahmen.h"
#include "frame/tastenleiste_qt.h"
#include "frame/ui_text.h"
#include "overview/plant_view_qt.h"
#include "overview/trend_layout.h"
#include "overview/trend_view_qt.h"
#include "platform/cp1252.h"
#include "platform/fokus_park_qt.h"
#include "platform/text_label_qt.h"
#include "platform/twips.h"
#include "views/element_tage.h"
#include "views/view16.h"

namespace fx {

namespace {

// A system text for a widget: CP-1252 to Unicode, a text the model has not filled yet (code 0) shows
// nothing, the CR LF of two-line captions becomes Qt's line break, and the blanks that pad fixed-length
// names are dropped at the end of each line so that centred captions stay centred.
QString anzeige_text(const std::string& t) {
    QString s = platform::fromCp1252(t);
    s.remove(QChar(u'\0'));
    QStringList zeilen = s.split(QStringLiteral("\r\n"));
    for (QString& z : zeilen) {
        qsizetype n = z.size();
        while (n > 0 && z.at(n - 1) == QLatin1Char(' ')) --n;
        z.truncate(n);
    }
    return zeilen.join(QLatin1Char('\n'));
}

// The model's colours are 0x00BBGGRR; a value with the top bit set names a system colour, of which the
// program uses only the button face. Buttons get a flat style of their own so that every colour, the
// button face included, shows the same way whatever the platform style.
QString farb_stil(const char* klasse, std::uint32_t c) {
    const QColor q = (c & 0x80000000U) ? QApplication::palette().color(QPalette::Button)
                                       : QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                                static_cast<int>((c >> 16) & 0xFF));
    const QLatin1String k(klasse);
    if (k == QLatin1String("QPushButton")) {
        return QStringLiteral(
                   "QPushButton { background-color: %1; border: 1px solid #808080; padding: 2px; }"
                   "QPushButton:pressed { border: 2px inset #606060; }")
            .arg(q.name());
    }
    if (c & 0x80000000U) return {};
    return QStringLiteral("%1 { background-color: %2; }").arg(k, q.name());
}

// Colours change rarely: the style sheet is set only when the colour differs from the one shown.
void farbe_setzen(QWidget* w, const char* klasse, std::uint32_t c) {
    const QVariant alt = w->property("fx_farbe");
    if (alt.isValid() && alt.toUInt() == c) return;
    w->setProperty("fx_farbe", c);
    w->setStyleSheet(farb_stil(klasse, c));
}

// The width of a line in a font. The values of a column repeat (a furnace's state, a set point, the
// clock's date), and measuring shapes the text anew each time: widths measured before are kept, up to a
// bound, after which they are measured afresh. Never destroyed: a font must not outlive the application,
// which may end before static objects do.
qreal zeilen_breite(const QFont& f, const QString& zeile) {
    static auto& gemessen = *new std::map<std::pair<QFont, QString>, qreal>;
    constexpr std::size_t kHoechstens = 2048;
    auto schluessel = std::make_pair(f, zeile);
    const auto it = gemessen.find(schluessel);
    if (it != gemessen.end()) return it->second;
    if (gemessen.size() >= kHoechstens) gemessen.clear();
    const qreal b = QFontMetricsF(f).horizontalAdvance(zeile);
    gemessen.emplace(std::move(schluessel), b);
    return b;
}

// The advances of the font's Latin-1 characters, each alone. Kept per font, as the widths of lines are.
const std::array<qreal, 256>& zeichen_breiten(const QFont& f) {
    static auto& gemessen = *new std::map<QFont, std::array<qreal, 256>>;
    const auto it = gemessen.find(f);
    if (it != gemessen.end()) return it->second;
    if (gemessen.size() >= 64) gemessen.clear();
    std::array<qreal, 256> breiten{};
    const QFontMetricsF m(f);
    for (std::size_t c = 0; c < breiten.size(); ++c) breiten[c] = m.horizontalAdvance(QChar(static_cast<char16_t>(c)));
    return gemessen.emplace(f, breiten).first->second;
}

// A text wider than its control at the window's size is set in a smaller font (down to 6 points) rather
// than cut: the columns follow the window's width, the texts come from the controllers.
// rand is what the control's frame and padding take of its width.
// spalte: the outer width of the widget's column, where all columns of a row share one font; else its own.
// Returns whether the text fits now (false: too wide even at 6 points).
bool einpassen(QWidget* w, const QString& t, int rand = 6, int spalte = -1) {
    QFont f = w->parentWidget() ? w->parentWidget()->font() : w->font();
    const int innen = w->contentsRect().width();
    const qreal platz = (spalte >= 0 ? spalte - (w->width() - innen) : innen) - rand;
    qreal breite = 0;
    for (const QString& zeile : t.split(QLatin1Char('\n'))) {
        // A line of Latin-1 characters fits when the advances of its characters, each taken alone, and a
        // pixel more for each (kerning and rounding) fit: a value that changes on every refresh is then not
        // laid out to be measured.
        const bool latin1 = std::all_of(zeile.begin(), zeile.end(), [](QChar c) { return c.unicode() < 0x100; });
        if (latin1) {
            const std::array<qreal, 256>& zeichen = zeichen_breiten(f);
            qreal summe = static_cast<qreal>(zeile.size());
            for (QChar c : zeile) summe += zeichen[c.unicode()];
            if (summe <= platz) continue;
        }
        breite = std::max(breite, zeilen_breite(f, zeile));
    }
    bool passt = breite <= platz;
    if (!passt && platz > 0 && f.pointSizeF() > 0) {
        f.setPointSizeF(std::max(6.0, std::floor(f.pointSizeF() * platz / breite * 4) / 4));
        // Glyphs do not scale in proportion to the point size (they snap to whole pixels): the smaller font is
        // measured again and made smaller still while a line does not fit.
        const auto alle_passen = [&] {
            for (const QString& zeile : t.split(QLatin1Char('\n')))
                if (zeilen_breite(f, zeile) > platz) return false;
            return true;
        };
        passt = alle_passen();
        while (f.pointSizeF() > 6.0 && !passt) {
            f.setPointSizeF(std::max(6.0, f.pointSizeF() - 0.25));
            passt = alle_passen();
        }
    }
    if (w->font() != f) w->setFont(f);
    return passt;
}

// A key's caption, fitted to the key: in a smaller font, and when even the smallest is too wide (a narrow
// window, a long word of the language), on two lines broken at the blank nearest the middle. The caption
// itself (and so the key's accessible name) stays one line.
void taste_einpassen(QPushButton* t, const QString& caption) {
    t->setProperty("fx_caption", caption);
    if (t->text() != caption) t->setText(caption);
    if (einpassen(t, caption)) return;
    qsizetype bruch = -1;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char(' ') &&
            (bruch < 0 || std::abs(i - caption.size() / 2) < std::abs(bruch - caption.size() / 2)))
            bruch = i;
    }
    if (bruch < 0) return;
    QString zwei = caption;
    zwei[bruch] = QLatin1Char('\n');
    t->setText(zwei);
    einpassen(t, zwei);
    // Both lines within the key's height as well.
    QFont f = t->font();
    while (f.pointSizeF() > 6.0 && QFontMetrics(f).height() * 2 > t->contentsRect().height())
        f.setPointSizeF(std::max(6.0, f.pointSizeF() - 0.25));
    if (t->font() != f) t->setFont(f);
}

// What assistive technology reads for a control: its name, and for a table value the value itself as the
// description, both without the control characters of the shown texts. Set only when they change, so a
// reader is told of a change only when there is one.
void zugriff_setzen(QWidget* w, const std::string& name, const std::string* beschreibung = nullptr) {
    const QString n = platform::fromCp1252(name);
    if (w->accessibleName() != n) w->setAccessibleName(n);
    if (!beschreibung) return;
    const QString b = platform::fromCp1252(accessible_text(*beschreibung));
    if (w->accessibleDescription() != b) w->setAccessibleDescription(b);
}

void text_setzen(QLabel* l, const std::string& t, int breite = -1) {
    const QString s = anzeige_text(t);
    if (l->text() != s) {
        l->setText(s);
        einpassen(l, s, 6, breite);
    }
}

// The table's values change with every poll: labels that keep their laid-out texts.
QLabel* neues_label(QWidget* parent, const QString& name) {
    auto* l = new platform::TextLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(0);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Opaque: a new value repaints the label alone, not the table behind it first.
    l->setAutoFillBackground(true);
    return l;
}

}  // namespace

FX_Menue::FX_Menue(Globale_Daten& g, const SPS_Abbild& bild, FX_Menue_Dienste dienste, QWidget* parent)
    : QWidget(parent), g_(g), bild_(bild), d_(std::move(dienste)) {
    setObjectName(QStringLiteral("FX_Menue"));
    // A furnace is selected only while it is online: one that went offline while the window was closed
    // (switched off in the settings) is no longer the selection, as the polling drops a furnace that fails.
    if (g_.Ofen_Nr >= 1 && g_.Ofen_Nr <= kOefen && !g_.Ofen_Online[g_.Ofen_Nr - 1U]) g_.Ofen_Nr = 0;
    // The window fills its own background, so a control that repaints (a value, the blinking caret of the
    // focus box) repaints the window under that control only, not the frame of the MDI window around it.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);

    // Every control is placed by the whole-window layout (KurveInit) on each size change: the error list
    // and the titles at the top, the furnace table with its columns on the trend's pitch, the trend block
    // down to the key bar.
    tabelle_ = new QWidget(this);
    tabelle_->setObjectName(QStringLiteral("Tabelle"));
    // Opaque as well: it covers the hidden focus box, whose caret then blinks without repainting anything.
    tabelle_->setAutoFillBackground(true);
    // Rows in the order of their headings WERTTEXT 0..5: Befehl, Vorgabe, Sollwert, Istwert, Ende, Status.
    const std::array<int, 6> zeilen_kopf = {0, 1, 2, 3, 4, 5};
    const std::array<std::array<QLabel*, kOefen>*, 6> zeilen = {&Befehl_,  &Soll_Bef_,  &Sollwert_,
                                                                &Istwert_, &Stellwert_, &Status_};
    const std::array<const char*, 6> namen = {"Befehl", "Soll_Bef", "Sollwert", "Istwert", "Stellwert", "Status"};
    for (int r = 0; r < 6; ++r) {
        QLabel* kopf =
            neues_label(tabelle_, QStringLiteral("WERTTEXT_%1").arg(zeilen_kopf[static_cast<std::size_t>(r)]));
        kopf->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        kopf->setFrameStyle(QFrame::NoFrame);
        kopf->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        kopf->setMinimumWidth(70);
        WERTTEXT_[static_cast<std::size_t>(zeilen_kopf[static_cast<std::size_t>(r)])] = kopf;
    }
    for (int k = 0; k < kOefen; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        auto* b = new QPushButton(tabelle_);
        b->setObjectName(QStringLiteral("OfenSelect_%1").arg(k));
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(b, &QPushButton::clicked, this, [this, k] { OfenSelect_Click(k); });
        OfenSelect_[ki] = b;
        for (int r = 0; r < 6; ++r) {
            QLabel* l = neues_label(
                tabelle_, QStringLiteral("%1_%2").arg(QLatin1String(namen[static_cast<std::size_t>(r)])).arg(k));
            (*zeilen[static_cast<std::size_t>(r)])[ki] = l;
        }
    }

    // Titles of the selected furnace beside the error list.
    Label3_0_ = neues_label(tabelle_, QStringLiteral("Label3_0"));
    Label3_12_ = neues_label(tabelle_, QStringLiteral("Label3_12"));
    Label2_1_ = neues_label(tabelle_, QStringLiteral("Label2_1"));
    Label2_1_->setText(QStringLiteral("Start"));
    Label2_2_ = neues_label(tabelle_, QStringLiteral("Label2_2"));
    for (QLabel* l : {Label3_0_, Label3_12_, Label2_1_, Label2_2_}) {
        l->setFrameStyle(QFrame::NoFrame);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The picture area (online trend or plant picture, drawn by their own parts) and the error list.
    picture1_ = new QWidget(tabelle_);
    picture1_->setObjectName(QStringLiteral("picture1"));
    picture1_->setAutoFillBackground(true);
    picture1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (d_.trend) {
        trend_ = new TrendAnsicht(g_, *d_.trend, picture1_);
        trend_->set_fokus_parken([this] { Fokus_Parken(); });
        auto* flaeche = new QVBoxLayout(picture1_);
        flaeche->setContentsMargins(0, 0, 0, 0);
        flaeche->addWidget(trend_);
        // The plant picture reads the selected controller's own words.
        auto worte = [this] {
            return quelle().worte[static_cast<std::size_t>(std::clamp<int>(g_.Ofen_Index, 0, kOefen - 1))];
        };
        auto werte = [this] { return Transport_Werte_Aus(g_, d_.trend, d_.ueberwachung); };
        anlage_ = new PlantView(g_, *trend_, worte, werte, trend_);
    }
    List1_ = new QListWidget(tabelle_);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setFocusPolicy(Qt::NoFocus);

    // The hidden box that takes the keyboard while nothing else has it; the table covers it.
    Fokus_Park_ = new platform::FokusPark(this);
    Fokus_Park_->set_eingabe([this](const QString& text) {
        g_.Fokus_Eingabe = platform::toCp1252(text);
        Fokus_Eingabe_Ruecksetzen(g_, g_.Fenster_Menuepunkt);
    });
    tabelle_->installEventFilter(this);

    leiste_ = new Tastenleiste_Qt(this);
    for (int k = 0; k < 8; ++k) leiste_->f_text(k)->setTextFormat(Qt::PlainText);
    connect(leiste_, &Tastenleiste_Qt::taste_gedrueckt, this, [this](int k) { Taste_Aktion(k); });

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // Load: captions, the import folder count, no furnace shown, the keys' fixed captions.
    Menue_Laden(a_, g_);
    g_.USB_Anzahl = static_cast<std::int16_t>(std::min<std::size_t>(Quell_Liste_Lesen(g_.Pfad[2]).size(), 32767));
    Kein_Ofen(a_, g_);
    g_.Chargen_Datei.clear();
    g_.Kurve_Aktiv = false;
    fx::Taste_Aktion(a_, g_, quelle(), 0, true);
    Kurve_Online(0);
    uebernehmen();
    liste_abgleichen();
    zugriff_setzen(List1_, Text_Nr(g_, 94));
    // The selection outlives the window: the furnace still selected is shown selected again, with its trend
    // set up anew for this window, so that no trend is drawn for a furnace the window does not show as
    // selected.
    if (g_.Ofen_Nr >= 1 && g_.Ofen_Nr <= kOefen) {
        g_.Ofen_Alt = 0;
        Ofen_Anzeige();
    }
    if (d_.dienste) d_.dienste->uebersicht = this;
    resize(900, 640);
    timer1_->start();
}

FX_Menue::~FX_Menue() {
    if (d_.dienste && d_.dienste->uebersicht == this) d_.dienste->uebersicht = nullptr;
}

Uebersicht_Quelle FX_Menue::quelle() const {
    // The image keeps each furnace's words contiguous; only its non-const accessor hands out their
    // address, which is used for reading here.
    auto& bild = const_cast<SPS_Abbild&>(bild_);
    Uebersicht_Quelle q;
    for (int f = 0; f < kOefen; ++f) {
        q.worte[static_cast<std::size_t>(f)] = Ofen_Worte(&bild(f, 0), SPS_Wortanzahl);
    }
    q.gelesen = d_.gelesen;
    q.vor_befehl = d_.vor_befehl;
    return q;
}

void FX_Menue::uebernehmen() {
    setWindowTitle(anzeige_text(a_.Titel));
    for (std::size_t r = 0; r < WERTTEXT_.size(); ++r) text_setzen(WERTTEXT_[r], a_.WERTTEXT[r]);
    // A column's accessible names include the row headings: a new heading refreshes every column.
    const bool koepfe_gleich = a_.WERTTEXT == gezeigte_koepfe_;
    gezeigte_koepfe_ = a_.WERTTEXT;
    for (std::size_t k = 0; k < static_cast<std::size_t>(kOefen); ++k) {
        const Ofen_Spalte& z = a_.ofen[k];
        if (koepfe_gleich && gezeigt_[k] == z) continue;
        // Within a column only the fields that changed are passed on; everything, when nothing was shown
        // yet or the headings changed.
        const Ofen_Spalte* alt = koepfe_gleich && gezeigt_[k] ? &*gezeigt_[k] : nullptr;
        const auto neu = [&](auto Ofen_Spalte::*feld) { return !alt || alt->*feld != z.*feld; };
        const bool name_neu = neu(&Ofen_Spalte::OfenSelect);
        if (name_neu) {
            const QString caption = anzeige_text(z.OfenSelect);
            if (OfenSelect_[k]->text() != caption) {
                OfenSelect_[k]->setText(caption);
                // The second line (the controller's clock and the CSV mark) must not lose its ends.
                einpassen(OfenSelect_[k], caption, 14, spalten_breite_);
            }
            zugriff_setzen(OfenSelect_[k], accessible_text(z.OfenSelect));
        }
        if (neu(&Ofen_Spalte::OfenSelect_Tip)) {
            OfenSelect_[k]->setToolTip(platform::klartext_tip(anzeige_text(z.OfenSelect_Tip)));
        }
        if (neu(&Ofen_Spalte::OfenSelect_Farbe)) farbe_setzen(OfenSelect_[k], "QPushButton", z.OfenSelect_Farbe);
        if (neu(&Ofen_Spalte::Status_Farbe)) farbe_setzen(Status_[k], "QLabel", z.Status_Farbe);
        // Each value is named by its row heading and its furnace, in the order of the headings WERTTEXT.
        const std::array<std::pair<QLabel*, std::string Ofen_Spalte::*>, 6> werte = {
            {{Befehl_[k], &Ofen_Spalte::Befehl},
             {Soll_Bef_[k], &Ofen_Spalte::Soll_Bef},
             {Sollwert_[k], &Ofen_Spalte::Sollwert},
             {Istwert_[k], &Ofen_Spalte::Istwert},
             {Stellwert_[k], &Ofen_Spalte::Stellwert},
             {Status_[k], &Ofen_Spalte::Status}}};
        for (std::size_t r = 0; r < werte.size(); ++r) {
            const auto [label, feld] = werte[r];
            if (!neu(feld) && !name_neu) continue;
            text_setzen(label, z.*feld, spalten_breite_);
            zugriff_setzen(label, cell_accessible_name(a_.WERTTEXT[r], z.OfenSelect), &(z.*feld));
        }
        gezeigt_[k] = z;
    }
    if (!gezeigte_tasten_ || gezeigte_tasten_->first != a_.Taste || gezeigte_tasten_->second != a_.Taste_Farbe) {
        for (int k = 0; k < 8; ++k) {
            QPushButton* t = leiste_->taste(k);
            const QString caption = anzeige_text(a_.Taste[static_cast<std::size_t>(k)]);
            if (t->property("fx_caption").toString() != caption || t->text().isEmpty() != caption.isEmpty()) {
                leiste_->beschriften(k, caption);
                taste_einpassen(t, caption);
            }
            farbe_setzen(t, "QPushButton", a_.Taste_Farbe[static_cast<std::size_t>(k)]);
        }
        gezeigte_tasten_.emplace(a_.Taste, a_.Taste_Farbe);
    }
    text_setzen(Label3_0_, a_.Label3_0);
    text_setzen(Label3_12_, a_.Label3_12);
    Label2_1_->setVisible(a_.Label2_sichtbar);
    Label2_2_->setVisible(a_.Label2_sichtbar);
}

void FX_Menue::anwenden(const Bild_Auftrag& auftrag) {
    // The trend and the plant picture are drawn by their own parts; the picture area stays as it is here.
    if (auftrag.trend_zurueck) picture1_->setVisible(true);
    if (trend_ && auftrag.trend_einrichten) {
        trend_->Menue_Farbe();
        trend_->KurveInit();
    }
    if (anlage_ && auftrag.transport_init) anlage_->Transport_INIT();
    if (anlage_ && auftrag.transport_aktual) anlage_->Transport_Aktual();
    if (anlage_ && auftrag.trend_zurueck) anlage_->verlassen();
    if (auftrag.trend_einrichten || auftrag.transport_init) Kurve_Online(g_.Ofen_Nr);
    // The read-out is emptied and filled again at once from the traces now drawn: it keeps its point.
    if (trend_ && auftrag.maus_leeren) trend_->Ablesung_Auffrischen();
    if (auftrag.logdaten && d_.menue) d_.menue->set_visible(Menue::mnuform3, a_.Logdaten_sichtbar);
    uebernehmen();
}

void FX_Menue::Seite_Act() { anwenden(fx::Seite_Act(a_, g_, quelle())); }

void FX_Menue::OfenSelect_Click(int index) { anwenden(fx::OfenSelect_Click(a_, g_, quelle(), index)); }

void FX_Menue::Ofen_Anzeige() { anwenden(fx::Ofen_Anzeige(a_, g_, quelle())); }

void FX_Menue::Menue_Farbe() {
    if (trend_) trend_->Menue_Farbe();
}

void FX_Menue::Kurve_Online(std::uint8_t ofen_nr) {
    if (!trend_) return;
    trend_->set_kurvenansicht(a_.Kurvenansicht);
    // Only the furnace the window shows as selected has its curves drawn.
    trend_->Kurve_Online(ofen_nr == a_.Ofen_Gezeigt ? ofen_nr : std::uint8_t{0});
    text_setzen(Label2_2_, trend_->zustand().Label2_2);
}

void FX_Menue::Fehler_Anfuegen(const std::string& zeile) {
    g_.Fehlerliste.push_back(zeile);
    liste_abgleichen();
}

void FX_Menue::liste_abgleichen() {
    const auto& zeilen = g_.Fehlerliste;
    if (static_cast<std::size_t>(List1_->count()) > zeilen.size()) List1_->clear();
    for (auto i = static_cast<std::size_t>(List1_->count()); i < zeilen.size(); ++i) {
        auto* item = new QListWidgetItem(anzeige_text(zeilen[i]));
        item->setData(Qt::UserRole, 1);
        List1_->addItem(item);
    }
    if (List1_->count() > 0) List1_->scrollToBottom();
}

void FX_Menue::Timer1_Timer() {
    liste_abgleichen();
    const bool einstellungen_offen = d_.menue && !d_.menue->enabled(Menue::mnuform5);
    const bool faellig =
        Timer1_Takt(g_, einstellungen_offen, [this] { return static_cast<int>(Quell_Liste_Lesen(g_.Pfad[2]).size()); });
    if (faellig) Seite_Act();
}

void FX_Menue::schliessen_und(Fenster folge, bool zeigen) {
    timer1_->stop();
    if (d_.steuerung) {
        d_.steuerung->schliessen(Fenster::Menue);
        if (zeigen) d_.steuerung->zeigen(folge);
    } else {
        close();
    }
}

void FX_Menue::Taste_Aktion(int index) {
    // A start or halt is not held up by a block in the furnace's outbox: the block goes first.
    if (const std::uint8_t n = Taste_Hinter_Ausgang(a_, g_, index); n != 0 && d_.Ausgang_Senden) d_.Ausgang_Senden(n);
    const Tasten_Ergebnis e = fx::Taste_Aktion(a_, g_, quelle(), index, false);
    switch (e.folge) {
        case Tasten_Folge::Nichts:
            if (e.seite_auffrischen) {
                Seite_Act();
                return;
            }
            break;
        case Tasten_Folge::Befehl_Senden:
            if (d_.SEND_BEF) d_.SEND_BEF(e.ofen_nr, kBefehlswort, e.wert);
            break;
        case Tasten_Folge::ProgView:
            schliessen_und(Fenster::ProgView, true);
            return;
        case Tasten_Folge::ElementStatistik:
            if (d_.ElementStatistik) d_.ElementStatistik();
            break;
        case Tasten_Folge::SNTStrom:
            schliessen_und(Fenster::SNTStrom, true);
            return;
        case Tasten_Folge::Alarme:
            schliessen_und(Fenster::Alarme, true);
            return;
        case Tasten_Folge::Schliessen:
            schliessen_und(Fenster::Menue, false);
            return;
    }
    uebernehmen();
}

void FX_Menue::Form_Activate() {
    Fokus_Parken();
    Tooltips_Setzen(a_, g_);
    a_.Kurvenansicht = true;
    uebernehmen();
}

void FX_Menue::Fokus_Parken() {
    g_.Fokus_Geparkt = true;
    Fokus_Park_->parken();
}

void FX_Menue::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) Sprache_Anwenden();
}

void FX_Menue::Sprache_Anwenden() {
    // The selected furnace's channel names come from the text table too: its channel table is built
    // again, as a new selection builds it, and the trend takes the names, its layout and the read-out's
    // state texts from it.
    if (a_.Ofen_Gezeigt >= 1 && a_.Ofen_Gezeigt <= kOefen && a_.Ofen_Gezeigt == g_.Ofen_Nr) {
        Ofen_Grundeinstellung(g_, g_.Ofen_Nr);
        if (trend_) {
            trend_->KurveInit();
            Kurve_Online(g_.Ofen_Nr);
        }
        if (anlage_ && !a_.Kurvenansicht) anlage_->Transport_INIT();
    } else if (trend_) {
        trend_->Ablesung_Auffrischen();
    }
    Texte_Erneuern(a_, g_, quelle());
    zugriff_setzen(List1_, Text_Nr(g_, 94));
    uebernehmen();
}

void FX_Menue::keyPressEvent(QKeyEvent* e) {
    // F1..F8 reach the key bar's filter first; everything else is not the window's business.
    e->ignore();
}

void FX_Menue::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    anordnen();
    Fokus_Park_->lower();
}

void FX_Menue::anordnen() {
    using platform::twips_zu_pixel_x;
    using platform::twips_zu_pixel_y;
    Menue_Geometrie m;
    KurveInit(m, g_, static_cast<float>(platform::pixel_zu_twips_x(width())),
              static_cast<float>(platform::pixel_zu_twips_y(height())));
    auto setze = [](QWidget* w, const Rechteck& r) {
        const int x = twips_zu_pixel_x(r.left), y = twips_zu_pixel_y(r.top);
        w->setGeometry(x, y, std::max(1, twips_zu_pixel_x(r.left + r.width) - x),
                       std::max(1, twips_zu_pixel_y(r.top + r.height) - y));
    };
    const int oben = leiste_->f_text(0)->geometry().top();
    tabelle_->setGeometry(0, 0, width(), oben > 0 ? oben - 2 : height());
    setze(List1_, m.List1);
    const Trend_Geometrie& t = m.trend;
    setze(Label3_0_, t.Label3[0]);
    setze(Label3_12_, t.Label3[12]);
    setze(Label2_1_, m.Label2_1);
    setze(Label2_2_, m.Label2_2);
    const std::array<std::array<QLabel*, kOefen>*, 6> zeilen = {&Befehl_,  &Soll_Bef_,  &Sollwert_,
                                                                &Istwert_, &Stellwert_, &Status_};
    for (std::size_t z = 0; z < 6; ++z) {
        setze(WERTTEXT_[z], m.WERTTEXT[z]);
        for (std::size_t k = 0; k < static_cast<std::size_t>(kOefen); ++k) setze((*zeilen[z])[k], m.Tabelle[z][k]);
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(kOefen); ++k) setze(OfenSelect_[k], m.OfenSelect[k]);
    // The trend view lays its block out itself with its legend 30 below its top and the picture ending
    // 360 above where the key labels would start below it: placed so, it matches the window's layout.
    Rechteck block;
    block.left = 0;
    block.top = t.Label3[1].top - 30;
    block.width = m.tasten.taste[7].left + m.tasten.taste[7].width + 60;
    block.height = m.tasten.f_text[0].top - block.top - trend_mass::kZeilenabstand + 255;
    setze(picture1_, block);
    // The furnace columns are one pitch wide, but whole pixels make some a pixel wider: a row's texts are
    // fitted to the narrowest, so that the row shows one font size.
    spalten_breite_ = -1;
    for (QPushButton* b : OfenSelect_) {
        const int w = b->width();
        if (spalten_breite_ < 0 || w < spalten_breite_) spalten_breite_ = w;
    }
    std::set<const QWidget*> in_spalten(OfenSelect_.begin(), OfenSelect_.end());
    for (const auto* zeile : zeilen) in_spalten.insert(zeile->begin(), zeile->end());
    for (QLabel* l : tabelle_->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        einpassen(l, l->text(), 6, in_spalten.count(l) ? spalten_breite_ : -1);
    }
    for (int k = 0; k < 8; ++k) {
        QPushButton* t = leiste_->taste(k);
        const QVariant caption = t->property("fx_caption");
        taste_einpassen(t, caption.isValid() ? caption.toString() : t->text());
    }
    for (QPushButton* b : OfenSelect_) einpassen(b, b->text(), 14, spalten_breite_);
}

void FX_Menue::mousePressEvent(QMouseEvent* e) {
    Fokus_Parken();
    QWidget::mousePressEvent(e);
}

void FX_Menue::dragEnterEvent(QDragEnterEvent* e) {
    // Dragging over the window parks the focus as a click does; the window takes nothing dropped.
    Fokus_Parken();
    e->ignore();
}

void FX_Menue::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Bei_Aktivierung(this, [this] { Form_Activate(); });
}

bool FX_Menue::eventFilter(QObject* obj, QEvent* e) {
    // A click on the free area of the table parks the focus, as a click on the window does.
    if (obj == tabelle_ && e->type() == QEvent::MouseButtonPress) Fokus_Parken();
    return QWidget::eventFilter(obj, e);
}

void FX_Menue_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung) {
    mdi.fenster_anmelden(Fenster::Menue, [u = umgebung](FX_MDI& m) -> QWidget* {
        FX_Menue_Dienste d;
        if (u.SEND_BEF) d.SEND_BEF = u.SEND_BEF;
        d.Ausgang_Senden = u.Ausgang_Senden;
        d.menue = &m.rahmen().menue();
        d.steuerung = &m;
        d.dienste = &m.rahmen().dienste();
        d.trend = u.trend;
        // F5: the daily element means of the furnace clicked last, in the multi-channel view.
        d.ElementStatistik = [&m] {
            if (const auto block = ElementStatistik(m.daten())) View16_Zeigen(m, m.rahmen().dienste(), *block);
        };
        d.ueberwachung = u.ueberwachung;
        d.gelesen = u.gelesen;
        d.vor_befehl = u.vor_befehl;
        return new FX_Menue(m.daten(), *u.bild, std::move(d));
    });
}

}  // namespace fx
