// Feeds arbitrary bytes to the controller-log reader and, as a log file in an import folder, through the
// whole import: header check, record reading and the conversion into batch files. Whatever the bytes, the
// import must not crash, must write nothing but batch files of the expected name into the log book folder,
// and must not leave the import folder's other entries changed.
#include "formats/controller_log.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "frame/globale_daten.h"
#include "overview/log_import.h"

namespace {

namespace fs = std::filesystem;

class Antworten : public fx::Dialoge {
public:
    void meldung(const std::string&, const std::string&) override {}
    fx::Antwort frage(const std::string&, const std::vector<std::string>&, int) override {
        ja = !ja;
        return ja ? fx::Antwort::Ja : fx::Antwort::Nein;
    }
    bool ja = false;
};

bool importname(const std::string& n) {
    if (n.size() != 27 || !n.starts_with("US") || !n.ends_with(".CXD")) return false;
    for (std::size_t i = 2; i < 12; ++i) {
        const char c = n[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    for (std::size_t i = 12; i < 23; ++i)
        if (n[i] < '0' || n[i] > '9') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    const fx::Log_Kopf kopf = fx::Log_Kopf_Pruefen(bytes.first(std::min(size, fx::kLogKopfBytes)), size);
    if (kopf.fehler == fx::Log_Kopf_Fehler::Keiner && kopf.serie10.size() != 10) __builtin_trap();
    std::array<std::int16_t, 40> w = fx::Log_Worte(bytes);
    (void)fx::Block131_Als_154(std::span<const std::int16_t>(w).first(20));
    (void)fx::Log_Zeit_Plausibel(fx::Log_Zeit_Lesen(w[1], w[2]));

    static const fs::path wurzel = fs::temp_directory_path() / ("fx_fuzz_import_" + std::to_string(::getpid()));
    const fs::path usb = wurzel / "USB", jahr = wurzel / "LogBuch";
    fs::remove_all(wurzel);
    fs::create_directories(usb);
    fs::create_directories(jahr);
    {
        std::ofstream f(usb / "A1", std::ios::binary);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::ofstream(usb / "readme.txt") << "kept";

    auto g = std::make_unique<fx::Globale_Daten>();
    g->Pfad[2] = usb.string();
    g->Jahres_Pfad[0] = jahr.string();
    Antworten dialoge;
    fx::Log_Import imp(*g, dialoge);
    g->USB_Anzahl = 2;
    g->USB_Import = true;
    g->USB_Datei = -1;
    for (int i = 0; i < 12 && g->USB_Import; ++i) imp.Takt();

    for (const auto& e : fs::directory_iterator(jahr))
        if (!importname(e.path().filename().string())) __builtin_trap();
    for (const auto& e : fs::directory_iterator(wurzel)) {
        const std::string n = e.path().filename().string();
        if (n != "USB" && n != "LogBuch") __builtin_trap();
    }
    if (!fs::exists(usb / "readme.txt")) __builtin_trap();
    // Each input starts from an empty folder; none is left behind when the run ends.
    std::error_code ec;
    fs::remove_all(wurzel, ec);
    return 0;
}
