// The nine sockets of the controller link and everything that goes out on them and comes back:
// socket set-up (Winsock_Verbinden), the request builders (FETCH_Ofen, FETCH_IP, FETCH_UDP, SEND_IP,
// SEND_UDP, SEND_BEF) and the reply decoder (daten_angekommen, the sockets' receive event).
//
// Sockets 0..7 are the furnaces' TCP connections (Modbus/TCP on port 502, or the telegram protocol on
// port 1024 when IP_Modus is set); socket 8 is the UDP socket shared with an operator-panel server.
//
// Replies are framed by their length fields and reassembled across arrivals. A Modbus reply is
// stored only when it carries the transaction id of the outstanding read, unit 1, function 3 and a
// byte count of twice the requested count; anything else that answers the outstanding read is a
// decoding error (marker 71) and stores nothing. Telegram replies carry no identifier: each socket keeps
// the telegrams it sent in order, and a reply answers the oldest telegram not yet answered, so a late
// reply lands in the words of the read it answers (its address, its count, on socket 8 its furnace's
// window), never in those of a read sent after it. A new connection starts with none outstanding; on the
// shared UDP socket a telegram unanswered after Telegramm_Frist_ms is taken as lost. Datagrams on socket 8
// are taken only from the configured server's address and port. Every word number is checked against the image
// and the mirror; a number outside them is a decoding error with the marker of the step.
//
// Reply frames as taken: Modbus/TCP with its standard header (transaction, protocol 0, length of unit
// and PDU); a telegram reply has an 8-byte head whose bytes 6..7 give the number of bytes after
// byte 7, two further head bytes, and from byte 10 the words, high byte first.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>

#include "frame/globale_daten.h"
#include "link/frames.h"
#include "link/link_daten.h"
#include "base/link_ports.h"

namespace fx {

// Standard ports of the two protocols.
inline constexpr std::uint16_t Modbus_Port = 502;
inline constexpr std::uint16_t Telegramm_Port = 1024;

// Where the sockets connect to. By default furnace f connects to its configured address at port 502
// (Modbus/TCP) or 1024 (telegrams) and socket 8 to the server at port 1024. A test or a simulator
// set-up may move them: a non-zero entry of `port` replaces the standard port of that socket
// (index 0..7 furnace, 8 server socket); otherwise `versatz` is added to the standard port.
struct Port_Plan {
    std::array<std::uint16_t, Socket_Anzahl> port{};
    int versatz = 0;

    std::uint16_t fuer(int socket, std::uint16_t standard) const {
        if (port[static_cast<std::size_t>(socket)] != 0) return port[static_cast<std::size_t>(socket)];
        return static_cast<std::uint16_t>(standard + versatz);
    }
};

// Largest port offset taken: the telegram port 1024 plus the offset stays a valid port.
inline constexpr int Port_Versatz_Max = 64000;

// The port offset a text gives: a whole decimal number in 0..Port_Versatz_Max (blanks around it are
// allowed); 0 for no text or any other text.
int port_versatz(const char* text);

// The port plan the program runs with: FX_PORT_OFFSET from the environment added to both standard
// ports (a normal user may not bind ports below 1024, so a simulator on the same machine listens at
// 502 + offset and 1024 + offset); no offset when it is unset or not valid.
Port_Plan port_plan_aus_umgebung();

class ControllerLink {
public:
    // A telegram on the shared UDP socket that has had no reply for this long is taken as lost.
    static constexpr std::int64_t Telegramm_Frist_ms = 3000;
    // Telegrams kept per socket while awaiting their replies; older ones are taken as lost.
    static constexpr std::size_t Telegramm_Max_Offen = 32;

    // sockets: nine socket controls, index = socket number; verarbeitung and anzeige may be null.
    ControllerLink(Globale_Daten& g, Link_Daten& d, std::array<Socket_Steuerung*, Socket_Anzahl> sockets,
                   Antwort_Verarbeitung* verarbeitung, Link_Anzeige* anzeige);

