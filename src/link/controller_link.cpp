#include "link/controller_link.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "frame/ui_text.h"

namespace fx {
namespace {

// Runs one step of a sequence whose steps are independent (the socket set-up, a send): a step that fails, a
// socket the platform refused or a text that could not be built, is skipped and the sequence goes on. The
// result says whether the step ran through; the callers do not need it, since the scheduler's deadlines
// notice a furnace that was not set up or whose request never left.
template <class Schritt>
bool schritt_ausfuehren(Schritt&& schritt) noexcept {
    try {
        schritt();
        return true;
    } catch (...) {
        return false;
    }
}

// Modbus/TCP frames: 6 bytes of identifiers and length, then unit and PDU. The length field counts
// the unit byte and the PDU, which is at most 253 bytes.
constexpr std::size_t Modbus_Kopf = 6;
constexpr int Modbus_Max_Laenge = 254;
// Telegram frames: 8 bytes, the last two the length of what follows (ESC, command or reply code and
// the data); the words start at byte 10.
constexpr std::size_t Telegramm_Kopf = 8;
constexpr std::size_t Telegramm_Daten = 10;
constexpr int Telegramm_Max_Laenge = 2 + 2 * 1000;

int wort16(std::span<const std::uint8_t> b, std::size_t i) { return (b[i] << 8) | b[i + 1]; }

std::int64_t jetzt_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int16_t als_int16(int hi, int lo) { return static_cast<std::int16_t>(static_cast<std::uint16_t>((hi << 8) | lo)); }

struct Telegramm_Ziel {
    int socket;
    int adresse;
};

// A furnace on the telegram protocol over its own connection addresses its words by their plain
// numbers there; a Modbus/TCP furnace that reports a server reaches its window on socket 8. A furnace
// with neither has no telegram route.
std::optional<Telegramm_Ziel> telegramm_ziel(const Globale_Daten& g, int f, int wort) {
    const auto i = static_cast<std::size_t>(f);
    if (g.IP_Modus[i]) return Telegramm_Ziel{f, wort};
    if (g.HMI_Basis[i] > 0) return Telegramm_Ziel{Server_Socket, wort + g.HMI_Basis[i]};
    return std::nullopt;
}

// Socket k's next telegram writes `wort`: its reply acknowledges that write and carries no words to read.
void schreiben_vormerken(Link_Daten& d, std::size_t k, int wort) {
    d.Telegramm_Lese_Adr[k] = -1;
    d.Telegramm_Offen[k] = false;
    d.Telegramm_Schreib_Adr[k] = static_cast<std::int16_t>(wort);
}

}  // namespace

int port_versatz(const char* text) {
    if (text == nullptr) return 0;
    std::string_view t(text);
    const auto erstes = t.find_first_not_of(" \t");
    if (erstes == std::string_view::npos) return 0;
    t = t.substr(erstes, t.find_last_not_of(" \t") - erstes + 1);
    int versatz = -1;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), versatz);
    if (fehler != std::errc{} || ende != t.data() + t.size()) return 0;
    return versatz >= 0 && versatz <= Port_Versatz_Max ? versatz : 0;
}

Port_Plan port_plan_aus_umgebung() {
    Port_Plan plan;
    plan.versatz = port_versatz(std::getenv("FX_PORT_OFFSET"));
    return plan;
}

std::string ip_text(const Globale_Daten& g, int f) {
    const auto& a = g.IP_Adresse[static_cast<std::size_t>(f)];
    return std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." + std::to_string(a[3]);
}

ControllerLink::ControllerLink(Globale_Daten& g, Link_Daten& d, std::array<Socket_Steuerung*, Socket_Anzahl> sockets,
                               Antwort_Verarbeitung* verarbeitung, Link_Anzeige* anzeige)
    : g_(g), d_(d), sockets_(sockets), verarbeitung_(verarbeitung), anzeige_(anzeige) {
    for (int s = 0; s < Socket_Anzahl; ++s) {
        if (sockets_[static_cast<std::size_t>(s)] == nullptr) throw std::invalid_argument("socket missing");
        socket(s).bei_empfang([this, s](std::span<const std::uint8_t> daten, const std::string& host,
                                        std::uint16_t port) { daten_angekommen(s, daten, host, port); });
    }
}

