// The temperature protocol of a furnace whose controller starts a batch and posts samples through its
// mailbox, one per read cycle, as the program's link assembly polls it:
//  - on a clock the test moves (the assembly on sockets the test answers from a simulated controller's
//    words), for every offset of the protocol's second tick against the polling tick and for a polling
//    tick that runs a little slow: every interval gets its line once the data of words 0..99 and 100..199
//    have been read after its due second, the first one included;
//  - against the simulator through the program's wiring (main window timers, link runner, assembly) with
//    eight furnaces that start their batches at different moments: each furnace's file has its header and
//    first line before the second read of words 100..199 after its batch start was read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/datum.h"
#include "base/record_file.h"
#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "frame/system_uhr.h"
#include "frame/texte.h"
#include "furnace-sim/mailbox.h"
#include "furnace-sim/process_model.h"
#include "furnace-sim/protocol.h"
#include "furnace-sim/simulator.h"
#include "furnace-sim/word_store.h"
#include "link/link_aufbau.h"
#include "link/poll_scheduler.h"
#include "link/reply_anbindung.h"
#include "link_fakes.h"
#include "support/net_test_util.h"
#include "support/programm_link.h"

namespace fx::test {
namespace {

namespace fs = std::filesystem;

constexpr int kIntervall = 5;  // seconds
constexpr int kKopfzeilen = 30;
constexpr int kProben = 5;

fs::path frischer_ordner(const std::string& name) {
    const fs::path p = fs::temp_directory_path() / ("fx_txt_itest_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(p);
    fs::create_directories(p / "csv");
    fs::create_directories(p / "log");
    return p;
}

// Data lines of a protocol file (the header has 30 lines); -1 when there is no file.
int datenzeilen(const fs::path& datei) {
    std::string t;
    if (!read_whole_file(datei, t)) return -1;
    int n = 0;
    for (std::size_t i = 0; (i = t.find("\r\n", i)) != std::string::npos; i += 2) ++n;
    return n - kKopfzeilen;
}

// A fixed-layout furnace's protocol and recording settings as the configuration holds them.
void ofen_einstellen(Globale_Daten& g, int f, const fs::path& ordner) {
    const auto fi = static_cast<std::size_t>(f);
    g.Ofen_Aktiv_Option[fi] = true;
    g.Ofen_Art[fi + 1] = 0;
    g.CSV_Schreiben[fi] = true;
    g.Log_Schreiben[fi] = true;
    g.Log_Intervall[fi] = kIntervall;
    g.Pfad[1] = (ordner / "log").string();
    g.Pfad[3] = (ordner / "csv").string();
}

// The controller side of the scenario: idle until the batch starts, then a running program, the batch start
// in the mailbox and one sample per read cycle (posted when the PC reads words 300..399 and the mailbox is
// empty), five in all.
struct Charge_Szenario {
    fxsim::WordStore& store;
    fxsim::Mailbox box;
    int charge;
    int gepostet = 0;
    bool gestartet = false;

    Charge_Szenario(fxsim::WordStore& s, int nr) : store(s), box(s, 90, fxsim::Mailbox::kFixedLayoutWords), charge(nr) {
        store.setWord(37, 0);
        store.setWord(7, 0);
        store.setWord(8, 0);
    }
    void starten() {
        gestartet = true;
        store.setWord(7, static_cast<std::int16_t>(charge));
        store.setWord(37, 1);
        fxsim::MailboxEvent e = fxsim::MailboxEvent::live(0, store);
        e.code = static_cast<std::int16_t>(200 + charge);
        e.data.clear();
        box.enqueue(e);
    }
    void gelesen(int erstes_wort) {
        if (gestartet && erstes_wort == 300 && box.drained() && gepostet < kProben) {
            box.enqueue(fxsim::MailboxEvent::live(fxsim::MailboxEvent::kFixedLayoutSample, store));
            ++gepostet;
        }
    }
};

class Lauf_Uhr : public Uhr {
public:
    DateTime jetzt() const override { return add_seconds(basis, ms / 1000); }
    std::int64_t millisekunden() const override { return ms; }
    DateTime basis{2026, 3, 5, 10, 0, 0};
    std::int64_t ms = 0;
};

// The link assembly on sockets the test answers from a simulated controller's words, on a clock the test
// moves one millisecond at a time: the polling tick every `takt` ms, the protocol tick every 1000 ms at
// `versatz`, and each reply delivered a tenth of a tick after its request.
struct Takt_Lauf {
    static constexpr int f = 2;  // furnace 3
    LinkFixture lf;
    Lauf_Uhr uhr;
    FakeZufall zufall;
    FakeDialoge dialoge;
    RecordFile meldedatei;
    fxsim::WordStore store;
    fxsim::ProcessModel modell{store, f};
    Charge_Szenario szenario{store, 41};
    fs::path ordner;
    std::unique_ptr<PollScheduler> scheduler;
    std::unique_ptr<Link_Aufbau> aufbau;
    std::deque<std::vector<std::uint8_t>> antworten;

    explicit Takt_Lauf(const std::string& name) : ordner(frischer_ordner(name)) {
        Globale_Daten& g = *lf.g;
        Texte_Init(g);
        g.Text_Status.fill(-1);
        g.Ofen_Serie[f] = modell.identity().serial;
        ofen_einstellen(g, f, ordner);
        for (int n = 1; n <= kOefen; ++n) Ofen_Ableitungen_Erneuern(g, n);
        scheduler = std::make_unique<PollScheduler>(g, *lf.d, *lf.link, uhr, zufall, &lf.anzeige);
        aufbau = std::make_unique<Link_Aufbau>(g, *lf.d, uhr, meldedatei, Link_Fensterhaken{}, *lf.link,
                                               *scheduler);
        lf.sock(f).verbinden_ergibt = socket_zustand::Verbunden;
    }
    ~Takt_Lauf() {
        aufbau.reset();
        std::error_code ec;
        fs::remove_all(ordner, ec);
    }

    fs::path datei() const { return ordner / "csv" / "Temp-X3.TXT"; }

    void anfragen_beantworten() {
        for (const auto& frame : lf.sock(f).gesendet) {
            const QByteArray q(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));
            fxsim::RequestInfo info;
            const QByteArray a = fxsim::answerModbus(store, q, {}, &info);
            antworten.emplace_back(a.begin(), a.end());
            if (!info.write) szenario.gelesen(info.first);
        }
        lf.sock(f).gesendet.clear();
    }

    // Runs until `bis` ms; the batch starts at `start` ms.
    struct Ergebnis {
        std::int64_t aktiv_ab = -1;     // the protocol tick that found the program running
        std::int64_t erste_zeile = -1;  // the protocol tick that wrote the first line
        // For each interval from the first due second on: whether a line was written in it, and whether the
        // mailbox was quiet (its five samples taken) the whole interval.
        std::vector<bool> zeile_je_intervall, ruhig_je_intervall;
        int zeilen = 0;
    };
    Ergebnis laufen(int takt, int versatz, std::int64_t start, std::int64_t bis) {
        Ergebnis r;
        bool ruhig = false;
        int zeilen_vorher = 0;
        for (std::int64_t ms = 0; ms <= bis; ++ms) {
            uhr.ms = ms;
            if (ms == start) szenario.starten();
            if (ms % takt == 0) {
                scheduler->Timer1_Timer();
                anfragen_beantworten();
            }
            if (ms % takt == takt / 10) {
                while (!antworten.empty()) {
                    const auto a = antworten.front();
                    antworten.pop_front();
                    lf.sock(f).empfangen(a);
                }
            }
            if (ms % 1000 != versatz) continue;
            const bool war_aktiv = lf.g->TXT_Aktiv[f];
            aufbau->Timer2();
            if (!war_aktiv && lf.g->TXT_Aktiv[f]) r.aktiv_ab = ms;
            if (r.erste_zeile < 0 && datenzeilen(datei()) >= 1) r.erste_zeile = ms;
            if (r.aktiv_ab < 0 || ms == r.aktiv_ab || (ms - r.aktiv_ab) % (1000 * kIntervall) != 0) continue;
            // The next interval begins: did the one that ends get its line?
            const int zeilen = datenzeilen(datei());
            r.zeile_je_intervall.push_back(zeilen > zeilen_vorher);
            r.ruhig_je_intervall.push_back(ruhig);
            zeilen_vorher = zeilen;
            ruhig = szenario.gepostet == kProben && szenario.box.drained();
        }
        r.zeilen = datenzeilen(datei());
        return r;
    }
};

// The polling tick at 100 ms and slower, so that a furnace's read cycle (six blocks, one visit in eight
// ticks, plus the acknowledgements) comes close to the 5-second interval; the protocol's tick at every tenth
// of its second against the polling tick.
TEST(TemperaturProtokollTakt, EveryIntervalGetsItsLineOnceTheDataAreFresh) {
    struct Fall {
        int takt;
        const char* wie;
    };
    const Fall faelle[] = {{100, "the polling tick on time"},
                           {104, "a slow polling tick: a quiet read cycle lasts the interval"},
                           {90, "a fast polling tick: a busy read cycle lasts the interval"}};
    for (const Fall& fall : faelle) {
        for (int versatz = 0; versatz < 1000; versatz += 100) {
            SCOPED_TRACE(std::string(fall.wie) + ", protocol tick at " + std::to_string(versatz) + " ms");
            Takt_Lauf lauf("takt_" + std::to_string(fall.takt) + "_" + std::to_string(versatz));
            const auto r = lauf.laufen(fall.takt, versatz, 10'000, 70'000);
            EXPECT_EQ(lauf.szenario.gepostet, kProben);
            EXPECT_TRUE(lauf.szenario.box.drained()) << "every sample was acknowledged";
            ASSERT_GE(r.aktiv_ab, 0) << "the protocol never became active";
            // The first due line finds words 100..199 not yet read after words 0..99: it is written with
            // the next read of them, within the first interval.
            ASSERT_GE(r.erste_zeile, 0) << "no line at all";
            EXPECT_LT(r.erste_zeile - r.aktiv_ab, 1000 * kIntervall);
            // While the mailbox is quiet the read cycle is shorter than the interval: no interval without its
            // line. (While it is busy, a read cycle with its acknowledgements may outlast an interval.)
            ASSERT_GE(r.zeile_je_intervall.size(), 10u);
            int ruhige = 0;
            for (std::size_t k = 0; k < r.zeile_je_intervall.size(); ++k) {
                if (!r.ruhig_je_intervall[k]) continue;
                ++ruhige;
                EXPECT_TRUE(r.zeile_je_intervall[k]) << "no line for interval " << k + 1;
            }
            EXPECT_GE(ruhige, 4);
            // One line per interval, never two.
            EXPECT_LE(r.zeilen, static_cast<int>(r.zeile_je_intervall.size()) + 1);
        }
    }
}

// The program's wiring against the simulator: eight fixed-layout controllers, each starting its batch at
// another moment of the polling, so that each furnace meets the protocol's tick at another point of its
// read cycle.
TEST(TemperaturProtokollSim, EachFurnacesFirstLineFollowsItsBatchStartWithinOneReadCycle) {
    fxsim::SimulatorConfig config;
    config.furnaces = kOefen;
    config.base = fxsim::uniqueLoopbackBase();
    config.portOffset = fxsim::usablePortOffset();
    config.dynamics = false;
    fxsim::Simulator sim(config);
    QString fehler;
    ASSERT_TRUE(sim.start(&fehler)) << fehler.toStdString();

    const fs::path ordner = frischer_ordner("sim");
    auto gp = std::make_unique<Globale_Daten>();
    auto dp = std::make_unique<Link_Daten>();
    Globale_Daten& g = *gp;
    Hauptmenue menue;
    Rahmen rahmen(g, menue);
    SystemUhr uhr;
    FakeDialoge dialoge;
    FX_MDI fenster(g, rahmen, dialoge);
    Texte_Init(g);
    g.Text_Status.fill(-1);

    std::vector<std::unique_ptr<Charge_Szenario>> szenarien;
    // Per furnace: reads of words 0..99 and 100..199 since its batch start was set in the controller.
    struct Lesungen {
        bool start_gelesen = false;
        int block100_danach = 0;
        int datenzeilen_dann = -2;  // data lines in the file when the second read of 100..199 arrived
    };
    std::vector<Lesungen> lesungen(kOefen);
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        fxsim::SimController& c = sim.controller(f);
        g.Ofen_Name[fi] = c.identity().name;
        g.Ofen_Serie[fi] = c.identity().serial;
        g.Ofen_Optionen[fi] = MKI(c.identity().optionWord);
        g.Max_Temp[fi] = c.identity().maxTemperature;
        g.Tuer_Freigabe[fi] = c.identity().doorTemperature;
        g.Max_Steigung[fi] = c.identity().maxGradient;
        const quint32 a = sim.addressOf(f).toIPv4Address();
        g.IP_Adresse[fi] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                            static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
        ofen_einstellen(g, f, ordner);
        szenarien.push_back(std::make_unique<Charge_Szenario>(c.store(), 60 + f));
        const fs::path datei = ordner / "csv" / ("Temp-X" + std::to_string(f + 1) + ".TXT");
        QObject::connect(&c, &fxsim::SimController::requestReceived, [&, f, datei](int) {
            const auto& anfrage = sim.controller(f).requests().back();
            if (anfrage.info.write) return;
            Charge_Szenario& s = *szenarien[static_cast<std::size_t>(f)];
            Lesungen& l = lesungen[static_cast<std::size_t>(f)];
            s.gelesen(anfrage.info.first);
            if (!s.gestartet) return;
            if (anfrage.info.first == 0) l.start_gelesen = true;
            if (anfrage.info.first == 100 && l.start_gelesen && ++l.block100_danach == 2)
                l.datenzeilen_dann = datenzeilen(datei);
        });
    }
    for (int n = 1; n <= kOefen; ++n) Ofen_Ableitungen_Erneuern(g, n);