    void set_port_plan(const Port_Plan& plan) { ports_ = plan; }
    const Port_Plan& port_plan() const { return ports_; }
    // The processing every decoded reply is handed to (null: none), for a processing built after the link.
    void set_verarbeitung(Antwort_Verarbeitung* verarbeitung) { verarbeitung_ = verarbeitung; }
    // Called by Winsock_Verbinden for furnace f before its socket is set up, for the values that
    // other parts keep about a furnace's link (reaction words to be read anew, special-series flag).
    void set_bei_einrichtung(std::function<void(int)> hook) { bei_einrichtung_ = std::move(hook); }
    // Called with the socket number whenever a connection is started anew: what the peer was told on the
    // old connection may not have reached it (an acknowledgement among it).
    void set_bei_verbinden(std::function<void(int)> hook) { bei_verbinden_ = std::move(hook); }
    // Called with (furnace index, first word, word count) for every block or single word handed to a
    // socket for a furnace's controller, so that a job written into the job word is timed afresh.
    void set_bei_senden(std::function<void(int, int, int)> hook) { bei_senden_ = std::move(hook); }

    Socket_Steuerung& socket(int i) { return *sockets_[static_cast<std::size_t>(i)]; }

    // Sets up the furnace's socket (remote address, port, transport; no connect) and, when the
    // furnace has a server byte, socket 8 towards that server.
    void Winsock_Verbinden(int ch);

    // Connects / closes a furnace socket; a new connection starts with an empty receive buffer.
    void verbinden(int s);
    void schliessen(int s);

    void FETCH_Ofen(int f, int start, int anzahl);
    void FETCH_IP(int f, int start, int anzahl);
    void FETCH_UDP(int f, int start, int anzahl);
    // Both return whether the block was handed to the socket. SEND_IP throws std::invalid_argument for a
    // block that does not fit one Modbus write or the image.
    bool SEND_IP(int f, int start, int anzahl);
    bool SEND_UDP(int f, int start, int anzahl);
    // Writes one word to furnace number ofen_nr (1..8) at once, bypassing the outbox. Returns whether the
    // word was handed to the socket: false for an invalid furnace or word, a Modbus/TCP link that is not
    // connected, or a socket that refused the frame. A window changes what it shows only on true. A word
    // sent marks every image word of the furnace as older than it (Link_Daten::Vor_Befehl) until a read
    // sent after it brings the word anew.
    bool SEND_BEF(int ofen_nr, int wort, std::int16_t wert);

    // The receive event of socket s.
    void daten_angekommen(int s, std::span<const std::uint8_t> daten, const std::string& host, std::uint16_t port);

private:
    bool verbunden(int s) const;
    std::uint16_t naechste_transaktion(int s);
    bool senden(int s, const Bytes& b);
    bool telegramm_socket(int s) const;
    void fehler(int s, int marke);
    void gesendet(int f, int start, int anzahl);
    void befehl_gesendet(int f);
    // Words erstes .. erstes + anzahl - 1 of furnace f were stored from a read sent when befehle single words
    // had gone out to it.
    void gelesen_nach(int f, int erstes, int anzahl, std::uint32_t befehle);

    void modbus_empfang(int f, std::span<const std::uint8_t> daten);
    void modbus_antwort(int f, std::span<const std::uint8_t> frame);
    void telegramm_empfang(int s, std::span<const std::uint8_t> daten);
    void telegramm_antwort(int s, std::span<const std::uint8_t> frame);
    // A read telegram as sent, to match its reply: furnace, address on the wire, word count.
    struct Telegramm_Anfrage {
        bool lesen = false;
        int ofen = 0;
        int adresse = 0;
        int anzahl = 0;
        std::int64_t gesendet_ms = 0;
        std::uint32_t befehle = 0;  // single words sent to the furnace before this telegram
    };
    void telegramm_vormerken(int s, const Telegramm_Anfrage& a);
    void server_antwort(const Telegramm_Anfrage& a, std::span<const std::int16_t> worte);

    Globale_Daten& g_;
    Link_Daten& d_;
    std::array<Socket_Steuerung*, Socket_Anzahl> sockets_;
    Antwort_Verarbeitung* verarbeitung_;
    Link_Anzeige* anzeige_;
    Port_Plan ports_;
    std::function<void(int)> bei_einrichtung_;
    std::function<void(int)> bei_verbinden_;
    std::function<void(int, int, int)> bei_senden_;
    std::string server_host_;
    std::uint16_t server_port_ = 0;
    std::array<std::deque<Telegramm_Anfrage>, Socket_Anzahl> telegramme_;
};

// "a.b.c.d" of a furnace's configured address.
std::string ip_text(const Globale_Daten& g, int f);

}  // namespace fx
