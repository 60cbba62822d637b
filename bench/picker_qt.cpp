// What the operator waits for when choosing and opening a batch: the batch file picker opened on a year's
// folder of 10,000 batch files (listing, filtering, sorting, filling the list), and a batch of 200,000
// records opened in the curve window (reading, decoding, resampling, the picture and the value lists).
// Each is also printed as a multiple (counter "x_plain") of the plain work underneath: listing the folder
// with the file sizes, and reading the batch file's bytes once.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QListWidget>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "curve/FX_Kurve.h"
#include "base/datum.h"
#include "base/record_file.h"
#include "frame/texte.h"
#include "formats/batch_file.h"
#include "views/FX_TempDatei.h"

namespace {

namespace fs = std::filesystem;
constexpr int kDateien = 10000;
constexpr int kSaetze = 200000;

QApplication& app() {
    static int argc = 1;
    static char name[] = "bench_picker_qt";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}

// The benchmarks' folder (about 44 MB), removed again when the program ends.
struct Ordner_Entfernen {
    fs::path p;
    ~Ordner_Entfernen() {
        std::error_code ec;
        fs::remove_all(p, ec);
    }
};

const fs::path& wurzel() {
    static const Ordner_Entfernen entfernen{fs::temp_directory_path() / ("fx_bench_picker_" + std::to_string(::getpid()))};
    static const fs::path d = [] {
        fs::path p = entfernen.p;
        fs::remove_all(p);
        fs::create_directories(p / "2024");
        // A year's folder: 10,000 small batch files of three furnaces.
        const char* serien[] = {"2401007ABC", "2312011XYZ", "2205003QQQ"};
        for (int i = 0; i < kDateien; ++i) {
            char name[40];
            std::snprintf(name, sizeof name, "D%s%06d%02d%02d24.CXD", serien[i % 3], i, 1 + i % 28, 1 + i / 28 % 12);
            std::ofstream(p / "2024" / name) << std::string(22 * (5 + i % 40), '\0');
        }
        // One long batch: a fixed-layout batch sampled every 10 s (23 days).
        std::string b(22 * 4, '\0');
        fx::Chargen_Satz kopf;
        fx::Ofen_Name_Packen(kopf, "Langzeitofen");
        const auto k = kopf.bytes();
        std::copy(k.begin(), k.end(), b.begin());
        const fx::DateTime start{2024, 3, 1, 6, 0, 0};
        for (int i = 0; i < kSaetze - 4; ++i) {
            fx::Chargen_Satz s;
            s.code = 110;
            s.zeit_setzen(fx::add_seconds(start, std::int64_t{i} * 10));
            s.v = {static_cast<std::int16_t>(20 + i % 900), static_cast<std::int16_t>(18 + i % 890), 40, 123, 456,
                   static_cast<std::int16_t>((i / 5000) % 2 ? 1 : 2), static_cast<std::int16_t>((i / 20000) % 4)};
            const auto x = s.bytes();
            b.append(reinterpret_cast<const char*>(x.data()), x.size());
        }
        std::ofstream(p / "D1206042XYZ000123010324.CXD", std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
        return p;
    }();
    return d;
}

template <typename F>
double bestes_ns(F&& f, int n) {
    double best = 1e18;
    for (int i = 0; i < n; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

std::unique_ptr<fx::Globale_Daten> modell() {
    auto g = std::make_unique<fx::Globale_Daten>();
    fx::Texte_Init(*g);
    g->Laufwerk = wurzel().string();
    g->Pfad[0] = wurzel().string();
    g->Pfad[3] = (wurzel() / "csv").string();
    g->Jahres_Pfad[0] = (wurzel() / "2024").string();
    g->Quell_Laufwerk = g->Laufwerk;
    g->Quell_Verzeichnis = g->Jahres_Pfad[0];
    g->Auswahl_ab = "01.01.2024 00:00:00";
    g->Zeit_Intervall = "s";
    g->Ofen_Serie[0] = "2401-007-ABC";
    g->Ofen_Name2[0] = "Vakuumofen      ";
    g->Ofen_mit_Programm[0] = true;
    return g;
}

void BM_Picker_Oeffnen(benchmark::State& state) {
    app();
    auto g = modell();
    fx::Picker_Zustand z;
    double summe = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        fx::FX_TempDatei w(*g, z, {});
        summe += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        if (w.liste()->count() != kDateien) state.SkipWithError("not every file listed");
        state.ResumeTiming();
    }
    const double plain = bestes_ns(
        [] {
            std::uintmax_t summe = 0;
            for (const auto& e : fs::directory_iterator(wurzel() / "2024")) summe += e.file_size();
            benchmark::DoNotOptimize(summe);
        },
        10);
    state.counters["plain_ms"] = plain / 1e6;
    state.counters["x_plain"] = summe / static_cast<double>(state.iterations()) / plain;
}
BENCHMARK(BM_Picker_Oeffnen)->Unit(benchmark::kMillisecond);

void BM_Charge_Oeffnen(benchmark::State& state) {
    app();
    auto g = modell();
    fx::FX_Kurve::Dienste d;
    fx::FX_Kurve w(*g, d);
    w.resize(1600, 900);
    const std::string datei = (wurzel() / "D1206042XYZ000123010324.CXD").string();
    double summe = 0;
    for (auto _ : state) {
        g->Chargen_Datei = datei;
        const auto t0 = std::chrono::steady_clock::now();
        w.Charge_geladen();
        summe += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    const double plain = bestes_ns(
        [&] {
            std::string s;
            fx::read_whole_file(datei, s);
            benchmark::DoNotOptimize(s.data());
        },
        10);
    state.counters["plain_ms"] = plain / 1e6;
    state.counters["x_plain"] = summe / static_cast<double>(state.iterations()) / plain;
}
BENCHMARK(BM_Charge_Oeffnen)->Unit(benchmark::kMillisecond);

// Page faults of this process so far (memory touched for the first time).
long seitenfehler() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt + r.ru_majflt;
}

// The same batch opened in a new curve window each time, after the windows before were closed (argument
// 1: the memory of a closed window is kept for the next one; 0: it is freed first, as every window had it
// before). Counter "x_reused": over opening it again in one window; "page_faults": pages first touched.
void BM_Charge_Oeffnen_Neues_Fenster(benchmark::State& state) {
    app();
    auto g = modell();
    const std::string datei = (wurzel() / "D1206042XYZ000123010324.CXD").string();
    const bool behalten = state.range(0) != 0;
    const double wieder = [&] {
        fx::FX_Kurve w(*g, fx::FX_Kurve::Dienste{});
        w.resize(1600, 900);
        double best = 1e18;
        for (int i = 0; i < 4; ++i) {
            g->Chargen_Datei = datei;
            best = std::min(best, bestes_ns([&] { w.Charge_geladen(); }, 1));
        }
        return best;
    }();
    double summe = 0;
    long fehler = 0;
    for (auto _ : state) {
        if (!behalten) fx::Geladene_Charge::Vorrat_Freigeben();
        fx::FX_Kurve w(*g, fx::FX_Kurve::Dienste{});
        w.resize(1600, 900);
        g->Chargen_Datei = datei;
        const long f0 = seitenfehler();
        const auto t0 = std::chrono::steady_clock::now();
        w.Charge_geladen();
        summe += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        fehler += seitenfehler() - f0;
    }
    state.counters["reused_ms"] = wieder / 1e6;
    state.counters["x_reused"] = summe / static_cast<double>(state.iterations()) / wieder;
    state.counters["page_faults"] = static_cast<double>(fehler) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Charge_Oeffnen_Neues_Fenster)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
