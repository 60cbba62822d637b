// The step editor: one program of one furnace, 20 steps shown eight at a time, with its name, the chart
// of its set-point course and the function keys that save it or load it into the controller (working
// program or memory 1..6). It opens in normal mode with the program the selection window handed over, or
// in paste mode with a program copied from a controller. The field rules, the display pass, the key
// captions and the geometry are computed in core (schritt_editor.h, schritt_layout.h); this class creates
// the controls and copies the results into them.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "formats/output_config.h"
#include "frame/fenster_schnittstellen.h"
#include "programs/programm.h"
#include "programs/schritt_editor.h"
#include "programs/schritt_layout.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace fx {

class Dialoge;
class Programm_Sender;
struct Prog_Puffer;
class SPS_Abbild;
class Tastenleiste_Qt;
class Schritt_Bild;
namespace platform {
class FokusPark;
}

// While it is open the editor is the frame's ProgrammDienste: the menu's copy and paste entries and the
// transfer progress window reach it there.
class FX_Schritte : public QWidget, public ProgrammDienste {
    Q_OBJECT
public:
    struct Dienste {
        Dialoge* dialoge = nullptr;
        Programm_Sender* sender = nullptr;
        const SPS_Abbild* bild = nullptr;
        std::function<bool()> uebertragung_laeuft;  // the transfer progress window is open
        std::function<void()> beenden;              // F8: the overview when it is not open, then close
        Prog_Puffer* puffer = nullptr;      // the run's clip buffer: paste mode and the copy entries
        Fensterdienste* dienste = nullptr;  // where the editor registers while it is open
        std::function<DateTime()> jetzt;
    };
    FX_Schritte(Globale_Daten& g, const Programm_Referenz& ref, Dienste d, QWidget* parent = nullptr);
    ~FX_Schritte() override;

    void Taste_Funktion(int index);
    void Programm_Einfuegen() override;
    void ProgCopy_aus_PC() override;
    void ProgCopy_aus_SPS() override;
    bool Puffer_Gefuellt() const override;
    void Tasten_freigeben(bool frei) override;
    void Schritte_Anzeigen();
    void Ausgabe_AKT();

    const Programm& programm() const { return prog_; }
    bool geaendert() const { return geaendert_; }
    QLineEdit* name_feld() const { return text1_; }
    QLineEdit* feld(char art, int spalte) const;  // S, G, M, Z, A
    QComboBox* befehl(int spalte) const { return combo2_.at(static_cast<std::size_t>(spalte)); }
    QPushButton* ausgang(int nr, int spalte) const;
    QScrollBar* scroll() const { return hscroll_; }
    Tastenleiste_Qt* tastenleiste() const { return leiste_; }
    QLabel* zeitmarke(int k) const { return label3_.at(static_cast<std::size_t>(k)); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void Loadtaste();
    void texte_setzen();
    void tasten_einpassen();
    void anordnen();
    bool sichern();
    void festschreiben(QLineEdit* f);
    // Commits the field being edited to its step and parks the focus, before the columns show other steps.
    void eingabe_abschliessen();
    // Where the focus rests while no field is being edited.
    void parken();
    // Brings the program's every step into the field limits before it is saved or sent.
    void grenzen_pruefen();
    void labels_datum(const DateTime& t);
    Editor_Ofen editor_ofen() const;
    int ofen_index() const { return ref_.ofen - 1; }

    Globale_Daten& g_;
    Programm_Referenz ref_;
    Dienste d_;
    Programm prog_;
    Programm_Grenzen grenzen_;
    Ausgang_Konfig konfig_;
    bool geaendert_ = false;
    bool einfuegen_ = false;
    int erster_ = 0;
    Schritt_Layout layout_;
    Anzeige anzeige_;
    QLineEdit* aktiv_ = nullptr;  // the field being edited
    int aktiv_schritt_ = -1;      // the step (index) whose value it holds, fixed when the editing began
    bool im_aufbau_ = false;
    bool bereit_ = false;  // the window stands and its focus has been parked once

    std::array<QLabel*, 4> label7_{};
    QLineEdit* text1_ = nullptr;
    platform::FokusPark* park_ = nullptr;
    QScrollBar* hscroll_ = nullptr;
    Schritt_Bild* bild_ = nullptr;
    std::array<QLabel*, 8> label1_{}, soll_einh_{}, grad_einheit_{}, maxtxt_{}, maxeinheit_{};
    std::array<QComboBox*, 8> combo2_{};
    std::array<QLineEdit*, 8> sollwert_{}, gradient_{}, maxout_{}, zuluft_{}, analog2_{};
    std::array<std::array<QPushButton*, 8>, 4> output_{};
    std::array<QLabel*, 4> outtxt_{};
    std::array<QLabel*, 11> label3_{};
    std::array<QLabel*, 5> label6_{};
    Tastenleiste_Qt* leiste_ = nullptr;
};

}  // namespace fx
