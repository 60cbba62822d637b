// Fakes for the frame logic: a window control that opens and closes windows at once (running their
// life-cycle events like the main window does) and logs every call, and a program clip buffer.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/fenster_schnittstellen.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"

namespace fx::test {

class FakeSteuerung : public FensterSteuerung {
public:
    explicit FakeSteuerung(Rahmen& r) : r_(r) { r.set_steuerung(this); }

    void zeigen(Fenster f) override {
        log.push_back(std::string("zeigen ") + fenster_name(f));
        if (r_.menue().offen(f)) return;
        r_.geladen(f);
        r_.aktiviert(f);
    }
    bool schliessen(Fenster f) override {
        log.push_back(std::string("schliessen ") + fenster_name(f));
        r_.schliessen_angefragt(f);
        if (verweigert.count(f)) return false;
        r_.geschlossen(f);
        return true;
    }

    std::vector<std::string> log;
    std::set<Fenster> verweigert;

private:
    Rahmen& r_;
};

class FakeProgramme : public ProgrammDienste {
public:
    void ProgCopy_aus_PC() override { log.push_back("aus_PC"); }
    void ProgCopy_aus_SPS() override { log.push_back("aus_SPS"); }
    void Programm_Einfuegen() override { log.push_back("einfuegen"); }
    bool Puffer_Gefuellt() const override { return gefuellt; }
    void Tasten_freigeben(bool frei) override { log.push_back(frei ? "tasten_an" : "tasten_aus"); }

    bool gefuellt = false;
    std::vector<std::string> log;
};

// One model, menu and frame with the fake window control.
struct RahmenUmgebung {
    std::unique_ptr<Globale_Daten> g = std::make_unique<Globale_Daten>();
    Hauptmenue menue;
    Rahmen rahmen{*g, menue};
    FakeSteuerung steuerung{rahmen};
    FakeProgramme programme;

    RahmenUmgebung() { rahmen.dienste().programme = &programme; }
};

}  // namespace fx::test
