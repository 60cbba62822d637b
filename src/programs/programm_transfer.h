// Sending a program to a furnace's controller: the program is repaired by the editor's step rules and
// interlocks, encoded into a block of controller words, checked against the furnace's option word, and
// only then copied into the controller data image and queued in the furnace's one-slot outbox, which the
// polling writes to the controller on its next visit. A refused program leaves image and outbox untouched.
//
// Four block layouts (Start, Nr):
//   100, 0     working program, 16-character names: words 100..199
//    90, 0     working program, 30-character names: words 90..199 (90..96 name characters 17..30)
//   300, 1..6  program memory Nr, 16-character names: words 300..399, job word 388 = Nr
//   990, 1..6  program memory Nr, 30-character names: words 990..1099 (990..996 name characters 17..30),
//              job word 1088 = Nr
// With base B (100, 100, 300, 1000) and step s: B+s command (plus the analog value * 16 on a controller
// whose type word is negative), B+20+s set point, B+40+s gradient / hold time / cycle count, B+60+s maximum
// output in the low byte and supply air in the high byte (halved on a furnace of type word 1; maximum
// output alone on type word 0; the cycle target alone for a cycle), B+80..B+87 name characters 1..16,
// B+90..B+99 outputs of two steps each. Words not named keep what the image holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/output_config.h"
#include "frame/globale_daten.h"
#include "link/sps_daten.h"
#include "programs/programm.h"

namespace fx {

class Dialoge;
class FensterSteuerung;

// What the encoder needs of the furnace.
struct Transfer_Ofen {
    std::int16_t Ofen_Art = 0;  // type word
    std::uint16_t optionen = 0;
    bool Prog_Gross = false;
};

struct Transfer_Block {
    bool gueltig = false;     // Start and Nr name one of the four layouts
    int start = 0;
    int anzahl = 0;
    std::vector<std::int16_t> woerter;  // words start .. start + anzahl - 1
    bool manuell_verboten = false;      // a Manuell step without option 0x100
    bool zyklus_verboten = false;       // a Zyklus step without option 0x200
    Programm programm;                  // as sent: repaired, supply air limited
};

// Encodes p (already repaired) over vorher, the image's words start .. start + anzahl - 1.
Transfer_Block programm_kodieren(const Programm& p, const Transfer_Ofen& ofen, int Start, int Nr,
                                 const std::vector<std::int16_t>& vorher);

// The refusal text (text 148, CR LF, then 149, 150 or 151); empty when the program is allowed.
std::string transfer_meldung(const Text_Tabellen& t, bool manuell_verboten, bool zyklus_verboten);

struct Transfer_Ergebnis {
    bool gesendet = false;  // queued in the outbox
    std::string meldung;    // shown to the user when refused
    Programm programm;      // the program as repaired and sent; the editor takes it over
};

// Programm_an_SPS for the program p of furnace number ofen_nr: repairs, encodes, checks; on success
// copies the block into the image, sets bit 15 of word 188 on a large-area controller, queues the block
// (Anf_Code, Anforderung) and records it for the progress window (Uebertrag_*). Refused when Start/Nr are
// not a layout, the furnace number is not 1..8, or the outbox is not empty.
Transfer_Ergebnis Programm_an_SPS(Globale_Daten& g, SPS_Abbild& bild, const Programm& p, int ofen_nr, int Start,
                                  int Nr, const Ausgang_Konfig& k);

// The transfer as the editor's keys use it: refusals are shown as a message, a queued block opens the
// transfer progress window.
class Programm_Sender {
public:
    Programm_Sender(Globale_Daten& g, SPS_Abbild& bild, Dialoge& dialoge, FensterSteuerung& fenster)
        : g_(g), bild_(bild), dialoge_(dialoge), fenster_(fenster) {}
    Transfer_Ergebnis senden(const Programm& p, int ofen_nr, int Start, int Nr, const Ausgang_Konfig& k);

private:
    Globale_Daten& g_;
    SPS_Abbild& bild_;
    Dialoge& dialoge_;
    FensterSteuerung& fenster_;
};

}  // namespace fx