bool ControllerLink::verbunden(int s) const {
    return sockets_[static_cast<std::size_t>(s)]->zustand() == socket_zustand::Verbunden;
}

std::uint16_t ControllerLink::naechste_transaktion(int s) {
    auto& t = d_.Transaktion[static_cast<std::size_t>(s)];
    t = static_cast<std::uint16_t>(t + 1);
    if (t == 0) t = 1;  // 0 is what a peer that ignores the field would echo
    return t;
}

bool ControllerLink::senden(int s, const Bytes& b) { return socket(s).senden(b); }

bool ControllerLink::telegramm_socket(int s) const {
    return s == Server_Socket || g_.IP_Modus[static_cast<std::size_t>(s)];
}

void ControllerLink::verbinden(int s) {
    d_.Empfangs_Puffer[static_cast<std::size_t>(s)].clear();
    telegramme_[static_cast<std::size_t>(s)].clear();
    if (bei_verbinden_) bei_verbinden_(s);
    socket(s).verbinden();
}

void ControllerLink::schliessen(int s) {
    d_.Empfangs_Puffer[static_cast<std::size_t>(s)].clear();
    telegramme_[static_cast<std::size_t>(s)].clear();
    socket(s).schliessen();
}

void ControllerLink::telegramm_vormerken(int s, const Telegramm_Anfrage& a) {
    auto& offen = telegramme_[static_cast<std::size_t>(s)];
    if (offen.size() >= Telegramm_Max_Offen) offen.pop_front();
    offen.push_back(a);
}

void ControllerLink::Winsock_Verbinden(int ch) {
    if (ch < 0 || ch >= Ofen_Anzahl) return;
    const auto f = static_cast<std::size_t>(ch);
    std::string adresse;
    std::string tooltip;
    // Each step on its own: a step that fails is skipped and the set-up goes on.
    schritt_ausfuehren([&] { adresse = ip_text(g_, ch); });
    schritt_ausfuehren([&] {
        if (bei_einrichtung_) bei_einrichtung_(ch);
    });
    schritt_ausfuehren([&] {
        schliessen(ch);
        const bool telegramme = g_.IP_Modus[f];
        socket(ch).einrichten(adresse, ports_.fuer(ch, telegramme ? Telegramm_Port : Modbus_Port), Transport::TCP);
    });
    schritt_ausfuehren([&] {
        tooltip = Text_Nr(g_, 0) + std::to_string(ch + 1) + " IP:" + adresse;
        if (anzeige_) anzeige_->panel_tooltip(ch, tooltip);
    });
    if (g_.HMI_Oktett[f] != 0) {
        schritt_ausfuehren([&] {
            const auto& a = g_.IP_Adresse[f];
            server_host_ = std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." +
                           std::to_string(g_.HMI_Oktett[f]);
            server_port_ = ports_.fuer(Server_Socket, Telegramm_Port);
            schliessen(Server_Socket);
            socket(Server_Socket).einrichten(server_host_, server_port_, Transport::UDP);
            verbinden(Server_Socket);
        });
        schritt_ausfuehren([&] {
            tooltip += " / ." + std::to_string(g_.HMI_Oktett[f]);
            if (anzeige_) anzeige_->panel_tooltip(ch, tooltip);
        });
    }
    g_.Umschalt = g_.HMI_Oktett[f];
}

void ControllerLink::FETCH_Ofen(int f, int start, int anzahl) {
    if (f < 0 || f >= Ofen_Anzahl) return;
    const auto i = static_cast<std::size_t>(f);
    d_.Antwort_Wartezeit[i] = 0;
    bool telegramm;
    switch (start) {
        case 0:
        case 100:
        case 200:
        case 600:
            telegramm = g_.IP_Modus[i];
            break;
        case 300:
        case 400:
            telegramm = g_.IP_Modus[i] || g_.HMI_Oktett[i] != 0;
            break;
        default:
            return;  // no other block is read by this route choice
    }
    if (telegramm) {
        FETCH_UDP(f, start, anzahl);
    } else {
        FETCH_IP(f, start, anzahl);
    }
}

