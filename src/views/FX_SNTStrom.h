// The live element current bars of the furnace selected in the overview: one bar per heating element
// against the furnace's full-scale current, the element numbers above and the currents as read below, a
// five-line scale and, for 12 and 16 elements, a plan of the chamber. Refreshed every second from the
// controller data image (words 280..297); the layout and the bar heights come from views/strom_balken.h.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "frame/fenster_schnittstellen.h"
#include "frame/fensterumgebung.h"
#include "frame/globale_daten.h"
#include "link/sps_daten.h"
#include "views/strom_balken.h"

class QLabel;
class QTimer;

namespace fx {

class Tastenleiste_Qt;
class Balken_Flaeche;

class FX_SNTStrom : public QWidget {
    Q_OBJECT
public:
    struct Dienste {
        FensterSteuerung* steuerung = nullptr;  // F8: this window closes and the overview opens
    };
    FX_SNTStrom(Globale_Daten& g, const SPS_Abbild& bild, Dienste d, QWidget* parent = nullptr);
    ~FX_SNTStrom() override;

    // Refreshes every bar from the image (the timer runs it every second).
    void Seite_Act();
    void Taste_Aktion(int index);

    const Strom_Balken& balken() const { return balken_; }
    Balken_Plan plan() const { return plan_; }
    QTimer* timer() const { return timer1_; }
    Tastenleiste_Qt& tasten() const { return *leiste_; }
    QLabel* titel() const { return label1_; }
    QLabel* stromwert(int i) const { return stromwert_.at(static_cast<std::size_t>(i)); }
    QLabel* heizlabel(int i) const { return heizlabel_.at(static_cast<std::size_t>(i)); }
    QLabel* scale_y(int k) const { return scale_y_.at(static_cast<std::size_t>(k)); }
    QLabel* meldung() const { return meldung_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void anordnen();
    // The key captions in the current language.
    void texte_setzen();
    void uebernehmen();
    int ofen_index() const;

    Globale_Daten& g_;
    const SPS_Abbild& bild_;
    Dienste d_;
    Strom_Balken balken_;
    Balken_Plan plan_ = Balken_Plan::Keiner;

    Tastenleiste_Qt* leiste_ = nullptr;
    Balken_Flaeche* flaeche_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* meldung_ = nullptr;
    std::array<QLabel*, kBalkenMax> heizlabel_{};
    std::array<QLabel*, kBalkenMax> stromwert_{};
    std::array<QLabel*, 5> scale_y_{};
    QTimer* timer1_ = nullptr;
};

// Registers the window with the main window: the overview's F6 opens it.
// Needs umgebung.bild.
void FX_SNTStrom_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
