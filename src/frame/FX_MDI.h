// The main window: an MDI area that holds every child window of the program, the menu bar, and a status
// bar with one panel per furnace. Its menu mirrors the core menu model (Hauptmenue) and forwards the
// commands to the frame logic (Rahmen); it shows and closes the child windows for the core
// (FensterSteuerung) and reports their opening, activation and closing back. It runs the start-up
// sequence, owns the link's two timers (Timer1, 100 ms; Timer2, 1 s) and prints the active view.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/link_ports.h"
#include "base/ports.h"
#include "frame/fenster_schnittstellen.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "platform/text_label_qt.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QTimer;

namespace fx {

class Rahmen;
class Startablauf;

class FX_MDI : public QMainWindow, public FensterSteuerung, public Link_Anzeige {
    Q_OBJECT
public:
    static constexpr int kPanels = 8;
    // New panel texts are shown at most this often (milliseconds): all that came in the meantime together.
    static constexpr int kPanelTakt = 300;

    FX_MDI(Globale_Daten& g, Rahmen& rahmen, Dialoge& dialoge, QWidget* parent = nullptr);
    ~FX_MDI() override;

    QMdiArea* mdiArea() const { return mdi_; }
    QLabel* panel(int index) const { return panels_.at(static_cast<std::size_t>(index)); }
    QAction* aktion(Menue m) const { return aktionen_[static_cast<std::size_t>(m)]; }
    Rahmen& rahmen() const { return rahmen_; }
    Globale_Daten& daten() const { return g_; }
    Dialoge& dialoge() const { return dialoge_; }

    // How a child window is built. Windows of the system register their class here; a window without a
    // registration is shown as a stand-in in the MDI area. Whether the window lives in the MDI area comes
    // from its row (fensterzeile(f).im_mdi); a window outside it derives from Oberfenster.
    using Fabrik = std::function<QWidget*(FX_MDI&)>;
    void fenster_anmelden(Fenster f, Fabrik fabrik);
    // The open instance of a window, or null.
    QWidget* fenster(Fenster f) const;

    void zeigen(Fenster f) override;
    bool schliessen(Fenster f) override;

    // Runs the start-up sequence and then starts the timers. False: the program must end (a step failed,
    // or the program was ended meanwhile).
    bool MDIForm_Load(Startablauf& ablauf);

    // The link's timers; their handlers run as a timer path (no blocking message boxes).
    QTimer* timer1() const { return timer1_; }
    QTimer* timer2() const { return timer2_; }
    void set_timer_handler(std::function<void()> timer1, std::function<void()> timer2);
    void timer_starten();
    void timer_stoppen();

    // Status-bar panel of furnace index f (0..7), and the controller-parameter entry, as the link sets them.
    void panel_text(int f, const std::string& text) override;
    void panel_tooltip(int f, const std::string& text) override;
    void regler_menue(bool aktiv) override;

    // Shows the printer dialog and fills the printer; false when cancelled. The default shows Qt's
    // printer dialog; tests put a function here that prints to a PDF file.
    using DruckerWahl = std::function<bool(QPrinter&)>;
    void set_drucker_wahl(DruckerWahl wahl) { drucker_wahl_ = std::move(wahl); }

    void mnuPrintForm_Click();
    void mnuUeberlappend_Click();
    void mnuUntereinander_Click();
    void mnuNebeneinander_Click();
    // Applies the language g.Sprache to the menu (and the texts that follow it).
    void Sprachumschalt();

protected:
    void closeEvent(QCloseEvent* e) override;
    // A repaint of the window (an overview value, a key) takes the panel texts that wait along: they are
    // painted in that pass, not in one of their own a moment later.
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    struct Eintrag {
        Fabrik fabrik;
        bool mdi_kind = true;
        QPointer<QWidget> widget;
        QPointer<QMdiSubWindow> sub;
        QSize groesse;  // the frame's size at its design size, for arranging
    };

    void menue_bauen();
    void menue_abgleichen();
    void fensterliste_fuellen();
    void kind_geschlossen(Fenster f);
    void aktivierung(QMdiSubWindow* neu);
    void panels_anordnen();
    void panels_zeigen();
    bool panels_warten() const;  // texts wait to be shown
    void in_arbeitsbereich(QMdiSubWindow* sub, QSize groesse);
    bool fenster_von(QMdiSubWindow* sub, Fenster& out) const;

    Globale_Daten& g_;
    Rahmen& rahmen_;
    Dialoge& dialoge_;
    QMdiArea* mdi_ = nullptr;
    std::array<platform::TextLabel*, kPanels> panels_{};
    class Panelleiste;
    Panelleiste* panelleiste_ = nullptr;                           // holds the panels at fixed sizes
    std::array<std::optional<QString>, kPanels> panel_wartend_{};  // texts not shown yet
    QElapsedTimer panel_gezeigt_;                                  // since the panels were last shown
    QTimer* panel_takt_ = nullptr;                                 // shows the waiting texts
    struct Panel_Form {
        std::string roh;  // the bytes the link handed over
        QString text;     // as shown
        QString name;     // as a reader hears it
    };
    struct Panel_Text {
        // The forms of the texts handed over last, newest at the end: the running mark cycles through a
        // dozen positions, each converted once.
        std::vector<Panel_Form> formen;
        std::optional<std::string> tip;  // the tip's bytes handed over last
    };
    std::array<Panel_Text, kPanels> panel_zuletzt_{};
    std::array<QAction*, kMenueAnzahl> aktionen_{};
    std::array<QMenu*, kMenueAnzahl> menues_{};
    QList<QAction*> fensterliste_;
    std::map<Fenster, Eintrag> fenster_;
    QPointer<QMdiSubWindow> aktiv_;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    std::function<void()> timer1_handler_;
    std::function<void()> timer2_handler_;
    DruckerWahl drucker_wahl_;
    bool abbau_ = false;
};

}  // namespace fx