void ControllerLink::FETCH_IP(int f, int start, int anzahl) {
    if (f < 0 || f >= Ofen_Anzahl) return;
    const auto i = static_cast<std::size_t>(f);
    g_.Lese_Start[i] = static_cast<std::int16_t>(start);
    d_.Lese_Anzahl[i] = static_cast<std::int16_t>(anzahl);
    d_.Transaktion_Offen[i] = naechste_transaktion(f);
    if (!verbunden(f)) return;  // stays outstanding until the scheduler abandons it
    d_.Lesen_Gesendet[i] = true;
    d_.Lese_Befehle[i] = d_.Befehle[i];
    schritt_ausfuehren([&] { senden(f, modbus_lesen(d_.Transaktion_Offen[i], start, anzahl)); });
}

void ControllerLink::FETCH_UDP(int f, int start, int anzahl) {
    if (f < 0 || f >= Ofen_Anzahl) return;
    const auto ziel = telegramm_ziel(g_, f, start);
    if (!ziel) return;
    const auto k = static_cast<std::size_t>(ziel->socket);
    d_.Telegramm_Lese_Adr[k] = static_cast<std::int16_t>(ziel->adresse);
    d_.Telegramm_Lese_Anzahl[k] = static_cast<std::int16_t>(anzahl);
    d_.Telegramm_Schreib_Adr[k] = -1;
    d_.Telegramm_Offen[k] = true;
    schritt_ausfuehren([&] {
        if (senden(ziel->socket, hmi_lesen(ziel->adresse, anzahl)))
            telegramm_vormerken(ziel->socket,
                                {true, f, ziel->adresse, anzahl, jetzt_ms(), d_.Befehle[static_cast<std::size_t>(f)]});
    });
}

bool ControllerLink::SEND_IP(int f, int start, int anzahl) {
    if (f < 0 || f >= Ofen_Anzahl) throw std::invalid_argument("furnace index");
    const auto i = static_cast<std::size_t>(f);
    g_.Lese_Start[i] = -2;
    if (!verbunden(f)) return false;
    if (!SPS_Abbild::bereich_gueltig(f, start, anzahl) || anzahl < 1 || anzahl > Modbus_Max_Schreibworte) {
        throw std::invalid_argument("block outside the image or too long for one write");
    }
    std::vector<std::int16_t> worte(static_cast<std::size_t>(anzahl));
    for (int k = 0; k < anzahl; ++k) worte[static_cast<std::size_t>(k)] = d_.SPS_Daten(f, start + k);
    d_.Lesen_Gesendet[i] = false;
    d_.Transaktion_Offen[i] = naechste_transaktion(f);
    if (!senden(f, modbus_schreiben(d_.Transaktion_Offen[i], start, worte))) return false;
    gesendet(f, start, anzahl);
    return true;
}

void ControllerLink::gesendet(int f, int start, int anzahl) {
    // What the hook does with it is not the send's concern: a failure there must not undo the send.
    schritt_ausfuehren([&] {
        if (bei_senden_) bei_senden_(f, start, anzahl);
    });
}

bool ControllerLink::SEND_UDP(int f, int start, int anzahl) {
    if (f < 0 || f >= Ofen_Anzahl) return false;
    if (!SPS_Abbild::bereich_gueltig(f, start, anzahl) || anzahl < 1) return false;
    const auto ziel = telegramm_ziel(g_, f, start);
    if (!ziel) return false;
    std::vector<std::int16_t> worte(static_cast<std::size_t>(anzahl));
    for (int k = 0; k < anzahl; ++k) worte[static_cast<std::size_t>(k)] = d_.SPS_Daten(f, start + k);
    schreiben_vormerken(d_, static_cast<std::size_t>(ziel->socket), start);
    try {
        if (!senden(ziel->socket, hmi_schreiben(ziel->adresse, worte))) return false;
        telegramm_vormerken(ziel->socket, {false, f, ziel->adresse, anzahl, jetzt_ms()});
        gesendet(f, start, anzahl);
        return true;
    } catch (...) {
        return false;
    }
}

