// Request frames byte by byte, and which socket each builder uses for which furnace and block.
#include "link/frames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "link_fakes.h"

namespace fx::test {
namespace {

using B = std::vector<std::uint8_t>;

// Each case compares a builder's frame with its exact bytes. Modbus frames start with the
// transaction id, big-endian (0x0102 gives 1, 2), then protocol 0, then a length that counts the
// bytes after it: a read has unit, function 3, start and count, so 6. Telegrams start with 'B' and
// zeros, with the length in byte 7. It counts 0x1B, the letter, the address, the count and the
// data: 6 for a read, 8 for one word, 10 for two.
TEST(Frames, BuildersGiveTheExactBytes) {
    struct Fall {
        const char* name;
        Bytes frame;
        B erwartet;
    };
    // Big-endian on the wire: 0x1234 becomes 0x12 0x34, and -2 becomes 0xFF 0xFE.
    const std::int16_t zwei[] = {0x1234, -2};
    const std::vector<Fall> faelle = {
        {"modbus read", modbus_lesen(0x0102, 600, 100), {1, 2, 0, 0, 0, 6, 1, 3, 0x02, 0x58, 0, 100}},
        {"modbus one word", modbus_befehl(1, 30, 2), {0, 1, 0, 0, 0, 9, 1, 16, 0, 30, 0, 1, 2, 0, 2}},
        {"modbus one negative word",
         modbus_befehl(7, 696, -32768),
         {0, 7, 0, 0, 0, 9, 1, 16, 0x02, 0xB8, 0, 1, 2, 0x80, 0}},
        {"modbus block",
         modbus_schreiben(0xFFFF, 1088, zwei),
         {0xFF, 0xFF, 0, 0, 0, 11, 1, 16, 0x04, 0x40, 0, 2, 4, 0x12, 0x34, 0xFF, 0xFE}},
        {"read telegram", hmi_lesen(4300, 100), {'B', 0, 0, 0, 0, 0, 0, 6, 0x1B, 'R', 0x10, 0xCC, 0, 100}},
        {"write telegram",
         hmi_schreiben(300, zwei),
         {'B', 0, 0, 0, 0, 0, 0, 10, 0x1B, 'W', 0x01, 0x2C, 0, 2, 0x12, 0x34, 0xFF, 0xFE}},
        {"one-word telegram",
         hmi_befehl(4388, -32768),
         {'B', 0, 0, 0, 0, 0, 0, 8, 0x1B, 'W', 0x11, 0x24, 0, 1, 0x80, 0}},
    };
    for (const auto& f : faelle) EXPECT_EQ(f.frame, f.erwartet) << f.name;
}

// A 110-word block is 6 header bytes, then unit, function, start (2), count (2), byte count (1)
// and 220 data bytes, which makes 233. The length field counts everything after byte 6, so 233 - 6
// = 227.
TEST(Frames, ModbusBlockOf110WordsAndLimit) {
    std::vector<std::int16_t> w(110, 0x0101);
    const Bytes b = modbus_schreiben(3, 1000, w);
    ASSERT_EQ(b.size(), 233u);
    EXPECT_EQ(wort_bei(b, 4), 227);
    EXPECT_EQ(b[11], 110);
    EXPECT_EQ(b[12], 220);
    std::vector<std::int16_t> zu_lang(125, 0);
    // A 125-word block and an empty block are both refused with invalid_argument.
    EXPECT_THROW(modbus_schreiben(1, 0, zu_lang), std::invalid_argument);
    EXPECT_THROW(modbus_schreiben(1, 0, {}), std::invalid_argument);
}

// Joins gtest's Test with LinkFixture, which supplies the link, the globals g, the data d and the
// fake sockets.
class LinkRequests : public ::testing::Test, public LinkFixture {};

// Furnace numbers 1..8 map to socket index n - 1, so furnace 3 writes on socket 2, here with
// transaction 1 and address 30 = 0x1E.
TEST_F(LinkRequests, SendBefOnConnectedModbusFurnaceSendsAndHandsOverPriority) {
    sock(2).state = socket_zustand::Verbunden;
    g->Vorrang_Ofen = -1;
    EXPECT_TRUE(link->SEND_BEF(3, 30, 2));
    ASSERT_EQ(sock(2).gesendet.size(), 1u);
    EXPECT_EQ(sock(2).gesendet[0], (B{0, 1, 0, 0, 0, 9, 1, 16, 0, 0x1E, 0, 1, 2, 0, 2}));
    EXPECT_EQ(g->Vorrang_Ofen, 2);
    EXPECT_EQ(g->Vorrang_Schritt, 0);
    // -2 in Lese_Start marks that a write went out on this socket.
    EXPECT_EQ(g->Lese_Start[2], -2);
    // The image is left alone.
    EXPECT_EQ(d->SPS_Daten(2, 30), 0);

    // Each socket counts its own transactions.
    link->SEND_BEF(3, 30, 1);
    sock(4).state = socket_zustand::Verbunden;
    link->SEND_BEF(5, 30, 1);
    EXPECT_EQ(wort_bei(sock(2).gesendet[1], 0), 2);
    EXPECT_EQ(wort_bei(sock(4).gesendet[0], 0), 1);
}

// When the socket is disconnected nothing is sent and false comes back. Lese_Start is still set to
// -2, but priority does not move.
TEST_F(LinkRequests, SendBefOnDisconnectedModbusFurnaceDropsTheWord) {
    g->Vorrang_Ofen = -1;
    EXPECT_FALSE(link->SEND_BEF(3, 30, 2));
    EXPECT_TRUE(sock(2).gesendet.empty());
    EXPECT_EQ(g->Lese_Start[2], -2);
    EXPECT_EQ(g->Vorrang_Ofen, -1);
    // Outside 1..8 or outside the image nothing happens at all, and the caller is told.
    EXPECT_FALSE(link->SEND_BEF(0, 30, 2));
    EXPECT_FALSE(link->SEND_BEF(9, 30, 2));
    sock(2).state = socket_zustand::Verbunden;
    // Word 1141 lies past the image, and -1 lies before it, so both are refused even on a
    // connected socket.
    EXPECT_FALSE(link->SEND_BEF(3, 1141, 2));
    EXPECT_FALSE(link->SEND_BEF(3, -1, 2));
    for (auto& s : sockets) EXPECT_TRUE(s.gesendet.empty());
}

// -32768 goes out as 0x80 0x00 on all three routes. The Modbus address 696 is 0x02B8.
TEST_F(LinkRequests, SendBefValueMinus32768OnEveryRoute) {
    // Modbus/TCP.
    sock(0).state = socket_zustand::Verbunden;
    link->SEND_BEF(1, 696, -32768);
    // Telegrams on the furnace's own connection: plain word number, sent without testing the state.
    g->IP_Modus[1] = true;
    // With IP_Modus set, furnace 2 (index 1) sends a telegram, even though its socket was never
    // marked connected.
    link->SEND_BEF(2, 696, -32768);
    // Server window "Q" of furnace index 2: words 300..399 go to socket 8 at the window address.
    g->HMI_Oktett[2] = 50;
    g->HMI_Basis[2] = 4000;
    link->SEND_BEF(3, 350, -32768);

    ASSERT_EQ(sock(0).gesendet.size(), 1u);
    EXPECT_EQ(sock(0).gesendet[0], (B{0, 1, 0, 0, 0, 9, 1, 16, 0x02, 0xB8, 0, 1, 2, 0x80, 0}));
    ASSERT_EQ(sock(1).gesendet.size(), 1u);
    EXPECT_EQ(sock(1).gesendet[0], (B{'B', 0, 0, 0, 0, 0, 0, 8, 0x1B, 'W', 0x02, 0xB8, 0, 1, 0x80, 0}));
    EXPECT_EQ(d->Telegramm_Schreib_Adr[1], 696);
    ASSERT_EQ(sock(8).gesendet.size(), 1u);
    EXPECT_EQ(sock(8).gesendet[0], (B{'B', 0, 0, 0, 0, 0, 0, 8, 0x1B, 'W', 0x10, 0xFE, 0, 1, 0x80, 0}));
    EXPECT_EQ(d->Telegramm_Schreib_Adr[8], 350);
    EXPECT_TRUE(sock(2).gesendet.empty());
}

// Setting up index 1 without a server byte resets Umschalt to 0. Even so, words 300..399 of index
// 0 still go through its own window.
TEST_F(LinkRequests, SendBefServerRouteFollowsTheTargetFurnacesOwnWindow) {
    // Furnace index 0 reports a server with window "Q"; furnace index 1, set up last, has none.
    g->HMI_Oktett[0] = 50;
    g->HMI_Basis[0] = 4000;
    link->Winsock_Verbinden(0);
    link->Winsock_Verbinden(1);
    EXPECT_EQ(g->Umschalt, 0);
    sock(0).state = socket_zustand::Verbunden;
    sock(1).state = socket_zustand::Verbunden;

    link->SEND_BEF(1, 388, 101);  // window of furnace index 0: telegram at 4388
    link->SEND_BEF(2, 388, 101);  // furnace index 1 has no window: Modbus/TCP
    link->SEND_BEF(1, 30, 2);     // outside 300..399: Modbus/TCP
    ASSERT_EQ(sock(8).gesendet.size(), 1u);
    EXPECT_EQ(wort_bei(sock(8).gesendet[0], 10), 4388);
    ASSERT_EQ(sock(1).gesendet.size(), 1u);
    EXPECT_EQ(wort_bei(sock(1).gesendet[0], 8), 388);
    ASSERT_EQ(sock(0).gesendet.size(), 1u);
    EXPECT_EQ(wort_bei(sock(0).gesendet[0], 8), 30);
}

// Every word or block that reaches a socket for a furnace is told once, with the furnace and its words; one
// that is dropped or refused is not.
TEST_F(LinkRequests, EveryWrittenWordOrBlockIsToldOnce) {
    // Records each send notice as furnace index, first word and count.
    std::vector<Aufruf> gesagt;
    link->set_bei_senden([&](int f, int erstes, int anzahl) { gesagt.push_back({f, erstes, anzahl}); });
    g->IP_Modus[1] = true;  // index 1: telegrams on its own connection
    g->HMI_Oktett[2] = 50;  // index 2: Modbus/TCP with server window "Q"
    g->HMI_Basis[2] = 4000;
    sock(0).state = socket_zustand::Verbunden;
    sock(2).state = socket_zustand::Verbunden;
    struct Fall {
        const char* name;
        std::function<bool()> senden;
        std::vector<Aufruf> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"one word, Modbus/TCP", [&] { return link->SEND_BEF(1, 388, 103); }, {{0, 388, 1}}},
        {"one word, own telegram connection", [&] { return link->SEND_BEF(2, 1088, 104); }, {{1, 1088, 1}}},
        {"one word, server window", [&] { return link->SEND_BEF(3, 388, 105); }, {{2, 388, 1}}},
        {"one word, not connected: dropped", [&] { return link->SEND_BEF(4, 388, 101); }, {}},
        {"block, Modbus/TCP", [&] { return link->SEND_IP(0, 300, 100); }, {{0, 300, 100}}},
        {"block, telegrams", [&] { return link->SEND_UDP(1, 990, 110); }, {{1, 990, 110}}},
        {"block, refused by the socket",
         [&] {
             // A socket that refuses the data must produce no notice. Acceptance is turned back on
             // so that later sends are not refused.
             sock(0).nimmt_an = false;
             const bool ok = link->SEND_IP(0, 300, 100);
             sock(0).nimmt_an = true;
             return ok;
         },
         {}},
    };
    for (const Fall& f : faelle) {
        gesagt.clear();
        // Each send reports success exactly when a notice is expected.
        EXPECT_EQ(f.senden(), !f.erwartet.empty()) << f.name;
        EXPECT_EQ(gesagt, f.erwartet) << f.name;
    }
}

// Index 0 reads everything over Modbus/TCP. Index 1 sends its blocks 300 and 400 to the server
// socket at 4300 and 4400. Index 2 uses telegrams.
TEST_F(LinkRequests, RouteOfEachBlock) {
    // Furnace index 0: Modbus/TCP without server; index 1: Modbus/TCP with window "Q";
    // index 2: telegrams on its own connection.
    g->HMI_Oktett[1] = 7;
    g->HMI_Basis[1] = 4000;
    g->IP_Modus[2] = true;
    for (int f = 0; f < 3; ++f) sock(f).state = socket_zustand::Verbunden;

    for (int start : {0, 100, 200, 300, 400, 600, 500, 700, 900}) {
        for (int f = 0; f < 3; ++f) {
            link->FETCH_Ofen(f, start, 100);
            // Puts -1, the value for nothing outstanding, back in Lese_Start, so that each request
            // starts from the same state.
            g->Lese_Start[static_cast<std::size_t>(f)] = -1;
        }
    }
    // Reads the word at byte offset feld: 8 is the start address in a Modbus read, 10 the address
    // in a telegram.
    auto starts = [](const FakeSocket& s, std::size_t feld) {
        std::vector<int> r;
        for (const auto& b : s.gesendet) r.push_back(wort_bei(b, feld));
        return r;
    };
    // The expected starts show that blocks 500, 700 and 900 go out on no route.
    EXPECT_EQ(starts(sock(0), 8), (std::vector<int>{0, 100, 200, 300, 400, 600}));
    EXPECT_EQ(starts(sock(1), 8), (std::vector<int>{0, 100, 200, 600}));
    EXPECT_EQ(starts(sock(8), 10), (std::vector<int>{4300, 4400}));
    EXPECT_EQ(starts(sock(2), 10), (std::vector<int>{0, 100, 200, 300, 400, 600}));
    // 8 header bytes plus 0x1B, 'R', address and count make a 14-byte read telegram.
    for (const auto& b : sock(2).gesendet) EXPECT_EQ(b.size(), 14u);
    // Socket 8 keeps the address of its last read. A read sets the write address back to -1, and a
    // write does the reverse.
    EXPECT_EQ(d->Telegramm_Lese_Adr[8], 4400);
    EXPECT_EQ(d->Telegramm_Schreib_Adr[8], -1);

    // Block writes: SEND_UDP reaches the window of furnace 1 at the window address.
    d->SPS_Daten(1, 300) = -1;
    d->SPS_Daten(1, 301) = 258;
    link->SEND_UDP(1, 300, 2);
    EXPECT_EQ(sock(8).gesendet.back(), (B{'B', 0, 0, 0, 0, 0, 0, 10, 0x1B, 'W', 0x10, 0xCC, 0, 2, 0xFF, 0xFF, 1, 2}));
    EXPECT_EQ(d->Telegramm_Schreib_Adr[8], 300);
    EXPECT_EQ(d->Telegramm_Lese_Adr[8], -1);
}

// A read on a disconnected socket is still marked outstanding with its start and count. It also
// uses up transaction 1, so the next read goes out as transaction 2.
TEST_F(LinkRequests, FetchIpMarksTheReadOutstandingEvenWhenDisconnected) {
    link->FETCH_IP(4, 900, 100);
    EXPECT_TRUE(sock(4).gesendet.empty());
    EXPECT_EQ(g->Lese_Start[4], 900);
    EXPECT_EQ(d->Lese_Anzahl[4], 100);
    sock(4).state = socket_zustand::Verbunden;
    link->FETCH_IP(4, 1000, 100);
    ASSERT_EQ(sock(4).gesendet.size(), 1u);
    // The start 1000 is 0x03E8.
    EXPECT_EQ(sock(4).gesendet[0], (B{0, 2, 0, 0, 0, 6, 1, 3, 0x03, 0xE8, 0, 100}));
}

TEST_F(LinkRequests, SendIpWritesImageWordsAndRejectsBlocksOutsideTheImage) {
    sock(5).state = socket_zustand::Verbunden;
    // The words are 0, -1 .. -109. The data starts at byte 13, so the last word sits at 13 + 2 *
    // 109 and reads back unsigned as 0x10000 - 109.
    for (int k = 0; k < 110; ++k) d->SPS_Daten(5, 1000 + k) = static_cast<std::int16_t>(-k);
    link->SEND_IP(5, 1000, 110);
    ASSERT_EQ(sock(5).gesendet.size(), 1u);
    const auto& b = sock(5).gesendet[0];
    ASSERT_EQ(b.size(), 233u);
    EXPECT_EQ(wort_bei(b, 4), 227);
    EXPECT_EQ(wort_bei(b, 13 + 2 * 109), 0x10000 - 109);
    EXPECT_EQ(g->Lese_Start[5], -2);
    // 1100 + 110 runs past the image, and 125 words exceed the limit. Both throw, and nothing more
    // reaches the socket.
    EXPECT_THROW(link->SEND_IP(5, 1100, 110), std::invalid_argument);
    EXPECT_THROW(link->SEND_IP(5, 0, 125), std::invalid_argument);
    EXPECT_EQ(sock(5).gesendet.size(), 1u);
}

// Index 3 gets host .23 on TCP port 502 but does not connect yet. Its server byte 77 opens UDP
// socket 8 to .77 on port 1024 and sets Umschalt to 77.
TEST_F(LinkRequests, WinsockVerbindenSetsUpFurnaceAndServerSockets) {
    g->HMI_Oktett[3] = 77;
    g->IP_Modus[4] = true;
    link->Winsock_Verbinden(3);
    EXPECT_EQ(sock(3).host, "192.168.1.23");
    EXPECT_EQ(sock(3).port, 502);
    EXPECT_EQ(sock(3).transport, Transport::TCP);
    EXPECT_EQ(sock(3).verbindungen, 0);  // no connect
    EXPECT_EQ(sock(8).host, "192.168.1.77");
    EXPECT_EQ(sock(8).port, 1024);
    EXPECT_EQ(sock(8).transport, Transport::UDP);
    EXPECT_EQ(sock(8).verbindungen, 1);  // the datagram socket is opened
    EXPECT_EQ(g->Umschalt, 77);
    ASSERT_FALSE(anzeige.tooltips.empty());
    EXPECT_EQ(anzeige.tooltips.back(), (std::pair<int, std::string>{3, "Ofen4 IP:192.168.1.23 / .77"}));

    // A furnace on telegrams uses port 1024 on its own socket. With no server byte it clears
    // Umschalt and leaves socket 8 untouched.
    link->Winsock_Verbinden(4);
    EXPECT_EQ(sock(4).port, 1024);
    EXPECT_EQ(anzeige.tooltips.back(), (std::pair<int, std::string>{4, "Ofen5 IP:192.168.1.24"}));
    EXPECT_EQ(g->Umschalt, 0);
    EXPECT_EQ(sock(8).einrichtungen, 1);  // a furnace without server byte leaves socket 8 alone

    // A port plan moves the sockets for a simulator: an entry per socket, else an offset.
    Port_Plan plan;
    plan.port[4] = 15024;
    plan.versatz = 10000;
    link->set_port_plan(plan);
    link->Winsock_Verbinden(3);
    link->Winsock_Verbinden(4);
    EXPECT_EQ(sock(3).port, 10502);
    EXPECT_EQ(sock(8).port, 11024);
    EXPECT_EQ(sock(4).port, 15024);
}

// Only plain decimal digits are accepted, with spaces around them allowed, from 0 to 64000. Signs,
// hex, trailing text, an inner space or an overflowing value give 0.
TEST(PortOffset, TakenFromTheEnvironmentOnlyWhenItIsAValidNumber) {
    const std::vector<std::pair<const char*, int>> faelle = {
        {nullptr, 0}, {"", 0},     {"20000", 20000}, {" 20000 ", 20000}, {"0", 0},   {"64000", 64000},
        {"64001", 0}, {"-5", 0},   {"abc", 0},       {"20000x", 0},      {"2 0", 0}, {"99999999999", 0},
        {"0x100", 0}, {"+100", 0},
    };
    for (const auto& [text, versatz] : faelle) {
        EXPECT_EQ(port_versatz(text), versatz) << (text ? text : "(unset)");
    }

    // The plan from the environment moves both standard ports and no single socket.
    const char* vorher = std::getenv("FX_PORT_OFFSET");
    const std::string gerettet = vorher ? vorher : "";
    ::setenv("FX_PORT_OFFSET", "20000", 1);
    const Port_Plan plan = port_plan_aus_umgebung();
    EXPECT_EQ(plan.fuer(3, Modbus_Port), 20502);
    EXPECT_EQ(plan.fuer(8, Telegramm_Port), 21024);
    ::setenv("FX_PORT_OFFSET", "502", 1);
    EXPECT_EQ(port_plan_aus_umgebung().versatz, 502);
    ::unsetenv("FX_PORT_OFFSET");
    // Without the variable the offset is 0, so the Modbus port stays 502.
    EXPECT_EQ(port_plan_aus_umgebung().fuer(0, Modbus_Port), 502);
    if (vorher) ::setenv("FX_PORT_OFFSET", gerettet.c_str(), 1);
}

}  // namespace
}  // namespace fx::test
