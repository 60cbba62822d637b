// Replies on the nine sockets: framing across arrivals, matching to the outstanding request, what
// lands in the image and the mirror, and the markers of failed replies.
#include <gtest/gtest.h>

#include "link_fakes.h"

namespace fx::test {
namespace {

using B = std::vector<std::uint8_t>;

class Decoder : public ::testing::Test, public LinkFixture {
protected:
    // Sends a Modbus read of 100 words at start on a connected furnace socket; returns its transaction id.
    std::uint16_t lesen(int f, int start, int anzahl = 100) {
        sock(f).state = socket_zustand::Verbunden;
        link->FETCH_IP(f, start, anzahl);
        return static_cast<std::uint16_t>(wort_bei(sock(f).gesendet.back(), 0));
    }
    static std::vector<B> stuecke(const B& b, const std::vector<std::size_t>& schnitte) {
        std::vector<B> r;
        std::size_t von = 0;
        for (std::size_t s : schnitte) {
            r.emplace_back(b.begin() + static_cast<std::ptrdiff_t>(von), b.begin() + static_cast<std::ptrdiff_t>(s));
            von = s;
        }
        r.emplace_back(b.begin() + static_cast<std::ptrdiff_t>(von), b.end());
        return r;
    }
};

TEST_F(Decoder, ModbusReplyInAnySegmentsIsStoredOnce) {
    const std::vector<std::vector<std::size_t>> schnitte = {{},  {1},  {5},   {6},   {8},
                                                            {9}, {10}, {100}, {208}, {3, 7, 50, 51, 150}};
    for (const auto& s : schnitte) {
        LinkFixture fx;
        fx.sock(2).state = socket_zustand::Verbunden;
        fx.link->FETCH_IP(2, 200, 100);
        const B antwort = modbus_antwort(1, folge(100, -50));
        for (const auto& teil : stuecke(antwort, s)) fx.sock(2).empfangen(teil);
        EXPECT_EQ(fx.verarbeitung.aufrufe, (std::vector<Aufruf>{{2, 200, 100}})) << s.size();
        EXPECT_EQ(fx.d->SPS_Daten(2, 200), -50);
        EXPECT_EQ(fx.d->SPS_Daten(2, 299), 49);
        EXPECT_EQ(fx.d->SPS_Daten(2, 300), 0);
        EXPECT_EQ(fx.g->Lese_Start[2], -1);
        EXPECT_EQ(fx.d->Lese_Anzahl[2], 0);
        EXPECT_EQ(fx.d->Empfang_Fehler[2], 0);
        EXPECT_TRUE(fx.d->Empfangs_Puffer[2].empty());
    }
}

TEST_F(Decoder, MergedRepliesAreSplitByTheirLengthFields) {
    // A write's late reply, then the read's reply and the first bytes of a further frame, in one arrival.
    sock(0).state = socket_zustand::Verbunden;
    link->SEND_BEF(1, 30, 2);  // transaction 1
    const auto tid = lesen(0, 100);
    B zusammen = {0, 1, 0, 0, 0, 6, 1, 16, 0, 30, 0, 1};
    const B antwort = modbus_antwort(tid, folge(100, 1000));
    zusammen.insert(zusammen.end(), antwort.begin(), antwort.end());
    zusammen.insert(zusammen.end(), {0, 9, 0});
    sock(0).empfangen(zusammen);
    EXPECT_EQ(verarbeitung.aufrufe, (std::vector<Aufruf>{{0, 100, 100}}));
    EXPECT_EQ(d->SPS_Daten(0, 199), 1099);
    EXPECT_EQ(d->Empfangs_Puffer[0].size(), 3u);
}

TEST_F(Decoder, ProcessingThatSetsTheSocketUpAnewInTheMiddleOfAnArrival) {
    // The processing of the first reply re-creates the socket (a furnace reporting another server);
    // the rest of that arrival belonged to the old connection and is dropped.
    const auto tid = lesen(0, 200);
    verarbeitung.bei_aufruf = [this] { link->Winsock_Verbinden(0); };
    B zwei = modbus_antwort(tid, folge(100, 1));
    const B weitere = modbus_antwort(static_cast<std::uint16_t>(tid + 1), folge(100, 1));
    zwei.insert(zwei.end(), weitere.begin(), weitere.end());
    sock(0).empfangen(zwei);
    EXPECT_EQ(verarbeitung.aufrufe.size(), 1u);
    EXPECT_TRUE(d->Empfangs_Puffer[0].empty());

    g->IP_Modus[1] = true;
    link->FETCH_Ofen(1, 0, 100);
    verarbeitung.bei_aufruf = [this] { link->Winsock_Verbinden(1); };
    B telegramme = telegramm_antwort(folge(100, 1));
    const B noch_einer = telegramm_antwort(folge(100, 1));
    telegramme.insert(telegramme.end(), noch_einer.begin(), noch_einer.end());
    sock(1).empfangen(telegramme);
    EXPECT_EQ(verarbeitung.aufrufe.size(), 2u);
}

TEST_F(Decoder, ModbusRepliesThatDoNotAnswerTheReadStoreNothing) {
    struct Fall {
        const char* name;
        std::function<B(std::uint16_t)> antwort;
        int marke;        // expected marker, 0 = none
        bool noch_offen;  // the read is still awaited afterwards
    };
    const std::vector<Fall> faelle = {
        {"exception",
         [](std::uint16_t t) {
             return B{static_cast<std::uint8_t>(t >> 8), static_cast<std::uint8_t>(t), 0, 0, 0, 3, 1, 0x83, 2};
         },
         71, false},
        {"short", [](std::uint16_t t) { return modbus_antwort(t, folge(50, 1)); }, 71, false},
        {"byte count 0", [](std::uint16_t t) { return modbus_antwort(t, {}); }, 71, false},
        {"wrong unit", [](std::uint16_t t) { return modbus_antwort(t, folge(100, 1), 2); }, 71, false},
        {"wrong function", [](std::uint16_t t) { return modbus_antwort(t, folge(100, 1), 1, 4); }, 71, false},
        {"byte count lies",
         [](std::uint16_t t) {
             auto b = modbus_antwort(t, folge(100, 1));
             b[8] = 198;
             return b;
         },
         71, false},
        {"earlier transaction",
         [](std::uint16_t t) { return modbus_antwort(static_cast<std::uint16_t>(t - 1), folge(100, 1)); }, 0, true},
        {"transaction 0", [](std::uint16_t) { return modbus_antwort(0, folge(100, 1)); }, 0, true},
        {"protocol id",
         [](std::uint16_t t) {
             auto b = modbus_antwort(t, folge(100, 1));
             b[3] = 1;
             return b;
         },
         70, false},
        {"length 0",
         [](std::uint16_t t) {
             return B{static_cast<std::uint8_t>(t >> 8), static_cast<std::uint8_t>(t), 0, 0, 0, 0, 1};
         },
         70, false},
        {"length beyond a frame",
         [](std::uint16_t t) {
             return B{static_cast<std::uint8_t>(t >> 8), static_cast<std::uint8_t>(t), 0, 0, 1, 0, 1, 3};
         },
         70, false},
    };
    for (const auto& fall : faelle) {
        LinkFixture fx;
        fx.sock(1).state = socket_zustand::Verbunden;
        fx.link->FETCH_IP(1, 0, 100);
        const auto tid = static_cast<std::uint16_t>(wort_bei(fx.sock(1).gesendet.back(), 0));
        fx.d->Empfang_Fehler[1] = 0;
        fx.sock(1).empfangen(fall.antwort(tid));
        EXPECT_TRUE(fx.verarbeitung.aufrufe.empty()) << fall.name;
        EXPECT_EQ(fx.d->SPS_Daten(1, 0), 0) << fall.name;
        EXPECT_EQ(fx.d->Empfang_Fehler[1], fall.marke) << fall.name;
        EXPECT_EQ(fx.g->Lese_Start[1], fall.noch_offen ? 0 : -1) << fall.name;
        if (fall.noch_offen) {
            // The right reply is still taken.
            fx.sock(1).empfangen(modbus_antwort(tid, folge(100, 7)));
            EXPECT_EQ(fx.d->SPS_Daten(1, 0), 7) << fall.name;
            EXPECT_EQ(fx.verarbeitung.aufrufe.size(), 1u) << fall.name;
        }
    }
}

TEST_F(Decoder, LateReplyOfAnAbandonedReadIsNotTakenForTheNextRead) {
    const auto alt = lesen(3, 100);
    g->Lese_Start[3] = -3;  // abandoned by the scheduler
    d->Empfang_Fehler[3] = 71;
    sock(3).empfangen(modbus_antwort(alt, folge(100, 1)));  // arrives while nothing is outstanding
    EXPECT_EQ(d->Empfang_Fehler[3], 0);
    EXPECT_EQ(g->Lese_Start[3], -1);
    EXPECT_TRUE(verarbeitung.aufrufe.empty());

    const auto neu = lesen(3, 200);
    sock(3).empfangen(modbus_antwort(alt, folge(100, 1)));  // arrives after the next read went out
    EXPECT_EQ(d->SPS_Daten(3, 200), 0);
    sock(3).empfangen(modbus_antwort(neu, folge(100, 5)));
    EXPECT_EQ(d->SPS_Daten(3, 200), 5);
    EXPECT_EQ(verarbeitung.aufrufe, (std::vector<Aufruf>{{3, 200, 100}}));
}

TEST_F(Decoder, WriteToAnotherFurnaceDoesNotDiscardAReply) {
    const auto tid = lesen(0, 600);
    sock(1).state = socket_zustand::Verbunden;
    link->SEND_BEF(2, 30, 4);
    link->SEND_IP(1, 0, 1);
    sock(0).empfangen(modbus_antwort(tid, folge(100, 1)));
    EXPECT_EQ(d->SPS_Daten(0, 699), 100);
    EXPECT_EQ(verarbeitung.aufrufe, (std::vector<Aufruf>{{0, 600, 100}}));
}

TEST_F(Decoder, WriteOnTheSameFurnaceCancelsItsRead) {
    const auto tid = lesen(0, 0);
    link->SEND_BEF(1, 30, 1);
    sock(0).empfangen(modbus_antwort(tid, folge(100, 1)));
    EXPECT_EQ(d->SPS_Daten(0, 0), 0);
    EXPECT_TRUE(verarbeitung.aufrufe.empty());
}

TEST_F(Decoder, FailingProcessingLeavesMarker80AndTheWords) {
    const auto tid = lesen(6, 300);
    verarbeitung.werfen = true;
    sock(6).empfangen(modbus_antwort(tid, folge(100, 1)));
    EXPECT_EQ(d->Empfang_Fehler[6], 80);
    EXPECT_EQ(d->SPS_Daten(6, 300), 1);
    EXPECT_EQ(g->Lese_Start[6], -1);
    // A later good reply clears the marker.
    verarbeitung.werfen = false;
    const auto tid2 = lesen(6, 400);
    sock(6).empfangen(modbus_antwort(tid2, folge(100, 1)));
    EXPECT_EQ(d->Empfang_Fehler[6], 0);
}

TEST_F(Decoder, ReadBeyondTheImageStoresNothing) {
    const auto tid = lesen(7, 1100);
    sock(7).empfangen(modbus_antwort(tid, folge(100, 1)));
    EXPECT_EQ(d->Empfang_Fehler[7], 71);
    EXPECT_TRUE(verarbeitung.aufrufe.empty());
}

TEST_F(Decoder, TelegramOnTheFurnacesOwnConnection) {
    g->IP_Modus[4] = true;
    struct Fall {
        const char* name;
        int adresse;
        B antwort;
        std::vector<Aufruf> aufrufe;
        int letztes;  // last word stored, -1 none
        int marke;
    };
    const std::vector<Fall> faelle = {
        {"100 words", 0, telegramm_antwort(folge(100, 1)), {{4, 0, 100}}, 99, 0},
        {"header only", 600, telegramm_antwort({}), {}, -1, 0},
        {"longer than asked", 400, telegramm_antwort(folge(120, 1)), {{4, 400, 100}}, 499, 0},
        {"shorter than asked", 200, telegramm_antwort(folge(30, 1)), {{4, 200, 30}}, 229, 0},
    };
    for (const auto& fall : faelle) {
        LinkFixture fx;
        fx.g->IP_Modus[4] = true;
        fx.link->FETCH_Ofen(4, fall.adresse, 100);
        ASSERT_EQ(fx.sock(4).gesendet.size(), 1u) << fall.name;
        // In two pieces, the cut inside the header.
        fx.sock(4).empfangen(B(fall.antwort.begin(), fall.antwort.begin() + 7));
        fx.sock(4).empfangen(B(fall.antwort.begin() + 7, fall.antwort.end()));
        EXPECT_EQ(fx.verarbeitung.aufrufe, fall.aufrufe) << fall.name;
        if (fall.letztes >= 0) {
            EXPECT_EQ(fx.d->SPS_Daten(4, fall.adresse), 1) << fall.name;
            EXPECT_NE(fx.d->SPS_Daten(4, fall.letztes), 0) << fall.name;
            EXPECT_EQ(fx.d->SPS_Daten(4, fall.letztes + 1), 0) << fall.name;
        }
        EXPECT_EQ(fx.d->Empfang_Fehler[4], fall.marke) << fall.name;
        // A second reply to the same telegram is not stored again.
        fx.sock(4).empfangen(telegramm_antwort(folge(100, 9)));
        EXPECT_EQ(fx.verarbeitung.aufrufe.size(), fall.aufrufe.size()) << fall.name;
    }
}

TEST_F(Decoder, TelegramReplyToAWriteStoresNothing) {
    g->IP_Modus[5] = true;
    link->SEND_BEF(6, 30, 2);
    sock(5).empfangen(telegramm_antwort(folge(1, 2)));
    EXPECT_EQ(d->SPS_Daten(5, 30), 0);
    EXPECT_TRUE(verarbeitung.aufrufe.empty());
}

TEST_F(Decoder, TelegramFrameWithBadLengthIsAnError) {
    g->IP_Modus[5] = true;
    link->FETCH_Ofen(5, 0, 100);
    sock(5).empfangen(B{'B', 0, 0, 0, 0, 0, 0, 1, 0x1B});
    EXPECT_EQ(d->Empfang_Fehler[5], 10);
    EXPECT_TRUE(d->Empfangs_Puffer[5].empty());
}

// A single word sent to a furnace (a command) makes all its image words older than it; a read sent after the
// word clears the words it brings, a read that went out before it does not: on Modbus/TCP its reply is not
// stored at all, on the telegram routes it is stored and stays older than the command.
TEST_F(Decoder, WordsStayOlderThanACommandUntilAReadSentAfterItBringsThem) {
    struct Weg {
        const char* name;
        bool telegramm;  // the furnace's own connection carries telegrams
        bool server;     // block 300 comes from the operator-panel server; the command goes by Modbus/TCP
        int block;
    };
    const Weg wege[] = {{"Modbus/TCP", false, false, 0}, {"telegrams", true, false, 0}, {"server", false, true, 300}};
    constexpr int F = 2;
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        LinkFixture fx;
        fx.g->IP_Modus[F] = w.telegramm;
        if (w.server) {
            fx.g->HMI_Oktett[F] = 60;
            fx.g->HMI_Basis[F] = 4000;
            fx.link->Winsock_Verbinden(F);
        }
        fx.sock(F).state = socket_zustand::Verbunden;
        FakeSocket& lesesocket = fx.sock(w.server ? Server_Socket : F);
        // Sends the read of the block and hands back the reply it will get.
        auto lesen_bis_antwort = [&](std::int16_t erster) {
            fx.link->FETCH_Ofen(F, w.block, 100);
            if (w.telegramm || w.server) return telegramm_antwort(folge(100, erster));
            return modbus_antwort(static_cast<std::uint16_t>(wort_bei(lesesocket.gesendet.back(), 0)),
                                  folge(100, erster));
        };
        const auto& vor = fx.d->Vor_Befehl[F];

        const B vorher = lesen_bis_antwort(1);
        EXPECT_TRUE(vor.none());
        ASSERT_TRUE(fx.link->SEND_BEF(F + 1, 30, 1));
        EXPECT_TRUE(vor.all());
        EXPECT_TRUE(fx.d->Vor_Befehl[F + 1].none()) << "another furnace's words";
        lesesocket.empfangen(vorher);
        EXPECT_TRUE(vor.test(static_cast<std::size_t>(w.block))) << "a read sent before the command";
        if (w.telegramm) fx.sock(F).empfangen(telegramm_antwort({}));  // the command's acknowledgement

        const B nachher = lesen_bis_antwort(5);
        EXPECT_TRUE(vor.test(static_cast<std::size_t>(w.block)));
        lesesocket.empfangen(nachher);
        EXPECT_EQ(fx.d->SPS_Daten(F, w.block), 5);
        for (int k : {0, 37, 99}) EXPECT_FALSE(vor.test(static_cast<std::size_t>(w.block + k))) << k;
        EXPECT_TRUE(vor.test(static_cast<std::size_t>(w.block + 100))) << "words no read brought";
        EXPECT_EQ(vor.count(), static_cast<std::size_t>(SPS_Wortanzahl - 100));
    }
}

class ServerDecoder : public Decoder {
protected:
    void SetUp() override {
        g->HMI_Oktett[2] = 60;
        g->HMI_Basis[2] = 4000;  // window "Q"
        link->Winsock_Verbinden(2);
    }
};

TEST_F(ServerDecoder, ReplyFillsMirrorAndTheOwnersImage) {
    link->FETCH_Ofen(2, 300, 100);
    g->Lese_Start[2] = -3;
    d->Empfang_Fehler[2] = 80;
    sock(8).empfangen(telegramm_antwort(folge(100, 11)));
    EXPECT_EQ(d->HMI_Daten(4300), 11);
    EXPECT_EQ(d->HMI_Daten(4399), 110);
    EXPECT_EQ(d->SPS_Daten(2, 300), 11);
    EXPECT_EQ(d->SPS_Daten(2, 399), 110);
    EXPECT_EQ(verarbeitung.aufrufe, (std::vector<Aufruf>{{2, 300, 100}}));
    EXPECT_EQ(d->Empfang_Fehler[2], 0);
    EXPECT_EQ(g->Lese_Start[2], -1);
}

TEST_F(ServerDecoder, OnlyTheConfiguredServerFeedsTheMirror) {
    link->FETCH_Ofen(2, 400, 100);
    sock(8).empfangen(telegramm_antwort(folge(100, 1)), "192.168.1.99", 1024);
    sock(8).empfangen(telegramm_antwort(folge(100, 1)), "192.168.1.60", 1025);
    EXPECT_EQ(d->HMI_Daten(4400), 0);
    EXPECT_TRUE(verarbeitung.aufrufe.empty());
    sock(8).empfangen(telegramm_antwort(folge(100, 1)), "192.168.1.60", 1024);
    EXPECT_EQ(d->SPS_Daten(2, 400), 1);
}

TEST_F(ServerDecoder, OwnerIsTheFirstFurnaceWhoseWindowHoldsTheAddress) {
    g->HMI_Basis[5] = 4000;
    g->HMI_Basis[1] = 9000;
    link->FETCH_Ofen(2, 300, 100);
    sock(8).empfangen(telegramm_antwort(folge(100, 1)));
    EXPECT_EQ(verarbeitung.aufrufe, (std::vector<Aufruf>{{2, 300, 100}}));
    EXPECT_EQ(d->SPS_Daten(5, 300), 0);

    // Addresses in no furnace's window change only the mirror: a read of 6300 whose window was given up
    // before its reply came.
    g->HMI_Basis[5] = 0;
    g->HMI_Basis[1] = 0;
    g->HMI_Basis[2] = 6000;
    link->FETCH_Ofen(2, 300, 100);
    g->HMI_Basis[2] = 0;
    sock(8).empfangen(telegramm_antwort(folge(100, 3)));
    EXPECT_EQ(d->HMI_Daten(6300), 3);
    EXPECT_EQ(verarbeitung.aufrufe.size(), 1u);
}

TEST_F(ServerDecoder, WriteReplyAndAddressesOutsideTheMirror) {
    d->SPS_Daten(2, 388) = 5;
    link->SEND_UDP(2, 388, 1);
    sock(8).empfangen(telegramm_antwort(folge(1, 77)));
    EXPECT_EQ(d->HMI_Daten(388), 0);
    EXPECT_EQ(d->HMI_Daten(4388), 0);

    g->HMI_Basis[2] = HMI_Wortanzahl - 350;
    link->FETCH_Ofen(2, 300, 100);  // server address HMI_Wortanzahl - 50
    sock(8).empfangen(telegramm_antwort(folge(100, 1)));
    EXPECT_EQ(d->Empfang_Fehler[8], 30);
    EXPECT_EQ(d->HMI_Daten(HMI_Wortanzahl - 1), 0);
}

TEST_F(ServerDecoder, ALateReplyLandsInTheReadItAnswersNotInTheNextOne) {
    g->HMI_Oktett[5] = 60;
    g->HMI_Basis[5] = 5000;  // another furnace behind the same server
    g->IP_Modus[4] = true;   // and one on the telegram protocol over its own connection
    // Each socket: reads sent one after the other before the first reply arrives, with a write among them.
    link->FETCH_Ofen(2, 300, 100);
    link->FETCH_Ofen(5, 400, 100);
    link->FETCH_Ofen(4, 0, 100);
    link->SEND_BEF(5, 30, 7);
    link->FETCH_Ofen(4, 100, 100);
    sock(8).empfangen(telegramm_antwort(folge(100, 1)));
    sock(4).empfangen(telegramm_antwort(folge(100, 2)));
    sock(4).empfangen(telegramm_antwort({}));  // the write's acknowledgement
    sock(8).empfangen(telegramm_antwort(folge(100, 3)));
    sock(4).empfangen(telegramm_antwort(folge(100, 4)));
    EXPECT_EQ(verarbeitung.aufrufe, (std::vector<Aufruf>{{2, 300, 100}, {4, 0, 100}, {5, 400, 100}, {4, 100, 100}}));
    EXPECT_EQ(d->SPS_Daten(2, 300), 1);
    EXPECT_EQ(d->SPS_Daten(2, 400), 0);
    EXPECT_EQ(d->SPS_Daten(5, 400), 3);
    EXPECT_EQ(d->SPS_Daten(5, 300), 0);
    EXPECT_EQ(d->SPS_Daten(4, 0), 2);
    EXPECT_EQ(d->SPS_Daten(4, 100), 4);
    EXPECT_EQ(d->SPS_Daten(4, 30), 2 + 30) << "the write's reply stored nothing";
    // Nothing outstanding: a further reply stores nothing.
    sock(4).empfangen(telegramm_antwort(folge(100, 9)));
    EXPECT_EQ(d->SPS_Daten(4, 100), 4);
    EXPECT_EQ(verarbeitung.aufrufe.size(), 4u);

    // A new connection starts with nothing outstanding: the reply of a read of the old one is not taken,
    // and the link tells that the peer may have missed what went out on the old one.
    std::vector<int> neu_verbunden;
    link->set_bei_verbinden([&](int s) { neu_verbunden.push_back(s); });
    link->FETCH_Ofen(4, 200, 100);
    link->verbinden(4);
    EXPECT_EQ(neu_verbunden, std::vector<int>{4});
    sock(4).empfangen(telegramm_antwort(folge(100, 5)));
    EXPECT_EQ(d->SPS_Daten(4, 200), 0);
}

}  // namespace
}  // namespace fx::test
