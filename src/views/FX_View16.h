// The multi-channel curve view: up to 18 curves of 361 points of the value block it was handed (element
// currents of a batch, daily element means of a furnace), with header lines, channel names, a value scale,
// time labels, the mouse read-out (left button: time and every channel's value; right button: the value at
// a height), and the keys F4 (CSV export), F5 (value table) and F8 (close). Everything it shows is computed
// by views/view16.h; the window places labels and paints the precomputed segments. Numbers and dates are
// shown in the model's regional form, read whenever they are shown; the texts of the UI text table follow
// a language change at once.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "frame/fenster_schnittstellen.h"
#include "frame/fensterumgebung.h"
#include "frame/globale_daten.h"
#include "views/view16.h"

class QLabel;

namespace fx {

class Hauptmenue;
class Tastenleiste_Qt;
class View16_Flaeche;

class FX_View16 : public QWidget, public View16Dienste {
    Q_OBJECT
public:
    struct Dienste {
        Hauptmenue* menue = nullptr;            // the batch data entry follows a drawn block
        FensterSteuerung* steuerung = nullptr;  // the value table, and closing this view
        Fensterdienste* dienste = nullptr;      // where the view offers itself while it is open
        Dialoge* dialoge = nullptr;
        std::function<bool()> konfig_sichern;  // after the CSV folder was created
    };
    FX_View16(Globale_Daten& g, Dienste d, QWidget* parent = nullptr);
    ~FX_View16() override;

    // View16Dienste.
    void Block_Zeigen(const V16_Block& block) override;

    // The full redraw from the kept block (every resize runs it).
    void Charge_geladen();
    // Export of the block: the file (liste false) or the value table's lines.
    V16_Export CSV_EXPORT(bool liste);
    // Key F(index + 1).
    void Taste_Aktion(int index);
    // The value table is open: F5 stays disabled meanwhile.
    void Liste_Offen(bool offen);
    // Mouse button 1 or 2 pressed at x, y of the plot (twips).
    void Mouse_Werte(int knopf, double x, double y);
    void MAUS_AUS();

    const V16_Block& block() const { return block_; }
    const V16_Kurven& kurven() const { return kurven_; }
    const V16_Layout& layout() const { return layout_; }
    Tastenleiste_Qt& tasten() const { return *leiste_; }
    QWidget* flaeche() const;
    QLabel* bezeich(int k) const { return bezeich_.at(static_cast<std::size_t>(k)); }
    QLabel* kanal_bez(int k) const { return kanal_bez_.at(static_cast<std::size_t>(k)); }
    QLabel* mouse_pos(int k) const { return mouse_pos_.at(static_cast<std::size_t>(k)); }
    QLabel* einh_txt(int k) const { return einh_txt_.at(static_cast<std::size_t>(k)); }
    QLabel* zeit_label(int k) const { return label1_.at(static_cast<std::size_t>(k)); }
    QLabel* einheit(int k) const { return einheit_.at(static_cast<std::size_t>(k)); }
    // The pixel of the plot for a point in twips.
    QPoint pixel(double x, double y) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void laden();
    // The key captions and every other text of the UI text table, in the current language.
    void texte_setzen();
    void Kurve_Farbe();
    void Layout_anpassen();
    void KurveAct();
    void Zeitachse_beschriften();

    Globale_Daten& g_;
    Dienste d_;
    V16_Block block_;
    V16_Layout layout_;
    V16_Kurven kurven_;
    std::array<std::string, 5> zeitmarken_{};
    std::array<std::uint32_t, kV16KanaeleMax> farben_{};
    // Style of a channel's texts: its pen colour, and with a value the ground it reads on.
    std::array<QString, kV16KanaeleMax> stil_{}, stil_grund_{};
    bool liste_offen_ = false;

    Tastenleiste_Qt* leiste_ = nullptr;
    View16_Flaeche* flaeche_ = nullptr;
    QLabel* logo_ = nullptr;
    std::array<QLabel*, 5> bezeich_{};
    std::array<QLabel*, kV16KanaeleMax> kanal_bez_{};
    std::array<QLabel*, 20> mouse_pos_{};
    std::array<QLabel*, 2> einh_txt_{};
    std::array<QLabel*, 5> label1_{};
    std::array<QLabel*, 2> einheit_{};
};

// Registers the view with the main window.
void FX_View16_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
