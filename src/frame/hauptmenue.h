// The main window's menu as data: every entry with its built-in caption, its text number for the language
// switch, and its enabled and visible state; and the registry of open child windows.
//
// A window that has its own menu entry disables that entry while it is open, and the rest of the program
// learns whether the window is open by testing the entry. Here the open state is kept explicitly: the
// windows report opening and closing to the registry, and an entry that belongs to windows reads as
// disabled exactly while one of them is open. Entries also have a switch of their own for the states that
// other parts set directly (the print entry, the program entries, the controller-parameter entry).
// The Qt main window mirrors this state into its actions whenever it changes.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "frame/fenster.h"

namespace fx {

enum class Menue : int {
    mnuDatei,
    mnuOeffnen,
    mnuL1,
    mnuPrintForm,
    mnuL2,
    mnuSchliessen,
    mnuL3,
    mnuBeenden,
    mnuAnsicht,
    mnuform1,
    mnuform2,
    mnuform3,
    mnuform4,
    mnuform5,
    mnuform6,
    mnuform7,
    mnuform9,
    mnuform10,
    mnuExtras,
    mnuEinstellungen,
    mnuRegler,
    mnuSYSTEM,
    mnuChargendaten,
    mnuMeldConfig,
    mnuFenster,
    mnuUeberlappend,
    mnuUntereinander,
    mnuNebeneinander,
    mnuINFO,
};

inline constexpr std::size_t kMenueAnzahl = static_cast<std::size_t>(Menue::mnuINFO) + 1;

struct MenueEintrag {
    Menue id;
    const char* name;          // "mnuDatei", "mnuform(1)", ...
    Menue obermenue;           // the top-level menu it belongs to; a top-level entry names itself
    const char* beschriftung;  // built-in caption, CP-1252, '&' marks the access key
    int text_nr;               // text number of the language switch, -1 = fixed caption
    bool trennlinie;           // a separator line
};

// The tree in display order: each top-level menu is followed by its entries.
const std::array<MenueEintrag, kMenueAnzahl>& menue_baum();
const MenueEintrag& menue_eintrag(Menue m);

// The view menu entry mnuform(index) for index 1..7, 9, 10; false for any other index.
bool mnuform(int index, Menue& out);

class Hauptmenue {
public:
    Hauptmenue();

    // Effective state: the entry's own switch, and not disabled by an open window it belongs to.
    bool enabled(Menue m) const;
    bool visible(Menue m) const { return sichtbar_[idx(m)]; }
    const std::string& caption(Menue m) const { return text_[idx(m)]; }

    void set_enabled(Menue m, bool an);
    void set_visible(Menue m, bool an);
    void set_caption(Menue m, std::string text);

    // The registry of open child windows.
    void geoeffnet(Fenster f);
    void geschlossen(Fenster f);
    bool offen(Fenster f) const { return offen_[static_cast<std::size_t>(f)]; }

    // Called after every change of an entry or of the registry.
    void set_beobachter(std::function<void()> beobachter) { beobachter_ = std::move(beobachter); }

private:
    static std::size_t idx(Menue m) { return static_cast<std::size_t>(m); }
    void geaendert() const;

    std::array<bool, kMenueAnzahl> eigen_{};
    std::array<bool, kMenueAnzahl> sichtbar_{};
    std::array<std::string, kMenueAnzahl> text_{};
    std::array<bool, kFensterAnzahl> offen_{};
    std::function<void()> beobachter_;
};

}  // namespace fx
