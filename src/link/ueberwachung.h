// The supervision pass that ends every polling tick: for each connected furnace it turns freshly read words
// into the controller clock text, the clock correction of type-500 controllers, the remaining program time
// and the estimated program end, and compares the identity the controller reports (layout word, name,
// serial number, option word, limits, channel table) with the configuration. A mismatch found by two checks
// in a row is taken over into the configuration, or, for a channel-configured controller, starts the upload
// of its message texts and channel table.
#pragma once

#include <cstdint>
#include <string>

#include "base/datetime.h"
#include "base/fixed_text.h"
#include "frame/globale_daten.h"
#include "link/link_daten.h"

namespace fx {

class Uhr;
class Konfig_Speicher;
struct Empfangs_Werte;

struct Ueberwachungs_Werte {
    // controller clock "dd.mm.yy hh:mm" with the system's date separator; empty while not connected
    ProOfen<std::string> SPS_Uhr_Text;
    ProOfen<bool> Uhr_Stellen{};          // the controller clock is being corrected
    ProOfen<std::string> Restzeit_Text;   // "hhh:mmh", 7 characters
    ProOfen<std::string> Prog_Ende_Text;  // estimated program end, written like SPS_Uhr_Text
    ProOfen<FixText<30>> SPS_Progname;    // running program as the controller reports it
    ProOfen<FixText<16>> SPS_Ofenname;
    ProOfen<FixText<12>> SPS_Serie;
    ProOfen<FixText<2>> SPS_Optionen;            // word 214 as its two raw bytes, low byte first
    ProOfen<std::int16_t> Abweichung_Zaehler{};  // identity checks in a row with a mismatch, at most 10
    // Reported layout word whose take-over was refused (its channel table lies outside the data words), 0 for
    // none. While the controller keeps reporting it, the identity check takes it as matching: the refusal is
    // the take-over's result, and repeating it would rewrite the configuration every other cycle.
    ProOfen<std::int16_t> Layout_Abgewiesen{};
    bool Uebernahme_Anstehend = false;
};

// Remaining program time text of word 57 (hundredths of an hour): hours right-aligned in three places,
// ":", two-digit minutes, "h".
std::string Restzeit_Text(std::int16_t wort57);
// Minutes of a duration in hours: whole hours times 60 plus the rest rounded to whole minutes, halves to
// the even neighbour.
std::int64_t Stunden_in_Minuten(double stunden);
// Clock correction bit for a controller time t against the PC time jetzt, 0 when they agree to the minute:
// the largest differing unit of year, month, day, hour, minute; the lower bit of each pair when t is ahead.
std::int16_t Uhr_Stell_Bit(const DateTime& t, const DateTime& jetzt);

class Ueberwachung {
public:
    Ueberwachung(Globale_Daten& g, Link_Daten& d, Empfangs_Werte& e, Ueberwachungs_Werte& u, Konfig_Speicher& konfig,
                 const Uhr& uhr);

    // One pass over all eight furnaces. A failure is thrown as the tick's error with the position marker of
    // the step that failed (170..300).
    void Durchlauf();

private:
    void ofen(int i);
    void uhr(int i);
    void programm_ende(int i, std::int64_t restzeit_minuten);
    void kennung_pruefen(int i);
    // Copies the clock, remaining time and program end texts into the model, where the overview shows them.
    void anzeige_uebertragen(int i);

    Globale_Daten& g_;
    Link_Daten& d_;
    Empfangs_Werte& e_;
    Ueberwachungs_Werte& u_;
    Konfig_Speicher& konfig_;
    const Uhr& uhr_;
    int marke_ = 0;
};

}  // namespace fx
