// The settings window: a tab bar with the system page and one tab per furnace over three stacked page
// frames (furnace page, system page, controller information pages), and the buttons OK, "Abbruch" and
// "PLC-Info". The furnace settings live in working copies until OK; language, folders, printer values,
// display names and pen colours reach the model at once. While a furnace page is in front, that furnace is
// not polled (Param_Seite), and the page says so. What the pages show and how entries are read comes from
// settings/einstellungen.h and settings/plc_info.h; this class creates the controls and forwards events.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "frame/fensterumgebung.h"
#include "frame/globale_daten.h"
#include "settings/einstellungen.h"
#include "settings/plc_info.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTimer;

namespace fx {

namespace platform {
class FokusPark;
}

class Dialoge;

class FX_Parameter : public QWidget {
    Q_OBJECT
public:
    struct Dienste {
        Dialoge* dialoge = nullptr;
        const Laufwerke* laufwerke = nullptr;
        const SPS_Abbild* bild = nullptr;         // the controller data image
        Konfig_Schreiber konfig_sichern;          // rewrites the configuration file
        std::function<void()> sprachumschalt;     // the main window follows the language
        std::function<void()> farben_geaendert;   // the open curve window and overview take the pens again
        std::function<void()> schliessen;         // closes this window
        std::function<void()> fokus_eingabe;      // Enter in the hidden field (service keyword)
    };
    FX_Parameter(Globale_Daten& g, Dienste d, QWidget* parent = nullptr);
    ~FX_Parameter() override;

    // Fills the page in front from the working copies and the model.
    void Wert_akt();
    // Has no effect; kept for the callers that refresh every window.
    void Seite_Act() {}
    // Refreshes the log-file import button.
    void USB_ACT();

    // The handlers, as a click does them: tab 0 system, 1..8 the furnaces; buttons 0 OK, 1 "Abbruch",
    // 2 "PLC-Info"; language i; information page buttons 0 "<", 1 ">", 2 "Import".
    void TabStrip1_Click(int tab);
    void Command1_Click(int index);
    void Command2_Click(int sprache);
    void MTXTbutton_Click(int index);
    void Timer1_Timer();
    // A pot (colour) and a pen box of the furnace page clicked.
    void FarbTopf_Click(int k);
    void FarbSift_Click(int k);

    const Einstellungen_Kopie& kopie() const { return k_; }
    int info_seite() const { return info_seite_; }
    bool info_modus() const { return info_modus_; }
    bool system_seite() const { return system_seite_; }

    QTabBar* tabs() const { return tabs_; }
    QPushButton* knopf(int i) const { return command1_.at(static_cast<std::size_t>(i)); }
    QPushButton* sprache(int i) const { return command2_.at(static_cast<std::size_t>(i)); }
    QLineEdit* text1(int i) const { return text1_.at(static_cast<std::size_t>(i)); }
    QLineEdit* text2(int i) const { return text2_.at(static_cast<std::size_t>(i)); }
    QCheckBox* online() const { return check1_; }
    QCheckBox* log() const { return check2_; }
    QCheckBox* csv() const { return check3_; }
    QCheckBox* check4(int i) const { return check4_.at(static_cast<std::size_t>(i)); }
    QRadioButton* hmi() const { return option1_[1]; }
    QComboBox* programmliste() const { return combo1_; }
    QLabel* sprache_name() const { return sprache_name_; }
    QLabel* pausiert() const { return pausiert_; }
    QPushButton* usb_button() const { return usb_; }
    QPushButton* mtxt_button(int i) const { return mtxt_button_.at(static_cast<std::size_t>(i)); }
    QLabel* mtxt_label(int i) const { return mtxt_label_.at(static_cast<std::size_t>(i)); }
    QLineEdit* mtxt(int i) const { return mtxt_.at(static_cast<std::size_t>(i)); }
    QLabel* load_stat() const { return load_stat_; }
    QLabel* stift(int k) const { return farb_sift_.at(static_cast<std::size_t>(k)); }
    QGroupBox* rahmen(int i) const { return frame1_.at(static_cast<std::size_t>(i)); }
    QWidget* vorne() const;
    QLineEdit* fokus_park() const;
    QLabel* farb_titel(int i) const { return farb_titel_.at(static_cast<std::size_t>(i)); }
    QLabel* topf(int k) const { return farb_topf_.at(static_cast<std::size_t>(k)); }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* system_seite_bauen();
    QWidget* ofen_seite_bauen();
    QWidget* info_seite_bauen();
    void system_fuellen();
    void ofen_fuellen();
    void PLC_Info_Seite();
    void Text1_LostFocus(int i);
    void Text2_LostFocus(int i);
    void Enter(QLineEdit* feld);
    void eingabe_abschliessen();
    void sprachen_anordnen();
    // Every text of the current language that is not refilled with its page: window caption, buttons,
    // the system tab, the language buttons and the names of the fields.
    void texte_setzen();
    void farb_titel_faerben();
    void melden(const std::string& text);
    int ofen() const { return g_.Param_Seite; }

    Globale_Daten& g_;
    Dienste d_;
    Einstellungen_Kopie k_;
    std::vector<Programm_Eintrag> programme_;
    std::array<std::string, kPfade> pfad_neu_;  // folder texts as typed, before their check
    bool system_seite_ = true;
    bool info_modus_ = false;
    int info_seite_ = 0;
    std::uint8_t param_ofen_ = 0;     // furnace of the last furnace tab chosen
    std::uint8_t plc_info_ofen_ = 0;  // furnace whose page "PLC-Info" was pressed on
    std::uint8_t farbe_aktuell_ = 0;

    QTabBar* tabs_ = nullptr;
    QStackedWidget* stapel_ = nullptr;
    std::array<QGroupBox*, 3> frame1_{};
    std::array<QPushButton*, 3> command1_{};
    QTimer* timer1_ = nullptr;
    platform::FokusPark* fokus_park_ = nullptr;
    // System page.
    QWidget* sprachzeile_ = nullptr;
    std::array<QPushButton*, kSprachen> command2_{};
    std::array<QLabel*, kSprachen> flagge_{};
    QLabel* sprache_titel_ = nullptr;
    QLabel* sprache_name_ = nullptr;
    std::array<QLineEdit*, 8> text2_{};
    std::array<QCheckBox*, 2> check4_{};
    QPushButton* usb_ = nullptr;
    // Furnace page.
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    std::array<QRadioButton*, 2> option1_{};
    std::array<QLineEdit*, 14> text1_{};
    std::array<QLabel*, 16> label1_{};
    QComboBox* combo1_ = nullptr;
    QLabel* pausiert_ = nullptr;
    std::array<QLabel*, 2> farb_titel_{};
    std::array<QLabel*, kStifte> farb_sift_{};
    std::array<QLabel*, kFarben> farb_topf_{};
    std::vector<QWidget*> programm_felder_;  // shown only for a furnace with program control
    // Information pages.
    std::array<QLabel*, kInfo_Zeilen> mtxt_label_{};
    std::array<QLineEdit*, kInfo_Zeilen> mtxt_{};
    std::array<QPushButton*, 3> mtxt_button_{};
    QLabel* load_stat_ = nullptr;
};

// Registers the window with the main window: the menu entry "Einstellungen" opens it.
void FX_Parameter_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
