// What the program selection window does, without Qt: the furnace box (furnaces with program control),
// the list of the programs present in the furnace's program file, the number box with its leading-number
// parse, and the enabled state of Oeffnen and Loeschen. The window keeps its choice in its own state
// (furnace, file, number, name length), which outlives the window; opening hands the editor a
// Programm_Referenz as a value, so a later furnace choice here never changes a program an editor holds.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/program_file.h"
#include "frame/globale_daten.h"
#include "programs/programm.h"

namespace fx {

// The program number typed into the number box: the leading number rounded (halves to even) and held to
// 1..anzahl ("9E9" gives anzahl, letters give 1).
int programmnummer_aus_text(std::string_view text, int anzahl);
// "NNN  <name>  DD.MM.YY HH:MM".
std::string prog_listenzeile(const Prog_Eintrag& e);

struct Loesch_Frage {
    std::string titel;
    std::vector<std::string> zeilen;  // four lines
    int modus = 3;                    // Ja, Nein, Abbruch
};

class Prog_Wahl {
public:
    // The choice that outlives the window.
    struct Zustand {
        std::uint8_t ofen = 0;  // furnace number whose programs are listed, 0 = none yet
        int namenlaenge = 16;
        std::filesystem::path datei;  // empty until the first listing
        int nr = 0;                   // chosen program, 0 = none
    };

    Prog_Wahl(const Globale_Daten& g, Zustand& z, std::function<DateTime()> jetzt);

    // Opening: fills the furnace box and preselects vorwahl, the furnace the window is opened for (the
    // program editor's furnace), or the first offered furnace when it is 0. A furnace not offered leaves
    // nothing chosen.
    void laden(std::uint8_t vorwahl);
    // A furnace entry chosen (index into ofen_liste()).
    void ofen_waehlen(int index);
    void liste_laden();
    // A click on list row i (-1: no row selected).
    void liste_klick(int zeile);
    // A double click; true when the editor is to be opened.
    bool liste_doppelklick(int zeile);
    // The number box's text changed (the list selection is cleared) / the box lost the focus.
    void nummer_geaendert();
    void nummer_verlassen(std::string_view text);
    // The question Loeschen asks; nullopt when there is nothing to delete (no number or no file).
    std::optional<Loesch_Frage> loesch_frage() const;
    // The answer Ja: marks the program absent in the file and then removes its entry and clears the
    // number. A failed write leaves list and choice as they were, with the reason as the message.
    void loeschen_bestaetigt();
    // What Oeffnen hands the editor.
    Programm_Referenz referenz() const;

    const std::vector<std::pair<std::string, std::uint8_t>>& ofen_liste() const { return oefen_; }
    int ofen_index() const { return ofen_index_; }
    const std::vector<Prog_Eintrag>& programme() const { return programme_; }
    std::vector<std::string> zeilen() const;
    int auswahl() const { return auswahl_; }
    const std::string& nummer_text() const { return nummer_text_; }
    bool oeffnen_frei() const { return oeffnen_; }
    bool loeschen_frei() const { return loeschen_; }
    // Caption of the window (text 90 until a file is listed, then its path) and tool tip of the furnace box.
    std::string titel() const;
    const std::string& ofen_tipp() const { return tipp_; }
    // A message the window shows and then clears (file errors, a refused code).
    std::string meldung_nehmen();
    // The number box takes the focus away to Oeffnen after a typed number.
    bool fokus_auf_oeffnen() const { return fokus_oeffnen_; }

private:
    void nummer_zeigen();

    const Globale_Daten& g_;
    Zustand& z_;
    std::function<DateTime()> jetzt_;
    std::vector<std::pair<std::string, std::uint8_t>> oefen_;
    int ofen_index_ = -1;
    std::vector<Prog_Eintrag> programme_;
    int auswahl_ = -1;
    std::string nummer_text_;
    bool oeffnen_ = false;
    bool loeschen_ = false;
    bool fokus_oeffnen_ = false;
    std::string titel_;
    std::string tipp_;
    std::string meldung_;
};

}  // namespace fx
