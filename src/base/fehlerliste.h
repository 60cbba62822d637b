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
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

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

}  // namespace fx
