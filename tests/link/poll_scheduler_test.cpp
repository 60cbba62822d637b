// The polling tick with fake sockets, clock and random source: order of service, read cycles per
// controller layout, time-out of a read, connect attempts and back-off, outbox, priorities, panels,
// the sweep count-down and the error list.
#include "link/poll_scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "link_fakes.h"

namespace fx::test {
namespace {

using B = std::vector<std::uint8_t>;

class Scheduler : public ::testing::Test, public LinkFixture {
protected:
    FakeUhr uhr;
    FakeZufall zufall;
    PollScheduler sched{*g, *d, *link, uhr, zufall, &anzeige};
    bool antworten = true;  // the fake controllers answer every Modbus read with their current image words

    void aktiv(int f, bool verbunden = true) {
        g->Ofen_Aktiv_Option[static_cast<std::size_t>(f)] = true;
        if (verbunden) sock(f).state = socket_zustand::Verbunden;
        sock(f).verbinden_ergibt = socket_zustand::Verbunden;
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            sched.Timer1_Timer();
            if (antworten) beantworten();
        }
    }

    // Visits of furnace f: ticks until the scheduler has served f `n` more times.
    void besuche(int f, int n) {
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < 64 && sched.Abfrage_Ofen() % Ofen_Anzahl != f; ++k) tick();
            tick();
        }
    }

    void beantworten() {
        for (int s = 0; s < Ofen_Anzahl; ++s) {
            const auto i = static_cast<std::size_t>(s);
            if (g->IP_Modus[i] || g->Lese_Start[i] < 0 || sock(s).state != socket_zustand::Verbunden) continue;
            std::vector<std::int16_t> w;
            for (int k = 0; k < d->Lese_Anzahl[i]; ++k) w.push_back(d->SPS_Daten(s, g->Lese_Start[i] + k));
            sock(s).empfangen(modbus_antwort(d->Transaktion_Offen[i], w));
        }
    }

    // Start words of the reads sent on socket s, Modbus and telegram alike.
    std::vector<int> lesungen(int s) {
        std::vector<int> r;
        for (const auto& b : sock(s).gesendet) {
            if (b.size() == 12 && b[7] == 3) r.push_back(wort_bei(b, 8));
            if (b.size() == 14 && b[9] == 'R') r.push_back(wort_bei(b, 10));
        }
        return r;
    }

    std::vector<std::string> panels_von(int f) {
        std::vector<std::string> r;
        for (const auto& [ofen, text] : anzeige.panels) {
            if (ofen == f) r.push_back(text);
        }
        return r;
    }
};

