// The overview's error list as every part of the link writes to it. A line is the present date and time in
// the system date format, three blanks and the text; the overview shows the lines in the order they came.
//
// The class owns the three things every writer must agree on: the clock that dates a line, the line format
// and the repeat rule, so that a fault that persists (a missing folder, a refused layout word, a controller
// that keeps failing) does not flood the list:
//  - eintragen lists a line every time;
//  - einmal lists a line under a key once, until the condition is reported gone with behoben;
//  - gesperrt lists a line under a key, and the same key again only after it came `sperre` more times in a
//    row (a different key in between lists at once and starts the count afresh).
// Each writer holds its own instance over the shared list, so the keys of one writer never hide another's.
//
// Fehlerlisten_Meldungen hands a routine that shares the dialog port with the windows (the year folders of
// the configuration) to a part that runs by itself, from a socket or a timer: there no box may take the keys,
// so each notice becomes a line of the list and a question is answered "cancel".
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/ports.h"

namespace fx {

class Uhr;
class Datumsformat;
struct Regionalformat;

class Fehlerliste {
public:
    // zeilen: the shared list (Globale_Daten::Fehlerliste). format: the system date format; German by default.
    Fehlerliste(std::vector<std::string>& zeilen, const Uhr& uhr, const Datumsformat* format = nullptr);
    // Lines dated in the system's regional form (Globale_Daten::Regional), read when a line is written.
    Fehlerliste(std::vector<std::string>& zeilen, const Uhr& uhr, const Regionalformat& regional);

    void set_datumsformat(const Datumsformat& format) {
        format_ = &format;
        regional_ = nullptr;
    }

    // The line as it would be listed now.
    std::string zeile(std::string_view text) const;

    void eintragen(std::string_view text);
    // True when the line was listed.
    bool einmal(std::string_view schluessel, std::string_view text);
    void behoben(std::string_view schluessel);
    bool gemeldet(std::string_view schluessel) const;
    bool gesperrt(std::string_view schluessel, std::string_view text, int sperre);

private:
    std::vector<std::string>* zeilen_;
    const Uhr* uhr_;
    const Datumsformat* format_;
    const Regionalformat* regional_ = nullptr;  // when set, it dates the lines instead of format_
    std::unordered_set<std::string> gemeldet_;
    std::string letzter_;
    int sperre_ = 0;
};

class Fehlerlisten_Meldungen : public Dialoge {
public:
    explicit Fehlerlisten_Meldungen(Fehlerliste& liste) : liste_(liste) {}
    // One line: the notice's line breaks become blanks; the title is left out.
    void meldung(const std::string& text, const std::string& titel = {}) override;
    // Nobody is asked: cancel, which every caller takes as "do nothing".
    Antwort frage(const std::string& titel, const std::vector<std::string>& zeilen, int modus) override;

private:
    Fehlerliste& liste_;
};

}  // namespace fx
