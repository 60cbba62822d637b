// What each controller reply sets in motion. After the decoder has written a reply's words into the image,
// Empfang_Auswerten walks the received word numbers and reacts to the few words that end a block or carry a
// meaning of their own: the batch number, layout word and controller clock at word 99, the read phase at
// word 199, the identity block and the operator-panel server at word 299, the job word at word 399, the
// event mailbox at its time-stamp word and the reaction block at word 699. After the walk it runs, in this
// order, the next step of a message-text upload, the status priority and the batch recorder with the
// acknowledgement of the mailbox, and the comparison of the message bits.
//
// A job that the job word shows unanswered (1..1000) for kAuftrag_Frist_ms is given up: it is listed once in
// the overview's error list and the job word counts as free again (Lade_Frei), so that the program view's
// memory keys come back. The job stays in the controller's word as the controller reports it; a job written
// over it (another, or the same again) is timed afresh. The message text upload times its own jobs and is
// left to do so.
//
// What the link finds by itself goes to the error list: this runs inside a socket's receive event, and a box
// would take the function keys of every window while it stands. The one exception is the system's own
// notice of operator-panel servers that differ between furnaces, a box shown without waiting, at most once
// in 11 arrivals of the identity block while they differ (without a box port it is listed once instead).
//
// Everything runs on the one thread inside a socket's receive event. A failure of a called routine (a file
// that cannot be written) propagates to the decoder, which ends that reply there; flags already set stay set.
// A batch event the recorder could not write is not acknowledged and ends the reply as such a failure once
// the walk is done, so that the furnace's status panel shows it.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>

#include "base/datetime.h"
#include "base/fehlerliste.h"
#include "frame/globale_daten.h"
#include "link/link_daten.h"
#include "base/link_ports.h"

namespace fx {

class Uhr;
class Dialoge;
class Meldefenster;
class Meldungs_Datei;
class Meldetext_Upload;

// Values that the reply processing leaves behind for the supervision pass, the batch recorder, the
// temperature protocol and the windows. Flags set here are cleared by their consumers.
struct Empfangs_Werte {
    ProOfen<bool> Neu_Wort99{};        // block 0..99 arrived
    ProOfen<bool> Neu_Wort299{};       // block 200..299 arrived with a furnace name and a serial number
    ProOfen<bool> Neu_Kanaltabelle{};  // the channel table start word arrived, or there is no table
    ProOfen<bool> Neu_Datum{};         // SPS_Zeit holds a valid controller time
    ProOfen<bool> Neu_Wort399{};       // block 300..399 arrived (within one call)
    ProOfen<bool> Neu_Status{};        // a mailbox entry with a valid time stamp arrived
    ProOfen<bool> Neu_Verbinden{};     // the server byte changed; the server channel is still to be rebuilt
    bool Neu_Meldebits = false;        // word 99 was in the current reply

