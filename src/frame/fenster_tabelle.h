// What each child window means to the frame, one row per window: its class name, whether it lives in the
// MDI area, its print code, the menu entries it disables while open or switches when it loads and closes,
// the shared words its life cycle clears, the windows that close with it, and its part in the
// "Schliessen" command and the shutdown. Rahmen and Hauptmenue read these rows; a window's one-off logic
// sits in a named hook of its row.
//
// Adding a window: a value of Fenster, a row here (in enum order), and its factory registered with the
// main window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "frame/fenster.h"
#include "frame/hauptmenue.h"

namespace fx {

class Rahmen;
struct Globale_Daten;

// A short fixed list for the rows, built at compile time; more than N entries do not compile.
template <class T, std::size_t N>
class Kurzliste {
public:
    constexpr Kurzliste() = default;
    constexpr Kurzliste(std::initializer_list<T> liste) {
        for (T t : liste) e_.at(n_++) = t;
    }
    constexpr const T* begin() const { return e_.data(); }
    constexpr const T* end() const { return e_.data() + n_; }
    constexpr std::size_t size() const { return n_; }
    constexpr bool enthaelt(T t) const {
        for (T x : *this) {
            if (x == t) return true;
        }
        return false;
    }

private:
    std::array<T, N> e_{};
    std::size_t n_ = 0;
};

using Menueliste = Kurzliste<Menue, 4>;
using Fensterliste = Kurzliste<Fenster, 3>;

// What closing a window does to Aktives_Fenster.
enum class Aktiv_Beim_Schliessen : std::uint8_t {
    bleibt,        // left as it is
    null,          // cleared
    eigener_code,  // cleared only while it still names this window (another view may be active by then)
};

using Fensterhaken = void (*)(Rahmen& r);
using Fensterbedingung = bool (*)(const Globale_Daten& g, const Hauptmenue& menue);

struct Fensterzeile {
    Fenster fenster;
    const char* name;  // the class name ("FX_Menue", ...)
    // A child of the main window's MDI area; false: a window of its own on top of the main window.
    bool im_mdi = true;
    // Aktives_Fenster while the window is active; the print entry prints the window with this code.
    // 0: the window is not printable and its activation leaves Aktives_Fenster alone.
    std::int16_t druck_code = 0;
    // The menu entry that does nothing but show this window; mnuDatei: none.
    Menue zeigen_aus = Menue::mnuDatei;
    // Entries that read as disabled exactly while the window is open (Hauptmenue::enabled).
    Menueliste gesperrt_solange_offen{};

    // Loading.
    Menueliste beim_laden_gesperrt{};
    std::int16_t menuepunkt_beim_laden = -1;  // Fenster_Menuepunkt set when it loads; -1 leaves it
    // The window shows a batch: Kurve_Aktiv is cleared when it loads, when its closing is asked and when
    // it closes, and Chargen_Datei when it closes.
    bool zeigt_charge = false;

    // Closing.
    Menueliste beim_schliessen_gesperrt{};
    Menueliste beim_schliessen_verborgen{};
    Aktiv_Beim_Schliessen aktiv_beim_schliessen = Aktiv_Beim_Schliessen::bleibt;
    bool menuepunkt_beim_schliessen_null = false;
    Fensterliste schliesst_mit{};  // closed after it, in this order

    // "Schliessen" closes the windows with a rank, lowest first, when schliessen_wenn holds (null: always).
    std::uint8_t schliessen_rang = 0;
    Fensterbedingung schliessen_wenn = nullptr;
    // The shutdown closes the windows with a rank, lowest first. A window that may refuse (a save question
    // answered with cancel) cancels the shutdown; such a window takes the first rank.
    std::uint8_t beenden_rang = 0;
    bool beenden_abbrechbar = false;

    // One-off logic, run after the row's other effects.
    Fensterhaken bei_aktivierung = nullptr;
    Fensterhaken bei_deaktivierung = nullptr;
    Fensterhaken bei_schliessung = nullptr;
};

// Every row, in the order of Fenster.
const std::array<Fensterzeile, kFensterAnzahl>& fenster_tabelle();
const Fensterzeile& fensterzeile(Fenster f);

// The printable window with print code code; false when no window has it.
bool fenster_mit_druck_code(int code, Fenster& out);

// The windows with a nonzero rank in field rang (schliessen_rang, beenden_rang), lowest rank first.
std::vector<Fenster> fenster_nach_rang(std::uint8_t Fensterzeile::*rang);

}  // namespace fx
