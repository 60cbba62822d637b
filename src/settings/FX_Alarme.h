// The message window: eight furnace check boxes with four reaction labels under each, the list of
// messages (pending ones with their come times in display mode, every message with its bits in
// configuration mode), a notice line and the function keys F3 (SMS on/off), F7 (acknowledge) and F8
// (back). Texts, colours and geometry come from settings/meldungs_fenster.h; this class creates the
// controls, forwards clicks and keys, sends the single words the presenter asks for and copies the result.
//
// While it exists it offers CODE_Akt and Meld_Akt to the controller link through the frame's registry.
// The link may ask for a rebuild many times within one event-loop turn (flapping message bits); those
// requests are gathered into one rebuild at the end of the turn.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "frame/fenster_schnittstellen.h"
#include "frame/fensterumgebung.h"
#include "frame/globale_daten.h"
#include "settings/meldungs_fenster.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QTimer;

namespace fx {

class Tastenleiste_Qt;
class Meldungs_Datei;

class FX_Alarme : public QWidget, public MeldungsDienste {
    Q_OBJECT
public:
    struct Dienste {
        SPS_Abbild* bild = nullptr;                        // required
        const ProOfen<bool>* reaktions_gueltig = nullptr;  // required
        std::function<MLD_Satz(int nr)> satz;              // the message state file; empty lists nothing
        // Writes one word at once; true when it went out (the link's SEND_BEF).
        std::function<bool(int ofen_nr, int wort, std::int16_t wert)> SEND_BEF;
        Fensterdienste* dienste = nullptr;  // where the window offers CODE_Akt and Meld_Akt
        std::function<void()> schliessen;   // closes the window through the frame; empty: close()
    };

    // wahl: the chosen furnaces, kept by the caller for the whole run.
    FX_Alarme(Globale_Daten& g, ProOfen<bool>& wahl, Dienste d, QWidget* parent = nullptr);
    ~FX_Alarme() override;

    // For the link: the reaction labels at once; the list at the end of the current event-loop turn.
    void CODE_Akt() override;
    void Meld_Akt() override;

    // Key F(index + 1), as its button or key does it.
    void Taste_Akt(int index);
    void Check1_Click(int index);

    const Meldefenster_Anzeige& anzeige() const { return a_; }
    QListWidget* liste() const { return List1_; }
    QCheckBox* check(int f) const { return Check1_.at(static_cast<std::size_t>(f)); }
    QLabel* reaktion(int f, int k) const {
        return reaktion_.at(static_cast<std::size_t>(f)).at(static_cast<std::size_t>(k));
    }
    QLabel* hinweis() const { return hinweis_; }
    Tastenleiste_Qt* tastenleiste() const { return leiste_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    Melde_Quelle quelle() const;
    void neu_aufbauen();
    void List1_Click();
    void Form_Activate();
    void labels_uebernehmen();
    void liste_uebernehmen();
    void tasten_uebernehmen();
    void anordnen();
    std::optional<int> gewaehltes_item() const;

    Globale_Daten& g_;
    ProOfen<bool>& wahl_;
    Dienste d_;
    Regionales_Datumsformat format_;  // the list's dates, in the model's regional form
    Meldefenster_Anzeige a_;
    bool aktiv_ = false;
    bool faellig_ = false;
    bool im_aufbau_ = false;

    QLabel* Text0_ = nullptr;
    std::array<QCheckBox*, kOefen> Check1_{};
    std::array<std::array<QLabel*, 4>, kOefen> reaktion_{};
    QListWidget* List1_ = nullptr;
    QLabel* hinweis_ = nullptr;
    Tastenleiste_Qt* leiste_ = nullptr;
    QTimer* auswahl_timer_ = nullptr;
};

// Registers the window with the main window: the overview's F7 and the menu entry "Meldungen" show it.
// The chosen furnaces are kept from one opening to the next.
// Needs umgebung.bild and umgebung.reaktions_gueltig; without umgebung.meldungen it lists nothing.
void FX_Alarme_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
