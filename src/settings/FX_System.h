// The controller card preparation window: writes a controller's identity (type, serial number, option
// word, three limits) onto a memory card or USB stick and logs each copy in the card source folder; its
// second page edits, imports and saves the message texts of the card (MLD_IMPORT.TXT, MLD_XXX.TXT).
// The volumes stand for the drives; only the chosen volume is probed, every 500 ms.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/datetime.h"
#include "formats/card_files.h"
#include "frame/fensterumgebung.h"
#include "frame/globale_daten.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace fx {

class Datentraeger;
class Dialoge;
class PfadLabel;

// What the window keeps from one opening to the next within a run: the message count.
struct Karten_Fenster_Zustand {
    bool meld_48 = false;
};

class FX_System : public QWidget {
    Q_OBJECT
public:
    struct Dienste {
        Dialoge* dialoge = nullptr;
        Datentraeger* datentraeger = nullptr;
        std::function<void()> schliessen;     // closes this window (deferred by the caller's frame)
        std::function<bool()> konfig_sichern;  // rewrites the configuration file
        std::function<DateTime()> jetzt;
    };
    FX_System(Globale_Daten& g, Karten_Fenster_Zustand& z, Dienste d, QWidget* parent = nullptr);
    ~FX_System() override;

    // The public procedures of the window.
    void DateiCopy();
    void MLD_Import_laden();
    void MLD_XXX_laden();
    void MLD_XXX_Sichern();

    // What the controls do, callable as a click does.
    void Laufwerk_Waehlen(const std::string& wurzel);
    void Quelle_Waehlen(const std::string& ordner);
    void Feld_Uebernehmen(int index);
    void Option_Klicken(int index, bool an);
    // Opens the edit box for list row `row`; with fokus the box takes the keyboard (a click, Enter), else
    // the keyboard stays in the list (the arrow keys, a screen reader's selection).
    void Zeile_Bearbeiten(int row, bool fokus = true);
    void Zeile_Eingabe_Uebernehmen();
    void Zahl_Umschalten();
    void Seite(int nr);
    void Timer1_Timer();

    const Karten_Werte& werte() const { return werte_; }
    const std::string& ziel() const { return ziel_; }
    bool laufwerk_bereit() const { return laufwerk_bereit_; }
    int meld_zahl() const { return z_.meld_48 ? 48 : 32; }
    std::vector<Meldetext_Zeile> zeilen() const;

    QLineEdit* feld(int i) const { return text1_.at(static_cast<std::size_t>(i)); }
    QCheckBox* option(int i) const { return check1_.at(static_cast<std::size_t>(i)); }
    QPushButton* knopf(int i) const { return ok_.at(static_cast<std::size_t>(i)); }
    QLabel* nicht_bereit() const { return nicht_bereit_; }
    QListWidget* liste() const { return liste_; }
    QLineEdit* mtxt() const { return mtxt_; }
    QLabel* m_nr() const { return m_nr_; }
    QStackedWidget* seiten() const { return seiten_; }
    QComboBox* drive() const { return drive1_; }
    QListWidget* ziel_ordner() const { return dir1_ziel_; }
    QListWidget* quelle_ordner() const { return dir1_quelle_; }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // Every text that follows the language: the controls' accessible names.
    void texte_setzen();
    // Builds the option word from the boxes as they are, however they were changed, and shows it.
    void Optionen_Uebernehmen();
    void zeile_gewaehlt(int row);
    void MLD_Pfade_setzen();
    bool probe(const std::string& wurzel, std::string& fehler);
    void ziel_ordner_fuellen();
    void quelle_fuellen();
    void boxen_setzen(std::uint16_t wort);
    void liste_fuellen(const std::vector<Meldetext_Zeile>& zeilen);
    void mtxt_verlassen();
    std::string text_von(const QLineEdit* e) const;
    void melden(const std::string& text);

    Globale_Daten& g_;
    Karten_Fenster_Zustand& z_;
    Dienste d_;
    Karten_Werte werte_;
    std::string ziel_;
    bool laufwerk_bereit_ = false;
    bool blink_ = false;
    int eintrag_nr_ = 0;
    int eintrag_zeile_ = -1;  // list row of the item being edited
    int eintrag_laenge_ = 0;
    std::array<std::string, 2> mld_datei_;

    QStackedWidget* seiten_ = nullptr;
    QListWidget* dir1_quelle_ = nullptr;
    PfadLabel* quelle_pfad_ = nullptr;
    QComboBox* drive1_ = nullptr;
    QListWidget* dir1_ziel_ = nullptr;
    PfadLabel* ziel_pfad_ = nullptr;
    QLabel* nicht_bereit_ = nullptr;
    std::array<QLineEdit*, 6> text1_{};
    std::array<QCheckBox*, 6> check1_{};
    std::array<QPushButton*, 8> ok_{};
    QListWidget* liste_ = nullptr;
    QLineEdit* mtxt_ = nullptr;
    QLabel* m_nr_ = nullptr;
    PfadLabel* label2_ = nullptr;
    QTimer* timer1_ = nullptr;
};

// Registers the window with the main window. Without umgebung.datentraeger the machine's mounted volumes are
// used.
void FX_System_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