TEST_F(Scheduler, FirstTwoTicksServeFurnaceZeroThenRoundOrder) {
    for (int f = 0; f < Ofen_Anzahl; ++f) aktiv(f);
    std::vector<int> bedient;
    for (int i = 0; i < 11; ++i) {
        bedient.push_back(sched.Abfrage_Ofen() % Ofen_Anzahl);
        tick();
    }
    EXPECT_EQ(bedient, (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
    // The first read of every furnace is words 100..199.
    for (int f = 1; f < Ofen_Anzahl; ++f) EXPECT_EQ(lesungen(f).front(), 100) << f;
    EXPECT_EQ(lesungen(0), (std::vector<int>{100, 100, 200}));
    EXPECT_TRUE(g->Ofen_Online[3]);
    EXPECT_EQ(sched.panel(3).substr(0, 10), "T:4Online ");
}

TEST_F(Scheduler, ReadCyclePerControllerLayout) {
    struct Fall {
        const char* name;
        bool telegramme;
        std::int16_t wort29;
        std::int16_t sps_typ;
        std::vector<int> lesungen;
        bool gross = false;  // the large program area (word 29 bits 15 and 12)
    };
    const auto k = static_cast<std::int16_t>(0x8000 | 500);
    const auto kg = static_cast<std::int16_t>(0x9000 | 500);
    const std::vector<Fall> faelle = {
        {"fixed layout", false, 0, 0, {100, 200, 300, 600, 400, 0, 100, 200}},
        {"no program control", false, static_cast<std::int16_t>(0x8000 | 50), 50, {100, 200, 300, 0, 100, 200, 300, 0}},
        {"channel table", false, k, 500, {100, 200, 300, 600, 400, 500,  0, 100, 200, 300, 600, 400, 900, 0,
                                          100, 200, 300, 600, 400, 1000, 0, 100, 200, 300, 600, 400, 500}},
        {"telegram link", true, k, 500, {100, 200, 300, 600, 400, 0, 100, 200, 300, 600, 400, 0}},
        // The memory jobs of the large program area need the job word 1088 and the name words 990..996.
        {"telegram link, large program area", true, kg, 500,
         {100, 200, 300, 600, 400, 900, 0, 100, 200, 300, 600, 400, 1000, 0, 100, 200, 300, 600, 400, 900}, true},
        {"channel table, large program area", false, kg, 500,
         {100, 200, 300, 600, 400, 500, 0, 100, 200, 300, 600, 400, 900, 0, 100, 200, 300, 600, 400, 1000}, true},
        {"telegram link, large area without programs", true, static_cast<std::int16_t>(0x9000 | 50), 50,
         {100, 200, 300, 600, 400, 0, 100, 200, 300, 600, 400, 0}, true},
    };
    for (const auto& fall : faelle) {
        LinkFixture fx;
        FakeUhr u;
        FakeZufall z;
        PollScheduler s{*fx.g, *fx.d, *fx.link, u, z, nullptr};
        fx.g->Vorrang_Ofen = -1;
        fx.g->Ofen_Aktiv_Option[0] = true;
        fx.g->IP_Modus[0] = fall.telegramme;
        fx.g->SPS_Typ[0] = fall.sps_typ;
        fx.g->Prog_Gross[0] = fall.gross;
        fx.d->SPS_Daten(0, 29) = fall.wort29;
        fx.sock(0).state = socket_zustand::Verbunden;
        std::vector<int> gelesen;
        for (std::size_t t = 0; gelesen.size() < fall.lesungen.size() && t < 8 * 40; ++t) {
            s.Timer1_Timer();
            const auto& g = *fx.g;
            if (!g.IP_Modus[0] && g.Lese_Start[0] >= 0) {
                std::vector<std::int16_t> w;
                for (int i = 0; i < fx.d->Lese_Anzahl[0]; ++i) w.push_back(fx.d->SPS_Daten(0, g.Lese_Start[0] + i));
                fx.sock(0).empfangen(modbus_antwort(fx.d->Transaktion_Offen[0], w));
            }
            gelesen.clear();
            for (const auto& b : fx.sock(0).gesendet) gelesen.push_back(wort_bei(b, fall.telegramme ? 10 : 8));
        }
        EXPECT_EQ(gelesen, fall.lesungen) << fall.name;
        EXPECT_LE(fx.d->Lese_Zyklen[0], 10);
    }
}

TEST_F(Scheduler, UnansweredReadIsAbandonedOnTheSeventhVisit) {
    antworten = false;
    g->Vorrang_Ofen = -1;
    aktiv(0);
    besuche(0, 1);
    ASSERT_EQ(lesungen(0), (std::vector<int>{100}));
    for (int v = 1; v <= 6; ++v) {
        besuche(0, 1);
        EXPECT_EQ(g->Lese_Start[0], 100) << v;
        EXPECT_EQ(d->Antwort_Wartezeit[0], v);
    }
    besuche(0, 1);
    EXPECT_EQ(g->Lese_Start[0], -3);
    EXPECT_EQ(sock(0).gesendet.size(), 1u);
    besuche(0, 1);
    EXPECT_EQ(lesungen(0), (std::vector<int>{100, 200}));
    // The furnace stayed connected and its panel kept running.
    EXPECT_TRUE(g->Ofen_Online[0]);
    EXPECT_EQ(sched.panel(0).substr(0, 10), "T:1Online ");
}

TEST_F(Scheduler, FailedConnectBacksOffWithoutTouchingThePanel) {
    g->Vorrang_Ofen = -1;
    aktiv(0, false);
    sock(0).verbinden_ergibt = socket_zustand::Verbindet;
    g->Ofen_Nr = 1;
    zufall.wert = 0.5;  // Int(20 x 0.5 + 1) = 11 visits

    tick();
    EXPECT_TRUE(sched.verbindet(0));
    EXPECT_EQ(sock(0).verbindungen, 1);
    // The attempt does not block: the following ticks serve the next furnaces in turn.
    uhr.ms += 1900;
    tick(5);
    EXPECT_EQ(sched.Abfrage_Ofen(), 6);
    EXPECT_TRUE(sched.verbindet(0));
    EXPECT_TRUE(panels_von(0).empty());
    uhr.ms += 100;
    tick();
    EXPECT_FALSE(sched.verbindet(0));
    EXPECT_EQ(panels_von(0), (std::vector<std::string>{"T:1Connect"}));
    EXPECT_EQ(d->Warte_Runden[0], 11);
    EXPECT_EQ(g->Ofen_Nr, 0);
    EXPECT_FALSE(g->Ofen_Online[0]);

    besuche(0, 11);
    EXPECT_EQ(sock(0).verbindungen, 1);
    EXPECT_EQ(panels_von(0).size(), 1u);
    // The visit after the back-off tries again; this time the controller accepts.
    sock(0).verbinden_ergibt = socket_zustand::Verbunden;
    besuche(0, 1);
    EXPECT_EQ(sock(0).verbindungen, 2);
    EXPECT_EQ(panels_von(0).size(), 1u);  // a successful attempt leaves the panel as it was
    EXPECT_TRUE(sock(0).gesendet.empty());
    besuche(0, 1);
    EXPECT_EQ(lesungen(0), (std::vector<int>{100}));
    EXPECT_EQ(panels_von(0).back().substr(0, 10), "T:1Online ");
}

// Connect attempts of some furnaces while all the others are connected and answer. The clock moves
// 100 ms per tick; a socket event is applied before the tick given. Whatever the attempts do, the
// ticks serve the furnaces in round order and every connected furnace is read on each of its visits.
TEST_F(Scheduler, PendingConnectsHoldNoFurnaceUp) {
    using Zustand = std::tuple<int, int, int>;  // (before tick, furnace, socket state)
    struct Versuch {
        int ofen;
        int entschieden;                  // the tick that ended the attempt
        std::vector<std::string> panels;  // the furnace's panel texts, first 10 characters
        std::vector<int> lesungen;
    };
    struct Fall {
        const char* name;
        std::vector<int> verbindend;             // furnaces whose connect does not complete at once
        int sofort = socket_zustand::Verbindet;  // socket state right after the connect is started
        std::vector<Zustand> ereignisse;
        std::vector<Versuch> versuche;
    };
    const std::string connect3 = "T:3Connect", online3 = "T:3Online ", online4 = "T:4Online ";
    constexpr int V = socket_zustand::Verbunden, G = socket_zustand::Geschlossen, C = socket_zustand::Verbindet;
    const std::vector<Fall> faelle = {
        // Started on tick 2 at +300 ms: its deadline is tick 22; its visits on ticks 10 and 18 send nothing.
        {"silent host: the deadline passes", {2}, C, {}, {{2, 22, {connect3}, {}}}},
        {"refused: the closed socket ends the attempt early", {2}, C, {{5, 2, G}}, {{2, 5, {connect3}, {}}}},
        {"refused at once", {2}, G, {}, {{2, 2, {connect3}, {}}}},
        // Connected between visits: the next visit is a connected one with the first read.
        {"connected before the next visit", {2}, C, {{6, 2, V}}, {{2, 6, {online3, online3}, {100, 200}}}},
        // Found connected by the furnace's own visit: that visit does nothing more, the next one reads.
        {"connected, found on a later visit", {2}, C, {{10, 2, V}}, {{2, 10, {online3}, {100}}}},
        {"two furnaces pending at once",
         {2, 3},
         C,
         {{8, 3, V}},
         {{2, 22, {connect3}, {}}, {3, 8, {online4, online4}, {100, 200}}}},
    };
    for (const auto& fall : faelle) {
        LinkFixture fx;
        FakeUhr u;
        FakeZufall z;
        PollScheduler s{*fx.g, *fx.d, *fx.link, u, z, &fx.anzeige};
        fx.g->Vorrang_Ofen = -1;
        for (int f = 0; f < Ofen_Anzahl; ++f) {
            fx.g->Ofen_Aktiv_Option[static_cast<std::size_t>(f)] = true;
            const bool verbindend = std::ranges::count(fall.verbindend, f) > 0;
            fx.sock(f).state = verbindend ? G : V;
            fx.sock(f).verbinden_ergibt = verbindend ? fall.sofort : V;
        }
        std::vector<int> bedient;
        std::vector<int> entschieden(Ofen_Anzahl, -1);
        for (int t = 0; t < 24; ++t) {
            u.ms += 100;
            for (const auto& [vor, f, zustand] : fall.ereignisse) {
                if (vor == t) fx.sock(f).state = zustand;
            }
            bedient.push_back(s.Abfrage_Ofen() % Ofen_Anzahl);
            s.Timer1_Timer();
            for (int f : fall.verbindend) {
                if (entschieden[static_cast<std::size_t>(f)] < 0 && fx.sock(f).verbindungen > 0 && !s.verbindet(f)) {
                    entschieden[static_cast<std::size_t>(f)] = t;
                }
            }
            for (int f = 0; f < Ofen_Anzahl; ++f) {
                const auto i = static_cast<std::size_t>(f);
                if (fx.g->Lese_Start[i] < 0 || fx.sock(f).state != V) continue;
                fx.sock(f).empfangen(modbus_antwort(fx.d->Transaktion_Offen[i], std::vector<std::int16_t>(100, 0)));
            }
        }
        const auto lesungen = [&](int f) {
            std::vector<int> r;
            for (const auto& b : fx.sock(f).gesendet) r.push_back(wort_bei(b, 8));
            return r;
        };
        std::vector<int> runde;
        for (int t = 0; t < 24; ++t) runde.push_back(t % Ofen_Anzahl);
        EXPECT_EQ(bedient, runde) << fall.name;
        for (int f = 0; f < Ofen_Anzahl; ++f) {
            if (std::ranges::count(fall.verbindend, f) == 0) {
                EXPECT_EQ(lesungen(f), (std::vector<int>{100, 200, 300})) << fall.name << " furnace " << f;
            }
        }
        for (const auto& v : fall.versuche) {
            const auto i = static_cast<std::size_t>(v.ofen);
            EXPECT_EQ(entschieden[i], v.entschieden) << fall.name << " furnace " << v.ofen;
            std::vector<std::string> panels;
            for (const auto& [ofen, text] : fx.anzeige.panels) {
                if (ofen == v.ofen) panels.push_back(text.substr(0, 10));
            }
            EXPECT_EQ(panels, v.panels) << fall.name << " furnace " << v.ofen;
            EXPECT_EQ(lesungen(v.ofen), v.lesungen) << fall.name << " furnace " << v.ofen;
            EXPECT_EQ(fx.sock(v.ofen).verbindungen, 1) << fall.name << " furnace " << v.ofen;
            const bool gescheitert = v.panels == std::vector<std::string>{connect3};
            EXPECT_EQ(fx.g->Ofen_Online[i], !gescheitert) << fall.name << " furnace " << v.ofen;
            // A failed attempt backs off for 11 visits (random 0.5), counted from the visit after it.
            if (gescheitert) {
                int besucht = 0;
                for (int t = v.entschieden + 1; t < 24; ++t) besucht += t % Ofen_Anzahl == v.ofen ? 1 : 0;
                EXPECT_EQ(fx.d->Warte_Runden[i], 11 - besucht) << fall.name << " furnace " << v.ofen;
            }
        }
    }
}

// A socket error of a pending attempt, found while another furnace is served, is charged to the
// furnace of the attempt; an attempt of a furnace switched off meanwhile is dropped without back-off.
TEST_F(Scheduler, PendingAttemptErrorsAndSwitchOffBelongToTheirFurnace) {
    g->Vorrang_Ofen = -1;
    for (int f = 0; f < 4; ++f) aktiv(f, f == 0 || f == 3);
    sock(1).verbinden_ergibt = socket_zustand::Verbindet;
    sock(2).verbinden_ergibt = socket_zustand::Verbindet;
    int trend = 0;
    sched.set_trend([&] { ++trend; });
    tick(3);  // serves 0, starts the attempts of 1 and 2
    ASSERT_TRUE(sched.verbindet(1));
    ASSERT_TRUE(sched.verbindet(2));
    ASSERT_EQ(trend, 3);

    sock(1).fehler = 10048;
    g->Ofen_Aktiv_Option[2] = false;
    tick();  // serves 3
    ASSERT_EQ(g->Fehlerliste.size(), 1u);
    EXPECT_EQ(g->Fehlerliste[0], "13.12.2026 09:05:07   Line 130   Err: 10048    192. 168. 1. 21");
    EXPECT_FALSE(g->Ofen_Aktiv_Option[1]);
    EXPECT_TRUE(g->Ofen_Aktiv_Option[3]);
    EXPECT_FALSE(sched.verbindet(1));
    EXPECT_EQ(trend, 3);  // the error ended the tick
    EXPECT_EQ(lesungen(3), (std::vector<int>{100}));
    EXPECT_EQ(sched.Abfrage_Ofen(), 4);  // furnace 3 was served; the round goes on

    tick();  // serves 4; the next look at the attempts drops the one of the switched-off furnace
    EXPECT_FALSE(sched.verbindet(2));
    EXPECT_EQ(d->Warte_Runden[2], 0);
    EXPECT_TRUE(panels_von(2).empty());

    besuche(2, 1);
    EXPECT_EQ(panels_von(1).back(), "T:2Offline");
    EXPECT_EQ(panels_von(2).back(), "T:3Offline");
    EXPECT_EQ(sock(2).state, socket_zustand::Geschlossen);
}

TEST_F(Scheduler, BackOffLengthFollowsTheRandomSource) {
    for (const auto& [r, runden] : std::vector<std::pair<double, int>>{{0.0, 1}, {0.049, 1}, {0.05, 2}, {0.999, 20}}) {
        LinkFixture fx;
        FakeUhr u;
        FakeZufall z;
        z.wert = r;
        PollScheduler s{*fx.g, *fx.d, *fx.link, u, z, nullptr};
        fx.g->Ofen_Aktiv_Option[0] = true;
        s.Timer1_Timer();
        u.ms += 2000;
        s.Timer1_Timer();
        EXPECT_EQ(fx.d->Warte_Runden[0], runden) << r;
    }
}

TEST_F(Scheduler, SendBefHandsTheNextTickToTheCommandedFurnace) {
    for (int f = 0; f < Ofen_Anzahl; ++f) aktiv(f);
    g->Vorrang_Ofen = -1;
    tick(13);  // furnace index 5 is served next
    ASSERT_EQ(sched.Abfrage_Ofen(), 5);
    const auto vorher = lesungen(3).size();
    link->SEND_BEF(4, 30, 2);
    std::vector<int> bedient;
    for (int i = 0; i < 4; ++i) {
        bedient.push_back(sched.Abfrage_Ofen());
        tick();
    }
    EXPECT_EQ(bedient, (std::vector<int>{5, 3, 4, 5}));
    ASSERT_EQ(lesungen(3).size(), vorher + 1);
    EXPECT_EQ(lesungen(3).back(), 100);
}

TEST_F(Scheduler, StatusPriorityReadsTheMailboxBlock) {
    struct Fall {
        const char* name;
        std::int16_t b;
        bool aufzeichnung;
        std::vector<int> lesungen;
    };
    const std::vector<int> postfach400(20, 400);
    std::vector<int> mit_400 = postfach400;
    mit_400.push_back(0);
    const std::vector<Fall> faelle = {
        {"B 400", 400, true, mit_400},
        {"B 90", 90, true, {0, 0, 0, 0, 0, 0, 0, 0, 100}},
        {"recording off", 400, false, {100, 200}},
    };
    for (const auto& fall : faelle) {
        LinkFixture fx;
        FakeUhr u;
        FakeZufall z;
        PollScheduler s{*fx.g, *fx.d, *fx.link, u, z, nullptr};
        fx.g->Vorrang_Ofen = -1;
        fx.g->Ofen_Aktiv_Option[0] = true;
        fx.g->Status_Wort[0] = fall.b;
        fx.g->Log_Schreiben[0] = fall.aufzeichnung;
        fx.d->Status_Vorrang[0] = fall.name == std::string("B 90") ? 8 : 20;
        fx.sock(0).state = socket_zustand::Verbunden;
        std::vector<int> gelesen;
        for (int t = 0; t < 8 * 30 && gelesen.size() < fall.lesungen.size(); ++t) {
            s.Timer1_Timer();
            if (fx.g->Lese_Start[0] >= 0) {
                gelesen.push_back(fx.g->Lese_Start[0]);
                fx.sock(0).empfangen(modbus_antwort(fx.d->Transaktion_Offen[0], std::vector<std::int16_t>(100, 0)));
            }
        }
        EXPECT_EQ(gelesen, fall.lesungen) << fall.name;
    }
}

TEST_F(Scheduler, OutboxIsSentOnceAndWaitsWhileTheSettingsShowTheFurnace) {
    g->Vorrang_Ofen = -1;
    aktiv(0);
    aktiv(1);
    g->HMI_Oktett[1] = 9;
    g->HMI_Basis[1] = 4000;
    d->SPS_Daten(0, 58) = 0x0102;
    g->Anf_Code[0] = 58;
    g->Anforderung[0] = 1;
    d->SPS_Daten(1, 388) = 122;
    g->Anf_Code[1] = 388;
    g->Anforderung[1] = 1;
    g->Param_Seite = 1;  // the settings window shows furnace 1's page

    besuche(0, 2);
    EXPECT_TRUE(sock(0).gesendet.empty());
    EXPECT_EQ(g->Anforderung[0], 1);
    EXPECT_EQ(panels_von(0).size(), 2u);  // panel and connection are kept
    EXPECT_TRUE(g->Ofen_Online[0]);

    g->Param_Seite = 0;
    besuche(0, 1);
    ASSERT_EQ(sock(0).gesendet.size(), 1u);
    EXPECT_EQ(sock(0).gesendet[0], (B{0, 1, 0, 0, 0, 9, 1, 16, 0, 58, 0, 1, 2, 1, 2}));
    EXPECT_EQ(g->Anforderung[0], 0);
    besuche(0, 1);
    EXPECT_EQ(lesungen(0).size(), 1u);  // the read follows on the next visit
    EXPECT_EQ(sock(0).gesendet.size(), 2u);

    // A block in 300..499 of a furnace that reports a server goes as a telegram to its window.
    ASSERT_FALSE(sock(8).gesendet.empty());
    EXPECT_EQ(sock(8).gesendet[0], (B{'B', 0, 0, 0, 0, 0, 0, 8, 0x1B, 'W', 0x11, 0x24, 0, 1, 0, 122}));
    EXPECT_EQ(g->Anforderung[1], 0);
}

// The overview sends a pending block at once before a start or halt: only where a visit of the furnace would
// send it, emptying the slot as a visit does; a block no write can carry is listed as on a visit.
TEST_F(Scheduler, OutboxSentAtOnceOnlyWhereAVisitWouldSendIt) {
    g->Vorrang_Ofen = -1;
    struct Fall {
        const char* name;
        std::function<void()> lage;
        bool gesendet;
    };
    const std::vector<Fall> faelle = {
        {"connected", [] {}, true},
        {"the settings window shows the furnace", [&] { g->Param_Seite = 1; }, false},
        {"not connected", [&] { sock(0).state = socket_zustand::Geschlossen; }, false},
        {"backing off after a failed connect", [&] { d->Warte_Runden[0] = 3; }, false},
        {"switched off", [&] { g->Ofen_Aktiv_Option[0] = false; }, false},
        {"a new address waits", [&] { g->Adresse_Neu[0] = true; }, false},
    };
    for (const Fall& fall : faelle) {
        aktiv(0);
        g->Param_Seite = 0;
        d->Warte_Runden[0] = 0;
        g->Adresse_Neu[0] = false;
        sock(0).gesendet.clear();
        fall.lage();
        d->SPS_Daten(0, 58) = 0x0102;
        g->Anf_Code[0] = 58;
        g->Anforderung[0] = 1;
        EXPECT_EQ(sched.Ausgang_Senden(0), fall.gesendet) << fall.name;
        if (fall.gesendet) {
            ASSERT_EQ(sock(0).gesendet.size(), 1u) << fall.name;
            EXPECT_EQ(sock(0).gesendet[0], (B{0, 1, 0, 0, 0, 9, 1, 16, 0, 58, 0, 1, 2, 1, 2})) << fall.name;
            EXPECT_EQ(g->Anforderung[0], 0) << fall.name;
            // Sent once: the furnace's next visit reads.
            EXPECT_TRUE(sched.Ausgang_Senden(0)) << fall.name;
            EXPECT_EQ(sock(0).gesendet.size(), 1u) << fall.name;
        } else {
            EXPECT_TRUE(sock(0).gesendet.empty()) << fall.name;
            EXPECT_EQ(g->Anforderung[0], 1) << fall.name;
        }
    }

    // A block no write can carry: the slot is emptied and the error listed against furnace 2.
    aktiv(1);
    g->Anf_Code[1] = 1100;
    g->Anforderung[1] = 100;
    EXPECT_TRUE(sched.Ausgang_Senden(1));
    EXPECT_EQ(g->Anforderung[1], 0);
    ASSERT_EQ(g->Fehlerliste.size(), 1u);
    EXPECT_NE(g->Fehlerliste[0].find("Line 70   Err: 5    192. 168. 1. 21"), std::string::npos) << g->Fehlerliste[0];
    EXPECT_FALSE(sched.Ausgang_Senden(-1));
    EXPECT_FALSE(sched.Ausgang_Senden(Ofen_Anzahl));
}

TEST_F(Scheduler, AnOutboxBlockTheSocketDidNotTakeIsReported) {
    g->Vorrang_Ofen = -1;
    aktiv(0);
    std::vector<std::pair<int, int>> verloren;
    sched.set_nicht_gesendet([&](int f, int start) { verloren.emplace_back(f, start); });
    struct Fall {
        const char* name;
        int start;
        int anzahl;
        bool nimmt_an;
        bool gemeldet;
    };
    const Fall faelle[] = {
        {"taken", 90, 1, true, false},
        {"refused by the socket", 90, 1, false, true},
        {"a block no write can carry", 1100, 100, true, true},
    };
    for (const Fall& fall : faelle) {
        verloren.clear();
        sock(0).nimmt_an = fall.nimmt_an;
        g->Anf_Code[0] = static_cast<std::int16_t>(fall.start);
        g->Anforderung[0] = static_cast<std::int16_t>(fall.anzahl);
        besuche(0, 1);
        EXPECT_EQ(g->Anforderung[0], 0) << fall.name;
        using Meldungen = std::vector<std::pair<int, int>>;
        const Meldungen erwartet = fall.gemeldet ? Meldungen{{0, fall.start}} : Meldungen{};
        EXPECT_EQ(verloren, erwartet) << fall.name;
    }
}

TEST_F(Scheduler, BadOutboxBlockIsListedOnceAndDoesNotBlockTheFurnace) {
    g->Vorrang_Ofen = -1;
    aktiv(0);
    g->Anf_Code[0] = 1100;
    g->Anforderung[0] = 100;
    besuche(0, 1);
    EXPECT_EQ(g->Fehlerliste.size(), 1u);
    EXPECT_EQ(g->Anforderung[0], 0);
    besuche(0, 1);
    EXPECT_EQ(lesungen(0), (std::vector<int>{100}));
}

TEST_F(Scheduler, SwitchedOffAndNewAddress) {
    g->Vorrang_Ofen = -1;
    aktiv(2);
    g->Ofen_Aktiv_Option[2] = false;
    besuche(2, 1);
    EXPECT_EQ(sock(2).state, socket_zustand::Geschlossen);
    EXPECT_FALSE(g->Ofen_Online[2]);
    EXPECT_EQ(panels_von(2).back(), "T:3Offline");

    g->Ofen_Aktiv_Option[2] = true;
    g->Adresse_Neu[2] = true;
    g->IP_Adresse[2] = {10, 0, 0, 9};
    g->Umschalt = 4;
    besuche(2, 1);
    EXPECT_EQ(sock(2).host, "10.0.0.9");
    EXPECT_FALSE(g->Adresse_Neu[2]);
    EXPECT_EQ(g->Umschalt, 0);
    EXPECT_EQ(panels_von(2).back(), "T:3Offline");
    EXPECT_EQ(sock(2).verbindungen, 0);
    besuche(2, 1);
    EXPECT_EQ(sock(2).verbindungen, 1);
}

TEST_F(Scheduler, SweepCountDownAndControllerMenu) {
    g->Seite_Zaehler = 2;
    aktiv(4);
    tick(10);  // furnace index 0 twice, then 1..7, then the first tick of the second sweep
    EXPECT_EQ(g->Seite_Zaehler, 1);
    EXPECT_EQ(anzeige.menue, (std::vector<bool>{true}));
    sock(4).state = socket_zustand::Geschlossen;
    sock(4).verbinden_ergibt = socket_zustand::Verbindet;
    g->Ofen_Aktiv_Option[4] = false;
    tick(8);
    EXPECT_EQ(g->Seite_Zaehler, 0);
    tick(8);
    EXPECT_EQ(g->Seite_Zaehler, 0);
    EXPECT_EQ(anzeige.menue, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(sched.regler_menue());
}

TEST_F(Scheduler, PanelTexts) {
    g->Vorrang_Ofen = -1;
    aktiv(0);
    aktiv(1);
    aktiv(2);
    g->HMI_Oktett[1] = 12;
    g->IP_Modus[2] = true;
    const char m = static_cast<char>(127);
    besuche(2, 1);
    EXPECT_EQ(sched.panel(0), std::string("T:1Online ") + m + std::string(11, ' '));
    EXPECT_EQ(sched.panel(1), std::string("M:2Online S 12 ") + m + std::string(11, ' '));
    EXPECT_EQ(sched.panel(2), std::string("P:3Online ") + m + std::string(11, ' '));
    besuche(0, 11);
    EXPECT_EQ(sched.panel(0), std::string("T:1Online ") + std::string(11, ' ') + m);
    besuche(0, 1);  // wraps to the first place
    EXPECT_EQ(sched.panel(0), std::string("T:1Online ") + m + std::string(11, ' '));
    d->Konfig_Abweichung[0] = 3;
    besuche(0, 1);
    EXPECT_EQ(sched.panel(0), "T:1Online  3          ");
    g->Text_Status[0] = 5;
    besuche(0, 1);
    EXPECT_EQ(sched.panel(0), "T:1Online   L         ");
    d->Empfang_Fehler[0] = 71;
    besuche(0, 1);
    EXPECT_EQ(sched.panel(0), "T:1Online Fehler 71");

    // In the current language.
    g->Sprache = 1;
    g->Texte[1][9] = "online";
    d->Empfang_Fehler[0] = 0;
    besuche(0, 1);
    EXPECT_EQ(sched.panel(0).substr(0, 9), "T:1online");
}

TEST_F(Scheduler, ErrorsAreListedWithTheRepeatRule) {
    sched.set_ueberwachung([] { throw Tick_Fehler(13, 200); });
    tick();
    ASSERT_EQ(g->Fehlerliste.size(), 1u);
    // Furnace index 0 is named by Abfrage_Ofen after the first tick (the start hand-over).
    EXPECT_EQ(g->Fehlerliste[0], "13.12.2026 09:05:07   Line 200   Err: 13    192. 168. 1. 20");
    tick(100);
    EXPECT_EQ(g->Fehlerliste.size(), 1u);
    tick();
    EXPECT_EQ(g->Fehlerliste.size(), 2u);
    tick(50);
    sched.set_ueberwachung([] { throw std::out_of_range("x"); });
    tick();
    ASSERT_EQ(g->Fehlerliste.size(), 3u);
    EXPECT_NE(g->Fehlerliste[2].find("   Line 170   Err: 9    "), std::string::npos);

    // An error ends the tick: the trend sample does not run.
    int trend = 0;
    sched.set_trend([&] { ++trend; });
    tick();
    EXPECT_EQ(trend, 0);
    sched.set_ueberwachung({});
    tick();
    EXPECT_EQ(trend, 1);
}

TEST_F(Scheduler, AddressInUseSwitchesTheFurnaceOff) {
    g->Vorrang_Ofen = -1;
    tick();
    aktiv(1, false);
    sock(1).fehler = 10048;
    tick();
    ASSERT_EQ(g->Fehlerliste.size(), 1u);
    EXPECT_EQ(g->Fehlerliste[0], "13.12.2026 09:05:07   Line 130   Err: 10048    192. 168. 1. 21");
    EXPECT_FALSE(g->Ofen_Aktiv_Option[1]);
    EXPECT_FALSE(sched.verbindet(1));
    EXPECT_EQ(sched.Abfrage_Ofen(), 1);  // the next tick starts from the same furnace, now switched off
    tick();
    EXPECT_EQ(panels_von(1).back(), "T:2Offline");
}

}  // namespace
}  // namespace fx::test
