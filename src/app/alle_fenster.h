// Registers every window of the program with the main window. Each window's registration takes what it
// needs from the one environment the program's assembly builds.
#pragma once

#include "frame/fensterumgebung.h"

namespace fx {

class FX_MDI;

void Alle_Fenster_Anmelden(FX_MDI& mdi, const Fensterumgebung& umgebung);

}  // namespace fx