    ProOfen<std::string> SPS_Zeit_Text;  // controller date and time of words 80/81 as a date text
    ProOfen<DateTime> SPS_Zeit{};
    ProOfen<std::uint8_t> Phase{};   // 1 after word 99, 2 after word 199 following word 99, else 0
    ProOfen<bool> Lade_Frei{};       // the job word holds no unanswered job (or one given up, see below)
    ProOfen<std::uint32_t> Auftrag_Aufgegeben{};  // jobs of the job word given up unanswered, counted
    ProOfen<std::uint32_t> Wort999_Gelesen{};  // reads of word 999 (the name block of the large program area)
    // The image words a reply has brought since the furnace's socket was set up: until then a word holds
    // no value of the controller, and a window shows it empty rather than as the 0 it starts with.
    ProOfen<std::bitset<SPS_Wortanzahl>> Gelesen{};
    std::int16_t Charge_Status = 0;  // mailbox event code of the furnace processed last
    ProOfen<std::string> Status_Zeit_Text;
    ProOfen<DateTime> Status_Zeit{};
    ProOfen<bool> Reaktions_Gueltig{};                        // words 690..699 carry a valid reaction block
    ProOfen<std::array<std::int16_t, 10>> Reaktions_Kopie{};  // words 690..699 when last valid
    ProOfen<std::int16_t> Meldesperre{};                      // count-down holding back a repeated server notice
    ProOfen<std::int16_t> Typwort_Abgewiesen{};               // layout word last refused (to list it once)
};

// The batch recorder as the reply processing drives it. Returns true when the mailbox entry was handled
// (written and flushed, or nothing to record) so that it may be acknowledged; false keeps it in the
// controller to be handled again at the next read of its block.
class Chargen_Schreiber {
public:
    virtual ~Chargen_Schreiber() = default;
    virtual bool Charge_Aufzeichnen(int n, const DateTime& status_zeit) = 0;
};

// An error-list line as the overview lists it: date, time and the text.
void Fehler_Eintragen(Globale_Daten& g, const Uhr& uhr, const std::string& text);

// Server address of furnace k as the error line shows it: the first three octets of its address and its server
// byte, each with one leading blank, cut or padded to 15 characters.
std::string Server_Adress_Text(const Globale_Daten& g, int k);

class Antwort_Auswertung : public Antwort_Verarbeitung {
public:
    static constexpr int kMeldesperre = 10;
    // A channel table must lie inside the image: T .. T + 21.
    static constexpr int kKanaltabelle_Worte = 22;
    // How long a job may stay unanswered before it is given up. The controllers' word map gives no time
    // for an answer; a controller that stores or shows a program memory answers within a few seconds, and
    // the slowest read of the job word (every third read cycle on the large program area) is due well
    // within this time.
    static constexpr std::int64_t kAuftrag_Frist_ms = 30'000;

    Antwort_Auswertung(Globale_Daten& g, Link_Daten& d, Empfangs_Werte& e, Meldungs_Datei& meldungen,
                       Meldetext_Upload& upload, const Uhr& uhr);

    void set_recorder(Chargen_Schreiber* r) { recorder_ = r; }
    void set_fenster(Meldefenster* f) { fenster_ = f; }
    // The box of differing operator-panel servers; null: the difference is listed in the error list.
    void set_server_meldung(Dialoge* d) { server_meldung_ = d; }
    // Rebuilds a furnace's socket and the shared server channel (the link's Winsock_Verbinden).
    void set_winsock_verbinden(std::function<void(int)> f) { winsock_verbinden_ = std::move(f); }

    void empfang_auswerten(int ofen, int erstes_wort, int anzahl) override {
        Empfang_Auswerten(ofen, erstes_wort, anzahl);
    }
    void Empfang_Auswerten(int f, int first, int count);

    // The socket of furnace f is set up anew: its reaction block is to be read again.
    void bei_einrichtung(int f);
    // Words first .. first + count - 1 were sent to furnace f's controller: a job written into its job word
    // is timed afresh from its next arrival, even when it repeats the job given up last.
    void gesendet(int f, int first, int count);

private:
    void wort99(int f);
    void wort299(int f);
    void wort399(int f);
    // Whether the job word value j of furnace f is a job still waited for; gives it up after the time-out.
    bool auftrag_wartet(int f, std::int16_t j);
    // Starts the timing of furnace f's job word afresh (job, since when); a job listed as given up is gone.
    void auftrag_neu(int f, std::int16_t job, std::int64_t seit_ms);
    void postfach(int f);
    void wort699(int f);
    void nach_dem_lauf(int f);
    void quittieren(int f);
    bool postfach_frei(int f) const { return g_.Anforderung[static_cast<std::size_t>(f)] <= 0; }

    Globale_Daten& g_;
    Link_Daten& d_;
    Empfangs_Werte& e_;
    Meldungs_Datei& meldungen_;
    Meldetext_Upload& upload_;
    const Uhr& uhr_;
    Fehlerliste fehlerliste_;
    Chargen_Schreiber* recorder_ = nullptr;
    Meldefenster* fenster_ = nullptr;
    Dialoge* server_meldung_ = nullptr;
    std::function<void(int)> winsock_verbinden_;
    // The unanswered job being timed per furnace: its code, since when, whether it was given up.
    struct Offener_Auftrag {
        std::int16_t job = 0;
        std::int64_t seit_ms = 0;
        bool aufgegeben = false;
    };
    ProOfen<Offener_Auftrag> auftrag_{};
};

}  // namespace fx
