// Shared pieces of the tests that touch the data folder: a temporary HOME, a question sink that answers
// from a script and records what it was shown, a fixed clock, and a model with the built-in texts.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/globale_daten.h"
#include "frame/pfade.h"
#include "base/ports.h"
#include "frame/texte.h"

namespace fxtest {

namespace fs = std::filesystem;

class SkriptDialoge : public fx::Dialoge {
public:
    struct Frage {
        std::string titel;
        std::vector<std::string> zeilen;
        int modus;
    };
    void meldung(const std::string& text, const std::string& = {}) override { meldungen.push_back(text); }
    fx::Antwort frage(const std::string& titel, const std::vector<std::string>& zeilen, int modus) override {
        fragen.push_back({titel, zeilen, modus});
        if (antworten.empty()) return fx::Antwort::Nein;
        const fx::Antwort a = antworten.front();
        antworten.pop_front();
        return a;
    }
    std::vector<std::string> meldungen;
    std::vector<Frage> fragen;
    std::deque<fx::Antwort> antworten;
};

class FesteUhr : public fx::Uhr {
public:
    fx::DateTime jetzt() const override { return zeit; }
    std::int64_t millisekunden() const override { return 0; }
    fx::DateTime zeit{2026, 12, 13, 10, 0, 0};
};

// Points HOME at a fresh temporary folder for the lifetime of the test and gives a model whose texts are
// the built-in table and whose folders and file names are set as at start-up.
class DatenordnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* alt = std::getenv("HOME");
        alter_home_ = alt ? alt : "";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("fx_home_") + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
        for (char& c : name) {
            if (c == '/' || c == '<' || c == '>' || c == ' ') c = '_';
        }
        home_ = fs::temp_directory_path() / name;
        fs::remove_all(home_);
        fs::create_directories(home_);
        ::setenv("HOME", home_.c_str(), 1);
        g_ = std::make_unique<fx::Globale_Daten>();
        fx::Texte_Init(*g_);
        ASSERT_TRUE(fx::Pfade_INIT(*g_));
    }
    void TearDown() override {
        ::setenv("HOME", alter_home_.c_str(), 1);
        fs::remove_all(home_);
    }

    fx::Globale_Daten& g() { return *g_; }
    fs::path daten() const { return home_ / "Furnalytix"; }

    fs::path home_;
    std::string alter_home_;
    std::unique_ptr<fx::Globale_Daten> g_;
    SkriptDialoge dialoge_;
    FesteUhr uhr_;
};

}  // namespace fxtest
