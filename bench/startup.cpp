// How long the start-up sequence takes before the main window is usable: a first start in an empty home
// folder (data folder, configuration and message state file are created) and a regular start with the
// files in place (configuration read, 8 x 50 message records read back).
#include "frame/startup.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "frame/system_uhr.h"

namespace {

namespace fs = std::filesystem;

class StilleDialoge : public fx::Dialoge {
public:
    void meldung(const std::string&, const std::string&) override {}
    fx::Antwort frage(const std::string&, const std::vector<std::string>&, int) override { return fx::Antwort::Ja; }
};

class OhneFenster : public fx::FensterSteuerung {
public:
    void zeigen(fx::Fenster) override {}
    bool schliessen(fx::Fenster) override { return true; }
};

fs::path heim() {
    const fs::path p = fs::temp_directory_path() / ("fx_bench_startup_" + std::to_string(getpid()));
    setenv("HOME", p.c_str(), 1);
    return p;
}

void starten() {
    auto g = std::make_unique<fx::Globale_Daten>();
    fx::Hauptmenue menue;
    fx::Rahmen rahmen(*g, menue);
    OhneFenster fenster;
    rahmen.set_steuerung(&fenster);
    StilleDialoge dialoge;
    fx::SystemUhr uhr;
    fx::Startablauf start(*g, rahmen, dialoge, uhr);
    if (!start.ausfuehren()) std::abort();
    benchmark::DoNotOptimize(g->Meldebits_Alt);
}

void BM_Erster_Start(benchmark::State& state) {
    const fs::path h = heim();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(h);
        fs::create_directories(h);
        state.ResumeTiming();
        starten();
    }
    fs::remove_all(h);
}
BENCHMARK(BM_Erster_Start)->Unit(benchmark::kMillisecond);

void BM_Start(benchmark::State& state) {
    const fs::path h = heim();
    fs::remove_all(h);
    fs::create_directories(h);
    starten();  // leaves the configuration and the message state file behind
    for (auto _ : state) starten();
    fs::remove_all(h);
}
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond);

}  // namespace
