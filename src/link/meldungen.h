// The message state file and the message bits. Each furnace reports up to 48 messages as bits of its
// message words 87..89 (message m is bit (m - 1) % 16 of word 87 + (m - 1) / 16). The program keeps one
// 62-byte record per furnace and message: text, active byte, come time and go time. The file stays open
// for the whole run; the start-up reads the active bytes, texts and track labels back from it.
//
// The record layout and numbering are those of formats/meldungs_datei.h.
//
// A failed file access throws Meldedatei_Fehler; the reply processing then ends that reply, and because the
// remembered message words are replaced only after all their bits were entered, the same change is found
// again at the next reply and nothing is entered twice.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/record_file.h"
#include "formats/meldungs_datei.h"

namespace fx {

struct Globale_Daten;
class Uhr;

// The message window, as far as the link calls it. The window is open exactly while its main-menu entry
// is disabled; the link calls the two refreshes only while offen() is true.
class Meldefenster {
public:
    virtual ~Meldefenster() = default;
    virtual bool offen() const = 0;
    // Refreshes the reaction indicators (AKT, STOP, N2, SMS) of every furnace.
    virtual void CODE_Akt() = 0;
    // Rebuilds the message list.
    virtual void Meld_Akt() = 0;
};

// The routines over the message state file. The file handle belongs to the main window, which opens it at
// start-up and closes it at shutdown; every reader and writer uses that one handle.
class Meldungs_Datei {
public:
    // fenster may be null (no message window in this program run or test).
    Meldungs_Datei(Globale_Daten& g, RecordFile& datei, const Uhr& uhr, Meldefenster* fenster = nullptr);

    void set_fenster(Meldefenster* fenster) { fenster_ = fenster; }

    // Opens the file (creating it empty when missing); a file open before is closed first. Returns false
    // when it cannot be opened; fehler() then says why.
    bool oeffnen(const std::filesystem::path& pfad);
    void schliessen() { datei_.close(); }
    bool ist_offen() const { return datei_.is_open(); }
    const std::string& fehler() const { return datei_.error(); }

    // Reads record nr; a record beyond the end reads as zero bytes. Throws on an I/O error.
    MLD_Satz lesen(int nr) const;
    // Writes record nr and, unless told otherwise, forces it to disk. Throws on an I/O error.
    void schreiben(int nr, const MLD_Satz& satz, bool sofort = true);
    // Forces every record written so far to disk. Throws on an I/O error.
    void auf_platte();

    // Compares the message words 87..89 of furnace f with their last known state (Meldebits_Alt) and enters
    // every message that came or went, lowest word and bit first.
    void Meldebits_Pruefen(int f, const std::array<std::int16_t, 3>& worte);

    // Enters message |n| (1..48) of furnace f as come (n > 0) or gone (n < 0) with the present time, and
    // refreshes the open message window (the list only in display mode), also when the record already
    // said so. Any other number does nothing at all.
    void Meldung_Eintragen(int f, int n);

    // Stores a message text (nr 1..48) or the track and set-point names of furnace f (nr 97, which writes
    // records 97 and 98), without forcing them to disk: the caller stores many and then calls auf_platte(). Returns the
    // cleaned text (nr 97: the 40-character text as it was written). A message text whose cleaned form equals the
    // stored one is not written. A furnace index outside 0..7 or another nr only cleans the text.
    std::string Meldetext_Sichern(int f, int nr, std::string text);

    // Start-up: for every furnace, the remembered message words from the active bytes, the 22-character
    // message texts and the track and set-point names from the text fields (each name cut from its field
    // before its control characters are removed). A record that cannot be read is skipped and the next one
    // read; the result says which records were skipped and why.
    std::vector<std::string> Meldezustaende_Laden();

private:
    Globale_Daten& g_;
    const Uhr& uhr_;
    Meldefenster* fenster_;
    RecordFile& datei_;
};

}  // namespace fx
