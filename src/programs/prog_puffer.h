// The program clip buffer: one temperature program (20 steps and a 30-character name) between a copy and
// a paste. The step editor pastes from it; it is filled from the program that the controller program view
// shows (ProgCopy_aus_SPS, here) or from the step editor's open program (the editor's own copy).
//
// The buffer is a plain value that lives for the whole run (main creates it and hands it by reference to
// the controller program view and the step editor). Record i = 1..20 holds step i (step index i - 1);
// record 0 stands for the program header of a program file and is never written or read through the
// buffer. A record keeps the fields of a program file's step record in their file order:
//
//   byte  name character 1, name character 2   not used here (0)
//   byte  (unused), analog high byte, analog low byte, (unused), program number (0), command 0..5
//   int16 set point degC, hold time 0.1 h
//   byte  (unused)
//   int16 gradient 0.1 K/h or cycle repetitions
//   byte  maximum output % / manual output % / cycle target step, outputs (bits 0..3 = outputs 1..4)
//   int16 supply air in the editor's scale (0..250, or 0..400 on a furnace of kind 1)
//
// A paste takes, for step index k, record k + 1: command, analog value (Analog(), 11 bits), hold time,
// gradient, set point, maximum output, supply air, outputs, program number; and the name whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "link/sps_daten.h"
#include "programs/programm.h"

namespace fx {

struct Puffer_Satz {
    std::uint8_t Name1 = 0;
    std::uint8_t Name2 = 0;
    std::uint8_t Frei1 = 0;
    std::uint8_t Analog_Hoch = 0;
    std::uint8_t Analog_Tief = 0;
    std::uint8_t Frei2 = 0;
    std::uint8_t Prog_Nr = 0;
    std::uint8_t Befehl = 0;
    std::int16_t Sollwert = 0;
    std::int16_t Zeit = 0;
    std::uint8_t Frei3 = 0;
    std::int16_t Gradient = 0;
    std::uint8_t MaxOut = 0;
    std::uint8_t Ausgang = 0;
    std::int16_t Zuluft = 0;

    // The second analog value as the paste rebuilds it: high byte x 256 + low byte, bits 0..10.
    std::int16_t Analog() const { return static_cast<std::int16_t>(((Analog_Hoch << 8) | Analog_Tief) & 0x7FF); }
    friend bool operator==(const Puffer_Satz&, const Puffer_Satz&) = default;
};

inline constexpr int kPufferNamenlaenge = 30;

struct Prog_Puffer {
    std::array<Puffer_Satz, 21> Satz{};  // Prog_Puffer(0..20)
    std::string Prog_Puffer_Name = std::string(kPufferNamenlaenge, ' ');
    bool Puffer_Gefuellt = false;  // set by every copy, never cleared; enables the editor's paste
};

// Copies the program at base `basis` of furnace index f's image into the buffer: the steps from the 100
// words basis+100 .. basis+199, the name from basis+180..187 and, on the large program area (prog_gross),
// basis+90..96. Each record is cleared before it is filled, so nothing of an earlier copy survives; a step
// whose command is not 1..5 is an end step with all fields 0. The supply air is doubled for a
// furnace of kind 1 (art1), whose controller stores it halved. Returns false, leaving the buffer as it
// was, when the area does not lie inside the image.
bool ProgCopy_aus_SPS(Prog_Puffer& p, const SPS_Abbild& bild, int f, int basis, bool prog_gross, bool art1);

// Copies the step editor's program into the buffer: every field of every step whatever its command (the
// analog value split into its high and low byte, the maximum output as a byte), the name left-aligned in
// 30 characters. The name characters and the program number of a record keep what the buffer held.
void ProgCopy_aus_PC(Prog_Puffer& p, const Programm& prog);

// Pastes the buffer into a program: step index k from record k + 1, the analog value rebuilt with
// Analog(), the name whole (30 characters). Record 0 is not read, nothing is checked or limited, the
// commands as last loaded (Befehl_Alt) and the program's date stay, so the display pass sees the change.
void Puffer_Einfuegen(const Prog_Puffer& p, Programm& prog);

}  // namespace fx
