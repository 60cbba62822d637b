// The temperature protocol: for every furnace whose protocol option is on, a tab-separated text file
// "Temp-X<n>.TXT" in the CSV folder logs set point, actual value and their difference at a fixed interval
// while a program runs and during a run-on after it ended. Each new batch starts the file afresh with a header
// naming the furnace, the batch and the 20 steps of the running program.
//
// Timer2 is the once-a-second tick of the main window's second timer: it decides per furnace whether the
// protocol is active and whether a line is due, and calls TXT_Protokoll, which writes the header or appends
// the line. Texts are CP-1252 bytes; lines end with CR LF. The line layout is formats/temp_protokoll_zeilen.h.
//
// A line needs fresh data: words 0..99 and then 100..199 read since the last line. A due line that finds
// them stale waits for them, and is written on the first tick that finds them fresh; the next line still
// falls due one interval after this one. It is not dropped: the protocol becomes active on the tick after
// word 37 arrived, that is always just after a read of words 0..99 and before the read of 100..199, so its
// first due line always finds stale data; and with an interval close to the furnace's read cycle (5 s
// against about 5 s for a furnace among eight) every later due line fell into the same stale stretch of
// the cycle, and no line was written for minutes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "base/fehlerliste.h"
#include "formats/temp_protokoll_zeilen.h"

namespace fx {

struct Globale_Daten;
class Uhr;
class SPS_Abbild;

struct Protokoll_Ofen {
    std::int16_t TXT_Nachlauf = 0;  // run-on count-down in ticks
    std::int16_t TXT_Sekunden = 0;  // ticks since the last due line
    bool TXT_Faellig = false;       // a line is due and waits for fresh data
    std::string TXT_Datei;          // full path of the protocol file
};

class Temperatur_Protokoll {
public:
    // phase: the read phase of each furnace as the reply processing keeps it (Empfangs_Werte::Phase): 1 after
    // a reply with word 99, 2 after a following reply with word 199, so the data of a whole read cycle are
    // fresh. A due line is written only at 2, and the protocol then sets it back to 0. There is one flag,
    // shared with the reply processing, so the protocol cannot wait on a copy that nothing sets.
    // Numbers and the header's date and time are written in the system's regional form (g.Regional); the
    // batch start line keeps its points whatever the form.
    Temperatur_Protokoll(Globale_Daten& g, const Uhr& uhr, std::array<std::uint8_t, 8>& phase);

    // Saves the configuration (which stores the batch number of each protocol) and returns the failure, empty
    // when saved; set by the app. A failure is listed in the error list.
    void Konfig_Sichern_Setzen(std::function<std::string()> sichern) { konfig_sichern_ = std::move(sichern); }

    // One tick over all furnaces; woerter[f] are the image words 0..1140 of furnace index f.
    void Timer2(const std::array<std::span<const std::int16_t>, 8>& woerter);
    void Timer2(const SPS_Abbild& sps);

    // Writes the header and the first data line of a new file, or appends one data line. Returns false when
    // the file cannot be written; the failure is listed once in the error list until a write works again.
    bool TXT_Protokoll(int f, std::span<const std::int16_t> w);

    Protokoll_Ofen& ofen(int f) { return ofen_[static_cast<std::size_t>(f)]; }

private:
    std::string zahl_0_0(int zehntel) const;

    Globale_Daten& g_;
    const Uhr& uhr_;
    std::array<std::uint8_t, 8>& phase_;
    std::function<std::string()> konfig_sichern_;
    std::array<Protokoll_Ofen, 8> ofen_;
    Fehlerliste fehlerliste_;
};

}  // namespace fx
