#include "frame/FX_MDI.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "base/druckseiten.h"
#include "frame/FX_COUNTER.h"
#include "frame/FX_INFO.h"
#include "frame/accessible_names.h"
#include "frame/fenster_tabelle.h"
#include "frame/oberfenster_qt.h"
#include "frame/platzhalter_qt.h"
#include "frame/rahmen.h"
#include "frame/rahmen_geometrie.h"
#include "frame/startup.h"
#include "frame/ui_text.h"
#include "platform/cp1252.h"
#include "platform/drucker.h"
#include "platform/ereignispfad.h"
#include "platform/sprache_qt.h"
#include "platform/text_label_qt.h"
#include "platform/twips.h"

namespace fx {

namespace {

// The MDI frame of a child window. Its closing first runs the child's own close handling (which may
// refuse, as the step editor does when its save question is cancelled) and reports an accepted close at
// once, so that the menus show the window as closed before the next command runs.
class Kindrahmen : public QMdiSubWindow {
public:
    std::function<void()> angefragt;
    std::function<void()> geschlossen;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (angefragt) angefragt();
        QMdiSubWindow::closeEvent(e);
        if (e->isAccepted() && geschlossen) {
            auto melden = std::move(geschlossen);
            geschlossen = nullptr;
            melden();
        }
    }
};

}  // namespace

// The strip that holds the eight furnace panels in the status bar. The link rewrites a panel's text on
// every poll (the running mark moves), and a label whose size may change asks the status bar to lay out
// all its items again for each new text. Here each panel has a fixed size computed from the room the
// status bar gives the strip, so a new text only repaints that panel.
//
// The strip paints its panels itself, all that changed in one paint: each panel's picture for its text
// is kept by the panel (a running mark goes through a dozen of them). The panels have updates disabled,
// so that Qt neither paints them one by one nor their room in the strip beforehand; they are labels for
// everything else (text, tip, accessible name, geometry).
class FX_MDI::Panelleiste final : public QWidget {
public:
    static constexpr int kAbstand = 3;  // pixels between two panels

    Panelleiste(const std::array<platform::TextLabel*, kPanels>& panels, QWidget* parent)
        : QWidget(parent), panels_(panels) {
        // Every pixel is painted here: the panels and the gaps between them.
        setAttribute(Qt::WA_OpaquePaintEvent);
        for (QLabel* p : panels_) {
            p->setParent(this);
            p->setUpdatesEnabled(false);
        }
    }

    int hoehe() const {
        const QLabel* p = panels_[0];
        return p->fontMetrics().height() + 2 * p->frameWidth() + 2;
    }
    QSize sizeHint() const override { return {0, hoehe()}; }
    QSize minimumSizeHint() const override { return {0, hoehe()}; }

    void anordnen() {
        const Panel_Teilung t = panel_teilung(width(), kAbstand);
        const int h = height();
        for (std::size_t i = 0; i < panels_.size(); ++i) {
            panels_[i]->setFixedSize(t.breite, h);
            panels_[i]->move(t.links[i], 0);
        }
        update();
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        anordnen();
    }

    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        const QRegion& region = e->region();
        QRegion luecken = region;
        // A kept picture is copied line by line only under a rectangular clip; under the region of several
        // panels Qt blends it pixel by pixel, at several times the cost. Each panel is drawn under its own
        // rectangle then, which the painter intersects with the region.
        const bool mehrere = region.rectCount() > 1;
        for (platform::TextLabel* l : panels_) {
            const QRect r = l->geometry();
            if (l->isHidden() || !region.intersects(r)) continue;
            luecken -= r;
            if (mehrere) p.setClipRect(r);
            p.translate(r.topLeft());
            l->malen(p);
            p.translate(-r.topLeft());
        }
        if (mehrere) p.setClipping(false);
        for (const QRect& r : luecken) p.fillRect(r, palette().brush(backgroundRole()));
    }

private:
    const std::array<platform::TextLabel*, kPanels>& panels_;
};

