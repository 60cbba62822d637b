// The import of controller log files, run by the program's own one-second timer whatever windows are open,
// while the import is switched on (USB_Import, set by the settings window's import button). Each tick does
// one step:
//  - file choice: the next file of the import folder (Pfad[2]) in name order whose name qualifies;
//  - header check: the log is opened (only a regular file inside the folder, never through a link), its
//    header checked and its serial, name, channel table and texts handed to the conversion;
//  - reading: up to 50 records, each with a plausible date handed to the conversion;
//  - end: the batch files are synced, the log is removed (only the file that was opened, unchanged since),
//    and the next tick begins again at the first file.
// A log is removed only when each of its records was written to a batch file or carries no measurement
// (an impossible date, a record outside any batch). A log that is refused (header), could not be converted
// whole, or holds records of a batch whose existing file the operator did not let be replaced, is reported
// once, left where it is, and passed over until it changes or the import is switched on again; the import
// goes on with the next file. The messages read "USB-Import", the
// log's path and the reason. Progress stands in USB_Satz and USB_Anzahl, which the import button shows
// (USB_Knopf_Zustand). A tick that arrives while a message or question of the previous one is still open
// does nothing.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/ports.h"
#include "formats/controller_log.h"
#include "frame/globale_daten.h"
#include "overview/chargen_import.h"

namespace fx {

// What the settings window's import button shows.
struct USB_Knopf {
    bool frei = false;   // enabled: there are files in the import folder
    bool gruen = false;  // the import runs: back colour &HC000
    std::string text;    // "USB_Import" or "USB_Import,  3 Files,  Satz: 57"
};
USB_Knopf USB_Knopf_Zustand(const Fenster_Uebergabe& u);

// Why a log stays when batches of it were not imported because their files were not to be replaced.
std::string Nicht_Ersetzt_Text(const std::vector<std::int32_t>& chargen);

class Log_Import {
public:
    // g: the import flags (USB_*), the import folder Pfad[2], the log book folder of the year, the texts of
    // the replace question. dialoge: messages and the replace question.
    Log_Import(Globale_Daten& g, Dialoge& dialoge);
    ~Log_Import();
    Log_Import(const Log_Import&) = delete;
    Log_Import& operator=(const Log_Import&) = delete;

    // The signal for a record whose batch has no file (the platform's beep).
    void set_piepen(std::function<void()> piepen) { piepen_ = std::move(piepen); }

    // One tick of the import's timer. With no file in the import folder the import switches off. While it is
    // off and the settings window is open (einstellungen_offen), the files of the import folder are counted
    // for its import button (USB_Anzahl); while it is on, one step of the import.
    void Takt(bool einstellungen_offen = false);

    // Number of records in the log being read (0 while none is).
    std::uint32_t satzanzahl() const { return kopf_.satzanzahl; }
    const Chargen_Import& wandlung() const { return wandlung_; }

private:
    // A file as it was opened: a refusal is remembered for exactly this content.
    using Kennung = std::tuple<std::string, dev_t, ino_t, off_t, std::int64_t>;

    void kopf_pruefen(const std::string& pfad);
    void lesen();
    void ende();
    void aufgeben(const std::string& grund, bool wandlung_zuruecksetzen = false);
    void melden(const std::string& pfad, const std::string& wort);
    void schliessen();
    bool unveraendert() const;

    Globale_Daten& g_;
    Dialoge& dialoge_;
    std::function<void()> piepen_;
    Chargen_Import wandlung_;
    bool laeuft_ = false;
    bool eingeschaltet_ = false;      // the import was on at the last tick
    std::int32_t datei_danach_ = -1;  // USB_Datei as the last tick left it

    std::vector<std::string> liste_;  // file names of the import folder, in name order
    int fd_ = -1;                     // the log being read
    std::string pfad_;
    Kennung kennung_;
    Log_Kopf kopf_;
    std::set<Kennung> gemeldet_;         // refused or failed logs, reported once
    std::set<Kennung> laenge_gemeldet_;  // 20-byte logs whose count disagrees, reported once and read
    std::vector<std::uint8_t> puffer_;
};

}  // namespace fx