bool ControllerLink::SEND_BEF(int ofen_nr, int wort, std::int16_t wert) {
    const int f = ofen_nr - 1;
    if (f < 0 || f >= Ofen_Anzahl || !SPS_Abbild::gueltig(f, wort)) return false;
    const auto i = static_cast<std::size_t>(f);
    try {
        // The server route follows the target furnace's own window.
        const bool server = g_.HMI_Basis[i] > 0 && wort >= 300 && wort <= 399;
        if (g_.IP_Modus[i]) {
            schreiben_vormerken(d_, i, wort);
            if (!socket(f).senden(hmi_befehl(wort, wert))) return false;
            telegramm_vormerken(f, {false, f, wort, 1, jetzt_ms()});
            befehl_gesendet(f);
            gesendet(f, wort, 1);
            return true;
        }
        if (server) {
            schreiben_vormerken(d_, Server_Socket, wort);
            if (!socket(Server_Socket).senden(hmi_befehl(g_.HMI_Basis[i] + wort, wert))) return false;
            telegramm_vormerken(Server_Socket, {false, f, g_.HMI_Basis[i] + wort, 1, jetzt_ms()});
            befehl_gesendet(f);
            gesendet(f, wort, 1);
            return true;
        }
        g_.Lese_Start[i] = -2;
        if (!verbunden(f)) return false;  // the word is dropped
        d_.Lesen_Gesendet[i] = false;
        d_.Transaktion_Offen[i] = naechste_transaktion(f);
        const bool ok = socket(f).senden(modbus_befehl(d_.Transaktion_Offen[i], wort, wert));
        g_.Vorrang_Ofen = static_cast<std::int16_t>(f);
        g_.Vorrang_Schritt = 0;
        if (ok) {
            // A read outstanding now went out before the word; its reply is not stored (Lese_Start -2).
            befehl_gesendet(f);
            gesendet(f, wort, 1);
        }
        return ok;
    } catch (const std::exception&) {
        return false;  // a frame that cannot be built is not sent
    }
}

void ControllerLink::befehl_gesendet(int f) {
    const auto i = static_cast<std::size_t>(f);
    ++d_.Befehle[i];
    d_.Vor_Befehl[i].set();
}

void ControllerLink::gelesen_nach(int f, int erstes, int anzahl, std::uint32_t befehle) {
    const auto i = static_cast<std::size_t>(f);
    auto& vor = d_.Vor_Befehl[i];
    // Most replies come with no command pending; a read that went out before the last command brings
    // words older than it.
    if (vor.none() || befehle != d_.Befehle[i]) return;
    for (int w = erstes; w < erstes + anzahl; ++w) vor.reset(static_cast<std::size_t>(w));
}

void ControllerLink::fehler(int s, int marke) {
    const auto k = static_cast<std::size_t>(s);
    d_.Empfang_Fehler[k] = static_cast<std::int16_t>(marke);
    g_.Lese_Start[k] = -1;
    d_.Lese_Anzahl[k] = 0;
}

void ControllerLink::daten_angekommen(int s, std::span<const std::uint8_t> daten, const std::string& host,
                                      std::uint16_t port) {
    if (s < 0 || s >= Socket_Anzahl) return;
    if (s == Server_Socket) {
        // Only the configured server may feed the mirror.
        if (server_host_.empty() || host != server_host_ || port != server_port_) return;
        telegramm_empfang(s, daten);
        // A datagram is complete in itself: what did not form a telegram is not continued by the next.
        d_.Empfangs_Puffer[Server_Socket].clear();
    } else if (g_.IP_Modus[static_cast<std::size_t>(s)]) {
        telegramm_empfang(s, daten);
    } else {
        modbus_empfang(s, daten);
    }
}

void ControllerLink::modbus_empfang(int f, std::span<const std::uint8_t> daten) {
    auto& puffer = d_.Empfangs_Puffer[static_cast<std::size_t>(f)];
    puffer.insert(puffer.end(), daten.begin(), daten.end());
    // Each complete frame is taken out of the buffer before it is handled: the reply processing may set
    // the socket up anew, which empties the buffer.
    while (puffer.size() >= Modbus_Kopf) {
        const int protokoll = wort16(puffer, 2);
        const int laenge = wort16(puffer, 4);
        if (protokoll != 0 || laenge < 2 || laenge > Modbus_Max_Laenge) {
            // Not a Modbus/TCP frame: the stream cannot be trusted up to here, start afresh.
            puffer.clear();
            fehler(f, 70);
            return;
        }
        const std::size_t gesamt = Modbus_Kopf + static_cast<std::size_t>(laenge);
        if (puffer.size() < gesamt) break;  // the rest follows in a later arrival
        const std::vector<std::uint8_t> frame(puffer.begin(), puffer.begin() + static_cast<std::ptrdiff_t>(gesamt));
        puffer.erase(puffer.begin(), puffer.begin() + static_cast<std::ptrdiff_t>(gesamt));
        modbus_antwort(f, frame);
    }
}