FX_MDI::FX_MDI(Globale_Daten& g, Rahmen& rahmen, Dialoge& dialoge, QWidget* parent)
    : QMainWindow(parent), g_(g), rahmen_(rahmen), dialoge_(dialoge) {
    setWindowTitle(QStringLiteral("Furnalytix"));
    setObjectName(QStringLiteral("FX_MDI"));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIArea"));
    mdi_->setBackground(QColor(0x5a, 0x6b, 0x7c));
    // A window opened or activated while another is maximised opens with its own frame, at its size.
    mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // Windows open inside the area; a frame that reaches beyond it (the main window was made smaller, a
    // frame was dragged or enlarged) is reached by scrolling the area.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    for (int i = 0; i < kPanels; ++i) {
        auto* label = new platform::TextLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[static_cast<std::size_t>(i)] = label;
    }
    panelleiste_ = new Panelleiste(panels_, this);
    panelleiste_->setObjectName(QStringLiteral("Panelleiste"));
    statusBar()->addWidget(panelleiste_, 1);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &FX_MDI::aktivierung);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(100);
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(1000);
    panel_takt_ = new QTimer(this);
    panel_takt_->setSingleShot(true);
    connect(panel_takt_, &QTimer::timeout, this, [this] { panels_zeigen(); });
    connect(timer1_, &QTimer::timeout, this, [this] {
        platform::EreignisPfad pfad;
        if (timer1_handler_) timer1_handler_();
        // While the link's timer runs, its tick shows the panel texts that waited their period: no timer
        // of their own wakes the program between the ticks.
        if (panel_gezeigt_.isValid() && panel_gezeigt_.elapsed() >= kPanelTakt && panels_warten()) panels_zeigen();
    });
    connect(timer2_, &QTimer::timeout, this, [this] {
        platform::EreignisPfad pfad;
        if (timer2_handler_) timer2_handler_();
    });

    RahmenHaken& h = rahmen_.haken();
    h.timer_stoppen = [this] { timer_stoppen(); };
    h.timer_starten = [this] { timer_starten(); };
    // Ends every running event loop, the main one and those of open modal boxes, and keeps any from
    // starting again: the shutdown may come from a termination signal while a question waits, also during
    // the start-up, before the main loop runs (which then does not start, see Anwendung::beendet). Without
    // a running loop (a test that closes the window) there is nothing to end.
    h.programm_ende = [] {
        if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
    };
    h.sprache_angewandt = [this] { platform::Sprache_Anwenden(g_.Sprache); };
    rahmen_.set_steuerung(this);

    // The frame's own windows; every other window is registered by the program's assembly.
    fenster_anmelden(Fenster::INFO, [](FX_MDI& m) -> QWidget* { return new FX_INFO(m.daten()); });
    fenster_anmelden(Fenster::COUNTER, [](FX_MDI& m) -> QWidget* { return new FX_COUNTER(m.rahmen()); });

    menue_bauen();
    rahmen_.menue().set_beobachter([this] { menue_abgleichen(); });
    menue_abgleichen();
    // F10 opens the menu bar whatever widget of the window has the keyboard.
    qApp->installEventFilter(this);
    // The design size; on a shorter screen (1024 x 700, or 1024 x 768 with a task bar) the height of its work
    // area, so that the status panels at the bottom stay on the screen. The width stays: the windows are
    // laid out for it, and a narrower screen is not one the program is made for.
    QSize groesse(1024, 768);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        groesse.setHeight(std::min(groesse.height(), s->availableSize().height()));
    resize(groesse);
}

FX_MDI::~FX_MDI() {
    abbau_ = true;
    timer_stoppen();
    rahmen_.menue().set_beobachter(nullptr);
    if (rahmen_.steuerung() == this) rahmen_.set_steuerung(nullptr);
    RahmenHaken& h = rahmen_.haken();
    h.timer_stoppen = nullptr;
    h.timer_starten = nullptr;
    h.sprache_angewandt = nullptr;
    disconnect(mdi_, nullptr, this, nullptr);
    for (auto& [f, e] : fenster_) {
        if (auto* k = static_cast<Kindrahmen*>(e.sub.data())) {
            k->angefragt = nullptr;
            k->geschlossen = nullptr;
        }
        if (e.widget && !e.mdi_kind) e.widget->disconnect(this);
    }
}