    Programm_Link link(g, *dp, rahmen, fenster, uhr, config.portOffset);
    ASSERT_TRUE(link.aufbau.meldungen().oeffnen(ordner / "Furnalytix.mld"));
    link.runner.einrichten();
    fenster.timer_starten();
    ASSERT_TRUE(fxtest::eventually(
        [&] {
            for (int f = 0; f < kOefen; ++f)
                if (!g.Ofen_Online[static_cast<std::size_t>(f)]) return false;
            return true;
        },
        "every controller connected"));

    // The batches start 700 ms apart: the visits of one furnace are 800 ms apart, so each start meets
    // another point of the polling and of the protocol's second.
    for (int f = 0; f < kOefen; ++f) {
        szenarien[static_cast<std::size_t>(f)]->starten();
        fxtest::pump(700);
    }
    const bool fertig = fxtest::waitUntil(
        [&] {
            for (const auto& l : lesungen)
                if (l.datenzeilen_dann == -2) return false;
            return true;
        },
        60000);
    fenster.timer_stoppen();
    ASSERT_TRUE(fertig) << "not every furnace was read twice after its batch start";
    for (int f = 0; f < kOefen; ++f) {
        const auto& l = lesungen[static_cast<std::size_t>(f)];
        EXPECT_GE(l.datenzeilen_dann, 1) << "furnace " << f + 1 << ": no protocol line one read cycle after the batch";
        std::string t;
        ASSERT_TRUE(read_whole_file(ordner / "csv" / ("Temp-X" + std::to_string(f + 1) + ".TXT"), t)) << f + 1;
        EXPECT_NE(t.find("Charge " + std::to_string(60 + f) + "\r\n"), std::string::npos) << t;
    }
    EXPECT_TRUE(dialoge.meldungen.empty());
    fs::remove_all(ordner);
}

}  // namespace
}  // namespace fx::test
