// What the print command puts on paper, computed without a printer: the zoom at which a window's image
// fills the page, and the pages of the curve window's information text with their headers. The printer
// layer only walks these values.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace fx {

// The zoom in percent at which a window of fenster_b x fenster_h just fits a page of seite_b x seite_h
// (all in the same units): the smaller of the two ratios, rounded, then held to 10..100.
int fenster_zoom(double seite_b, double seite_h, double fenster_b, double fenster_h);

// One piece of a printed line: its text starts at column tab of the current font (Tab(n)); 0 = at the
// start of the line.
struct DruckTeil {
    int tab = 0;
    std::string text;
    friend bool operator==(const DruckTeil&, const DruckTeil&) = default;
};

struct DruckZeile {
    int schriftgroesse = 12;
    std::vector<DruckTeil> teile;  // empty = an empty line
};

struct DruckSeite {
    int nummer = 1;
    std::vector<DruckZeile> zeilen;
    int textzeilen = 0;  // lines of the information text on this page
};

// The captions the page header repeats: the curve window's labels Label3(0), Label3(12), Label2(0..5).
struct DruckKopf {
    std::string label3_0;
    std::string label3_12;
    std::array<std::string, 6> label2;
};

// Splits the information text (lines ending in CR LF) into pages of at most zeilen_je_seite counted
// lines; the header lines count toward the limit, so the first page holds fewer text lines than the
// following ones. A text of 40 characters or fewer prints nothing (no pages). Characters after the last
// CR LF are not printed.
std::vector<DruckSeite> Text_Seiten(const std::string& text, const DruckKopf& kopf, int zeilen_je_seite);

}  // namespace fx