void FX_MDI::menue_bauen() {
    for (const MenueEintrag& e : menue_baum()) {
        const auto i = static_cast<std::size_t>(e.id);
        const QString text = platform::fromCp1252(e.beschriftung);
        QAction* a = nullptr;
        if (e.obermenue == e.id) {
            if (e.id == Menue::mnuINFO) {
                a = menuBar()->addAction(text);
            } else {
                QMenu* m = menuBar()->addMenu(text);
                m->setObjectName(QString::fromLatin1(e.name));
                menues_[i] = m;
                a = m->menuAction();
            }
        } else if (e.trennlinie) {
            a = menues_[static_cast<std::size_t>(e.obermenue)]->addSeparator();
        } else {
            a = menues_[static_cast<std::size_t>(e.obermenue)]->addAction(text);
        }
        a->setObjectName(QString::fromLatin1(e.name));
        aktionen_[i] = a;
    }
    auto verbinden = [this](Menue m, auto handler) { connect(aktion(m), &QAction::triggered, this, handler); };
    for (const Fensterzeile& z : fenster_tabelle()) {
        if (z.zeigen_aus == Menue::mnuDatei) continue;
        const Menue m = z.zeigen_aus;
        verbinden(m, [this, m] { rahmen_.zeige_aus_menue(m); });
    }
    for (int index : {1, 2, 3, 4, 5, 6, 7, 9, 10}) {
        Menue m;
        mnuform(index, m);
        verbinden(m, [this, index] { rahmen_.mnuform_Click(index); });
    }
    verbinden(Menue::mnuPrintForm, [this] { mnuPrintForm_Click(); });
    verbinden(Menue::mnuSchliessen, [this] { rahmen_.mnuSchliessen_Click(); });
    verbinden(Menue::mnuBeenden, [this] { close(); });
    verbinden(Menue::mnuMeldConfig, [this] { rahmen_.mnuMeldConfig_Click(); });
    verbinden(Menue::mnuUeberlappend, [this] { mnuUeberlappend_Click(); });
    verbinden(Menue::mnuUntereinander, [this] { mnuUntereinander_Click(); });
    verbinden(Menue::mnuNebeneinander, [this] { mnuNebeneinander_Click(); });
    connect(menues_[static_cast<std::size_t>(Menue::mnuFenster)], &QMenu::aboutToShow, this,
            &FX_MDI::fensterliste_fuellen);
}

namespace {

// The caption with a keyboard mnemonic: its own '&' when it has one, otherwise the first letter or digit
// not yet taken in its menu, so that Alt and the letter (or the letter in an open menu) reach every entry
// in every language.
QString mit_kuerzel(QString text, QSet<QChar>& belegt) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        belegt.insert(text[i + 1].toLower());
        return text;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i].toLower();
        if (c.isLetterOrNumber() && !belegt.contains(c)) {
            belegt.insert(c);
            text.insert(i, QLatin1Char('&'));
            return text;
        }
    }
    return text;
}

}  // namespace

void FX_MDI::menue_abgleichen() {
    const Hauptmenue& m = rahmen_.menue();
    // Letters taken per menu: the bar's own entries are keyed by themselves (obermenue == id).
    std::map<Menue, QSet<QChar>> belegt;
    QSet<QChar> leiste;
    for (const MenueEintrag& e : menue_baum()) {
        QAction* a = aktion(e.id);
        if (!e.trennlinie) {
            QString text = platform::fromCp1252(m.caption(e.id));
            if (m.visible(e.id)) text = mit_kuerzel(text, e.obermenue == e.id ? leiste : belegt[e.obermenue]);
            a->setText(text);
        }
        a->setEnabled(m.enabled(e.id));
        a->setVisible(m.visible(e.id));
    }
}

void FX_MDI::fensterliste_fuellen() {
    QMenu* menu = menues_[static_cast<std::size_t>(Menue::mnuFenster)];
    for (QAction* a : fensterliste_) {
        menu->removeAction(a);
        delete a;
    }
    fensterliste_.clear();
    const auto subs = mdi_->subWindowList();
    if (subs.isEmpty()) return;
    fensterliste_.append(menu->addSeparator());
    for (QMdiSubWindow* s : subs) {
        QAction* a = menu->addAction(s->windowTitle());
        a->setCheckable(true);
        a->setChecked(s == mdi_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(s)] {
            if (sub) mdi_->setActiveSubWindow(sub);
        });
        fensterliste_.append(a);
    }
}

void FX_MDI::fenster_anmelden(Fenster f, Fabrik fabrik) {
    Eintrag& e = fenster_[f];
    e.fabrik = std::move(fabrik);
    e.mdi_kind = fensterzeile(f).im_mdi;
}

QWidget* FX_MDI::fenster(Fenster f) const {
    const auto it = fenster_.find(f);
    return it == fenster_.end() ? nullptr : it->second.widget.data();
}

