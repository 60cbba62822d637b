// Test support for the curve window's batch decoding: batch files assembled from records built by the
// batch-file library (header, sample and group records), a model with the texts and channel tables the
// decoders read, and stand-ins for the frame's channel-table routines.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "curve/geladene_charge.h"
#include "formats/batch_file.h"

namespace testbau {

namespace fs = std::filesystem;

// The unit "degree Celsius" as the CP-1252 texts of the curve window write it.
inline const std::string G =
    "\xB0"
    "C";

// Each folder is fresh for its name and process, and anything left from an earlier run is removed
// first.
inline fs::path frischer_ordner(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("fx_curve_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

inline fx::DateTime zeit(int j, int mo, int t, int h, int mi, int s) { return fx::DateTime{j, mo, t, h, mi, s}; }

// A batch file as a map of record number to record; gaps read as zero records.
struct Datei {
    std::map<std::uint64_t, fx::Chargen_Satz> saetze;

    // Returns the highest record number, not the number of records held; an empty map gives 0.
    std::uint64_t n() const { return saetze.empty() ? 0 : saetze.rbegin()->first; }
    void setze(std::uint64_t r, const fx::Chargen_Satz& s) { saetze[r] = s; }
    // Appends after the highest record but never below record 5, which leaves records 1..4 to the
    // header.
    void an(const fx::Chargen_Satz& s) { saetze[std::max<std::uint64_t>(n() + 1, 5)] = s; }
    // Lets the library's Anhaenge_Nummer choose the number that follows record n().
    void an_ab40(const fx::Chargen_Satz& s) { saetze[fx::CxdDatei::Anhaenge_Nummer(n())] = s; }

    // Lays each record's 22 bytes at offset (r - 1) x 22. For example, records 1 and 3 with bis 0
    // give 66 bytes, and bytes 22..43 stay zero. A nonzero bis ends the file at that record and
    // drops any record above it.
    std::string bytes(std::uint64_t bis = 0) const {
        if (bis == 0) bis = n();
        std::string b(bis * 22, '\0');
        for (const auto& [r, s] : saetze) {
            if (r > bis) continue;
            auto x = s.bytes();
            std::copy(x.begin(), x.end(), b.begin() + static_cast<std::ptrdiff_t>((r - 1) * 22));
        }
        return b;
    }
    void schreiben(const fs::path& p, std::uint64_t bis = 0) const { schreibe_bytes(p, bytes(bis)); }
    // Truncates any existing file and throws if the stream failed, so a test cannot go on with a
    // file that was not written.
    static void schreibe_bytes(const fs::path& p, const std::string& b) {
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f.write(b.data(), static_cast<std::streamsize>(b.size()));
        if (!f) throw std::runtime_error("cannot write " + p.string());
    }
};

// The header of a channel-configured batch.
inline void kopf(Datei& d, const std::string& ofen, fx::DateTime t, const std::array<std::int16_t, 12>& code,
                 const std::array<std::int16_t, 12>& adresse) {
    fx::Kopf_Daten k;
    k.ofen_name = ofen;
    k.zeit = t;
    k.kanal_code = code;
    k.kanal_adresse = adresse;
    // The 32 message texts read "Meldung 1" to "Meldung 32". The records from Kopf_Saetze replace
    // any record already stored at their number.
    for (int m = 0; m < 32; ++m) k.meldetexte[m] = "Meldung " + std::to_string(m + 1);
    for (const auto& s : fx::Kopf_Saetze(k)) d.setze(s.nr, s.satz);
}

// A measurement record as the fixed layout stores it (values given as stored, not as mailbox words).
inline fx::Chargen_Satz mess(std::int16_t code, fx::DateTime t, std::array<std::int16_t, 7> v) {
    fx::Chargen_Satz s;
    s.code = code;
    s.zeit_setzen(t);
    s.v = v;
    return s;
}

// One sample group 154..157, built from the controller's event mailbox by the library.
struct Gruppe {
    fx::DateTime t;
    std::int16_t soll = 0, ist = 0, w35 = 0, status1 = 0, status2 = 0;
    std::array<std::int16_t, 11> zone_soll{}, zone_ist{};  // zones 1..10
    std::array<std::uint8_t, 11> zone_stell{};             // zones 1..10
    std::uint8_t typ = 1, nr = 1, maxout = 0, gas = 0;
    std::int16_t schritt_soll = 0, energie = 0, gradient = 0;
    std::int32_t charge = 0;

    // Packs the fields into the 40-word event mailbox and lets Gruppen_Saetze turn it into the
    // group's four records. The batch number splits into a low and a high 16-bit word, so 0x12345
    // gives w[6] = 0x2345 and w[7] = 0x0001. Byte pairs put the first argument in the low byte, so
    // zone_stell[1] = 45 with zone_stell[2] = 0 makes w[31] = 45 x 256 = 11520.
    std::array<fx::Chargen_Satz, 4> saetze() const {
        std::array<std::int16_t, 40> w{};
        w[0] = 154;
        w[3] = soll;
        w[4] = ist;
        w[5] = w35;
        w[6] = static_cast<std::int16_t>(charge & 0xFFFF);
        w[7] = static_cast<std::int16_t>(charge >> 16);
        w[8] = status1;
        w[9] = status2;
        // Zone set points 1..7 go to words 10..16 and zones 8..10 to words 17..19. Actual values
        // 1..4 go to words 20..23 and zones 5..10 to words 24..29.
        for (int i = 0; i < 7; ++i) w[10 + i] = zone_soll[1 + i];
        for (int i = 0; i < 3; ++i) w[17 + i] = zone_soll[8 + i];
        for (int i = 0; i < 4; ++i) w[20 + i] = zone_ist[1 + i];
        for (int i = 0; i < 6; ++i) w[24 + i] = zone_ist[5 + i];
        w[30] = gradient;
        auto paar = [](std::uint8_t lo, std::uint8_t hi) { return static_cast<std::int16_t>(lo | (hi << 8)); };
        w[31] = paar(zone_stell[2], zone_stell[1]);
        w[32] = paar(zone_stell[4], zone_stell[3]);
        w[33] = paar(zone_stell[6], zone_stell[5]);
        w[34] = paar(zone_stell[8], zone_stell[7]);
        w[35] = paar(zone_stell[10], zone_stell[9]);
        w[36] = paar(typ, nr);
        w[37] = schritt_soll;
        w[38] = paar(maxout, gas);
        w[39] = energie;
        return fx::Gruppen_Saetze(154, t, w);
    }
    void an(Datei& d) const {
        // Each of the four records goes through an_ab40, so each one takes the number the library
        // gives after the record added just before it.
        for (const auto& s : saetze()) d.an_ab40(s);
    }
};

// Channel table of a channel-configured batch with the standard zone layout: channel 0 the furnace
// value (words 43/44), channels 1..10 zones (set point 599 + k, actual value 609 + k, output 619 + k).
inline void zonen_tabelle(fx::Globale_Daten& g, int spalte) {
    // Counts 11 channels but fills all 12 columns. Zone k uses words 599 + k, 609 + k and 619 + k,
    // so zone 1 uses 600, 610 and 620, while channel 0 uses 43 and 44 and has no output word.
    g.Kanal_Anzahl[spalte] = 11;
    for (int k = 0; k < 12; ++k) {
        g.Kanal_Name[spalte][k] = k == 0 ? "Ofen" : "Zone " + std::to_string(k);
        g.Kanal_Einheit[spalte][k] =
            " \xB0"
            "C  ";
        g.Kanal_Teiler[spalte][k] = 1;
        g.Kanal_Status[spalte][k] = false;
        g.Kanal_Wort_SP[spalte][k] = static_cast<std::int16_t>(k == 0 ? 43 : 599 + k);
        g.Kanal_Wort_PV[spalte][k] = static_cast<std::int16_t>(k == 0 ? 44 : 609 + k);
        g.Kanal_Wort_Y[spalte][k] = static_cast<std::int16_t>(k == 0 ? 0 : 619 + k);
    }
}

// The default table of a fixed-layout batch: set point, actual value, output, status, current, voltage,
// resistance.
inline void feste_tabelle(fx::Globale_Daten& g, int spalte) {
    static const char* namen[] = {"Sollwert", "Istwert", "Stellwert", "Status", "Strom", "Spannung", "Widerstand"};
    static const char* einheit[] = {
        " \xB0"
        "C  ",
        " \xB0"
        "C  ",
        " %   ",
        "     ",
        " A   ",
        " V   ",
        " Ohm "};
    // The divisors follow the order of namen: current and voltage are divided by 10, resistance by
    // 1000.
    static const std::int16_t teiler[] = {1, 1, 1, 1, 10, 10, 1000};
    g.Ofen_Art[spalte] = 0;
    // Only the first four channels count, although names, units and divisors are set for seven.
    // Column 3 (Status) is the only one flagged as a status channel.
    g.Kanal_Anzahl[spalte] = 4;
    for (int k = 0; k < 12; ++k) {
        g.Kanal_Name[spalte][k] = k < 7 ? namen[k] : "";
        g.Kanal_Einheit[spalte][k] = k < 7 ? einheit[k] : "     ";
        g.Kanal_Teiler[spalte][k] = k < 7 ? teiler[k] : 1;
        g.Kanal_Status[spalte][k] = k == 3;
        g.Kanal_Wort_SP[spalte][k] = 0;
        g.Kanal_Wort_PV[spalte][k] = 0;
        g.Kanal_Wort_Y[spalte][k] = 0;
    }
}

// The first routine fills a channel-configured table and the second the default fixed-layout
// table.
inline fx::Kanal_Routinen routinen() { return {&zonen_tabelle, &feste_tabelle}; }

inline std::unique_ptr<fx::Globale_Daten> modell() {
    auto g = std::make_unique<fx::Globale_Daten>();
    g->Marke_Ein = "--- Ein  ---";
    g->Marke_Halt = "--- Halt  ---";
    g->Marke_Aus = "--- Aus  ---";
    const char* befehle[] = {"Ende", "Rampe", "Haltezeit", "Manuell", "Sprung", "Zyklus", ""};
    for (int t = 0; t < 7; ++t) g->Befehl_Text[t] = befehle[t];
    for (int m = 0; m < 48; ++m) g->MLD_Name[m] = "Standard " + std::to_string(m + 1);
    // The table holds 24 grey values whose red, green and blue bytes are equal; for example, entry
    // 5 is 0x050505.
    for (int i = 0; i < 24; ++i) g->Farbtabelle[i] = 0x010101u * static_cast<std::uint32_t>(i);
    g->Datum_Trenner = ".";
    g->Charge_Serie = "1206-042-XYZ";
    g->Charge_Nr_Datei = 123;
    return g;
}

// Everything a loaded batch shows, in one comparable value.
struct Abbild {
    std::vector<std::vector<std::string>> texte;
    std::vector<std::vector<std::int32_t>> werte;
    std::string meldetext;
    fx::Kurven_Slots zeitslots;
    std::string start, ende, dauer;

    // Compares the listed members of the slot table one by one rather than the whole Kurven_Slots
    // value.
    bool operator==(const Abbild& o) const {
        return texte == o.texte && werte == o.werte && meldetext == o.meldetext && start == o.start && ende == o.ende &&
               dauer == o.dauer && zeitslots.Slot_Ist == o.zeitslots.Slot_Ist && zeitslots.Slot_Soll == o.zeitslots.Slot_Soll &&
               zeitslots.Slot_Wert2 == o.zeitslots.Slot_Wert2 && zeitslots.Slot_Merker == o.zeitslots.Slot_Merker &&
               zeitslots.Slot_Leer == o.zeitslots.Slot_Leer && zeitslots.V16_Werte == o.zeitslots.V16_Werte &&
               zeitslots.V16_Zeit == o.zeitslots.V16_Zeit;
    }
};

inline std::vector<std::string> texte(const fx::Geladene_Charge& c, const fx::Kurven_Liste& l) {
    std::vector<std::string> out;
    for (const auto& e : l.eintraege()) out.push_back(c.Text(e));
    return out;
}
inline std::vector<std::int32_t> werte(const fx::Kurven_Liste& l) {
    std::vector<std::int32_t> out;
    for (const auto& e : l.eintraege()) out.push_back(e.wert);
    return out;
}

// Collects 11 value lists, 11 set-point lists and 5 message lists in that order, each as rendered
// texts and raw values. It adds the message text, the slots and the three labels, so two snapshots
// match only if every list matches in the same position.
inline Abbild abbild(const fx::Geladene_Charge& c) {
    Abbild a;
    auto nimm = [&](const fx::Kurven_Liste& l) {
        a.texte.push_back(texte(c, l));
        a.werte.push_back(werte(l));
    };
    for (int k = 0; k < 11; ++k) nimm(c.Wertliste(k));
    for (int k = 0; k < 11; ++k) nimm(c.Sollliste(k));
    for (int k = 0; k < 5; ++k) nimm(c.Meldliste(k));
    a.meldetext = c.Info_Meldetext();
    a.zeitslots = c.Slots();
    a.start = c.Label_Start();
    a.ende = c.Label_Ende();
    a.dauer = c.Label_Dauer();
    return a;
}

}  // namespace testbau
