// Test support for the curve window and the value table on Qt: a channel-configured fixture batch of
// zone groups written to a temp folder, a model with distinct pen colours and texts, and a curve window
// built on them with a recording window control.
#pragma once

// Before any Qt header: the batch helpers use a member named like one of Qt's keywords.
#include "charge_bau.h"
#include "base/datum.h"

#include <QApplication>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "curve/FX_Kurve.h"
#include "base/druckseiten.h"
#include "frame/fenster_schnittstellen.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "frame/texte.h"
#include "../frame/fake_dialoge.h"

namespace testbau {

// Zone channels with set points and outputs (zones 1..10) and a furnace channel with a set point.
inline void zonen_mit_sollwerten(fx::Globale_Daten& g, int spalte) {
    zonen_tabelle(g, spalte);
    for (int k = 0; k < 11; ++k) {
        g.Kanal_SP_Da[spalte][k] = true;
        g.Kanal_Y_Da[spalte][k] = k > 0;
    }
    g.Ofen_SP_Da[spalte] = true;
}

// Groups every 5 minutes from 08:00; zone k's actual value is 100 k + 40 (0 in the gap groups of zone 2),
// its set point 100 k + 20, its output k percent.
// With mit_messung each group is preceded by a measurement record, which gives the furnace channel (and so
// the rows of the value table) its values.
inline Datei zonen_charge(int gruppen, int luecke_von = -1, int luecke_bis = -1, const std::string& ofen = "Kammerofen",
                          bool mit_messung = false) {
    Datei d;
    std::array<std::int16_t, 12> code{}, adresse{};
    for (int k = 0; k < 11; ++k) {
        code[k] = static_cast<std::int16_t>(0xC901);
        adresse[k] = static_cast<std::int16_t>(600 + k);
    }
    kopf(d, ofen, zeit(2024, 3, 5, 8, 0, 0), code, adresse);
    for (int i = 0; i < gruppen; ++i) {
        Gruppe gr;
        gr.t = fx::add_seconds(zeit(2024, 3, 5, 8, 0, 0), i * 300);
        gr.nr = static_cast<std::uint8_t>(1 + i / 10);
        gr.typ = static_cast<std::uint8_t>(1 + (i / 10) % 2);
        gr.soll = 500;
        gr.ist = 480;
        gr.status1 = 1;
        for (int k = 1; k <= 10; ++k) {
            gr.zone_soll[k] = static_cast<std::int16_t>(100 * k + 20);
            gr.zone_ist[k] = static_cast<std::int16_t>(100 * k + 40);
            gr.zone_stell[k] = static_cast<std::uint8_t>(k);
        }
        if (i >= luecke_von && i < luecke_bis) gr.zone_ist[2] = 0;
        if (mit_messung) d.an_ab40(mess(110, gr.t, {500, 140, 0, 0, 0, 0, 0}));
        gr.an(d);
    }
    return d;
}

struct Kurven_Umgebung {
    std::unique_ptr<fx::Globale_Daten> g = modell();
    fx::Hauptmenue menue;
    fx::Rahmen rahmen{*g, menue};
    fx::test::FakeDialoge dialoge;
    struct Steuerung : fx::FensterSteuerung {
        std::vector<fx::Fenster> gezeigt, geschlossen;
        void zeigen(fx::Fenster f) override { gezeigt.push_back(f); }
        bool schliessen(fx::Fenster f) override {
            geschlossen.push_back(f);
            return true;
        }
    } steuerung;
    fs::path ordner;
    int konfig_gesichert = 0;
    std::unique_ptr<fx::FX_Kurve> kurve;

    explicit Kurven_Umgebung(const std::string& name) : ordner(frischer_ordner(name)) {
        fx::Texte_Init(*g);
        g->Pfad[0] = ordner.string();
        g->Pfad[3] = (ordner / "csv").string();
        fs::create_directories(g->Pfad[3]);
        g->Zeit_Intervall = "s";
        g->Charge_Serie = "9999-999-ZZZ";
        g->Charge_Nr_Datei = 17;
        // Distinct pen colours for channels 0..10 (the default row, the batch's furnace is not configured).
        const std::uint32_t farben[] = {0x0000C0, 0x00A000, 0xC00000, 0x00A0A0, 0xA000A0, 0xA0A000,
                                        0x404080, 0x408040, 0x804040, 0x2060C0, 0xC06020};
        for (int c = 0; c < 11; ++c) {
            g->Farbtabelle[c + 1] = farben[c];
            g->Kanal_Farbe[0][c + 1] = static_cast<std::uint8_t>(c + 1);
        }
        fx::FX_Kurve::Dienste d;
        d.rahmen = &rahmen;
        d.steuerung = &steuerung;
        d.dialoge = &dialoge;
        d.konfig_sichern = [this] { ++konfig_gesichert; };
        d.routinen = {&zonen_mit_sollwerten, &feste_tabelle};
        kurve = std::make_unique<fx::FX_Kurve>(*g, std::move(d));
        menue.geoeffnet(fx::Fenster::Kurve);
    }

    fs::path schreiben(const Datei& d, const std::string& name = "D9999999ZZZ000017050324.CXD") {
        const fs::path p = ordner / name;
        d.schreiben(p);
        return p;
    }
    void laden(const fs::path& p) {
        g->Chargen_Datei = p.string();
        kurve->Charge_geladen();
    }
};

}  // namespace testbau
