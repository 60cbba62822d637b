// The batch curve window: one recorded, imported or running batch as curves over a time window of 360
// slots, with its header (furnace picture, names, batch times, information text), one value list per
// channel, the mouse read-out, the time labels and the function keys F1..F8 (page back and forward, load,
// CSV export, value table, zoom in and out, back to the overview). The curve area is one painted view of
// the picture that the core computes; the window only converts twips to pixels and paints.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "curve/geladene_charge.h"
#include "curve/kurven_bild.h"
#include "curve/kurven_layout.h"
#include "frame/fenster_schnittstellen.h"
#include "frame/fensterumgebung.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fx {

class Rahmen;
namespace platform {
class FokusPark;
}
class Tastenleiste_Qt;
class Kurven_Flaeche;
class Werte_Modell;

class FX_Kurve : public QWidget, public KurvenDienste {
    Q_OBJECT
public:
    struct Dienste {
        Rahmen* rahmen = nullptr;                // menu entries and the window registry
        FensterSteuerung* steuerung = nullptr;   // picker, value table, element-current view, overview
        Dialoge* dialoge = nullptr;
        std::function<void()> konfig_sichern;    // after the CSV folder was created
        Kanal_Routinen routinen;                 // the channel-table builders; empty = the frame's
    };
    FX_Kurve(Globale_Daten& g, Dienste d, QWidget* parent = nullptr);
    ~FX_Kurve() override;

    // KurvenDienste.
    void Charge_geladen() override;
    void Charge_Online() override;
    std::string InfoTEXT() const override;
    void InfoTEXT_setzen(const std::string& text) override;
    std::string Info_Meldetext() const override;
    DruckKopf Druckkopf() const override;

    // Key action of F(index + 1), as a click on Taste(index).
    void Taste_Aktion(int index);
    // The value table is open: its key F5 stays disabled meanwhile.
    void Liste_Offen(bool offen);

    Geladene_Charge& charge() { return *charge_; }
    const Kurven_Bild& bild() const { return bild_; }
    const Kurven_Layout& layout() const { return layout_; }
    Tastenleiste_Qt& tasten() const { return *leiste_; }
    QWidget* flaeche() const;
    // The value table's source: the lines of the shown batch in list mode.
    Csv_Ergebnis Liste_Fuellen(Csv_Tabelle& tabelle);
    // The path of the furnace picture tested last.
    const std::string& Ofen_Bild() const { return ofen_bild_; }
    bool Ofen_Bild_Geladen() const { return bild_geladen_; }
    // The pixel of a point of the curve area given in twips.
    QPoint pixel(float x, float y) const;

    // The mouse read-out for a button state and a point of the curve area in twips.
    void Mouse_Werte(int knopf, float x, float y);
    float senkrecht_x() const { return senkrecht_x_; }
    float waagrecht_y() const { return waagrecht_y_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void Fenster_Anordnen();
    void Texte_Setzen();
    // A read-out of channel k in its pen's colour, on a ground of its own where the pen reads badly.
    void Stift_Text(QLabel* l, int k, const QString& t);
    void KurveAct();
    void MAUS_AUS();
    void Zeitachse_Zeigen();
    void Tasten_Zustand();
    void Kurve_Farbe() override;
    void Ofen_Bild_Laden();
    void Tast_Strom_Click();
    void Einheiten_Setzen(bool achsentexte);
    void Fokus_Parken();
    void neu_zeichnen();

    Globale_Daten& g_;
    Dienste d_;
    std::unique_ptr<Geladene_Charge> charge_;
    Kurven_Layout layout_;
    Kurven_Bild bild_;
    std::array<std::uint32_t, kKurvenKanaele> farben_{};
    std::array<QString, kKurvenKanaele> stil_{}, stil_grund_{};  // pen colour alone, and with its ground
    float einheit_top_ = 0;
    float senkrecht_x_ = -100, waagrecht_y_ = 0;
    bool geladen_ = false;
    bool liste_offen_ = false;
    bool bild_geladen_ = false;
    std::string ofen_bild_;

    Tastenleiste_Qt* leiste_ = nullptr;
    Kurven_Flaeche* flaeche_ = nullptr;
    QLabel* bild1_ = nullptr;
    QPlainTextEdit* info_ = nullptr;
    QPushButton* tast_strom_ = nullptr;
    platform::FokusPark* fokus_park_ = nullptr;
    std::array<QLabel*, 13> label3_{};
    std::array<QLabel*, 6> label2_{};
    std::array<QLabel*, 5> label1_{};
    std::array<QComboBox*, 11> wertliste_{};
    std::array<Werte_Modell*, 11> modelle_{};
    std::array<QLabel*, 11> soll_pos_{};
    std::array<QLabel*, 13> mouse_pos_{};
    std::array<QLabel*, 11> einh_{};
    std::array<QLabel*, 21> prog_dat_{};
};

// Registers the window with the main window: the view menu's "Temperaturkurve" opens it.
void FX_Kurve_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
