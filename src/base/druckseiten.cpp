/*
 * Turns page and window sizes into a zoom, and the information text into page records for the
 * printer layer. Text_Seiten fills the first page with the heading from seitenkopf and the label
 * block. It then adds one line for each piece that ends in CR LF, and starts a page with the short
 * heading once a line counter passes the limit.
 */
#include "base/druckseiten.h"

#include <algorithm>
#include <cmath>

namespace fx {

// A page of 800 x 1100 and a window of 1000 x 700 give ratios 80 and 157, so the zoom is 80; a
// window of zero or negative size gives 100.
int fenster_zoom(double seite_b, double seite_h, double fenster_b, double fenster_h) {
    if (fenster_b <= 0 || fenster_h <= 0) return 100;
    const double zw = seite_b / (fenster_b / 100);
    const double zh = seite_h / (fenster_h / 100);
    const long zoom = std::lround(std::min(zw, zh));
    return static_cast<int>(std::clamp<long>(zoom, 10, 100));
}

namespace {

// Lines 1 to 3 of every page: an empty line, the batch caption and the page number.
void seitenkopf(DruckSeite& s, const DruckKopf& k) {
    s.zeilen.push_back({16, {}});
    s.zeilen.push_back({16, {{8, k.label3_0}}});
    s.zeilen.push_back({16, {{8, k.label3_12}, {50, "Seite" + std::to_string(s.nummer)}}});
}

}  // namespace

std::vector<DruckSeite> Text_Seiten(const std::string& text, const DruckKopf& kopf, int zeilen_je_seite) {
    std::vector<DruckSeite> seiten;
    if (text.size() <= 40) return seiten;

    seiten.emplace_back();
    // Set again after every emplace_back, because growing the vector can move its pages.
    DruckSeite* seite = &seiten.back();
    seitenkopf(*seite, kopf);
    seite->zeilen.push_back({16, {}});
    seite->zeilen.push_back({16, {{8, kopf.label2[1]}, {30, kopf.label2[2]}}});
    seite->zeilen.push_back({16, {{8, kopf.label2[0]}, {30, kopf.label2[3]}}});
    seite->zeilen.push_back({16, {{8, kopf.label2[5]}, {30, kopf.label2[4]}}});
    seite->zeilen.push_back({12, {}});

    // With zeilen_je_seite 50, the first page takes 41 text lines (the counter runs from 10 to 51)
    // and each later page takes 44 (from 7 to 51).
    int zaehler = 10;
    bool seite_voll = false;
    std::size_t p = 0;
    for (;;) {
        const std::size_t crlf = text.find("\r\n", p);
        if (crlf == std::string::npos) break;
        // A new page is begun only when another line follows, so no page holds just a header.
        if (seite_voll) {
            seiten.emplace_back();
            seite = &seiten.back();
            seite->nummer = static_cast<int>(seiten.size());
            seitenkopf(*seite, kopf);
            seite->zeilen.push_back({12, {}});
            zaehler = 7;
            seite_voll = false;
        }
        seite->zeilen.push_back({12, {{10, text.substr(p, crlf - p)}}});
        ++seite->textzeilen;
        ++zaehler;
        p = crlf + 2;
        if (zaehler > zeilen_je_seite) seite_voll = true;
    }
    // Closes the last page with an empty line.
    seite->zeilen.push_back({12, {}});
    return seiten;
}

}  // namespace fx
