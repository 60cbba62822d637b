// The value table of the batch curve window without a window: which column boxes each channel offers
// (and the choices that are cleared because a channel cannot have them), the quiet-second delay after the
// last box change before the table is refilled, and the printed pages of the table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/druckseiten.h"
#include "frame/globale_daten.h"

namespace fx {

// The boxes of one channel row after a refresh.
struct Tabellen_Zeile {
    bool sichtbar = false;  // name and "actual" box
    std::string name;
    bool soll_box = false, out_box = false;  // "setpoint", "output" offered
    bool soll = false, ist = false, out = false;  // ticked
};

struct Tabellen_Auswahl {
    std::array<Tabellen_Zeile, 11> zeilen{};
    bool schritte = false;  // "steps": segment lines
    bool fehler = false;    // "errors": message lines
};

// The refresh of the column choice: ticks the boxes from g.Liste_Soll/Ist/Out, offers per channel of the
// batch shown only the columns it can have and clears the others' flags, and marks the choice as in force
// (g.Liste_Auswahl). Rows beyond the channel count are hidden and keep their flags.
Tabellen_Auswahl Tabelle_Auswahl_Pruefen(Globale_Daten& g);

// The delay of the refill: each box change restarts a count of 100 ms ticks; the refill runs on the
// eleventh tick after the last change (1.0..1.1 s), once for a whole burst of changes.
class Tabellen_Takt {
public:
    void aenderung() { zaehler_ = 0; }
    void gefuellt() { zaehler_ = 1000; }
    // One tick; true when the table is to be refilled now.
    bool tick() {
        const bool jetzt = zaehler_ == 10;
        if (jetzt) gefuellt();
        if (zaehler_ < 100) ++zaehler_;
        return jetzt;
    }
    int zaehler() const { return zaehler_; }

private:
    int zaehler_ = 1000;
};

// The header captions of the printed table.
struct Tabellen_Kopf {
    std::string titel;    // the curve window's furnace name line
    std::string charge;   // its serial and batch line
    std::string datei;    // the value table's caption (the batch file path)
    std::string gedruckt; // date and time of printing
};

// The pages of one printed copy: every page starts with three empty lines, the title line (page number
// from column 120), the file line, an empty line and the channel-name line; then table lines from 1 on,
// zeilen_je_seite - 5 per page (the header counts 6). A page is only started for a line that goes on it,
// so no page holds the header alone unless the table has no further lines at all.
std::vector<DruckSeite> Tabellen_Seiten(const std::vector<std::string>& zeilen, const Tabellen_Kopf& kopf,
                                        int zeilen_je_seite);

}  // namespace fx
