// What recording costs the link: one mailbox event through the batch recorder (open, header test, write,
// fsync, close) on a file that grows as a batch does, an information text in a long batch, and one trend
// sample over eight furnaces.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/globale_daten.h"
#include "base/ports.h"
#include "formats/batch_file.h"
#include "link/batch_recorder.h"
#include "link/online_trend.h"

namespace fs = std::filesystem;

namespace {

// Fixed clock: every time the recorder reads is the same date and zero milliseconds, so iterations
// cost alike.
class Uhr_Fest : public fx::Uhr {
public:
    fx::DateTime jetzt() const override { return {2015, 12, 2, 12, 0, 0}; }
    std::int64_t millisekunden() const override { return 0; }
};

class Keine_Dialoge : public fx::Dialoge {
public:
    void meldung(const std::string&, const std::string&) override {}
    fx::Antwort frage(const std::string&, const std::vector<std::string>&, int) override { return fx::Antwort::Ja; }
};

void BM_EventRecordedAndFlushed(benchmark::State& state) {
    // The group argument picks which of two event codes goes into w[400]; the rest of the event
    // stays the same.
    const bool gruppe = state.range(0) != 0;
    // One folder per process, emptied first, so a leftover file from an earlier run can't change
    // the sizes measured.
    const fs::path dir = fs::temp_directory_path() / ("fx_bench_rec_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto g = std::make_unique<fx::Globale_Daten>();
    g->Pfad[1] = dir.string();
    g->Status_Wort[0] = 400;
    g->Ofen_Art[1] = -1;
    g->Ofen_Serie[0] = "1206-042-XYZ";
    g->Charge_Nr_Gespeichert[0] = 57;
    g->Charge_Start[0] = "02.12.2015 10:00:00";
    g->Charge_Start_OK[0] = true;
    Uhr_Fest uhr;
    Keine_Dialoge dlg;
    fx::Chargen_Aufzeichnung rec(*g, uhr);
    rec.kopf(0).charge_nr = 57;
    std::vector<std::int16_t> w(1141, 0);
    // Fills words 403 to 439 with k*11 (w[405] = 55); it must come before the next two lines,
    // which overwrite the values at 406 and 407.
    for (int k = 3; k < 40; ++k) w[400 + k] = static_cast<std::int16_t>(k * 11);
    w[400] = gruppe ? 154 : 17;
    w[406] = 57;  // batch number 57 in B+6 / B+7
    w[407] = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        // Each event gets its own time: 30 events per minute, two seconds apart; n = 31 gives
        // 10:01:02. After 1800 events the times repeat.
        fx::DateTime t{2015, 12, 2, 10, static_cast<int>(n / 30 % 60), static_cast<int>(n % 30 * 2)};
        if (rec.Charge_Aufzeichnen(1, w, t) != fx::Aufzeichnung_Ergebnis::Aufgezeichnet)
            state.SkipWithError("event not recorded");
        ++n;
    }
    // Read after the loop from the file the recorder named, so it counts what all iterations
    // wrote.
    state.counters["records"] = static_cast<double>(fs::file_size(g->Aufzeichnung_Datei[0]) / 22);
    fs::remove_all(dir);
}
BENCHMARK(BM_EventRecordedAndFlushed)->Arg(0)->Arg(1)->ArgNames({"group"})->Unit(benchmark::kMicrosecond);

// A controller's information text (9001) in a long batch: its earlier pair lies near the end of the file,
// behind `records` samples. The text goes over that pair, so the cost is finding it plus one write.
void BM_InfoTextEventInLongBatch(benchmark::State& state) {
    const auto proben = static_cast<std::uint64_t>(state.range(0));
    const fs::path dir = fs::temp_directory_path() / ("fx_bench_info_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The batch file lies in the year folder of the start time, so that folder must exist before
    // the file is written.
    fs::create_directories(dir / "2015");
    auto g = std::make_unique<fx::Globale_Daten>();
    g->Pfad[1] = dir.string();
    g->Status_Wort[0] = 400;
    g->Ofen_Art[1] = 0;
    g->Ofen_Serie[0] = "1206-042-XYZ";
    g->Charge_Nr_Gespeichert[0] = 57;
    g->Charge_Start[0] = "02.12.2015 10:00:00";
    g->Charge_Start_OK[0] = true;
    const fx::DateTime start{2015, 12, 2, 10, 0, 0};
    {
        fx::Kopf_Daten k;
        k.ofen_name = "Haertering 3";
        k.zeit = start;
        std::vector<fx::Nummerierter_Satz> s = fx::Kopf_Saetze(k);
        std::vector<std::int16_t> mb(40, 7);
        mb[0] = 17;
        // Samples are numbered from 40; with 1000 samples the information pair becomes sets 1040
        // and 1041, right at the end.
        for (std::uint64_t r = 0; r < proben; ++r) s.push_back({40 + r, fx::Probe_Satz(17, start, mb)});
        const auto paar = fx::Steuerung_Info_Saetze(mb);
        s.push_back({40 + proben, paar[0]});
        s.push_back({41 + proben, paar[1]});
        fx::CxdDatei d;
        if (!d.oeffnen(dir / "2015" / fx::Chargen_Dateiname("1206-042-XYZ", 57, start)) || !d.ereignis_schreiben(s))
            state.SkipWithError("batch file not written");
    }
    Uhr_Fest uhr;
    Keine_Dialoge dlg;
    fx::Chargen_Aufzeichnung rec(*g, uhr);
    std::vector<std::int16_t> w(1141, 0);
    w[400] = fx::kCodeInfoErster;
    // Words 410 to 419 each get a different value as the text; every iteration records the same
    // event at the same time.
    for (int k = 10; k < 20; ++k) w[400 + k] = static_cast<std::int16_t>(0x4141 + k);
    for (auto _ : state) {
        if (rec.Charge_Aufzeichnen(1, w, start) != fx::Aufzeichnung_Ergebnis::Aufgezeichnet)
            state.SkipWithError("event not recorded");
    }
    state.counters["records"] = static_cast<double>(fs::file_size(g->Aufzeichnung_Datei[0]) / 22);
    fs::remove_all(dir);
}
BENCHMARK(BM_InfoTextEventInLongBatch)->Arg(1000)->Arg(200000)->ArgNames({"samples"})->Unit(benchmark::kMicrosecond);

void BM_TrendSampleEightFurnaces(benchmark::State& state) {
    auto g = std::make_unique<fx::Globale_Daten>();
    auto trend = std::make_unique<fx::Online_Trend>();
    g->Kurve_Takt = 0;  // every call samples
    std::array<std::vector<std::int16_t>, 8> woerter;
    fx::Trend_Woerter spans;
    // Each furnace's 1141 words all hold 100+f, so furnace 3 reads 103 wherever it looks.
    for (int f = 0; f < 8; ++f) {
        woerter[f].assign(1141, static_cast<std::int16_t>(100 + f));
        spans[f] = woerter[f];
        // Ofen_Online is indexed from 0 here, while Ofen_Art and the channel tables are indexed
        // from f+1.
        g->Ofen_Online[f] = true;
        // f = 0 and 4 give -1, f = 5 gives 1, f = 7 gives 3.
        g->Ofen_Art[f + 1] = static_cast<std::int16_t>(f % 4 == 0 ? -1 : f % 4);  // all kinds
        // Eleven channels per furnace, at SP words 400 to 410, PV 420 to 430 and Y 440 to 450, all
        // inside the 1141 words.
        for (int k = 0; k < 11; ++k) {
            g->Kanal_Wort_SP[f + 1][k] = static_cast<std::int16_t>(400 + k);
            g->Kanal_Wort_PV[f + 1][k] = static_cast<std::int16_t>(420 + k);
            g->Kanal_Wort_Y[f + 1][k] = static_cast<std::int16_t>(440 + k);
        }
    }
    for (auto _ : state) {
        trend->Graph_Online(*g, spans);
        // Keeps the sample's effect observable, so the call isn't removed from the timing.
        benchmark::DoNotOptimize(trend->Kurve_Index);
    }
}
BENCHMARK(BM_TrendSampleEightFurnaces);

}  // namespace
