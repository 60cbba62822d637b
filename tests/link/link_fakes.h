// Fakes for the link's ports: sockets that record what is sent and whose state a test sets, a
// clock that only moves when told, a fixed random source, a recording reply processing and display.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "frame/globale_daten.h"
#include "base/ports.h"
#include "link/controller_link.h"
#include "link/link_daten.h"
#include "base/link_ports.h"

namespace fx::test {

// Every call is recorded: einrichten keeps the peer and counts set-ups, senden keeps each accepted
// frame in gesendet, and zustand reports the state field, which a test may also set directly, as
// block0 sets Verbunden.
class FakeSocket : public Socket_Steuerung {
public:
    // The host and port stored here are the default sender that empfangen reports to the handler.
    void einrichten(const std::string& h, std::uint16_t p, Transport t) override {
        host = h;
        port = p;
        transport = t;
        ++einrichtungen;
    }
    void verbinden() override {
        ++verbindungen;
        // The state becomes verbinden_ergibt, which starts as Verbindet, so a connection only
        // counts as made once a test sets state or verbinden_ergibt to Verbunden.
        state = verbinden_ergibt;
    }
    void schliessen() override {
        ++schliessungen;
        state = socket_zustand::Geschlossen;
    }
    int zustand() const override { return state; }
    bool senden(std::span<const std::uint8_t> d) override {
        // A refused frame is not recorded, so gesendet holds only the frames the link managed to
        // hand over.
        if (!nimmt_an) return false;
        gesendet.emplace_back(d.begin(), d.end());
        return true;
    }
    // The pending error is reported once and then cleared, so a second call returns 0 until a test
    // sets fehler again.
    int fehler_abholen() override {
        const int f = fehler;
        fehler = 0;
        return f;
    }
    // Only the most recently registered handler is kept, and empfangen delivers to it.
    void bei_empfang(Empfang h) override { handler = std::move(h); }

    // Delivers bytes as if they arrived from the given peer.
    void empfangen(const std::vector<std::uint8_t>& d, const std::string& von = {}, std::uint16_t von_port = 0) {
        // An empty sender or a zero port falls back to the configured host and port, so a plain
        // empfangen(d) looks like a reply from the peer the socket was set up for.
        handler(d, von.empty() ? host : von, von_port == 0 ? port : von_port);
    }

    std::string host;
    std::uint16_t port = 0;
    Transport transport = Transport::TCP;
    int state = socket_zustand::Geschlossen;
    int verbinden_ergibt = socket_zustand::Verbindet;
    bool nimmt_an = true;  // false: the socket refuses every frame
    int fehler = 0;
    int einrichtungen = 0, verbindungen = 0, schliessungen = 0;
    std::vector<std::vector<std::uint8_t>> gesendet;
    Empfang handler;
};

// Time stands still unless a test assigns zeit or ms.
class FakeUhr : public Uhr {
public:
    DateTime jetzt() const override { return zeit; }
    std::int64_t millisekunden() const override { return ms; }
    DateTime zeit{2026, 12, 13, 9, 5, 7};
    std::int64_t ms = 1'000'000;
};

class FakeZufall : public Zufall {
public:
    // The same value, 0.5 unless a test changes wert, is returned on every call.
    double naechste() override { return wert; }
    double wert = 0.5;
};

struct Aufruf {
    int ofen, erstes, anzahl;
    // The defaulted comparison lets tests compare recorded calls with EXPECT_EQ.
    bool operator==(const Aufruf&) const = default;
};

class RecordingVerarbeitung : public Antwort_Verarbeitung {
public:
    void empfang_auswerten(int ofen, int erstes, int anzahl) override {
        // The call is recorded before bei_aufruf runs and before the throw, so a failing call
        // still appears in aufrufe.
        aufrufe.push_back({ofen, erstes, anzahl});
        if (bei_aufruf) bei_aufruf();
        if (werfen) throw std::runtime_error("processing failed");
    }
    std::vector<Aufruf> aufrufe;
    bool werfen = false;
    std::function<void()> bei_aufruf;
};

class RecordingAnzeige : public Link_Anzeige {
public:
    void panel_text(int ofen, const std::string& text) override { panels.emplace_back(ofen, text); }
    void panel_tooltip(int ofen, const std::string& text) override { tooltips.emplace_back(ofen, text); }
    void regler_menue(bool aktiv) override { menue.push_back(aktiv); }
    std::vector<std::pair<int, std::string>> panels, tooltips;
    std::vector<bool> menue;
};

// A link with nine fake sockets over its own model and image.
struct LinkFixture {
    std::unique_ptr<Globale_Daten> g = std::make_unique<Globale_Daten>();
    std::unique_ptr<Link_Daten> d = std::make_unique<Link_Daten>();
    std::array<FakeSocket, Socket_Anzahl> sockets;
    RecordingVerarbeitung verarbeitung;
    RecordingAnzeige anzeige;
    std::unique_ptr<ControllerLink> link;

