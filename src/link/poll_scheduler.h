// The polling scheduler: the 100 ms heart beat of the link. Each tick serves one furnace (the one
// handed over out of turn, else the next in round order): keeps its socket connected, sends at most
// one request (the outbox block, or the next 100-word read of its read cycle), abandons a Modbus read
// that stays unanswered for six visits, and writes the furnace's status panel; then it runs the
// supervision pass and the trend sample that other parts register.
//
// Nothing here blocks, and no furnace holds up the others. A connect attempt is a state of its
// furnace with a deadline 2 s after its start:
//  - The visit that starts it (closing the socket first when it is not closed) writes no panel and
//    moves on to the next furnace as any visit does; the following ticks serve the other furnaces in
//    their usual order.
//  - Every tick, after its own service and the choice of the next furnace, looks at the attempts
//    still pending (in furnace order); a visit of a furnace whose attempt is pending only looks at
//    that attempt and sends nothing.
//  - Connected: the attempt ends without a panel change; the furnace's next visit finds it online and
//    sends the first read.
//  - Refused (the socket is closed again) or the deadline passed: the attempt failed: the furnace goes
//    offline, loses its selection in the overview, shows "Connect" and skips its next 1..20 visits
//    (random). A socket left connecting past the deadline is closed by the next attempt.
//  - A furnace switched off or given a new address meanwhile drops its attempt; its next visit serves
//    it as switched off.
// Closing a socket completes at once, so no wait is needed there.
//
// A failure of any step (a socket error, a bad outbox block, an exception of the supervision pass or
// the trend sample) ends the tick and is listed in the overview's error list (Globale_Daten::Fehlerliste)
// as "<date time>   Line <marker>   Err: <number>    a. b. c. d", with the repeat rule: the same error
// number is listed again only after 100 further occurrences. A socket error of a pending attempt is
// charged to that attempt's furnace, whichever furnace the tick served. Error 10048 (address in use)
// switches the furnace off in memory until the configuration is loaded again.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/datetime.h"
#include "base/fehlerliste.h"
#include "base/datum.h"
#include "frame/globale_daten.h"
#include "base/ports.h"
#include "link/controller_link.h"
#include "link/link_daten.h"
#include "base/link_ports.h"

namespace fx {

// A failure of a step of the tick with its error number, optionally with the position marker of the
// step that failed (the supervision pass reports its own markers this way).
class Tick_Fehler : public std::runtime_error {
public:
    Tick_Fehler(int nummer, int marke = 0) : std::runtime_error("tick error"), nummer_(nummer), marke_(marke) {}
    int nummer() const { return nummer_; }
    int marke() const { return marke_; }

private:
    int nummer_;
    int marke_;
};

// Error number of a failure: the socket layer's or the step's own number, else the number that a
// run-time error of that kind has (9 index out of range, 6 overflow, 5 invalid call).
int fehler_nummer(const std::exception& e);

class PollScheduler {
public:
    static constexpr int Verbindungsfrist_ms = 2000;
    static constexpr int Fehler_Wiederholung = 100;

    PollScheduler(Globale_Daten& g, Link_Daten& d, ControllerLink& link, Uhr& uhr, Zufall& zufall,
                  Link_Anzeige* anzeige);

    // The supervision pass over all furnaces and the online trend sample, run at the end of each tick.
    void set_ueberwachung(std::function<void()> f) { ueberwachung_ = std::move(f); }
    void set_trend(std::function<void()> f) { trend_ = std::move(f); }
    // Told of an outbox block of furnace f (first word `start`) that could not be handed to the socket: the
    // slot is already empty, so the controller never gets it (an acknowledgement among them).
    void set_nicht_gesendet(std::function<void(int f, int start)> f) { nicht_gesendet_ = std::move(f); }
    // The system's date format, for the date and time of an error line (German by default).
    void set_datumsformat(const Datumsformat& f) { fehlerliste_.set_datumsformat(f); }

    // One polling tick (Timer1, every 100 ms).
    void Timer1_Timer();

    // Sends the block waiting in furnace f's outbox now, as the furnace's next visit would send it: only
    // while its socket is connected, no connect attempt or back-off is running and the settings window's
    // page does not hold the furnace. The slot is emptied before the send, as on a visit. Returns whether
    // the outbox is empty afterwards; a block that could not be handed to the socket is reported as on a
    // visit. A single word that must reach the controller after the pending block (the overview's start or
    // halt) is sent right after this.
    bool Ausgang_Senden(int f);

    int Abfrage_Ofen() const { return Abfrage_Ofen_; }
    // A connect attempt of furnace f is pending.
    bool verbindet(int f) const { return frist_[static_cast<std::size_t>(f)].has_value(); }
    bool regler_menue() const { return regler_menue_; }
    const std::string& panel(int f) const { return panel_[static_cast<std::size_t>(f)]; }

private:
    enum class Weiter { Naechster_Ofen, Ueberwachung };

    Weiter ofen_bedienen(int f);
    void versuch_pruefen(int f);
    void versuche_pruefen();
    void naechster_ofen();
    void lesen(int f);
    // The outbox step of a visit: empties the slot and sends the block; throws what the send throws.
    void ausgang_senden(int f);
    void panel_setzen(int f, const std::string& text);
    std::string prefix(int f) const;
    std::string text(int n) const;
    int postfach_schritt(int f) const;
    void fehler_behandeln(int nummer);

    Globale_Daten& g_;
    Link_Daten& d_;
    ControllerLink& link_;
    Uhr& uhr_;
    Zufall& zufall_;
    Link_Anzeige* anzeige_;
    std::function<void()> ueberwachung_;
    std::function<void()> trend_;
    std::function<void(int, int)> nicht_gesendet_;
    // An error number that repeats is listed again only after Fehler_Wiederholung repeats in a row.
    Fehlerliste fehlerliste_;

    int Abfrage_Ofen_ = 0;
    bool Regler_Menue_Ein_ = false;
    bool regler_menue_ = false;
    int marke_ = 0;
    int bedient_ = 0;  // furnace served by the current tick
    std::array<int, Ofen_Anzahl> Lauf_Position_{};
    std::array<std::string, Ofen_Anzahl> panel_;

    // Deadline of each furnace's pending connect attempt (steady milliseconds).
    std::array<std::optional<std::int64_t>, Ofen_Anzahl> frist_{};
    // The furnace an error is charged to while a pending attempt of another furnace is looked at.
    std::optional<int> fehler_ofen_;
};

}  // namespace fx
