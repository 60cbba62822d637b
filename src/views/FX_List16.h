// The value table of the multi-channel curve view: the view's block as fixed-column text lines (filled
// once, when the table opens, through the view's export in its list form), and their printout, one print
// job per copy. A window of its own beside the main window that closes when it loses the focus; while it is
// open the view's key F5 stays disabled.
#pragma once

#include <QPointer>
#include <QPrinter>
#include <functional>
#include <string>
#include <vector>

#include "frame/fensterumgebung.h"
#include "frame/globale_daten.h"
#include "frame/oberfenster_qt.h"
#include "views/FX_View16.h"

class QListWidget;
class QPushButton;

namespace fx {


class FX_List16 : public Oberfenster {
    Q_OBJECT
public:
    struct Dienste {
        Dialoge* dialoge = nullptr;
        std::function<bool()> drucken_erlaubt;        // the main window's print entry is enabled
        std::function<bool(QPrinter&)> drucker_wahl;  // the printer dialog; false when cancelled
        std::function<std::string()> jetzt;           // date and time of printing, in the system's form
    };
    FX_List16(Globale_Daten& g, FX_View16* view, Dienste d, QWidget* parent = nullptr);
    ~FX_List16() override;

    // Prints the table; false when the dialog was cancelled or the printer failed (reported).
    bool Print_Button_Click();

    QListWidget* liste() const { return list1_; }
    QPushButton* print_button() const { return print_; }
    const std::vector<std::string>& zeilen() const { return zeilen_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void entladen();
    // The name of the table in the current language.
    void texte_setzen();

    Globale_Daten& g_;
    QPointer<FX_View16> view_;
    Dienste d_;
    std::vector<std::string> zeilen_;
    bool druckt_ = false;
    bool entladen_ = false;
    QListWidget* list1_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Registers the table with the main window: the view's F5 opens it.
void FX_List16_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