void ControllerLink::modbus_antwort(int f, std::span<const std::uint8_t> frame) {
    const auto i = static_cast<std::size_t>(f);
    const int start = g_.Lese_Start[i];
    const int anzahl = d_.Lese_Anzahl[i];
    if (start < 0 || anzahl <= 0) {
        // No read outstanding: the reply to a write, or to a read that was cancelled or abandoned.
        d_.Empfang_Fehler[i] = 0;
        g_.Lese_Start[i] = -1;
        d_.Lese_Anzahl[i] = 0;
        return;
    }
    // The reply of an earlier request that arrives late: not the answer to this read.
    if (wort16(frame, 0) != d_.Transaktion_Offen[i]) return;

    const int einheit = frame[6];
    const int funktion = frame[7];
    if (einheit != 1 || funktion != 3 || frame.size() < 9 || frame[8] != 2 * anzahl ||
        frame.size() != 9 + 2 * static_cast<std::size_t>(anzahl) || !SPS_Abbild::bereich_gueltig(f, start, anzahl)) {
        // An exception reply, a short or otherwise wrong answer: nothing of it is stored.
        fehler(f, 71);
        return;
    }
    if (d_.Lesen_Gesendet[i]) {
        for (int k = 0; k < anzahl; ++k) {
            const std::size_t b = 9 + 2 * static_cast<std::size_t>(k);
            d_.SPS_Daten(f, start + k) = als_int16(frame[b], frame[b + 1]);
        }
        gelesen_nach(f, start, anzahl, d_.Lese_Befehle[i]);
    }
    try {
        if (verarbeitung_) verarbeitung_->empfang_auswerten(f, start, anzahl);
    } catch (...) {
        fehler(f, 80);
        return;
    }
    d_.Empfang_Fehler[i] = 0;
    g_.Lese_Start[i] = -1;
    d_.Lese_Anzahl[i] = 0;
}

void ControllerLink::telegramm_empfang(int s, std::span<const std::uint8_t> daten) {
    auto& puffer = d_.Empfangs_Puffer[static_cast<std::size_t>(s)];
    puffer.insert(puffer.end(), daten.begin(), daten.end());
    while (puffer.size() >= Telegramm_Kopf) {
        const int laenge = wort16(puffer, 6);
        if (laenge < 2 || laenge > Telegramm_Max_Laenge) {
            puffer.clear();
            fehler(s, s == Server_Socket ? 30 : 10);
            return;
        }
        const std::size_t gesamt = Telegramm_Kopf + static_cast<std::size_t>(laenge);
        if (puffer.size() < gesamt) break;
        const std::vector<std::uint8_t> frame(puffer.begin(), puffer.begin() + static_cast<std::ptrdiff_t>(gesamt));
        puffer.erase(puffer.begin(), puffer.begin() + static_cast<std::ptrdiff_t>(gesamt));
        telegramm_antwort(s, frame);
    }
}

