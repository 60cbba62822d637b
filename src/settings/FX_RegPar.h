// The controller-parameter window: choose an online furnace and one of its PID controllers, read and
// type its parameters Xp, Tn, Tv and Ts (Enter writes the typed value into the controller), and watch its
// set point, actual value and output as numbers and as a scrolling trend. Everything shown comes from
// settings/regler_parameter.h, refreshed from the controller data image every 200 ms; the trend picture
// only draws the segments computed there.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "frame/fensterumgebung.h"
#include "frame/globale_daten.h"
#include "link/sps_daten.h"
#include "settings/regler_parameter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace fx {


// The trend picture: walks the computed segments.
class RegPar_Trend : public QWidget {
    Q_OBJECT
public:
    RegPar_Trend(const RegPar_Anzeige& a, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const RegPar_Anzeige& a_;
};

class FX_RegPar : public QWidget {
    Q_OBJECT
public:
    struct Dienste {
        const SPS_Abbild* bild = nullptr;  // required
        // Writes one word at once; true when it went out (the link's SEND_BEF).
        std::function<bool(int ofen_nr, int wort, std::int16_t wert)> SEND_BEF;
        std::function<void()> schliessen;  // closes the window through the frame; empty: close()
    };

    // regpar_ofen: the furnace number, kept by the caller from one opening to the next.
    FX_RegPar(Globale_Daten& g, std::uint8_t& regpar_ofen, Dienste d, QWidget* parent = nullptr);
    ~FX_RegPar() override;

    // One refresh (the timer's tick).
    void Reglerwerte_akt();
    // A choice in the furnace list or the controller list, as a click does it.
    void Ofen_Waehlen(int i);
    void Regler_Waehlen(int i);

    const RegPar_Anzeige& anzeige() const { return a_; }
    QComboBox* ofen_wahl() const { return MesswertWahl_[0]; }
    QComboBox* regler_wahl() const { return MesswertWahl_[1]; }
    QLineEdit* eingabe(int k) const { return Eingabe_.at(static_cast<std::size_t>(k)); }
    QLabel* ausgabe(int k) const { return Ausgabe_.at(static_cast<std::size_t>(k)); }
    QLabel* achse(int k) const { return Scal_Y_.at(static_cast<std::size_t>(k)); }
    QPushButton* schliessen_knopf() const { return Command1_; }
    QTimer* timer1() const { return timer1_; }
    RegPar_Trend* trend() const { return picture1_; }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Eingabe_Enter(int k);
    void Form_Activate();
    void uebernehmen();
    void listen_uebernehmen();
    // The texts of the current language: captions, the close button and the names of lists and fields.
    void texte_uebernehmen();
    double bild_hoehe() const;

    Globale_Daten& g_;
    std::uint8_t& regpar_ofen_;
    Dienste d_;
    RegPar_Anzeige a_;
    bool offen_ = false;

    std::array<QComboBox*, 2> MesswertWahl_{};
    std::array<QLineEdit*, 4> Eingabe_{};
    std::array<QLabel*, 3> Ausgabe_{};
    std::array<QLabel*, 8> Label1_{};
    std::array<QLabel*, 7> Label2_{};
    QLabel* Label3_ = nullptr;
    std::array<QLabel*, 3> Scal_Y_{};
    RegPar_Trend* picture1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QTimer* timer1_ = nullptr;
};

// Registers the window with the main window: the menu entry "Regelparameter" shows it. The furnace it
// shows is kept from one opening to the next.
// Needs umgebung.bild.
void FX_RegPar_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
