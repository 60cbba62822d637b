// The batch file picker: lists the batch files of a folder of the log book (newest first, or by batch
// number), narrowed to some furnaces and to batches from a given day on, shows the selected batch's
// information text and hands the chosen batch to the curve window. A volume chooser and a folder list
// choose the folder; a button remembers one user folder. Dates are shown in the model's regional form
// (views/chargen_auswahl.h); the texts of the UI text table follow a language change at once.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frame/fensterumgebung.h"
#include "frame/globale_daten.h"
#include "views/chargen_auswahl.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace fx {

class Dialoge;
class KurvenDienste;

// What the picker keeps from one opening to the next.
struct Picker_Zustand {
    std::uint16_t ofen_auswahl = 0;
    std::uint8_t sortier_modus = 0;
    std::string user_verzeichnis, user_laufwerk;
};

class FX_TempDatei : public QWidget {
    Q_OBJECT
public:
    struct Dienste {
        Dialoge* dialoge = nullptr;
        std::function<KurvenDienste*()> kurve;  // the curve window, when it is open
        std::function<void()> schliessen;       // closes the picker
        std::function<DateTime()> jetzt;
    };
    FX_TempDatei(Globale_Daten& g, Picker_Zustand& z, Dienste d, QWidget* parent = nullptr);

    // Builds the list of the current folder.
    void Dateiliste_aufbauen();
    // Goes to a volume (its root) or a folder, as the choosers do.
    void Laufwerk_Waehlen(const std::string& laufwerk);
    void Ordner_Waehlen(const std::string& ordner);
    // Takes row i (as a click does); then loads it into the curve window and closes (as OK does).
    void Zeile_Klicken(int i);
    void OK_Click();
    void Datum_Eingeben(const std::string& text);
    void Ofen_Klicken(int i, bool an);
    void Sortierung_Click(int index);
    void User_Log_Click();

    QListWidget* liste() const { return list1_; }
    QPlainTextEdit* info() const { return text1_; }
    QPushButton* ok_button() const { return ok_; }
    QPushButton* abbruch_button() const { return abbruch_; }
    QPushButton* log_button() const { return log_; }
    QLineEdit* datum_in() const { return datum_in_; }
    QCheckBox* ofen_check(int i) const { return ofen_check_.at(static_cast<std::size_t>(i)); }
    QListWidget* ordner_liste() const { return dir1_; }
    int log_modus() const { return log_modus_; }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Captions and accessible names from the UI text table in the current language.
    void texte_setzen();
    void ofen_namen_setzen();
    QString ui(int nr, const char* vorgabe) const;
    void Dir1_Change(const std::string& ordner);
    void ordner_fuellen();
    void LogButton_anpassen_();
    void INFO_anzeigen();
    void auf_vorgabe();
    DateTime auswahl_ab() const;
    void auswahl_ab_setzen(const DateTime& t);
    void anordnen();

    Globale_Daten& g_;
    Picker_Zustand& z_;
    Dienste d_;
    // The clicked batch and its information text; they become the shared words of the shown batch only
    // on OK, so that Abbruch leaves the curve window's batch, its exports and its name as they were.
    std::optional<Gewaehlte_Charge> gewaehlt_;
    std::string gewaehlt_info_;
    bool bereit_ = false;
    bool im_aufbau_ = false;
    bool user_ist_aktuell_ = false;
    int log_modus_ = 0;

    QComboBox* drive1_ = nullptr;
    QListWidget* dir1_ = nullptr;
    QListWidget* list1_ = nullptr;
    std::array<QCheckBox*, 8> ofen_check_{};
    std::array<QPushButton*, 2> sortierung_{};
    QLineEdit* datum_in_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* abbruch_ = nullptr;
    QPushButton* log_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
};

// Registers the window with the main window: the curve window's F3 opens it.
void FX_TempDatei_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
