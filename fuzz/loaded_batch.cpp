// Feeds arbitrary batch files through the whole loaded batch of the curve window: loading, taking in an
// appended tail as a running batch does, paging and zooming, the summary, the batch information and the
// CSV and value-table texts. Nothing may crash or read out of bounds; and when the first part of the file
// already held a complete header, taking in the tail must give exactly what loading the whole file gives.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "curve/geladene_charge.h"
#include "frame/texte.h"
#include "curve/batch_info.h"

namespace {

namespace fs = std::filesystem;

// The files of one input live in a folder of this process that is removed again after the input, so
// that a fuzz run leaves nothing behind in the temporary folder, however it ends.
const fs::path& ordner() {
    static const fs::path p = fs::temp_directory_path() / ("fx_fuzz_loaded_batch_" + std::to_string(::getpid()));
    return p;
}

struct Ordner_Entfernen {
    Ordner_Entfernen() = default;
    Ordner_Entfernen(const Ordner_Entfernen&) = delete;
    Ordner_Entfernen& operator=(const Ordner_Entfernen&) = delete;
    ~Ordner_Entfernen() {
        std::error_code ec;
        fs::remove_all(ordner(), ec);
    }
};

void schreiben(const fs::path& p, const std::uint8_t* data, std::size_t n) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(n));
}

std::unique_ptr<fx::Globale_Daten> modell(const fs::path& datei, std::uint8_t wahl) {
    auto g = std::make_unique<fx::Globale_Daten>();
    fx::Texte_Init(*g);
    g->Marke_Ein = "--- Ein  ---";
    g->Marke_Halt = "--- Halt  ---";
    g->Marke_Aus = "--- Aus  ---";
    g->Chargen_Datei = datei.string();
    g->Charge_Serie = (wahl & 1) ? "1206-ZEQ-XYZ" : "1206-042-XYZ";
    g->Datum_Trenner = (wahl & 2) ? "/" : ".";
    g->Kurve_Ofen = static_cast<std::uint8_t>(wahl % 9);
    g->Liste_Auswahl = (wahl & 4) != 0;
    for (int k = 0; k < 12; ++k) {
        g->Liste_Soll[k] = (wahl >> (k % 8)) & 1;
        g->Liste_Ist[k] = true;
        g->Liste_Out[k] = (wahl >> ((k + 3) % 8)) & 1;
    }
    return g;
}

bool gleich(const fx::Geladene_Charge& a, const fx::Geladene_Charge& b) {
    auto liste = [&](const fx::Kurven_Liste& x, const fx::Kurven_Liste& y) {
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i].wert != y[i].wert || a.Text(x[i]) != b.Text(y[i])) return false;
        return true;
    };
    for (int k = 0; k < fx::kKurvenKanaele; ++k)
        if (!liste(a.Wertliste(k), b.Wertliste(k)) || !liste(a.Sollliste(k), b.Sollliste(k))) return false;
    for (int k = 0; k < 5; ++k)
        if (!liste(a.Meldliste(k), b.Meldliste(k))) return false;
    const auto& s = a.Slots();
    const auto& t = b.Slots();
    return a.Info_Meldetext() == b.Info_Meldetext() && a.Label_Dauer() == b.Label_Dauer() && s.Slot_Ist == t.Slot_Ist &&
           s.Slot_Soll == t.Slot_Soll && s.Slot_Wert2 == t.Slot_Wert2 && s.Slot_Merker == t.Slot_Merker &&
           s.Slot_Leer == t.Slot_Leer &&
           s.V16_Werte == t.V16_Werte && s.V16_Zeit == t.V16_Zeit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint8_t wahl = data[0];
    // The split point of the running batch, in whole records.
    const std::size_t teil = std::min<std::size_t>(static_cast<std::size_t>(data[1]) * 22, size - 2);
    data += 2;
    size -= 2;
    const char* name = (wahl & 8) ? "US1206042XYZ00123050324.CXD" : "D0708001QLR000123050324.CXD";
    if (!(wahl & 16)) name = "D1206042XYZ000123050324.CXD";
    const fs::path lauf = ordner() / name;
    const fs::path ganz = ordner() / "ganz" / name;
    const Ordner_Entfernen entfernen;
    fs::create_directories(ganz.parent_path());

    auto g = modell(lauf, wahl);
    fx::Kurven_Texte texte;
    texte.dezimal = (wahl & 32) ? ',' : '.';
    fx::Geladene_Charge c(*g, fx::Standard_Kanal_Routinen(), texte);
    schreiben(lauf, data, teil);
    c.Charge_geladen();
    const bool kopf = g->Kopf_Gelesen && teil >= 40 * 22;
    schreiben(lauf, data, size);
    c.Charge_Online();

    if (kopf) {
        auto g2 = modell(ganz, wahl);
        fx::Geladene_Charge w(*g2, fx::Standard_Kanal_Routinen(), texte);
        schreiben(ganz, data, size);
        w.Charge_geladen();
        if (!gleich(c, w)) __builtin_trap();
    }

    (void)fx::Chargeninfo_Text(*g, c.Info_Meldetext());
    (void)c.Kurve_Farbe();
    (void)c.CSV_Text(false, c.Spalten(g->Liste_Auswahl));
    (void)c.CSV_Text(true, c.Spalten(true));
    if (c.Zeit_Gesetzt()) {
        c.Zoom_Ein();
        c.Zeit_Vor();
        c.Zeit_Zurueck();
        c.Zoom_Aus();
        c.Fenster_Setzen(c.Zeit()[0], 20 + (wahl % 7) * 60);
    }
    for (int k = 0; k < fx::kKurvenKanaele; ++k)
        for (const auto& e : c.Wertliste(k).eintraege())
            if (c.Text(e).size() < 15) __builtin_trap();
    return 0;
}
