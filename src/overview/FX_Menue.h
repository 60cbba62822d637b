// The online furnace overview: the window the operators live in. One column per furnace with its button,
// state, step command, step values, set point, actual value and program end; the error list of the link;
// the picture area of the online trend; the function keys F1..F8. What every control shows is computed by
// the presenters of overview/uebersicht.h; this class creates the controls, forwards clicks, keys and its
// one-second timer to them and copies the result. Controller and file texts are shown as plain text.
//
// It lives as a child of the main window's MDI area (registered with FX_Menue_Anmelden). The main window's
// frame keeps the menu entries, the active-view word and the shared words of opening and closing; the
// window adds what is its own: the focus parking, the furnace tooltips on activation and the key actions.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "frame/fenster_schnittstellen.h"
#include "frame/fensterumgebung.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "link/sps_daten.h"
#include "overview/uebersicht.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace fx {

namespace platform {
class FokusPark;
}
class PlantView;
class Tastenleiste_Qt;
class TrendAnsicht;
struct Online_Trend;
struct Ueberwachungs_Werte;

// What the overview reaches outside itself. Every member may be left empty (tests, a window without a
// frame): then that part does nothing, and the window closes itself directly.
struct FX_Menue_Dienste {
    // Writes one command word to furnace number ofen_nr at once (the link's SEND_BEF).
    std::function<void(int ofen_nr, int wort, std::int16_t wert)> SEND_BEF;
    // Sends the block waiting in the outbox of furnace number ofen_nr now, where its next visit could
    // (the polling scheduler's Ausgang_Senden); true when the outbox is empty afterwards.
    std::function<bool(int ofen_nr)> Ausgang_Senden;
    Hauptmenue* menue = nullptr;            // the log data entry; whether the settings window is open
    FensterSteuerung* steuerung = nullptr;  // closes this window and shows the views of F1, F6 and F7
    Fensterdienste* dienste = nullptr;      // where the window offers its services while it is open
    // Element statistics of the furnace clicked last (F5).
    std::function<void()> ElementStatistik;
    // The trend rings drawn in the picture area; without them the picture area stays empty.
    const Online_Trend* trend = nullptr;
    // The programs the controllers report (program names of the plant picture); may be absent.
    const Ueberwachungs_Werte* ueberwachung = nullptr;
    // Whether word w of furnace index f has been read from its controller; unset: every word has.
    std::function<bool(int f, int w)> gelesen;
    // Whether word w of furnace index f still shows the state from before the last command sent; unset: never.
    std::function<bool(int f, int w)> vor_befehl;
};

class FX_Menue : public QWidget, public UebersichtDienste {
    Q_OBJECT
public:
    FX_Menue(Globale_Daten& g, const SPS_Abbild& bild, FX_Menue_Dienste dienste, QWidget* parent = nullptr);
    ~FX_Menue() override;

    // Rewrites the furnace rows from the image (the timer does this every third polling sweep).
    void Seite_Act();
    // The function key F(index + 1), as a click on its button or the key does it.
    void Taste_Aktion(int index);
    void OfenSelect_Click(int index);

    // Services for the link and the frame.
    void Kurve_Online(std::uint8_t ofen_nr) override;
    void Fehler_Anfuegen(const std::string& zeile) override;
    void Ofen_Anzeige() override;
    void Menue_Farbe() override;

    const Menue_Anzeige& anzeige() const { return a_; }
    QTimer* timer1() const { return timer1_; }
    Tastenleiste_Qt* tastenleiste() const { return leiste_; }
    TrendAnsicht* trend() const { return trend_; }
    PlantView* anlage() const { return anlage_; }

protected:
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void Form_Activate();
    void Timer1_Timer();
    // Every text of the text table the window shows, in the current language.
    void Sprache_Anwenden();
    void Fokus_Parken();
    void anordnen();
    void anwenden(const Bild_Auftrag& auftrag);
    void uebernehmen();
    void liste_abgleichen();
    void schliessen_und(Fenster folge, bool zeigen);
    Uebersicht_Quelle quelle() const;

    Globale_Daten& g_;
    const SPS_Abbild& bild_;
    FX_Menue_Dienste d_;
    Menue_Anzeige a_;

    QWidget* tabelle_ = nullptr;
    std::array<QPushButton*, kOefen> OfenSelect_{};
    std::array<QLabel*, kOefen> Status_{}, Befehl_{}, Soll_Bef_{}, Sollwert_{}, Istwert_{}, Stellwert_{};
    std::array<QLabel*, 6> WERTTEXT_{};
    QLabel* Label3_0_ = nullptr;
    QLabel* Label3_12_ = nullptr;
    QLabel* Label2_1_ = nullptr;
    QWidget* picture1_ = nullptr;
    TrendAnsicht* trend_ = nullptr;  // the online trend in the picture area
    PlantView* anlage_ = nullptr;    // the plant picture over the trend while a line controller is selected
    QLabel* Label2_2_ = nullptr;     // batch start of the selected furnace
    QListWidget* List1_ = nullptr;
    platform::FokusPark* Fokus_Park_ = nullptr;
    Tastenleiste_Qt* leiste_ = nullptr;
    QTimer* timer1_ = nullptr;
    bool aktiv_ = false;
    // What the furnace columns and the row headings show now: a column whose texts and colours did not
    // change since is not converted, measured and compared again on the next refresh.
    std::array<std::optional<Ofen_Spalte>, kOefen> gezeigt_{};
    std::array<std::string, 6> gezeigte_koepfe_{};
    // Likewise the key captions and colours last passed to the key strip.
    std::optional<std::pair<std::array<std::string, 8>, std::array<std::uint32_t, 8>>> gezeigte_tasten_;
    int spalten_breite_ = -1;  // width of the narrowest furnace column, once laid out
};

// Registers the overview with the main window: its instance is built with the model, the image, the
// link's command writer, the online trend, the import tick and the supervision's values when the frame
// shows it. Needs umgebung.bild.
void FX_Menue_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
