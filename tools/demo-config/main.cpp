// demo-config: writes the configuration of a demonstration data folder in which eight furnaces are set up
// as the controllers of furnace-sim: furnace n at the n-th address from the base (127.0.0.2 .. 127.0.0.9
// by default), Modbus/TCP, switched on, with the identity the simulated controllers report, so that the
// program goes online with all eight at once and finds nothing to take over; batch recording and the
// temperature protocol are on. With --line i, controller index i (0..7) is the line controller that
// furnace-sim --line i simulates: named "Transportlinie" and its number, with the line's layout word, so that
// selecting it in the overview shows the plant picture. Its channel table (the line's station table) and its
// message texts are left to the program, which fetches them from the controller with the message text upload
// on its first run against it, as for any channel-configured controller, and keeps them in this file.
//
//     demo-config [--base a.b.c.d] [--line i] [--force] <home folder>
//
// The program keeps its data in <home folder>/Furnalytix; run it with HOME set to the same folder. The file
// is written by the program's own configuration loader and writer: a first load creates the default file
// and the data folders as a first start does, then the furnace settings are filled in and saved. An
// existing configuration is left alone unless --force is given.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/codecs.h"
#include "frame/globale_daten.h"
#include "frame/konfig.h"
#include "frame/pfade.h"
#include "base/ports.h"
#include "frame/system_uhr.h"

namespace {

// The loader's notices and questions have no one to go to: questions (create a missing folder?) are
// answered yes, notices are kept and shown only when the tool fails.
class Sammelnde_Dialoge : public fx::Dialoge {
public:
    void meldung(const std::string& text, const std::string&) override { meldungen.push_back(text); }
    fx::Antwort frage(const std::string&, const std::vector<std::string>&, int) override { return fx::Antwort::Ja; }
    std::vector<std::string> meldungen;
};

int fehler(const std::string& text) {
    std::fprintf(stderr, "demo-config: %s\n", text.c_str());
    return 2;
}

// a.b.c.d with each part 0..255.
bool adresse_lesen(std::string_view text, std::array<std::uint8_t, 4>& out) {
    int teil = 0;
    std::size_t i = 0;
    for (char c : text) {
        if (c == '.') {
            if (++teil > 3) return false;
            i = 0;
            continue;
        }
        if (c < '0' || c > '9' || ++i > 3) return false;
        const int v = out[static_cast<std::size_t>(teil)] * 10 + (c - '0');
        if (v > 255) return false;
        out[static_cast<std::size_t>(teil)] = static_cast<std::uint8_t>(v);
    }
    return teil == 3 && i > 0;
}

void hilfe() {
    std::printf(
        "usage: demo-config [--base a.b.c.d] [--line i] [--force] <home folder>\n"
        "Writes <home folder>/Furnalytix/Furnalytix.DAT with furnaces 1..8 at the base address and the seven\n"
        "following ones (default 127.0.0.2), Modbus/TCP, switched on, as furnace-sim simulates them, with\n"
        "batch recording and the temperature protocol on.\n"
        "--line i: controller index i (0..7) is the line controller of furnace-sim --line i (furnace i + 1).\n"
        "An existing configuration is kept unless --force is given.\n");
}

// The name and layout word that furnace-sim gives the line controller of index i (Simulator::makeLineController).
std::string linien_name(int i) { return "Transportlinie " + std::to_string(i + 1); }
constexpr std::int16_t kLinienLayout = static_cast<std::int16_t>(0x8000 | 50);

}  // namespace

