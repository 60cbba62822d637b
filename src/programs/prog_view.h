// The memory-request cycle of the controller program view and its key captions, without Qt.
//
// F1..F6 ask the controller to show program memory k: the job code 100 + k goes to the furnace's job word
// at once (the link's single-word write), and the image's copy of the job word is set to the same code, so
// an answer still held from an earlier request cannot complete the new one. Each page refresh then runs
// Anfrage_Schritt: the key blinks until a read of the job word brings 1100 + k (or 0, a controller that
// clears the word); on the large program area the name words 990..996 lie in another block, so the request
// completes only once that block, too, has been read after the answer. F7 returns to the running program.
//
// A request is refused, and the window says why, while the furnace is not connected or its outbox holds a
// queued block (a program transfer waits for the same job word); a word the link could not send enters no
// pending state. While the controller reports a job in progress (Lade_Frei false) F1..F6 carry no caption
// and do nothing. A job the controller leaves unanswered is given up by the reply processing after its
// time-out, which reports it; a request still pending then ends, and the page shows what it showed before.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "frame/globale_daten.h"
#include "link/sps_daten.h"

namespace fx {

struct Anfrage_Zustand {
    std::uint8_t View_Speicher = 0;      // 0 the running program, k = 1..6 memory k on show
    std::uint8_t View_Speicher_Neu = 0;  // memory whose request is pending, 0 none
    bool rot = false;                    // blink phase of the pending key
    bool antwort_gelesen = false;        // large area: the answer arrived, the name block is awaited
    std::uint32_t namen_marke = 0;       // reads of the name block counted when the answer was seen
    std::uint32_t aufgegeben_marke = 0;  // jobs given up by the link when the request was sent
};

enum class Anfrage_Ergebnis {
    Gesendet,         // the request is pending
    Nicht_Frei,       // the controller has a job in progress: nothing happens
    Nicht_Verbunden,  // offline, no furnace selected, or the word could not be sent
    Auftrag_Wartet,   // the outbox holds a queued block
};

// What a key press needs to know of the furnace.
struct Anfrage_Lage {
    int f = 0;                // furnace index whose image is shown
    int ofen_nr = 0;          // selected furnace number, 0 when the link cleared it
    bool lade_frei = false;   // Lade_Frei(f)
    bool online = false;      // Ofen_Online(f)
    bool outbox_leer = true;  // Anforderung(f) = 0
    std::int16_t lade_adresse = 388;
    std::uint32_t aufgegeben = 0;  // jobs of the furnace's job word given up unanswered so far
};

// The single-word write of the link: (furnace number, word, value) -> whether it was sent.
using Wort_Senden = std::function<bool(int ofen_nr, int wort, std::int16_t wert)>;

// F(k) for k = 1..6. On success the image's job word holds 100 + k and the request is pending.
Anfrage_Ergebnis Speicher_Anfragen(Anfrage_Zustand& z, int k, const Anfrage_Lage& lage, SPS_Abbild& bild,
                                   const Wort_Senden& senden);

// F7: back to the running program; a pending request is abandoned and its answer ignored.
inline void Aktuell_Zeigen(Anfrage_Zustand& z) {
    z.View_Speicher = 0;
    z.View_Speicher_Neu = 0;
    z.antwort_gelesen = false;
}

// The pending step of a page refresh. Returns true while a request is still pending (the key blinks, the
// page is not rebuilt); false when none is, the answer completed it, or the link gave the job up. job_wort
// is the image's job word; namen_gelesen counts the reads of the block 900..999 of that furnace, aufgegeben
// the jobs of its job word given up unanswered.
bool Anfrage_Schritt(Anfrage_Zustand& z, std::int16_t job_wort, bool prog_gross, std::uint32_t namen_gelesen,
                     std::uint32_t aufgegeben = 0);

// Captions of Taste(0..7): "Programm 1".."Programm 6" while the job word is free, else blank; "aktuell";
// "zurueck" (texts 51, 52, 49 of the current language).
std::array<std::string, 8> ProgView_Tasten(const Globale_Daten& g, bool lade_frei);

// The status line after a refused request ("Ofen 3: Offline", "Ofen 3: Uebertrage"); empty otherwise.
std::string Anfrage_Meldung(const Globale_Daten& g, Anfrage_Ergebnis e, int ofen_nr);

}  // namespace fx
