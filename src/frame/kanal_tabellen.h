// Channel tables and furnace defaults. A channel-configured controller describes each of its twelve
// channels with a code word (function, marker, unit variant, decimals, output and set point present) and
// an address word (base data word, block layout, divisor bit); Kanal_Texte decodes them into names, units,
// divisors and the data-word numbers of set point, actual value, output and PID parameters. A fixed-layout
// controller gets a fixed default table instead. Names come from the UI text table in the current language.
#pragma once

#include "frame/globale_daten.h"

namespace fx {

// Builds the channel table of column n (0..8) from its code and address words.
void Kanal_Texte(Globale_Daten& g, int n);

// Defaults and channel table of furnace number n (0..8; 0 = the batch shown in the curve window): kind
// text, status block word, program-editor columns and controller list of a channel-configured controller
// (Ofen_Art < 0), or the fixed default table of a fixed-layout one (Ofen_Art >= 0; the layout word itself
// is kept).
void Ofen_Grundeinstellung(Globale_Daten& g, int n);

// Spur_Aktiv(n, 0..5): the four track labels and the two extra labels that are not all blanks.
void Spuren_Pruefen(Globale_Daten& g, int n);

// Ofen_Art(i) = 1.
bool Ofenart_Ist1(const Globale_Daten& g, int i);
// Track label 3 holds "Argon" (exact case) or Ofen_Art(i) = 1.
bool Ofen_mit_Argon(const Globale_Daten& g, int i);
// Sonderserie_Flag(f) := the serial number contains "VMB" (exact case).
void Sonderserie_Pruefen(Globale_Daten& g, int f);

}  // namespace fx
