// Fuzzes the reply decoder: arbitrary byte streams in arbitrary segments on a Modbus/TCP socket, a
// furnace's own telegram socket and the shared server socket, with arbitrary outstanding requests.
// Input layout: byte 0 selects socket and link kind, bytes 1..6 the outstanding read (start, count)
// and server window, then pairs of (segment length, bytes).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "link/controller_link.h"

namespace {

class Sink : public fx::Socket_Steuerung {
public:
    void einrichten(const std::string& h, std::uint16_t p, fx::Transport) override {
        host = h;
        port = p;
    }
    void verbinden() override { state = fx::socket_zustand::Verbunden; }
    void schliessen() override { state = fx::socket_zustand::Geschlossen; }
    int zustand() const override { return state; }
    bool senden(std::span<const std::uint8_t>) override { return true; }
    int fehler_abholen() override { return 0; }
    void bei_empfang(Empfang h) override { handler = std::move(h); }
    std::string host;
    std::uint16_t port = 0;
    int state = fx::socket_zustand::Verbunden;
    Empfang handler;
};

class Zaehler : public fx::Antwort_Verarbeitung {
public:
    void empfang_auswerten(int ofen, int erstes, int anzahl) override {
        // Every range handed on must lie inside the image.
        if (!fx::SPS_Abbild::bereich_gueltig(ofen, erstes, anzahl)) __builtin_trap();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 7) return 0;
    static auto g = std::make_unique<fx::Globale_Daten>();
    static auto d = std::make_unique<fx::Link_Daten>();
    static std::array<Sink, fx::Socket_Anzahl> sockets;
    static Zaehler zaehler;
    static std::unique_ptr<fx::ControllerLink> link;
    if (!link) {
        std::array<fx::Socket_Steuerung*, fx::Socket_Anzahl> p{};
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = &sockets[i];
        link = std::make_unique<fx::ControllerLink>(*g, *d, p, &zaehler, nullptr);
    }
    *d = fx::Link_Daten{};
    g->Lese_Start.fill(-1);

    const int art = data[0] % 3;  // 0 Modbus, 1 own telegram socket, 2 server socket
    const int f = (data[0] >> 2) % fx::Ofen_Anzahl;
    const int start = ((data[1] << 8) | data[2]) % 1200;
    const int anzahl = data[3] % 130;
    const char fenster = static_cast<char>("HIPQRSTUVA"[data[4] % 10]);
    g->IP_Modus.fill(false);
    g->HMI_Basis.fill(0);
    g->HMI_Oktett.fill(0);
    for (int k = 0; k < fx::Ofen_Anzahl; ++k) {
        g->IP_Adresse[static_cast<std::size_t>(k)] = {127, 0, 0, 1};
    }
    int s = f;
    if (art == 0) {
        link->FETCH_IP(f, start, anzahl);
    } else if (art == 1) {
        g->IP_Modus[static_cast<std::size_t>(f)] = true;
        link->FETCH_UDP(f, start, anzahl);
    } else {
        const auto code = static_cast<std::uint16_t>((static_cast<unsigned char>(fenster) << 8) | data[5]);
        g->HMI_Oktett[static_cast<std::size_t>(f)] = fx::hmi_oktett_aus_kennung(code) | 1;
        g->HMI_Basis[static_cast<std::size_t>(f)] = fx::hmi_basis_aus_kennung(code, f);
        g->HMI_Basis[static_cast<std::size_t>((f + data[6]) % fx::Ofen_Anzahl)] =
            static_cast<std::int16_t>(data[6] * 50);
        link->Winsock_Verbinden(f);
        link->FETCH_UDP(f, start, anzahl);
        s = fx::Server_Socket;
    }
    if (data[6] & 0x80) {
        // Sometimes a write in between.
        link->SEND_BEF(f + 1, start % fx::SPS_Wortanzahl, static_cast<std::int16_t>(anzahl));
    }

    std::size_t pos = 7;
    auto& sock = sockets[static_cast<std::size_t>(s)];
    while (pos < size) {
        const std::size_t n = std::min<std::size_t>(data[pos] + 1u, size - pos - 1);
        ++pos;
        if (n == 0) break;
        sock.handler(std::span(data + pos, n), sock.host, sock.port);
        pos += n;
    }
    return 0;
}
