// Fakes and a fixture for the reply processing, the message text upload, the supervision pass and the
// message state file: a clock that moves only when told, a message window, batch recorder, configuration
// store and notice sink that record their calls into one shared journal (so tests can check the order),
// and a fresh message state file in a temporary folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/globale_daten.h"
#include "base/ports.h"
#include "base/record_file.h"
#include "link/link_daten.h"
#include "link/meldetext_upload.h"
#include "link/meldungen.h"
#include "link/reply_processing.h"
#include "link/ueberwachung.h"

namespace fx::test {

using Journal = std::vector<std::string>;

class TestUhr : public Uhr {
public:
    DateTime jetzt() const override { return zeit; }
    std::int64_t millisekunden() const override { return ms; }
    DateTime zeit{2026, 3, 5, 10, 2, 0};
    std::int64_t ms = 0;
};

class TestDialoge : public Dialoge {
public:
    void meldung(const std::string& text, const std::string& titel) override {
        meldungen.push_back(text);
        titel_leer = titel_leer && titel.empty();
    }
    Antwort frage(const std::string&, const std::vector<std::string>&, int) override { return Antwort::Ja; }
    std::vector<std::string> meldungen;
    bool titel_leer = true;
};

class TestFenster : public Meldefenster {
public:
    explicit TestFenster(Journal& j) : j_(j) {}
    bool offen() const override { return ist_offen; }
    void CODE_Akt() override { j_.push_back("CODE_Akt"); }
    void Meld_Akt() override { j_.push_back("Meld_Akt"); }
    bool ist_offen = true;

private:
    Journal& j_;
};

// Records each call together with what the image's mailbox and outbox held at that moment.
class TestRecorder : public Chargen_Schreiber {
public:
    TestRecorder(Journal& j, Globale_Daten& g, Link_Daten& d) : j_(j), g_(g), d_(d) {}
    bool Charge_Aufzeichnen(int n, const DateTime& zeit) override {
        const auto f = static_cast<std::size_t>(n - 1);
        j_.push_back("Charge_Aufzeichnen " + std::to_string(n));
        gesehen_charge = g_.Charge_Nr[f];
        gesehen_typ = g_.SPS_Typ[f];
        gesehen_postfach = d_.SPS_Daten(n - 1, g_.Status_Wort[f]);
        gesehen_zeit = zeit;
        return ergebnis;
    }
    bool ergebnis = true;
    std::int32_t gesehen_charge = 0;
    std::int16_t gesehen_typ = 0;
    std::int16_t gesehen_postfach = 0;
    DateTime gesehen_zeit{};

private:
    Journal& j_;
    Globale_Daten& g_;
    Link_Daten& d_;
};

class TestKonfig : public Konfig_Speicher {
public:
    explicit TestKonfig(Journal& j) : j_(j) {}
    void Konfig_Sichern_Uebernahme() override { j_.push_back("Konfig_Sichern"); }
    void Kanaltabelle_Erneuern(int f) override { j_.push_back("Kanaltabelle " + std::to_string(f)); }

private:
    Journal& j_;
};

inline std::filesystem::path frischer_ordner(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("fx_reply_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The whole reply side over one model and image, with an open message state file.
struct Antwort_Fixture {
    std::unique_ptr<Globale_Daten> gp = std::make_unique<Globale_Daten>();
    std::unique_ptr<Link_Daten> dp = std::make_unique<Link_Daten>();
    Globale_Daten& g = *gp;
    Link_Daten& d = *dp;
    Journal journal;
    TestUhr uhr;
    TestDialoge dialoge;
    TestFenster fenster{journal};
    TestRecorder recorder{journal, g, d};
    TestKonfig konfig{journal};
    Empfangs_Werte e;
    Ueberwachungs_Werte u;
    std::filesystem::path ordner;
    RecordFile datei;
    Meldungs_Datei mld{g, datei, uhr, &fenster};
    Meldetext_Upload upload{g, d, mld, konfig, uhr};
    Antwort_Auswertung auswertung{g, d, e, mld, upload, uhr};
    Ueberwachung ueberwachung{g, d, e, u, konfig, uhr};
    std::vector<int> winsock;

    explicit Antwort_Fixture(const std::string& name = "default") {
        ordner = frischer_ordner(name);
        mld.oeffnen(ordner / "Furnalytix.mld");
        auswertung.set_recorder(&recorder);
        auswertung.set_fenster(&fenster);
        auswertung.set_winsock_verbinden([this](int f) { winsock.push_back(f); });
        g.Text_Status.fill(-1);
        for (std::size_t f = 0; f < kOefen; ++f) {
            g.Status_Wort[f] = 90;
            g.Lade_Adresse[f] = 388;
            g.Speicher_Basis[f] = 200;
            g.Ofen_Namenlaenge[f] = 16;
        }
    }
    ~Antwort_Fixture() {
        mld.schliessen();
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }

    std::int16_t& wort(int f, int w) { return d.SPS_Daten(f, w); }
    void antwort(int f, int erstes, int anzahl) { auswertung.Empfang_Auswerten(f, erstes, anzahl); }
    // Puts a text into the image, two characters per word, the first in the low byte.
    void text(int f, int erstes_wort, const std::string& t) {
        for (std::size_t k = 0; k < t.size(); k += 2) {
            const auto lo = static_cast<unsigned char>(t[k]);
            const auto hi = k + 1 < t.size() ? static_cast<unsigned char>(t[k + 1]) : 0;
            wort(f, erstes_wort + static_cast<int>(k / 2)) = static_cast<std::int16_t>(lo | (hi << 8));
        }
    }
};

}  // namespace fx::test