int main(int argc, char** argv) {
    std::array<std::uint8_t, 4> basis{};
    adresse_lesen("127.0.0.2", basis);
    bool erzwingen = false;
    int linie = -1;
    std::string heim;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            hilfe();
            return 0;
        }
        if (a == "--force") {
            erzwingen = true;
        } else if (a == "--line" && i + 1 < argc) {
            const std::string_view wert = argv[++i];
            if (wert.size() != 1 || wert[0] < '0' || wert[0] >= '0' + fx::kOefen) {
                return fehler(std::string("not a controller index 0..7: ") + argv[i]);
            }
            linie = wert[0] - '0';
        } else if (a == "--base" && i + 1 < argc) {
            basis = {};
            if (!adresse_lesen(argv[++i], basis)) return fehler(std::string("not an IPv4 address: ") + argv[i]);
        } else if (!a.empty() && a[0] != '-' && heim.empty()) {
            heim = a;
        } else {
            hilfe();
            return 2;
        }
    }
    if (heim.empty()) {
        hilfe();
        return 2;
    }
    if (basis[3] == 0 || basis[3] + fx::kOefen - 1 > 254) {
        return fehler("the base address leaves no room for eight furnaces");
    }

    // The data root is $HOME: pointing it at the demo folder keeps the user's own data untouched.
    std::error_code ec;
    std::filesystem::create_directories(heim, ec);
    const std::filesystem::path wurzel = std::filesystem::absolute(heim, ec);
    if (ec) return fehler(ec.message() + ": " + heim);
    setenv("HOME", wurzel.c_str(), 1);

    auto g = std::make_unique<fx::Globale_Daten>();
    fx::Dateifehler fe;
    if (!fx::Pfade_INIT(*g, &fe)) return fehler(fe.text);
    if (std::filesystem::exists(g->Konfig_Datei, ec) && !erzwingen) {
        std::printf("demo-config: %s exists, left as it is (--force rewrites it)\n", g->Konfig_Datei.c_str());
        return 0;
    }
    std::filesystem::remove(g->Konfig_Datei, ec);

    Sammelnde_Dialoge dialoge;
    fx::SystemUhr uhr;
    auto gescheitert = [&](const std::string& text) {
        for (const std::string& m : dialoge.meldungen) std::fprintf(stderr, "%s\n", m.c_str());
        return fehler(text);
    };
    // The first load finds no file: it sets the defaults (folders, pens, range rules), creates the
    // folders and writes the file.
    if (!fx::Konfig_laden(*g, dialoge, uhr, &fe)) return gescheitert(fe.text);

    for (int f = 0; f < fx::kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        g->IP_Adresse[fi] = basis;
        g->IP_Adresse[fi][3] = static_cast<std::uint8_t>(basis[3] + f);
        g->IP_Modus[fi] = false;  // Modbus/TCP
        g->Ofen_Aktiv_Option[fi] = true;
        // The identity furnace-sim's controller f reports (name, serial number, option word 0x0300,
        // limits, fixed layout), so that the identity check finds no difference.
        g->Ofen_Name[fi] = f == linie ? linien_name(f) : "Kammerofen " + std::to_string(f + 1);
        g->Ofen_Name2[fi] = g->Ofen_Name[fi];
        g->Ofen_Serie[fi] = "2403-1" + std::to_string(10 + f) + "-500";
        g->Ofen_Optionen[fi] = fx::MKI(0x0300);
        g->Ofen_Art[fi + 1] = f == linie ? kLinienLayout : std::int16_t{0};
        g->Max_Temp[fi] = 12000;
        g->Tuer_Freigabe[fi] = 2000;
        g->Max_Steigung[fi] = 6000;
        // The simulated controllers post a batch and its samples (furnace-sim --record): record them, and
        // write the temperature protocol.
        g->Log_Schreiben[fi] = true;
        g->CSV_Schreiben[fi] = true;
    }
    if (!fx::Konfig_Sichern(*g, &fe)) return gescheitert(fe.text);
    std::printf("demo-config: wrote %s (furnaces 1..8 at %d.%d.%d.%d..%d)\n", g->Konfig_Datei.c_str(), basis[0],
                basis[1], basis[2], basis[3], basis[3] + fx::kOefen - 1);
    if (linie >= 0) std::printf("demo-config: furnace %d is the line controller \"%s\"\n", linie + 1, linien_name(linie).c_str());
    return 0;
}
