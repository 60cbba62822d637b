// Cost of what one reply sets in motion after it is in the image: the walk over a 100-word block with its
// block-end actions (batch number, layout, clock, message words; identity and server check; reaction
// block), in the steady state where nothing changes, and one supervision pass over eight furnaces.
#include "link/reply_processing.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/datum.h"
#include "base/ports.h"
#include "base/record_file.h"
#include "link/meldetext_upload.h"
#include "link/meldungen.h"
#include "link/ueberwachung.h"

namespace {

using namespace fx;

// The clock always returns the same time. The date and time words written from it in the setup
// therefore match on every pass, and the steady state holds.
class FesteUhr : public Uhr {
public:
    DateTime jetzt() const override { return {2026, 3, 5, 10, 2, 0}; }
    std::int64_t millisekunden() const override { return 0; }
};
// Saving and refreshing the channel table cost nothing here.
class Konfig : public Konfig_Speicher {
public:
    void Konfig_Sichern_Uebernahme() override {}
    void Kanaltabelle_Erneuern(int) override {}
};

// Members are built in declaration order. mld needs g, datei and uhr; upload needs mld; auswertung
// and pass need the rest. Reordering these lines would hand an object one that is not yet built.
struct Aufbau {
    std::unique_ptr<Globale_Daten> g = std::make_unique<Globale_Daten>();
    std::unique_ptr<Link_Daten> d = std::make_unique<Link_Daten>();
    FesteUhr uhr;
    Konfig konfig;
    Empfangs_Werte e;
    Ueberwachungs_Werte u;
    RecordFile datei;
    Meldungs_Datei mld{*g, datei, uhr};
    Meldetext_Upload upload{*g, *d, mld, konfig, uhr};
    Antwort_Auswertung auswertung{*g, *d, e, mld, upload, uhr};
    Ueberwachung pass{*g, *d, e, u, konfig, uhr};
    // A per-process name keeps parallel runs from sharing a message file.
    std::filesystem::path pfad =
        std::filesystem::temp_directory_path() / ("fx_bench_reply_" + std::to_string(::getpid()) + ".mld");

    Aufbau() {
        mld.oeffnen(pfad);
        g->Text_Status.fill(-1);
        for (int f = 0; f < kOefen; ++f) {
            const auto fi = static_cast<std::size_t>(f);
            g->Status_Wort[fi] = 90;
            g->Ofen_Online[fi] = true;
            g->Ofen_Aktiv_Option[fi] = true;
            g->IP_Adresse[fi] = {192, 168, 0, static_cast<std::uint8_t>(10 + f)};
            auto& b = d->SPS_Daten;
            // Each furnace's block gets fixed words: the date and time packed from the fixed
            // clock, and fixed values at the other addresses listed. No reply ever changes them.
            b(f, 29) = static_cast<std::int16_t>(0x8190);
            b(f, 80) = Paketwort_Datum(uhr.jetzt());
            b(f, 81) = Paketwort_Zeit(uhr.jetzt());
            b(f, 200) = 0x4241;
            b(f, 208) = 0x3231;
            b(f, 215) = 0x5014;
            b(f, 699) = static_cast<std::int16_t>(0xAB00);
            b(f, 41) = 1;
            for (int j = 1; j < 20; ++j) {
                // Words 101..119 alternate 2, 1, 2, …: j=1 gives 2 and j=2 gives 1. Words 141..159
                // are all 100.
                b(f, 100 + j) = static_cast<std::int16_t>(1 + j % 2);
                b(f, 140 + j) = 100;
            }
        }
    }
    ~Aufbau() {
        // The file is closed before its path is removed.
        datei.close();
        std::filesystem::remove(pfad);
    }
};

void BM_Antwort_Block(benchmark::State& state) {
    Aufbau a;
    const int erstes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Furnace 0, 100 words starting at the argument's address: 0, 200 or 600.
        a.auswertung.Empfang_Auswerten(0, erstes, 100);
        benchmark::ClobberMemory();
    }
    state.SetLabel("block " + std::to_string(erstes));
}
BENCHMARK(BM_Antwort_Block)->Arg(0)->Arg(200)->Arg(600);

void BM_Ueberwachung_Acht_Oefen(benchmark::State& state) {
    Aufbau a;
    for (auto _ : state) {
        for (std::size_t f = 0; f < kOefen; ++f)
            a.e.Neu_Datum[f] = a.e.Neu_Wort99[f] = a.e.Neu_Kanaltabelle[f] = a.e.Neu_Wort299[f] = true;
        a.pass.Durchlauf();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Ueberwachung_Acht_Oefen);

}  // namespace
