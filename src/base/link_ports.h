// Ports of the controller link: the socket control (nine instances: sockets 0..7 are the furnaces'
// TCP connections, socket 8 the UDP socket shared by the operator-panel servers), the reply
// processing that every decoded reply is handed to, and the display outputs of the polling tick
// (status-bar panels, their tool tips, the controller-parameter menu entry). The program implements
// them on Qt; tests use fakes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

namespace fx {

enum class Transport { TCP, UDP };

// Socket states as the link tests them (the values of the original socket control).
namespace socket_zustand {
inline constexpr int Geschlossen = 0;
inline constexpr int Offen = 1;  // a datagram socket bound and ready
inline constexpr int Verbindet = 6;
inline constexpr int Verbunden = 7;
}  // namespace socket_zustand

// A failure that the socket layer reports with its error number (for example 10048, address in use).
class Socket_Fehler : public std::runtime_error {
public:
    explicit Socket_Fehler(int nummer) : std::runtime_error("socket error"), nummer_(nummer) {}
    int nummer() const { return nummer_; }

private:
    int nummer_;
};

class Socket_Steuerung {
public:
    // Bytes that arrived, with the sender's address and port (for TCP: the peer).
    using Empfang = std::function<void(std::span<const std::uint8_t>, const std::string& host, std::uint16_t port)>;

    virtual ~Socket_Steuerung() = default;
    // Remote end and transport for the next connect (TCP) or open (UDP). Does not connect.
    virtual void einrichten(const std::string& host, std::uint16_t port, Transport transport) = 0;
    // Starts a TCP connection, or binds a UDP socket; never blocks. The state then moves on its own.
    virtual void verbinden() = 0;
    // Closes at once; never waits.
    virtual void schliessen() = 0;
    virtual int zustand() const = 0;
    // Sends bytes; false when they could not be handed to the network layer.
    virtual bool senden(std::span<const std::uint8_t> daten) = 0;
    // A local failure of the last connect or open (address in use and the like) as its error
    // number, 0 when none; reading it clears it. An unreachable peer is not such a failure: it
    // only keeps the socket from reaching the connected state.
    virtual int fehler_abholen() = 0;
    // The handler that receives every arrival of this socket.
    virtual void bei_empfang(Empfang handler) = 0;
};

// What a decoded reply is handed to: (furnace index, first word, word count) after the words are in
// the image. May throw; the decoder then records its position marker for the furnace.
class Antwort_Verarbeitung {
public:
    virtual ~Antwort_Verarbeitung() = default;
    virtual void empfang_auswerten(int ofen, int erstes_wort, int anzahl) = 0;
};

// Display outputs of the link. Panel p = furnace index 0..7.
class Link_Anzeige {
public:
    virtual ~Link_Anzeige() = default;
    virtual void panel_text(int ofen, const std::string& text) = 0;
    virtual void panel_tooltip(int ofen, const std::string& text) = 0;
    virtual void regler_menue(bool aktiv) = 0;
};

}  // namespace fx