    LinkFixture() {
        g->Lese_Start.fill(-1);
        g->Vorrang_Ofen = 0;
        g->Texte[0][0] = "Ofen";
        g->Texte[0][7] = "Connect";
        g->Texte[0][8] = "Offline";
        g->Texte[0][9] = "Online";
        for (int f = 0; f < Ofen_Anzahl; ++f) {
            g->IP_Adresse[static_cast<std::size_t>(f)] = {192, 168, 1, static_cast<std::uint8_t>(20 + f)};
        }
        std::array<Socket_Steuerung*, Socket_Anzahl> p{};
        // Socket s is handed to the link as entry s. Because link is declared last, it is
        // destroyed before the sockets, processing and display it points to.
        for (int s = 0; s < Socket_Anzahl; ++s) p[static_cast<std::size_t>(s)] = &sockets[static_cast<std::size_t>(s)];
        link = std::make_unique<ControllerLink>(*g, *d, p, &verarbeitung, &anzeige);
    }

    // Sockets are indexed by socket number with no range check.
    FakeSocket& sock(int s) { return sockets[static_cast<std::size_t>(s)]; }
};

// Frame building helpers for replies.
inline std::vector<std::uint8_t> modbus_antwort(std::uint16_t tid, const std::vector<std::int16_t>& worte,
                                                std::uint8_t unit = 1, std::uint8_t funktion = 3) {
    // The header holds the transaction id high byte first, protocol 0, and a length that counts
    // unit, function, byte count and data. For 100 words the length is 203 and the byte count is
    // 200. The byte count is a single byte, so it only holds up to 127 words.
    const int n = static_cast<int>(worte.size());
    std::vector<std::uint8_t> b = {static_cast<std::uint8_t>(tid >> 8),
                                   static_cast<std::uint8_t>(tid & 0xFF),
                                   0,
                                   0,
                                   static_cast<std::uint8_t>((3 + 2 * n) >> 8),
                                   static_cast<std::uint8_t>((3 + 2 * n) & 0xFF),
                                   unit,
                                   funktion,
                                   static_cast<std::uint8_t>(2 * n)};
    for (auto w : worte) {
        // Casting to uint16 before the shift gives negative words their two's-complement bytes, so
        // -1 becomes 0xFF 0xFF.
        b.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(w) >> 8));
        b.push_back(static_cast<std::uint8_t>(w & 0xFF));
    }
    return b;
}

inline std::vector<std::uint8_t> telegramm_antwort(const std::vector<std::int16_t>& worte) {
    // The length counts the two marker bytes 0x1B 'r' plus the data, so 3 words give 8, stored
    // high byte first at bytes 6 and 7.
    const int l = 2 + 2 * static_cast<int>(worte.size());
    std::vector<std::uint8_t> b = {
        'B', 0, 0, 0, 0, 0, static_cast<std::uint8_t>(l >> 8), static_cast<std::uint8_t>(l & 0xFF), 0x1B, 'r'};
    for (auto w : worte) {
        b.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(w) >> 8));
        b.push_back(static_cast<std::uint8_t>(w & 0xFF));
    }
    return b;
}

// Returns n consecutive words starting at ab, so folge(3, 10) yields 10, 11, 12.
inline std::vector<std::int16_t> folge(int n, int ab) {
    std::vector<std::int16_t> w(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) w[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(ab + i);
    return w;
}

// Reads a word high byte first at byte offset i; i + 1 must lie inside b. At offset 0 of a sent
// Modbus frame this is the transaction id, which block0 echoes in its reply.
inline int wort_bei(const std::vector<std::uint8_t>& b, std::size_t i) { return (b[i] << 8) | b[i + 1]; }

}  // namespace fx::test
