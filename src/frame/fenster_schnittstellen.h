// What the frame and the controller link need of the child windows, as small interfaces. The main window
// implements FensterSteuerung; each window, once it exists, implements its own interface and registers it
// in Fensterdienste while it is open. Callers test the menu's registry (Hauptmenue::offen or the entry)
// before they call into a window, exactly as the program decides everywhere whether a window is open.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/druckseiten.h"
#include "frame/fenster.h"

namespace fx {

// Showing and closing child windows; implemented by the main window.
class FensterSteuerung {
public:
    virtual ~FensterSteuerung() = default;
    // Loads and shows the window (modeless), or brings it to the front when it is open.
    virtual void zeigen(Fenster f) = 0;
    // Closes the window when it is open. Returns false when the window refused to close (the step editor
    // when its save question is cancelled); true when it closed or was not open.
    virtual bool schliessen(Fenster f) = 0;
};

// The online furnace overview.
class UebersichtDienste {
public:
    virtual ~UebersichtDienste() = default;
    // Draws the online trend of furnace number ofen_nr from the trend rings; 0 hides every trace.
    virtual void Kurve_Online(std::uint8_t ofen_nr) = 0;
    // Appends one line to the error list (with item data 1).
    virtual void Fehler_Anfuegen(const std::string& zeile) = 0;
    // Redraws after a change of the selected furnace.
    virtual void Ofen_Anzeige() = 0;
    // Takes the pen colours again after the settings window changed one.
    virtual void Menue_Farbe() {}
};

// The batch curve window.
class KurvenDienste {
public:
    virtual ~KurvenDienste() = default;
    // Loads the batch file Chargen_Datei.
    virtual void Charge_geladen() = 0;
    // Reads the records appended to Chargen_Datei since the last read and redraws.
    virtual void Charge_Online() = 0;
    // The information box: every line ends with CR LF.
    virtual std::string InfoTEXT() const = 0;
    virtual void InfoTEXT_setzen(const std::string& text) = 0;
    // The summary of segments and messages of the loaded batch (the last part of the information box).
    virtual std::string Info_Meldetext() const = 0;
    // The captions that the text printout repeats as its page header.
    virtual DruckKopf Druckkopf() const = 0;
    // Takes the pen colours again after the settings window changed one.
    virtual void Kurve_Farbe() {}
};

// The step editor and the program clip buffer.
class ProgrammDienste {
public:
    virtual ~ProgrammDienste() = default;
    // Copies the step editor's open program into the clip buffer.
    virtual void ProgCopy_aus_PC() = 0;
    // Copies the program the controller-program view shows (from the controller data image).
    virtual void ProgCopy_aus_SPS() = 0;
    // Pastes the clip buffer into the program open in the step editor.
    virtual void Programm_Einfuegen() = 0;
    virtual bool Puffer_Gefuellt() const = 0;
    // The editor's function-key buttons F1..F7 (Taste 0..6); F8 is never switched from outside.
    virtual void Tasten_freigeben(bool frei) = 0;
};

// The controller-program view.
class ProgViewDienste {
public:
    virtual ~ProgViewDienste() = default;
    // Copies the program the view shows (from the controller data image) into the clip buffer.
    virtual void ProgCopy_aus_SPS() = 0;
};

// The message window.
class MeldungsDienste {
public:
    virtual ~MeldungsDienste() = default;
    // Refreshes the reaction indicators from image word 699.
    virtual void CODE_Akt() = 0;
    // Rebuilds the list of messages.
    virtual void Meld_Akt() = 0;
};

struct V16_Block;

// The multi-channel curve view.
class View16Dienste {
public:
    virtual ~View16Dienste() = default;
    // Keeps a copy of the block and draws it; later changes of the caller's data do not reach the view.
    virtual void Block_Zeigen(const V16_Block& block) = 0;
};

// The service interfaces of the windows that are open; null while a window is closed or not built. A window
// sets its entry when it opens and clears it in its destructor.
struct Fensterdienste {
    UebersichtDienste* uebersicht = nullptr;
    KurvenDienste* kurve = nullptr;
    ProgrammDienste* programme = nullptr;
    MeldungsDienste* alarme = nullptr;
    ProgViewDienste* progview = nullptr;
    View16Dienste* view16 = nullptr;
};

}  // namespace fx
