// Layout of the batch curve window; every size is single precision, as the window design computes it.
#include "curve/kurven_layout.h"

#include "base/codecs.h"

namespace fx {

// The clamp writes back into einheit_top, but the returned top is also capped so four label
// heights fit above the bottom. Example: bild_oben 1000, bild_unten 5000, einh_hoehe 195,
// einheit_top 4900: the clamp keeps 4900, unten = 5000 - 780 = 4220, so 4220 is returned while
// einheit_top stays 4900.
float Seite_Act(float& einheit_top, float bild_oben, float bild_unten, float einh_hoehe, bool& achsentexte_zurueck) {
    // Cleared on every call, so a caller never sees a flag left from an earlier placement.
    achsentexte_zurueck = false;
    if (einheit_top < bild_oben) {
        einheit_top = bild_oben;
        achsentexte_zurueck = true;
    }
    if (einheit_top > bild_unten) einheit_top = bild_unten;
    const float unten = bild_unten - 4.0f * einh_hoehe;
    return unten < einheit_top ? unten : einheit_top;
}

// The key bar is laid out first because the curve area's width ends at key 7's right edge and its
// height at the key bar's first text. Seite_Act comes last, once bild_oben and bild_unten exist.
Kurven_Layout Fenster_Anordnen(const Kurven_Layout_Eingabe& e, float& einheit_top, bool& achsentexte_zurueck) {
    Kurven_Layout l;
    const float einh_breite = 900;
    l.leiste = Tastenleiste_Anordnen(0, e.breite, e.hoehe);
    const Rechteck& t0 = l.leiste.taste[0];
    const Rechteck& t4 = l.leiste.taste[4];
    const Rechteck& t7 = l.leiste.taste[7];
    const float rechts7 = static_cast<float>(t7.left + t7.width);

    // Header band.
    l.bild.left = t0.left;
    l.bild.top = 60;
    l.infotext.top = l.bild.top;
    l.infotext.height = 6.0f * static_cast<float>(e.titel_hoehe);
    l.bild.height = l.infotext.height;
    // The picture keeps a 1024:795 width to height ratio. Example: titel_hoehe 255 gives height
    // 1530 and width about 1970.8.
    l.bild.width = static_cast<float>(l.bild.height) * 1024.0f / 795.0f;
    l.label3[0] = {static_cast<float>(l.bild.left + l.bild.width) + 300.0f, l.bild.top, e.titel_breite, e.titel_hoehe};
    l.label3[12] = {l.label3[0].left, l.label3[0].top + 300, e.titel_breite, e.titel_hoehe};
    const double spalte1 = l.label3[0].left;
    const double spalte2 = spalte1 + e.zeit_caption_breite + 120;
    const double zeile1 = l.label3[12].top + 300;
    // label2 slots 1, 0, 5 fill the left column and 2, 3, 4 the right one, row by row.
    const std::array<int, 3> links = {1, 0, 5}, rechts = {2, 3, 4};
    for (int r = 0; r < 3; ++r) {
        l.label2[links[r]] = {spalte1, zeile1 + 300.0 * r, e.zeit_caption_breite, e.titel_hoehe};
        l.label2[rechts[r]] = {spalte2, zeile1 + 300.0 * r, e.titel_breite - e.zeit_caption_breite - 120, e.titel_hoehe};
    }

    // Channel rows.
    const double namen_top = l.bild.top + l.bild.height + 30;
    const double werte_top = namen_top + 360;

    // Curve area, vertical.
    const int n = e.ofen_art != 0 ? (e.kopf_gelesen ? 4 : 3) : 2;
    l.picture.top = werte_top + n * 330.0;
    // Example: f_text[0].top 8000 and picture.top 3000 give h = 4640 and a picture height of 4385;
    // h never drops below 500.
    float h = static_cast<float>(l.leiste.f_text[0].top - 360 - l.picture.top);
    if (h < 500) h = 500;
    l.picture.height = h - 255.0f;
    l.bild_unten = static_cast<float>(l.picture.top + l.picture.height);
    l.bild_oben = l.picture.top;

    // Curve area, horizontal, and the channel columns.
    l.picture.left = 0 + einh_breite + 60;
    float w = rechts7 - static_cast<float>(l.picture.left);
    if (w < 3000) w = 3000;
    l.picture.width = w;
    l.wertliste = e.wertliste_alt;
    if (e.kanaele > 0) {
        // One 45-wide gap is added before dividing so the last column ends exactly at the right
        // edge. Example: w 9000 and 3 channels give pitch 3015, columns 2970 wide, and the last
        // ends at 6030 + 2970 = 9000.
        const float pitch = (w + 45.0f) / static_cast<float>(e.kanaele);
        for (int k = 0; k < e.kanaele && k < 11; ++k) {
            l.wertliste[k] = {l.picture.left + pitch * static_cast<float>(k), werte_top, pitch - 45.0f, e.wertliste_hoehe};
        }
    }
    // Runs over all 11 columns, so columns beyond kanaele keep their kept left and width but take
    // the current row tops.
    for (int k = 0; k < 11; ++k) {
        l.wertliste[k].top = werte_top;
        l.label3[k + 1] = {l.wertliste[k].left, namen_top, l.wertliste[k].width, e.titel_hoehe};
    }

    // Read-out rows.
    for (int k = 1; k <= 11; ++k) {
        const Rechteck& wl = l.wertliste[k - 1];
        // Without set points this row keeps its previous top, and the mouse row moves up directly
        // under the value boxes.
        double soll_top = e.soll_top_alt[k - 1];
        double maus_top;
        if (e.sollwerte) {
            soll_top = werte_top + e.wertliste_hoehe + 30;
            maus_top = soll_top + e.soll_pos_hoehe;
        } else {
            maus_top = werte_top + e.wertliste_hoehe + 30;
        }
        l.soll_pos[k - 1] = {wl.left, soll_top, wl.width, e.soll_pos_hoehe};
        l.mousepos[k] = {wl.left, maus_top, wl.width, e.mousepos_hoehe};
        l.spalte_sichtbar[k - 1] = k <= e.kanaele;
    }
    l.mousepos[0] = {0, werte_top, einh_breite, e.mousepos_hoehe};
    l.mousepos[12] = {0, werte_top + 360, einh_breite, e.mousepos_hoehe};

    // Information text from the fifth key to the right edge of the eighth.
    l.infotext.left = t4.left;
    const float x = rechts7 - static_cast<float>(l.infotext.left);
    // A span of 500 or less keeps the previous width.
    l.infotext.width = x > 500.0f ? x : e.infotext_breite_alt;

    // Splits the width into 360 elements, so slot 360 lies on the right edge.
    l.slot_breite = static_cast<float>(l.picture.width) / 360.0f;

    // Time labels under the curve area.
    const float q = static_cast<float>(l.picture.width) / 4.0f;
    const double label_top = l.picture.top + l.picture.height + 285;
    for (int j = 0; j < 4; ++j) {
        // Labels 0..3 are centred on the quarter points; label 4 is right-aligned to the area's
        // right edge.
        l.label1[j] = {l.picture.left + static_cast<float>(j) * q - e.zeitlabel_breite[j] / 2, label_top, e.zeitlabel_breite[j], e.einh_hoehe};
    }
    l.label1[4] = {l.picture.left + l.picture.width - e.zeitlabel_breite[4], label_top, e.zeitlabel_breite[4],
                   e.einh_hoehe};

    l.tast_strom = {l.mousepos[0].left, namen_top, l.mousepos[0].width, l.mousepos[0].height};

    // Axis-label column.
    const float top0 = Seite_Act(einheit_top, static_cast<float>(l.bild_oben), static_cast<float>(l.bild_unten),
                                 static_cast<float>(e.einh_hoehe), achsentexte_zurueck);
    for (int k = 0; k < 11; ++k) l.einh[k] = {0, top0 + k * e.einh_hoehe, einh_breite, e.einh_hoehe};
    return l;
}

}  // namespace fx
