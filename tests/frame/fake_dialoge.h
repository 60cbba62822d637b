// A dialog port that records every message and question and answers questions with a preset answer.
#pragma once

#include <string>
#include <vector>

#include "base/ports.h"

namespace fx::test {

class FakeDialoge : public Dialoge {
public:
    void meldung(const std::string& text, const std::string& = {}) override { meldungen.push_back(text); }
    Antwort frage(const std::string& titel, const std::vector<std::string>& zeilen, int modus) override {
        fragen.push_back({titel, zeilen, modus});
        return antwort;
    }

    struct Frage {
        std::string titel;
        std::vector<std::string> zeilen;
        int modus;
    };
    Antwort antwort = Antwort::Ja;
    std::vector<std::string> meldungen;
    std::vector<Frage> fragen;
};

}  // namespace fx::test
