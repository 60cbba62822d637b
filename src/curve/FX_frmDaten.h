// The batch information editor: four one-line fields of 40 characters in a fixed-pitch font, one per line of
// the batch information text of the batch shown in the curve window, and an OK button that stores them into
// the batch file. The window is modeless and closes as soon as it loses the focus; what was typed without OK
// is dropped. The main window keeps its menu entry disabled while the editor is open.
#pragma once

#include <array>
#include <memory>

#include "frame/fensterumgebung.h"
#include "frame/oberfenster_qt.h"

class QLineEdit;
class QPushButton;

namespace fx {

struct Globale_Daten;
class Dialoge;
class Kurven_Fenster;

// Registers the editor with the main window; the curve window is looked up when the editor opens.
void FX_frmDaten_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

class FX_frmDaten : public Oberfenster {
    Q_OBJECT
public:
    // kurve: the curve window whose information box shows the stored text (may be null); dialoge reports a
    // batch file that cannot be written (may be null).
    FX_frmDaten(Globale_Daten& g, Kurven_Fenster* kurve, Dialoge* dialoge, QWidget* parent = nullptr);
    // The same, owning the port to the curve window (the adapter the main window hands over).
    FX_frmDaten(Globale_Daten& g, std::unique_ptr<Kurven_Fenster> kurve, Dialoge* dialoge, QWidget* parent = nullptr);
    ~FX_frmDaten() override;

    QLineEdit* Text1(int zeile) const { return text1_[static_cast<std::size_t>(zeile)]; }
    QPushButton* OKButton() const { return ok_; }
    void OKButton_Click();

protected:
    bool event(QEvent* e) override;

private:
    void speichern();
    void Texte_Setzen();

    Globale_Daten& g_;
    std::unique_ptr<Kurven_Fenster> eigene_kurve_;
    Kurven_Fenster* kurve_;
    Dialoge* dialoge_;
    std::array<QLineEdit*, 4> text1_{};
    QPushButton* ok_ = nullptr;
    bool aktiviert_ = false;
};

}  // namespace fx
