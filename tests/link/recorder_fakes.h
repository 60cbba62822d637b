// Fakes of the ports the recorders use: a settable clock, a dialog sink that keeps its messages and a curve
// window that records the calls it receives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ports.h"
#include "base/kurven_fenster.h"

namespace fx::test {

class Feste_Uhr : public Uhr {
public:
    DateTime zeit{2015, 12, 2, 12, 0, 0};
    std::int64_t ms = 0;
    DateTime jetzt() const override { return zeit; }
    std::int64_t millisekunden() const override { return ms; }
};

class Dialog_Protokoll : public Dialoge {
public:
    std::vector<std::string> meldungen;
    void meldung(const std::string& text, const std::string& = {}) override { meldungen.push_back(text); }
    Antwort frage(const std::string&, const std::vector<std::string>&, int) override { return Antwort::Ja; }
};

class Kurve_Protokoll : public Kurven_Fenster {
public:
    bool ist_offen = true;
    int online_aufrufe = 0;
    std::vector<std::string> info_texte;
    bool offen() const override { return ist_offen; }
    void Charge_Online() override { ++online_aufrufe; }
    void InfoTEXT_Setzen(const std::string& text) override { info_texte.push_back(text); }
};

}  // namespace fx::test
