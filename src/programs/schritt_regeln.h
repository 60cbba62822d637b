// The rules that bring a step back into its ranges, as the editor's display applies them to the steps it
// shows and the transfer applies them to all 20 steps before a program leaves the PC:
//   - a hold step takes the set point of the nearest non-hold step before it (0 at the start), and a
//     negative set point becomes 0;
//   - supply air outside 1..500 becomes 0, a negative analog value 0;
//   - a hold time below 0 becomes 0; a cycle's target is held to 1..its own index (a cycle in the first
//     step ends with target 0) and its count to 1..99; any other step gets a gradient of at least 0 and a
//     maximum output of 5..100 (outside 1..100 it is 100);
//   - the output interlocks of the furnace's output configuration;
//   - a command outside 1..5 becomes the end command.
#pragma once

#include <cstdint>

#include "formats/output_config.h"
#include "programs/programm.h"

namespace fx {

// Set points of hold steps and negative set points, over all 20 steps.
void haltesollwerte_setzen(Programm& p);
// The value clamps of step k (index 0..19) by its command.
void schritt_klemmen(Programm_Schritt& s, int k);
// The outputs o of a step with the given supply air and analog value after the interlocks: the outputs
// that are on are taken in ascending order; one whose analog condition fails is switched off, and every
// output it excludes is switched off even then; an output already off excludes nothing.
std::uint8_t ausgaenge_verriegeln(std::uint8_t o, std::int16_t zuluft, std::int16_t analog, const Ausgang_Konfig& k);
// All of the above for all 20 steps, in the display's order.
void programm_reparieren(Programm& p, const Ausgang_Konfig& k);

}  // namespace fx
