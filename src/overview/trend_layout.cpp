#include "overview/trend_layout.h"

#include <algorithm>

#include "frame/globale_daten.h"

namespace fx {

namespace {

using namespace trend_mass;

float rechts(const Rechteck& r) { return static_cast<float>(r.left + r.width); }
float unten(const Rechteck& r) { return static_cast<float>(r.top + r.height); }
float f(double v) { return static_cast<float>(v); }

std::size_t u(int i) { return static_cast<std::size_t>(i); }

}  // namespace

Trend_Geometrie::Trend_Geometrie() {
    // Design sizes; the layout sets the positions and the widths it owns.
    for (auto& r : Label3) r.height = kLesezeile;
    Label3[0] = {0, 0, 4755, 255};
    Label3[12] = {0, 0, 4755, 255};
    for (auto& r : MousePOS) r.height = kLesezeile;
    for (auto& r : Soll_POS) r.height = kLesezeile;
    for (auto& r : EinhTXT) r.height = kSkala_Hoehe;
    for (int k = 0; k < 4; ++k) Label1[u(k)] = {0, 0, kZeit_Breite, kZeit_Hoehe};
    Label1[4] = {0, 0, kZeit_Breite4, kZeit_Hoehe};
    Label1[5] = {0, 0, kSkala_Breite, kZeit_Hoehe};
    picture1 = {0, 0, kBild_Min_Breite, kBild_Min_Hoehe};
}

Menue_Geometrie::Menue_Geometrie() {
    List1 = {0, 0, 5295, 1425};
    Label2_1 = {0, 0, 675, 315};
    Label2_2 = {0, 0, 2235, 315};
    for (auto& r : OfenSelect) r.height = 495;
    for (auto& r : WERTTEXT) r = {0, 0, 795, 255};
    for (auto& zeile : Tabelle)
        for (auto& r : zeile) r.height = 255;
}

void Trend_Anordnen(Trend_Geometrie& t, Globale_Daten& g, const Trend_Rahmen& r) {
    const int n = g.Ofen_Nr <= 8 ? g.Ofen_Nr : 0;
    const bool sp = n != 0 && g.Ofen_SP_Da[u(n)];

    // Scale column.
    for (auto& e : t.EinhTXT) e.width = kSkala_Breite;
    t.Label1[5].width = t.EinhTXT[0].width;
    for (int j : {0, 12}) {
        t.MousePOS[u(j)].left = 0;
        t.MousePOS[u(j)].width = t.EinhTXT[0].width;
    }

    // Legend row, the row of the read-out time, and below it the set-point and value read-outs.
    t.Label3[1].top = r.legende_oben;
    t.MousePOS[0].top = t.Label3[1].top;
    t.MousePOS[12].top = f(t.MousePOS[0].top) + kZeilenabstand;
    for (int j = 1; j <= 11; ++j) {
        if (sp) {
            t.Soll_POS[u(j - 1)].top = t.MousePOS[12].top;
            t.MousePOS[u(j)].top = unten(t.Soll_POS[u(j - 1)]);
        } else {
            t.MousePOS[u(j)].top = t.MousePOS[12].top;
        }
    }
    for (int j = 2; j <= 11; ++j) t.Label3[u(j)].top = t.Label3[1].top;

    // The picture: 360 below the value read-outs down to 360 above the key labels, at least 300 high.
    t.picture1.top = f(t.MousePOS[1].top) + kZeilenabstand;
    float h = r.f_text_oben - kZeilenabstand - f(t.picture1.top);
    if (h < kBild_Min_Hoehe) h = kBild_Min_Hoehe;
    t.picture1.height = h;

    // Scale labels: a column from the picture's top edge; the bottom value ends at its bottom edge.
    t.Label1[5].left = 0;
    t.Label1[5].top = unten(t.picture1) - f(t.Label1[5].height);
    t.EinhTXT[0].left = 0;
    t.EinhTXT[0].top = t.picture1.top;
    for (int i = 1; i <= 10; ++i) {
        t.EinhTXT[u(i)].left = t.EinhTXT[0].left;
        t.EinhTXT[u(i)].top = f(t.EinhTXT[0].top) + static_cast<float>(i) * f(t.EinhTXT[0].height);
    }

    // The picture's width runs to the right edge of the last key, at least 3000.
    t.picture1.left = rechts(t.EinhTXT[0]) + 60;
    float w = r.rechts - f(t.picture1.left);
    if (w < kBild_Min_Breite) w = kBild_Min_Breite;
    t.picture1.width = w;
    t.Bild_Raster = w / 9;

    // Channel count of the shown column, at least 4.
    if (g.Kanal_Anzahl[u(n)] < 4) g.Kanal_Anzahl[u(n)] = 4;
    const int kanaele = std::min<int>(g.Kanal_Anzahl[u(n)], kTrendKanaele);
    t.Kanaele = kanaele;

    // Columns: the picture's width plus one gap divided into equal pitches, so that the last column ends
    // flush with the picture's right edge.
    const float w2 = w + kSpalten_Luecke;
    t.Ofen_Teilung = w2 / 8;
    t.Kanal_Teilung = w2 / static_cast<float>(kanaele);
    const float pc = t.Kanal_Teilung;
    for (int j = 1; j <= 11; ++j) {
        t.MousePOS[u(j)].width = pc - kSpalten_Luecke;
        t.Soll_POS[u(j - 1)].width = pc - kSpalten_Luecke;
        t.Label3[u(j)].width = t.MousePOS[u(j)].width;
    }
    for (int j = 1; j <= 11; ++j) {
        if (j <= kanaele) {
            t.MousePOS[u(j)].left = f(t.picture1.left) + static_cast<float>(j - 1) * pc;
            t.Soll_POS[u(j - 1)].left = t.MousePOS[u(j)].left;
            t.Label3[u(j)].left = t.MousePOS[u(j)].left;
            t.MousePOS_sichtbar[u(j)] = true;
            t.Label3_sichtbar[u(j)] = true;
            t.Soll_POS_sichtbar[u(j - 1)] = sp;
        } else {
            t.MousePOS_sichtbar[u(j)] = false;
            t.Soll_POS_sichtbar[u(j - 1)] = false;
            t.Label3_sichtbar[u(j)] = false;
        }
    }
    t.MousePOS_sichtbar[0] = true;
    t.MousePOS_sichtbar[12] = true;

    // Legend captions, hidden columns included.
    for (int j = 1; j <= 11; ++j) t.Label3_Text[u(j)] = n != 0 ? g.Kanal_Name[u(n)][u(j - 1)] : std::string();

    t.Segment_Breite = t.bild_breite() / static_cast<float>(kTrendSegmente);

    // Time labels: the oldest centred on the left edge, three on the quarter points, the newest ending at
    // the right edge; 45 below the picture.
    t.Label1[0].left = f(t.picture1.left) - f(t.Label1[0].width) / 2;
    const float q = f(t.picture1.width) / 4;
    for (int k = 1; k <= 3; ++k) {
        t.Label1[u(k)].left = f(t.picture1.left) + static_cast<float>(k) * q - f(t.Label1[u(k)].width) / 2;
    }
    t.Label1[4].left = rechts(t.picture1) - f(t.Label1[4].width);
    for (int k = 0; k <= 4; ++k) t.Label1[u(k)].top = unten(t.picture1) + 45;

    // Read-out lines across the whole picture.
    t.MouseLine0.x1 = 0;
    t.MouseLine0.x2 = t.bild_breite();
    t.MouseLine1.y1 = 0;
    t.MouseLine1.y2 = t.bild_hoehe();
}

void KurveInit(Menue_Geometrie& m, Globale_Daten& g, float breite, float hoehe) {
    Trend_Geometrie& t = m.trend;
    // The scale column's widths come first in the window's order; Trend_Anordnen sets them again.
    m.tasten = Tastenleiste_Anordnen(0, breite, hoehe);
    const Rechteck& taste0 = m.tasten.taste[0];
    const Rechteck& taste7 = m.tasten.taste[7];

    // Head block: the design picture and the error list at the top, the titles and the batch start beside.
    m.Image1.left = f(taste0.left);
    m.Image1.top = 60;
    m.List1.top = m.Image1.top;
    m.Image1.height = m.List1.height;
    m.Image1.width = f(m.Image1.height) * 1024 / 795;
    t.Label3[0].top = m.Image1.top;
    t.Label3[0].left = rechts(m.Image1) + 300;
    t.Label3[12].left = t.Label3[0].left;
    t.Label3[12].top = f(t.Label3[0].top) + 300;
    m.Label2_1.left = t.Label3[0].left;
    m.Label2_2.left = rechts(m.Label2_1) + 120;
    m.Label2_1.top = f(t.Label3[12].top) + 360;
    m.Label2_2.top = m.Label2_1.top;

    // Furnace table rows.
    m.OfenSelect[0].top = unten(m.Image1) + 30;
    m.WERTTEXT[0].top = unten(m.OfenSelect[0]) + 15;
    for (int k = 1; k <= 5; ++k) m.WERTTEXT[u(k)].top = f(m.WERTTEXT[u(k - 1)].top) + 300;
    for (auto& w : m.WERTTEXT) w.left = 0;
    for (int k = 1; k <= 7; ++k) m.OfenSelect[u(k)].top = m.OfenSelect[0].top;

    Trend_Rahmen r;
    r.legende_oben = f(m.WERTTEXT[5].top) + 360;
    r.rechts = rechts(taste7);
    r.f_text_oben = f(m.tasten.f_text[0].top);
    Trend_Anordnen(t, g, r);

    // Furnace columns: button, then the six row labels below it.
    for (int k = 0; k < 8; ++k) {
        Rechteck& b = m.OfenSelect[u(k)];
        b.width = t.Ofen_Teilung - trend_mass::kSpalten_Luecke;
        b.left = f(t.picture1.left) + static_cast<float>(k) * t.Ofen_Teilung;
        for (int z = 0; z < 6; ++z) {
            Rechteck& l = m.Tabelle[u(z)][u(k)];
            l.top = m.WERTTEXT[u(z)].top;
            l.left = b.left;
            l.width = b.width;
        }
    }

    // Error list from the middle of the fourth furnace column to the last key, when that leaves room.
    m.List1.left = f(m.OfenSelect[3].left) + f(m.OfenSelect[3].width) / 2;
    const float d = rechts(taste7) - f(m.List1.left);
    if (d > 500) m.List1.width = d;
}

void Menue_Farbe(Trend_Farben& fa, const Globale_Daten& g) {
    const int n = g.Ofen_Nr <= 8 ? g.Ofen_Nr : 0;
    auto palette = [&g](int index) { return g.Farbtabelle[u(std::clamp(index, 0, kFarben - 1))]; };
    if (n == 0) {
        for (int j = 0; j <= 11; ++j) fa.Label3[u(j)] = palette(j + 8);
    } else {
        for (int c = 0; c < kTrendKanaele; ++c) fa.Label3[u(c + 1)] = palette(g.Kanal_Farbe[u(n)][u(c)]);
    }
    for (int j = 1; j <= 11; ++j) {
        fa.MousePOS[u(j)] = fa.Label3[u(j)];
        fa.Soll_POS[u(j - 1)] = fa.Label3[u(j)];
    }
    fa.Spur[kSpur_Extra] = fa.Label3[1];
    for (int k = 0; k < kTrendKanaele; ++k) {
        fa.Spur[u(Spur_Ist(k))] = fa.Label3[u(k + 1)];
        fa.Spur[u(Spur_Stell(k))] = fa.Label3[u(k + 1)];
        fa.Marker[u(k)] = fa.Spur[u(Spur_Ist(k))];
    }
}

}  // namespace fx
