// The import of a full 20-byte controller log (32,767 records, one batch of one day) as the overview's
// timer runs it: one tick at a time, 50 records a tick. What the operator feels is the longest tick, so
// each tick is timed on its own. Counters: the longest reading tick, the 99th percentile and the mean tick,
// the longest end tick (it syncs the batch file and its folder to disk before the log is removed, so it
// holds the one fsync of the import) and the number of ticks. Every tick should stay below 50 ms, also at
// the end of the log, when the batch file already holds tens of thousands of records.
#include "overview/log_import.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/globale_daten.h"

namespace {

namespace fs = std::filesystem;
constexpr int kSaetze = 32767;

class Still : public fx::Dialoge {
public:
    void meldung(const std::string&, const std::string&) override {}
    fx::Antwort frage(const std::string&, const std::vector<std::string>&, int) override { return fx::Antwort::Ja; }
};

void wort(std::string& b, std::size_t o, int v) {
    b[o] = static_cast<char>((v >> 8) & 0xFF);
    b[o + 1] = static_cast<char>(v & 0xFF);
}

std::string log_bytes() {
    std::string b(static_cast<std::size_t>(kSaetze) * 20, '\0');
    wort(b, 0, 999);
    wort(b, 2, kSaetze - 1);
    wort(b, 4, 20);
    const std::string serie = "1405-123-456", name = "Langzeitofen    ";
    for (std::size_t i = 0; i < 6; ++i) wort(b, 8 + 2 * i, serie[2 * i] | serie[2 * i + 1] << 8);
    for (std::size_t i = 0; i < 8; ++i) wort(b, 20 + 2 * i, name[2 * i] | name[2 * i + 1] << 8);
    for (int r = 3; r <= kSaetze; ++r) {
        const std::size_t o = static_cast<std::size_t>(r - 1) * 20;
        const int t = r - 3;  // one record every two seconds
        wort(b, o, r == 3 ? 201 : 1);
        wort(b, o + 2, 5 << 11 | 3 << 7 | 24);
        wort(b, o + 4, (t / 1800) << 11 | ((t / 30) % 60) << 5 | (t % 30));
        for (int k = 3; k < 10; ++k) wort(b, o + 2 * static_cast<std::size_t>(k), (t * 7 + k) % 30000);
    }
    return b;
}

void BM_Log_Import_Ticks(benchmark::State& state) {
    const std::string bytes = log_bytes();
    const fs::path wurzel = fs::temp_directory_path() / ("fx_bench_import_" + std::to_string(::getpid()));
    double laengster = 0, summe = 0, ende = 0;
    std::int64_t takte = 0;
    std::vector<double> alle;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(wurzel);
        fs::create_directories(wurzel / "USB");
        fs::create_directories(wurzel / "LogBuch");
        std::ofstream(wurzel / "USB" / "A1", std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        auto g = std::make_unique<fx::Globale_Daten>();
        g->Pfad[2] = (wurzel / "USB").string();
        g->Jahres_Pfad[0] = (wurzel / "LogBuch").string();
        Still dialoge;
        fx::Log_Import imp(*g, dialoge);
        g->USB_Anzahl = 1;
        g->USB_Import = true;
        g->USB_Datei = -1;
        state.ResumeTiming();
        while (g->USB_Anzahl > 0) {
            const auto t0 = std::chrono::steady_clock::now();
            imp.Takt();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (g->USB_Anzahl > 0) {
                laengster = std::max(laengster, ms);
            } else {
                ende = std::max(ende, ms);
            }
            alle.push_back(ms);
            summe += ms;
            ++takte;
        }
    }
    fs::remove_all(wurzel);
    std::sort(alle.begin(), alle.end());
    state.counters["max_read_tick_ms"] = laengster;
    state.counters["end_tick_ms"] = ende;
    state.counters["p99_tick_ms"] = alle.empty() ? 0 : alle[alle.size() * 99 / 100];
    state.counters["mean_tick_ms"] = takte > 0 ? summe / static_cast<double>(takte) : 0;
    state.counters["ticks"] = static_cast<double>(takte) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Log_Import_Ticks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
