// Cost of taking one 100-word reply into the image: a Modbus/TCP reply in one arrival, the same
// reply in three segments, and a telegram reply on the server socket (mirror plus copy into the image).
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "link/controller_link.h"

namespace {

// Stands in for each of the link's sockets: it keeps the host, port and receive handler the link
// hands it, reports itself as connected and accepts every send. The benchmarks then call the
// stored handler to deliver bytes as if they had arrived.
class Sink : public fx::Socket_Steuerung {
public:
    void einrichten(const std::string& h, std::uint16_t p, fx::Transport) override {
        host = h;
        port = p;
    }
    void verbinden() override {}
    void schliessen() override {}
    int zustand() const override { return fx::socket_zustand::Verbunden; }
    bool senden(std::span<const std::uint8_t>) override { return true; }
    int fehler_abholen() override { return 0; }
    // The handler kept here is the only way bytes reach the link in these benchmarks.
    void bei_empfang(Empfang h) override { handler = std::move(h); }
    std::string host;
    std::uint16_t port = 0;
    Empfang handler;
};

// Reply processing that does nothing, so only the decode and the copy into the image are timed.
class Leer : public fx::Antwort_Verarbeitung {
public:
    void empfang_auswerten(int, int, int) override {}
};

// One link wired to one Sink per socket. Its members are built in declaration order, and the
// constructor body runs after them, so the socket pointers are valid before the link is made.
struct Aufbau {
    std::unique_ptr<fx::Globale_Daten> g = std::make_unique<fx::Globale_Daten>();
    std::unique_ptr<fx::Link_Daten> d = std::make_unique<fx::Link_Daten>();
    std::array<Sink, fx::Socket_Anzahl> sockets;
    Leer leer;
    std::unique_ptr<fx::ControllerLink> link;
    Aufbau() {
        std::array<fx::Socket_Steuerung*, fx::Socket_Anzahl> p{};
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = &sockets[i];
        g->Lese_Start.fill(-1);
        link = std::make_unique<fx::ControllerLink>(*g, *d, p, &leer, nullptr);
    }
};

// Builds one reply carrying 100 words. The Modbus form has a 9-byte header: the transaction id
// (high byte first), protocol 0, length 203 (unit + function + count + 200 data bytes), unit 1,
// function 3 and a byte count of 200. That makes 209 bytes. The telegram form has a fixed 10-byte
// header followed by the same 200 data bytes.
std::vector<std::uint8_t> antwort(std::uint16_t tid, bool telegramm) {
    std::vector<std::uint8_t> b;
    if (telegramm) {
        b = {'B', 0, 0, 0, 0, 0, 0, 202, 0x1B, 'r'};
    } else {
        b = {static_cast<std::uint8_t>(tid >> 8), static_cast<std::uint8_t>(tid), 0, 0, 0, 203, 1, 3, 200};
    }
    // Word i has high byte i and low byte i*7 cut to 8 bits, so word 3 is 0x0315 and word 40 is
    // 0x2818.
    for (int i = 0; i < 100; ++i) {
        b.push_back(static_cast<std::uint8_t>(i));
        b.push_back(static_cast<std::uint8_t>(i * 7));
    }
    return b;
}

void BM_ModbusReply(benchmark::State& state) {
    Aufbau a;
    const int teile = static_cast<int>(state.range(0));
    for (auto _ : state) {
        a.link->FETCH_IP(2, 200, 100);
        // The reply echoes the transaction id that FETCH_IP has just left open for furnace 2.
        const auto b = antwort(a.d->Transaktion_Offen[2], false);
        // The step is size/parts + 1. With 209 bytes, one part gives 210, so there is a single
        // arrival. Three parts give 70, so the arrivals are 70, 70 and 69 bytes.
        const std::size_t schritt = b.size() / static_cast<std::size_t>(teile) + 1;
        for (std::size_t pos = 0; pos < b.size(); pos += schritt) {
            const std::size_t n = std::min(schritt, b.size() - pos);
            a.sockets[2].handler(std::span(b.data() + pos, n), a.sockets[2].host, a.sockets[2].port);
        }
        // Word 299 is the last of the 100 words from 200, so reading it keeps the copy from being
        // optimised away.
        benchmark::DoNotOptimize(a.d->SPS_Daten(2, 299));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ModbusReply)->Arg(1)->Arg(3);

void BM_ServerTelegramReply(benchmark::State& state) {
    Aufbau a;
    // Furnace 2 gets an address and these settings before Winsock_Verbinden(2) is called.
    a.g->IP_Adresse[2] = {127, 0, 0, 1};
    a.g->HMI_Oktett[2] = 1;
    a.g->HMI_Basis[2] = 4000;
    a.link->Winsock_Verbinden(2);
    const auto b = antwort(0, true);
    auto& s = a.sockets[fx::Server_Socket];
    for (auto _ : state) {
        a.link->FETCH_UDP(2, 300, 100);
        // The telegram reply goes to the server socket's handler, not to socket 2.
        s.handler(b, s.host, s.port);
        // Word 399 is the last word of the block from 300.
        benchmark::DoNotOptimize(a.d->SPS_Daten(2, 399));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServerTelegramReply);

}  // namespace
