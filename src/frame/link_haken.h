// The windows as the link sees them: the overview for the online trend and the curve window for the batch
// recorder. Whether a window is open is read from the menu's open-window rule (its view entry is disabled
// while it is open); the calls go to the window's service interface when the window has registered one.
#pragma once

#include "frame/fenster_schnittstellen.h"
#include "frame/hauptmenue.h"
#include "base/kurven_fenster.h"
#include "base/trend_anzeige.h"

namespace fx {

class UebersichtTrendHaken final : public Trend_Anzeige {
public:
    UebersichtTrendHaken(const Hauptmenue& menue, const Fensterdienste& dienste) : menue_(menue), dienste_(dienste) {}
    bool offen() const override { return !menue_.enabled(Menue::mnuform1); }
    void Kurve_Online(std::uint8_t ofen_nr) override {
        if (offen() && dienste_.uebersicht) dienste_.uebersicht->Kurve_Online(ofen_nr);
    }

private:
    const Hauptmenue& menue_;
    const Fensterdienste& dienste_;
};

class KurvenFensterHaken final : public Kurven_Fenster {
public:
    KurvenFensterHaken(const Hauptmenue& menue, const Fensterdienste& dienste) : menue_(menue), dienste_(dienste) {}
    bool offen() const override { return !menue_.enabled(Menue::mnuform2); }
    void Charge_Online() override {
        if (offen() && dienste_.kurve) dienste_.kurve->Charge_Online();
    }
    void InfoTEXT_Setzen(const std::string& text) override {
        if (dienste_.kurve) dienste_.kurve->InfoTEXT_setzen(text);
    }
    // The information box is rebuilt from the batch's text and this summary: without it a stored text
    // would replace the segment and message lines.
    std::string Info_Meldetext() const override {
        return dienste_.kurve ? dienste_.kurve->Info_Meldetext() : std::string();
    }

private:
    const Hauptmenue& menue_;
    const Fensterdienste& dienste_;
};

}  // namespace fx