void ControllerLink::telegramm_antwort(int s, std::span<const std::uint8_t> frame) {
    const auto k = static_cast<std::size_t>(s);
    // The reply answers the oldest telegram still awaiting one; on the UDP socket, telegrams whose replies
    // were lost are passed over.
    auto& offen = telegramme_[k];
    if (s == Server_Socket) {
        const std::int64_t jetzt = jetzt_ms();
        while (!offen.empty() && jetzt - offen.front().gesendet_ms > Telegramm_Frist_ms) offen.pop_front();
    }
    std::optional<Telegramm_Anfrage> anfrage;
    if (!offen.empty()) {
        anfrage = offen.front();
        offen.pop_front();
    }
    d_.Telegramm_Offen[k] = std::any_of(offen.begin(), offen.end(), [](const auto& a) { return a.lesen; });
    if (!anfrage || !anfrage->lesen) {
        // The reply to a write telegram, or one that answers nothing sent on this connection: no words.
        if (s != Server_Socket) {
            d_.Empfang_Fehler[k] = 0;
            g_.Lese_Start[k] = -1;
            d_.Lese_Anzahl[k] = 0;
        }
        return;
    }
    // Words from byte 10, high byte first; a last single byte counts as a word of value 0.
    const std::size_t bytes = frame.size() - Telegramm_Daten;
    const int vorhanden = static_cast<int>((bytes + 1) / 2);
    const int n = std::min<int>(vorhanden, anfrage->anzahl);
    std::vector<std::int16_t> worte(static_cast<std::size_t>(std::max(n, 0)));
    for (int w = 0; w < n; ++w) {
        const std::size_t b = Telegramm_Daten + 2 * static_cast<std::size_t>(w);
        worte[static_cast<std::size_t>(w)] =
            (b + 1 < frame.size()) ? als_int16(frame[b], frame[b + 1]) : std::int16_t{0};
    }
    if (s == Server_Socket) {
        server_antwort(*anfrage, worte);
        return;
    }
    const int a = anfrage->adresse;
    if (!SPS_Abbild::bereich_gueltig(s, a, n)) {
        fehler(s, 10);
        return;
    }
    for (int w = 0; w < n; ++w) d_.SPS_Daten(s, a + w) = worte[static_cast<std::size_t>(w)];
    gelesen_nach(s, a, n, anfrage->befehle);
    if (n > 0) {
        try {
            if (verarbeitung_) verarbeitung_->empfang_auswerten(s, a, n);
        } catch (...) {
            fehler(s, 10);
            return;
        }
    }
    d_.Empfang_Fehler[k] = 0;
    g_.Lese_Start[k] = -1;
    d_.Lese_Anzahl[k] = 0;
}

// A read reply on the server socket: the words land in the mirror at their server addresses, and the
// requested block of the furnace whose window holds them is copied into that furnace's image.
void ControllerLink::server_antwort(const Telegramm_Anfrage& anfrage, std::span<const std::int16_t> worte) {
    const int a = anfrage.adresse;
    const int n = static_cast<int>(worte.size());
    if (!HMI_Spiegel::bereich_gueltig(a, n)) {
        fehler(Server_Socket, 30);
        return;
    }
    for (int w = 0; w < n; ++w) d_.HMI_Daten(a + w) = worte[static_cast<std::size_t>(w)];
    if (n == 0) return;

    int besitzer = -1;
    for (int f = 0; f < Ofen_Anzahl; ++f) {
        const int basis = g_.HMI_Basis[static_cast<std::size_t>(f)];
        if (basis > 0 && basis <= a && a < basis + 1000) {
            besitzer = f;
            break;
        }
    }
    if (besitzer < 0) return;  // no furnace owns these addresses: they stay in the mirror only
    const auto i = static_cast<std::size_t>(besitzer);
    const int basis = g_.HMI_Basis[i];
    const int erstes = a - basis;
    const int anzahl = anfrage.anzahl;
    if (!SPS_Abbild::bereich_gueltig(besitzer, erstes, anzahl) ||
        !HMI_Spiegel::bereich_gueltig(basis + erstes, anzahl)) {
        fehler(Server_Socket, 40);
        return;
    }
    for (int w = 0; w < anzahl; ++w) d_.SPS_Daten(besitzer, erstes + w) = d_.HMI_Daten(basis + erstes + w);
    // The words are the owner's as the server held them when this read was answered; they are newer than a
    // command only when the owner is the furnace the read was sent for, after that command.
    if (anfrage.ofen == besitzer) gelesen_nach(besitzer, erstes, anzahl, anfrage.befehle);
    try {
        if (verarbeitung_) verarbeitung_->empfang_auswerten(besitzer, erstes, anzahl);
    } catch (...) {
        fehler(Server_Socket, 40);
        return;
    }
    d_.Empfang_Fehler[i] = 0;
    g_.Lese_Start[i] = -1;
    d_.Lese_Anzahl[i] = 0;
}

}  // namespace fx
