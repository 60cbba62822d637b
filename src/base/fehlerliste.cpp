/*
 * Appends entries to a vector the caller owns and must keep alive. Each entry is the clock's
 * current time, in the regional form when one was given and otherwise in the date formatter
 * (German when null), then three blanks and the text. einmal and behoben keep a set of keys, so a
 * fault is reported once until it is marked fixed. gesperrt holds back repeats of the last key.
 */
#include "base/fehlerliste.h"

#include "base/codecs.h"
#include "base/datum.h"
#include "base/ports.h"

namespace fx {

Fehlerliste::Fehlerliste(std::vector<std::string>& zeilen, const Uhr& uhr, const Datumsformat* format)
    : zeilen_(&zeilen), uhr_(&uhr), format_(format != nullptr ? format : &deutsches_datumsformat()) {}

Fehlerliste::Fehlerliste(std::vector<std::string>& zeilen, const Uhr& uhr, const Regionalformat& regional)
    : zeilen_(&zeilen), uhr_(&uhr), format_(&deutsches_datumsformat()), regional_(&regional) {}

std::string Fehlerliste::zeile(std::string_view text) const {
    // A date format built from the system settings may carry characters the list cannot show.
    const DateTime jetzt = uhr_->jetzt();
    std::string z = Text_Bereinigt(regional_ ? Regional_Datum_Zeit(*regional_, jetzt) : format_->text(jetzt));
    z += "   ";
    z += text;
    return z;
}

void Fehlerliste::eintragen(std::string_view text) { zeilen_->push_back(zeile(text)); }

bool Fehlerliste::einmal(std::string_view schluessel, std::string_view text) {
    if (!gemeldet_.emplace(schluessel).second) return false;
    eintragen(text);
    return true;
}

void Fehlerliste::behoben(std::string_view schluessel) { gemeldet_.erase(std::string(schluessel)); }

bool Fehlerliste::gemeldet(std::string_view schluessel) const { return gemeldet_.contains(std::string(schluessel)); }

bool Fehlerliste::gesperrt(std::string_view schluessel, std::string_view text, int sperre) {
    if (!letzter_.empty() && letzter_ == schluessel) {
        // With sperre 3, the next three calls with the same key are held back and the fourth
        // reports again; a sperre of 0 holds the key back until another key comes, and an empty
        // key is never held back.
        if (sperre_ > 0 && --sperre_ == 0) letzter_.clear();
        return false;
    }
    letzter_ = schluessel;
    sperre_ = sperre;
    eintragen(text);
    return true;
}

void Fehlerlisten_Meldungen::meldung(const std::string& text, const std::string&) {
    std::string zeile;
    zeile.reserve(text.size());
    for (const char c : text) {
        const bool umbruch = c == '\r' || c == '\n';
        // A CR LF pair, or an empty line between paragraphs, gives one blank.
        if (umbruch) {
            // "A\r\n\r\nB" gives "A B".
            if (!zeile.empty() && zeile.back() != ' ') zeile += ' ';
        } else {
            zeile += c;
        }
    }
    while (!zeile.empty() && zeile.back() == ' ') zeile.pop_back();
    liste_.eintragen(zeile);
}

// Every question gets Abbruch, and nothing is entered in the list.
Antwort Fehlerlisten_Meldungen::frage(const std::string&, const std::vector<std::string>&, int) { return Antwort::Abbruch; }

}  // namespace fx
