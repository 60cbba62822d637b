// What the operator feels in the batch curve window with a long batch of 200,000 records (a fixed-layout
// batch sampled every 10 s, 23 days): loading it, paging through it, and taking in one record appended
// by the recorder while it is shown. Each is also printed as a multiple of reading the same file's bytes
// once (counter "x_read"); and opening it in a new window after other loads, against a reused window.
// Loading is also set against a plain read() of the file and the decoding of its
// records (counter "x_plain"), and the memory a loaded batch keeps against the records' decoded size
// (counter "x_decoded", heap in use after the load over records x sizeof(Chargen_Satz)).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "curve/geladene_charge.h"
#include "base/datum.h"
#include "base/record_file.h"
#include "formats/batch_file.h"
#include "views/chargen_auswahl.h"

namespace {

namespace fs = std::filesystem;
constexpr int kSaetze = 200000;
constexpr int kSaetzeLang = 1000000;
const fx::DateTime kStart{2024, 3, 1, 6, 0, 0};

fx::Chargen_Satz probe(int i) {
    fx::Chargen_Satz s;
    s.code = 110;
    s.zeit_setzen(fx::add_seconds(kStart, std::int64_t{i} * 10));
    s.v = {static_cast<std::int16_t>(20 + i % 900),           static_cast<std::int16_t>(18 + i % 890),   40, 123, 456,
           static_cast<std::int16_t>((i / 5000) % 2 ? 1 : 2), static_cast<std::int16_t>((i / 20000) % 4)};
    return s;
}

// The benchmarks' folder, removed again when the program ends.
const fs::path& ordner() {
    struct Ordner {
        fs::path p = fs::temp_directory_path() / ("fx_bench_batch_" + std::to_string(::getpid()));
        Ordner() { fs::create_directories(p); }
        ~Ordner() {
            std::error_code ec;
            fs::remove_all(p, ec);
        }
    };
    static const Ordner o;
    return o.p;
}

// A batch file of n records.
fs::path schreiben(int n) {
    fs::path d = ordner() / std::to_string(n);
    fs::create_directories(d);
    fs::path f = d / "D1206042XYZ000123010324.CXD";
    std::string b(22 * 4, '\0');
    fx::Chargen_Satz kopf;
    fx::Ofen_Name_Packen(kopf, "Langzeitofen");
    auto k = kopf.bytes();
    std::copy(k.begin(), k.end(), b.begin());
    for (int i = 0; i < n - 4; ++i) {
        auto x = probe(i).bytes();
        b.append(reinterpret_cast<const char*>(x.data()), x.size());
    }
    std::ofstream(f, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
    return f;
}

const fs::path& datei() {
    static const fs::path p = schreiben(kSaetze);
    return p;
}

const fs::path& datei_lang() {
    static const fs::path p = schreiben(kSaetzeLang);
    return p;
}

// Reading the file's bytes once, best of twenty, in nanoseconds.
double lesen_ns() {
    static const double ns = [] {
        double best = 1e18;
        for (int i = 0; i < 20; ++i) {
            std::string s;
            auto t0 = std::chrono::steady_clock::now();
            fx::read_whole_file(datei(), s);
            benchmark::DoNotOptimize(s.data());
            best =
                std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
        }
        return best;
    }();
    return ns;
}

// A plain read() of the whole file and the decoding of every record, best of twenty, in nanoseconds.
double lesen_dekodieren_ns() {
    static const double ns = [] {
        double best = 1e18;
        std::vector<std::uint8_t> puffer(static_cast<std::size_t>(fs::file_size(datei())));
        for (int i = 0; i < 20; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            const int fd = ::open(datei().c_str(), O_RDONLY);
            std::size_t n = 0;
            for (ssize_t r = 1; r > 0 && n < puffer.size(); n += static_cast<std::size_t>(r > 0 ? r : 0)) {
                r = ::read(fd, puffer.data() + n, puffer.size() - n);
            }
            ::close(fd);
            std::int64_t summe = 0;
            for (std::size_t o = 0; o + fx::kCxdSatzLaenge <= n; o += fx::kCxdSatzLaenge) {
                const auto s = fx::Chargen_Satz::aus_bytes({puffer.data() + o, fx::kCxdSatzLaenge});
                summe += s.code + s.b[5] + s.v[0] + s.v[6];
            }
            benchmark::DoNotOptimize(summe);
            best =
                std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
        }
        return best;
    }();
    return ns;
}

// Page faults of this process so far (the memory first touched since the last count).
long seitenfehler() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt + r.ru_majflt;
}

struct Fenster {
    std::unique_ptr<fx::Globale_Daten> g = std::make_unique<fx::Globale_Daten>();
    std::unique_ptr<fx::Geladene_Charge> c;
    explicit Fenster(const fs::path& p) {
        g->Marke_Ein = "--- Ein  ---";
        g->Marke_Halt = "--- Halt  ---";
        g->Marke_Aus = "--- Aus  ---";
        g->Chargen_Datei = p.string();
        c = std::make_unique<fx::Geladene_Charge>(*g, fx::Standard_Kanal_Routinen());
    }
};

template <typename F>
void messen(benchmark::State& state, F&& f) {
    double summe = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        summe += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["x_read"] = summe / static_cast<double>(state.iterations()) / lesen_ns();
    state.counters["read_ms"] = lesen_ns() / 1e6;
}

void BM_ReadBytesOnce(benchmark::State& state) {
    messen(state, [] {
        std::string s;
        fx::read_whole_file(datei(), s);
        benchmark::DoNotOptimize(s.data());
    });
}
BENCHMARK(BM_ReadBytesOnce)->Unit(benchmark::kMillisecond);

void BM_LoadBatch(benchmark::State& state) {
    Fenster f(datei());
    double summe = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        f.c->Charge_geladen();
        summe += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    const double je = summe / static_cast<double>(state.iterations());
    state.counters["x_read"] = je / lesen_ns();
    state.counters["x_plain"] = je / lesen_dekodieren_ns();
    state.counters["plain_ms"] = lesen_dekodieren_ns() / 1e6;
    state.counters["entries"] = static_cast<double>(f.c->Wertliste(0).size());
}
BENCHMARK(BM_LoadBatch)->Unit(benchmark::kMillisecond);

// A batch opened in a new curve window each time, after other batches were loaded and their windows closed
// in the same process (argument: records; 1 = with the memory of closed windows kept for the next one, 0 =
// with it freed before each window, as every window had it before). Counter "x_reused": over loading the
// same file again in one window; "page_faults": memory pages the load touched for the first time.
void BM_LoadBatchNewWindow(benchmark::State& state) {
    const fs::path& p = state.range(0) == kSaetzeLang ? datei_lang() : datei();
    const bool behalten = state.range(1) != 0;
    const double wieder = [&] {
        Fenster f(p);
        f.c->Charge_geladen();
        double best = 1e18;
        for (int i = 0; i < 5; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            f.c->Charge_geladen();
            best = std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
        }
        return best;
    }();
    double summe = 0;
    long fehler = 0;
    for (auto _ : state) {
        if (!behalten) fx::Geladene_Charge::Vorrat_Freigeben();
        Fenster f(p);
        const long f0 = seitenfehler();
        auto t0 = std::chrono::steady_clock::now();
        f.c->Charge_geladen();
        summe += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        fehler += seitenfehler() - f0;
    }
    state.counters["page_faults"] = static_cast<double>(fehler) / static_cast<double>(state.iterations());
    state.counters["reused_ms"] = wieder / 1e6;
    state.counters["x_reused"] = summe / static_cast<double>(state.iterations()) / wieder;
}
BENCHMARK(BM_LoadBatchNewWindow)
    ->Args({kSaetze, 1})
    ->Args({kSaetze, 0})
    ->Args({kSaetzeLang, 1})
    ->Args({kSaetzeLang, 0})
    ->Unit(benchmark::kMillisecond);

// The heap a loaded batch keeps, over the size of its records decoded.
void BM_LoadedBatchMemory(benchmark::State& state) {
    for (auto _ : state) {
        fx::Geladene_Charge::Vorrat_Freigeben();
        const std::size_t vorher = mallinfo2().uordblks;
        Fenster f(datei());
        f.c->Charge_geladen();
        const std::size_t nachher = mallinfo2().uordblks;
        const double dekodiert = static_cast<double>(kSaetze) * sizeof(fx::Chargen_Satz);
        state.counters["heap_mb"] = static_cast<double>(nachher - vorher) / 1e6;
        state.counters["decoded_mb"] = dekodiert / 1e6;
        state.counters["x_decoded"] = static_cast<double>(nachher - vorher) / dekodiert;
    }
}
BENCHMARK(BM_LoadedBatchMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PageTwoHourWindow(benchmark::State& state) {
    Fenster f(datei());
    f.c->Charge_geladen();
    std::int64_t schritt = 0;
    messen(state, [&] {
        // A two-hour window somewhere in the batch, moved on by 150 minutes each time.
        f.c->Fenster_Setzen(fx::add_seconds(kStart, (schritt++ % 200) * 9000 + 500000), 20);
    });
}
BENCHMARK(BM_PageTwoHourWindow)->Unit(benchmark::kMicrosecond);

// The batch picker's information box for a batch of 1,000,000 records: its reader, and (for comparison)
// reading the whole file and decoding every record. Counter "x_read": over reading the file's bytes once.
void BM_PickerInfoBox(benchmark::State& state) {
    const fs::path& p = datei_lang();
    const bool ganz = state.range(0) != 0;
    const double lesen = [&] {
        double best = 1e18;
        for (int i = 0; i < 10; ++i) {
            std::string s;
            auto t0 = std::chrono::steady_clock::now();
            fx::read_whole_file(p, s);
            benchmark::DoNotOptimize(s.data());
            best = std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
        }
        return best;
    }();
    double summe = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        std::string info;
        if (ganz) {
            std::string bytes;
            fx::read_whole_file(p, bytes);
            info = fx::Info_Text_Aus(fx::Saetze_Aus_Bytes(
                {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
        } else {
            info = fx::Info_Lesen(p.string());
        }
        benchmark::DoNotOptimize(info.data());
        summe += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetLabel(ganz ? "whole file decoded" : "information box");
    state.counters["read_ms"] = lesen / 1e6;
    state.counters["x_read"] = summe / static_cast<double>(state.iterations()) / lesen;
}
BENCHMARK(BM_PickerInfoBox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AppendOneRecord(benchmark::State& state) {
    fs::path kopie = datei().parent_path() / "laufend" / datei().filename();
    fs::create_directories(kopie.parent_path());
    fs::copy_file(datei(), kopie, fs::copy_options::overwrite_existing);
    Fenster f(kopie);
    f.c->Charge_geladen();
    int i = kSaetze;
    messen(state, [&] {
        auto x = probe(i++).bytes();
        std::ofstream(kopie, std::ios::binary | std::ios::app)
            .write(reinterpret_cast<const char*>(x.data()), static_cast<std::streamsize>(x.size()));
        f.c->Charge_Online();
    });
}
BENCHMARK(BM_AppendOneRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