bool FX_MDI::fenster_von(QMdiSubWindow* sub, Fenster& out) const {
    for (const auto& [f, e] : fenster_) {
        if (sub && e.sub == sub) {
            out = f;
            return true;
        }
    }
    return false;
}

void FX_MDI::zeigen(Fenster f) {
    if (abbau_) return;
    Eintrag& e = fenster_[f];
    if (e.widget) {
        if (e.mdi_kind && e.sub) {
            mdi_->setActiveSubWindow(e.sub);
        } else {
            e.widget->raise();
            e.widget->activateWindow();
        }
        return;
    }
    QWidget* w = nullptr;
    if (e.fabrik) w = e.fabrik(*this);
    if (!w) w = new Platzhalter(f);
    e.widget = w;
    rahmen_.geladen(f);
    if (e.mdi_kind) {
        // A window that sized itself keeps that size inside its frame.
        const bool eigene_groesse = w->testAttribute(Qt::WA_Resized);
        const QSize groesse = w->size();
        auto* sub = new Kindrahmen;
        sub->setWidget(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setObjectName(QStringLiteral("Rahmen_") + QString::fromLatin1(fenster_name(f)));
        sub->angefragt = [this, f] { rahmen_.schliessen_angefragt(f); };
        sub->geschlossen = [this, f] { kind_geschlossen(f); };
        mdi_->addSubWindow(sub);
        e.sub = sub;
        sub->show();
        if (eigene_groesse) sub->resize(sub->size() + (groesse - w->size()));
        // A window too small to use (no size of its own, a stand-in) gets a usable one.
        e.groesse = sub->size().expandedTo(sub->minimumSizeHint()).expandedTo(QSize(320, 200));
        in_arbeitsbereich(sub, e.groesse);
        mdi_->setActiveSubWindow(sub);
    } else {
        w->setParent(this, w->windowFlags() | Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (auto* o = qobject_cast<Oberfenster*>(w)) {
            connect(o, &Oberfenster::geschlossen, this, [this, f] { kind_geschlossen(f); });
        } else {
            connect(w, &QObject::destroyed, this, [this, f] { kind_geschlossen(f); });
        }
        w->show();
        w->raise();
        w->activateWindow();
    }
}

bool FX_MDI::schliessen(Fenster f) {
    const auto it = fenster_.find(f);
    if (it == fenster_.end() || !it->second.widget) return true;
    Eintrag& e = it->second;
    if (e.mdi_kind && e.sub) return e.sub->close();
    return e.widget->close();
}

void FX_MDI::kind_geschlossen(Fenster f) {
    if (abbau_) return;
    Eintrag& e = fenster_[f];
    if (!e.widget && !e.sub) return;
    if (aktiv_ && aktiv_ == e.sub) aktiv_ = nullptr;
    e.widget = nullptr;
    e.sub = nullptr;
    rahmen_.geschlossen(f);
}

void FX_MDI::aktivierung(QMdiSubWindow* neu) {
    if (abbau_ || aktiv_ == neu) return;
    Fenster f;
    if (aktiv_ && fenster_von(aktiv_, f)) rahmen_.deaktiviert(f);
    aktiv_ = neu;
    if (neu && fenster_von(neu, f)) rahmen_.aktiviert(f);
}

bool FX_MDI::MDIForm_Load(Startablauf& ablauf) {
    if (!ablauf.ausfuehren() || rahmen_.beendet()) return false;
    timer_starten();
    return true;
}

void FX_MDI::set_timer_handler(std::function<void()> timer1, std::function<void()> timer2) {
    timer1_handler_ = std::move(timer1);
    timer2_handler_ = std::move(timer2);
}

void FX_MDI::timer_starten() {
    timer1_->start();
    timer2_->start();
}

void FX_MDI::timer_stoppen() {
    timer1_->stop();
    timer2_->stop();
    // Texts that waited for the next tick: there is none now.
    if (panels_warten()) panels_zeigen();
}

void FX_MDI::panel_text(int f, const std::string& text) {
    // The running mark is the byte 127, which Linux fonts show as an empty box: a filled square instead.
    // Texts and tips repeat from poll to poll: only a change is passed on, so an unchanged panel is not
    // repainted. Each poll moves one panel's mark: shown one by one, every poll would repaint the window
    // once. The texts are shown at once when the panels were last shown kPanelTakt ago or longer, else
    // together when that time is up.
    if (f < 0 || f >= kPanels) return;
    // The link hands over the same bytes again and again: what they become is kept with them.
    std::vector<Panel_Form>& formen = panel_zuletzt_[static_cast<std::size_t>(f)].formen;
    auto it = std::find_if(formen.rbegin(), formen.rend(), [&](const Panel_Form& p) { return p.roh == text; });
    if (it == formen.rend()) {
        constexpr std::size_t kFormen = 16;
        if (formen.size() >= kFormen) formen.erase(formen.begin());
        formen.push_back({text, platform::fromCp1252(text).replace(QChar(0x7F), QChar(0x25A0)),
                          platform::fromCp1252(accessible_text(text))});
        it = formen.rbegin();
    }
    const Panel_Form& z = *it;
    const QString& neu = z.text;
    auto& wartend = panel_wartend_[static_cast<std::size_t>(f)];
    if (wartend ? *wartend != neu : panel(f)->text() != neu) {
        wartend = neu;
        const qint64 vergangen = panel_gezeigt_.isValid() ? panel_gezeigt_.elapsed() : kPanelTakt;
        if (vergangen >= kPanelTakt) {
            panels_zeigen();
        } else if (!timer1_->isActive() && !panel_takt_->isActive()) {
            panel_takt_->start(static_cast<int>(kPanelTakt - vergangen));
        }
    }
    // A reader hears the panel's words, not the mark: the name stays the same while only the mark moves.
    if (panel(f)->accessibleName() != z.name) panel(f)->setAccessibleName(z.name);
}

bool FX_MDI::panels_warten() const {
    return std::any_of(panel_wartend_.begin(), panel_wartend_.end(), [](const auto& t) { return t.has_value(); });
}

void FX_MDI::panels_zeigen() {
    panel_takt_->stop();
    // The panels that changed are painted by the strip, together.
    QRegion neu;
    for (std::size_t f = 0; f < panel_wartend_.size(); ++f) {
        if (!panel_wartend_[f]) continue;
        if (panels_[f]->text() != *panel_wartend_[f]) {
            panels_[f]->setText(*panel_wartend_[f]);
            neu += panels_[f]->geometry();
        }
        panel_wartend_[f].reset();
    }
    if (!neu.isEmpty()) panelleiste_->update(neu);
    panel_gezeigt_.start();
}

void FX_MDI::panel_tooltip(int f, const std::string& text) {
    if (f < 0 || f >= kPanels) return;
    std::optional<std::string>& tip = panel_zuletzt_[static_cast<std::size_t>(f)].tip;
    if (tip == text) return;
    tip = text;
    const QString neu = platform::fromCp1252(text);
    if (panel(f)->toolTip() != neu) panel(f)->setToolTip(neu);
}

void FX_MDI::regler_menue(bool aktiv) { rahmen_.menue().set_enabled(Menue::mnuRegler, aktiv); }

void FX_MDI::Sprachumschalt() { rahmen_.Sprachumschalt(); }

void FX_MDI::mnuPrintForm_Click() {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPageOrientation(QPageLayout::Landscape);
    bool gewaehlt = false;
    if (drucker_wahl_) {
        gewaehlt = drucker_wahl_(drucker);
    } else {
        QPrintDialog dialog(&drucker, this);
        gewaehlt = dialog.exec() == QDialog::Accepted;
    }
    if (!gewaehlt) return;
    const int kopien = std::max(1, drucker.copyCount());
    drucker.setCopyCount(1);  // each copy is printed here, window and text in turn
    const QPageLayout::Orientation ausrichtung = drucker.pageLayout().orientation();

    Fenster f;
    if (!fenster_mit_druck_code(g_.Aktives_Fenster, f)) return;
    QWidget* w = fenster(f);
    if (!w) return;

    platform::Druckauftrag auftrag(drucker);
    auto druckfehler = [&] {
        dialoge_.meldung(ui_text(g_, 152) + "\n" + platform::toCp1252(auftrag.geraetename()) + " " + ui_text(g_, 153));
    };
    for (int k = 0; k < kopien; ++k) {
        if (!auftrag.fenster(w, ausrichtung)) druckfehler();
        if (f != Fenster::Kurve) continue;
        KurvenDienste* kurve = rahmen_.dienste().kurve;
        if (!kurve) continue;
        const auto seiten = Text_Seiten(kurve->InfoTEXT(), kurve->Druckkopf(), g_.Druck_Zeilen_Fehler);
        if (seiten.empty()) continue;
        QFont schrift = w->font();
        if (auto* box = w->findChild<QWidget*>(QStringLiteral("InfoTEXT"))) schrift = box->font();
        if (!auftrag.text(seiten, schrift, g_.Druck_Zoom)) {
            // A failing text printout ends the command, reported like a failing window printout.
            druckfehler();
            return;
        }
    }
}

void FX_MDI::in_arbeitsbereich(QMdiSubWindow* sub, QSize groesse) {
    // The whole frame inside the area: at its design size or smaller; where it is smaller than its
    // content's minimum, the content's scroll areas or the window's own layout take the rest.
    const QSize v = mdi_->viewport()->size();
    if (v.width() < 50 || v.height() < 50) return;
    if (sub->isMaximized()) return;
    const QSize s = groesse.boundedTo(v);
    QPoint p = sub->pos();
    p.setX(std::clamp(p.x(), 0, v.width() - s.width()));
    p.setY(std::clamp(p.y(), 0, v.height() - s.height()));
    sub->setGeometry(QRect(p, s));
}

void FX_MDI::mnuUeberlappend_Click() {
    // Cascade by hand: Qt's cascade sizes the frames from their contents' size hints, which for windows
    // laid out by their own code is no more than a title bar.
    const QSize v = mdi_->viewport()->size();
    const int schritt = std::max(16, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    int i = 0;
    for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::StackingOrder)) {
        if (!s->isVisible() || s->isMinimized()) continue;
        if (s->isMaximized()) s->showNormal();
        QSize groesse = s->size();
        Fenster f;
        if (fenster_von(s, f)) groesse = fenster_[f].groesse;
        groesse = groesse.expandedTo(QSize(320, 200));
        QPoint p(i * schritt, i * schritt);
        // Wrap round before a frame would have to shrink below a usable size.
        if (p.x() + 320 > v.width() || p.y() + 200 > v.height()) {
            i = 0;
            p = QPoint(0, 0);
        }
        const QSize platz(v.width() - p.x(), v.height() - p.y());
        s->setGeometry(QRect(p, groesse.boundedTo(platz)));
        s->raise();
        ++i;
    }
}

namespace {
QList<QMdiSubWindow*> anzuordnen(QMdiArea* mdi) {
    QList<QMdiSubWindow*> liste;
    for (QMdiSubWindow* s : mdi->subWindowList()) {
        if (s->isVisible() && !s->isMinimized()) liste.append(s);
    }
    return liste;
}

void anwenden(const QList<QMdiSubWindow*>& subs, const std::vector<Rechteck>& r) {
    for (int i = 0; i < subs.size(); ++i) {
        const Rechteck& q = r[static_cast<std::size_t>(i)];
        if (subs[i]->isMaximized()) subs[i]->showNormal();
        subs[i]->setGeometry(QRectF(q.left, q.top, q.width, q.height).toRect());
    }
}
}  // namespace

void FX_MDI::mnuUntereinander_Click() {
    const auto subs = anzuordnen(mdi_);
    const QSize v = mdi_->viewport()->size();
    anwenden(subs, anordnen_untereinander(static_cast<int>(subs.size()), v.width(), v.height()));
}

void FX_MDI::mnuNebeneinander_Click() {
    const auto subs = anzuordnen(mdi_);
    const QSize v = mdi_->viewport()->size();
    anwenden(subs, anordnen_nebeneinander(static_cast<int>(subs.size()), v.width(), v.height()));
}

void FX_MDI::panels_anordnen() {
    if (panelleiste_) panelleiste_->anordnen();
}

void FX_MDI::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    panels_anordnen();
}

bool FX_MDI::event(QEvent* e) {
    if (e->type() == QEvent::UpdateRequest && panels_warten()) panels_zeigen();
    return QMainWindow::event(e);
}

bool FX_MDI::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::KeyPress && obj->isWidgetType() && static_cast<QWidget*>(obj)->window() == this &&
        isActiveWindow()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F10 && k->modifiers() == Qt::NoModifier) {
            for (QAction* a : menuBar()->actions()) {
                if (a->isVisible() && a->isEnabled() && a->menu()) {
                    menuBar()->setActiveAction(a);
                    return true;
                }
            }
        }
    }
    return QMainWindow::eventFilter(obj, e);
}

void FX_MDI::closeEvent(QCloseEvent* e) {
    if (abbau_ || rahmen_.Programm_Beenden()) {
        e->accept();
    } else {
        e->ignore();
    }
}

}  // namespace fx
