// The value table of the batch shown in the curve window: the table lines in a fixed-pitch text view,
// per channel the boxes of the columns it can have (set point, actual value, output), the boxes for the
// segment and message lines, a refill a quiet second after the last box change, and printing. A window of
// its own beside the main window that closes when it loses the focus; while it is open the curve window's
// key F5 stays disabled.
#pragma once

#include <QPointer>
#include <QPrinter>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "curve/FX_Kurve.h"
#include "frame/werte_tabelle.h"
#include "frame/fensterumgebung.h"
#include "frame/oberfenster_qt.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace fx {

class Dialoge;

class FX_Liste : public Oberfenster {
    Q_OBJECT
public:
    struct Dienste {
        Dialoge* dialoge = nullptr;
        std::function<void()> konfig_sichern;
        std::function<bool()> drucken_erlaubt;       // the main window's print entry is enabled
        std::function<bool(QPrinter&)> drucker_wahl;  // the printer dialog; false when cancelled
        std::function<std::string()> jetzt;           // date and time of printing, in the system's form
    };
    FX_Liste(Globale_Daten& g, FX_Kurve* kurve, Dienste d, QWidget* parent = nullptr);
    ~FX_Liste() override;

    // Refills the table from the current column choice.
    void List_akt();
    // One tick of the 100 ms timer.
    void Timer1_Timer();
    // Prints the table; false when the printer failed (the failure was reported) or the dialog was cancelled.
    bool Print_Button_Click();

    QCheckBox* cb_soll(int i) const { return cb_soll_.at(static_cast<std::size_t>(i)); }
    QCheckBox* cb_ist(int i) const { return cb_ist_.at(static_cast<std::size_t>(i)); }
    QCheckBox* cb_out(int i) const { return cb_out_.at(static_cast<std::size_t>(i)); }
    QPlainTextEdit* csv_text() const { return csv_text_; }
    QPushButton* print_button() const { return print_; }
    const std::vector<std::string>& zeilen() const { return zeilen_; }
    int refills() const { return refills_; }
    bool auswahl_geaendert() const { return geaendert_; }
    QTimer* timer() const { return timer_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void box_geklickt(std::array<bool, kKanaele>& flags, int index, bool an);
    void anordnen();
    void entladen();
    void Texte_Setzen();

    Globale_Daten& g_;
    QPointer<FX_Kurve> kurve_;  // the curve window may close first
    Dienste d_;
    Tabellen_Takt takt_;
    bool geaendert_ = false;
    bool bereit_ = false;
    bool erstes_zeigen_ = true;
    bool druckt_ = false;
    bool entladen_ = false;
    int refills_ = 0;
    std::vector<std::string> zeilen_;
    std::array<std::string, 11> kanal_namen_{};  // the channels' names as the last refill showed them

    QPlainTextEdit* csv_text_ = nullptr;
    std::array<QLabel*, 11> cb_txt_{};
    std::array<QCheckBox*, 12> cb_soll_{}, cb_ist_{};
    std::array<QCheckBox*, 11> cb_out_{};
    QPushButton* print_ = nullptr;
    QPushButton* ok_ = nullptr;
    QTimer* timer_ = nullptr;
};

// Registers the window with the main window: the curve window's F5 opens it.
void FX_Liste_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
