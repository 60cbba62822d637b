// The controller program view: the temperature program that the selected furnace's controller runs, or
// one of its six program memories, refreshed once a second from the controller data image. F1..F6 ask the
// controller for memory k and blink until it answers, F7 shows the running program, F8 returns to the
// overview. Nothing on the page can be edited; "Programm kopieren" and "Programm Edit" of the main window
// copy what is shown into the clip buffer.
//
// The window is thin: the page (programs/seite_act.h), the geometry (programs/prog_view_layout.h) and the
// request cycle (programs/prog_view.h) are computed in core; this class creates the controls, applies the
// results and paints the profile picture. It follows the furnace whose image it shows (Ofen_Index), also
// after the link has cleared the selection.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "frame/fenster_schnittstellen.h"
#include "frame/fensterumgebung.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "link/sps_daten.h"
#include "programs/prog_puffer.h"
#include "programs/prog_view.h"
#include "programs/prog_view_layout.h"
#include "programs/seite_act.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace fx {

class Tastenleiste_Qt;
class ProfilBild;

// What the view reaches outside itself; any member may be left empty (tests).
struct FX_ProgView_Dienste {
    Wort_Senden SEND_BEF;                                     // the link's single-word write
    const ProOfen<bool>* Lade_Frei = nullptr;                 // the job word holds no unanswered job
    const ProOfen<std::uint32_t>* Wort999_Gelesen = nullptr;  // reads of the large area's name block
    const ProOfen<std::uint32_t>* Auftrag_Aufgegeben = nullptr;  // jobs given up unanswered by the link
    Prog_Puffer* puffer = nullptr;                            // the clip buffer of the copy entries
    Hauptmenue* menue = nullptr;                              // entries 4 and 6; whether the overview is open
    FensterSteuerung* steuerung = nullptr;                    // F8: the overview, and closing this window
    Fensterdienste* dienste = nullptr;                        // where the copy service is offered while open
};

class FX_ProgView : public QWidget, public ProgViewDienste {
    Q_OBJECT
public:
    FX_ProgView(Globale_Daten& g, SPS_Abbild& bild, FX_ProgView_Dienste dienste, QWidget* parent = nullptr);
    ~FX_ProgView() override;

    // The refresh of the timer: the pending request step, else the page from the image.
    void Seite_Act();
    // Key F(index + 1), as its button or key does it.
    void Taste_Funktion(int index);
    // Copies the shown program into the clip buffer.
    void ProgCopy_aus_SPS() override;

    const Anfrage_Zustand& anfrage() const { return z_; }
    const Seite& seite() const { return seite_; }
    QString status_text() const;
    QTimer* timer1() const { return timer1_; }
    Tastenleiste_Qt* tastenleiste() const { return leiste_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void Form_Activate();
    void Fokus_Parken();
    void tasten_beschriften();
    void anordnen();
    void anwenden();
    void menue(Menue m, bool an);
    std::uint32_t farbe_taste(int k) const;
    void taste_farbe(int k, std::uint32_t farbe);
    int f() const;
    std::uint32_t aufgegeben(std::size_t i) const;

    Globale_Daten& g_;
    SPS_Abbild& bild_;
    FX_ProgView_Dienste d_;
    Anfrage_Zustand z_;
    Seite seite_;
    ProgView_Layout layout_;
    std::array<std::uint32_t, 8> tasten_farbe_{};

    Tastenleiste_Qt* leiste_ = nullptr;
    QTimer* timer1_ = nullptr;
    QLabel* label7_0_ = nullptr;
    QLabel* label7_1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLabel* status_ = nullptr;
    QLineEdit* fokus_park_ = nullptr;
    ProfilBild* bild_widget_ = nullptr;
    std::array<QLabel*, 20> label1_{}, bef_art_{};
    std::array<QLineEdit*, 20> sollwert_{}, gradient_{}, maxstrom_{}, zuluft_{}, analog_{};
    std::array<std::array<QPushButton*, 20>, 4> output_{};
    std::array<QLabel*, 4> outtxt_{};
    std::array<QLabel*, 23> label3_{};
    std::array<QLabel*, 5> label6_{};
};

// Registers the view with the main window (the overview's F1 opens it). Lade_Frei and the name-block read
// count come from the reply processing; the buffer is the program's one clip buffer.
// Needs umgebung.bild.
void FX_ProgView_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
