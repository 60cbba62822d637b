// The program selection window: a fixed-size dialog outside the MDI area in which the operator chooses a
// furnace, sees the programs in its program file, picks one (or types its number) and opens it in the
// step editor or deletes it after a question. All decisions are made by Prog_Wahl; this class creates
// the controls, forwards their events and copies the results back.
#pragma once

#include <functional>
#include <memory>

#include "frame/fensterumgebung.h"
#include "frame/oberfenster_qt.h"
#include "programs/FX_Schritte.h"
#include "programs/prog_wahl.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace fx {

class Dialoge;
class SPS_Abbild;

class FX_ProgWahl : public Oberfenster {
    Q_OBJECT
public:
    struct Dienste {
        Dialoge* dialoge = nullptr;
        // Hands the chosen program to the step editor (after this window has closed).
        std::function<void(const Programm_Referenz&)> oeffnen;
        // A furnace was chosen (also the preselection when the window opens): it becomes the program
        // editor's furnace, for which the window opens the next time.
        std::function<void(const Programm_Referenz&)> ofen_gewaehlt;
        std::function<DateTime()> jetzt;
    };
    FX_ProgWahl(const Globale_Daten& g, Prog_Wahl::Zustand& z, Dienste d, std::uint8_t vorwahl,
                QWidget* parent = nullptr);

    QComboBox* combo1() const { return combo1_; }
    QLineEdit* text1() const { return text1_; }
    QListWidget* progList1() const { return liste_; }
    QPushButton* oeffnen_button() const { return ok0_; }
    QPushButton* loeschen_button() const { return ok1_; }
    QPushButton* cancel_button() const { return cancel_; }
    const Prog_Wahl& logik() const { return wahl_; }

    void OKButton_Click(int index);

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void texte_setzen();
    void ofen_melden();
    void uebernehmen();
    void liste_fuellen();
    void oeffnen();
    void meldung_zeigen();

    const Globale_Daten& g_;
    Dienste d_;
    Prog_Wahl wahl_;
    bool im_aufbau_ = false;

    QLabel* label0_ = nullptr;
    QLabel* label1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QListWidget* liste_ = nullptr;
    QPushButton* ok0_ = nullptr;
    QPushButton* ok1_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Registers the program windows with the main window: the selection window ("Programme") hands the step
// editor the chosen program; the editor sends programs into the controller data image umgebung.bild
// (needed). The selection window's choice lives here, from one opening to the next. umgebung.puffer is the
// run's one clip buffer, from which paste mode and the paste entry take the program and into which the
// copy entry writes.
void FX_Programme_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
