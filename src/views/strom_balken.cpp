#include "views/strom_balken.h"

#include <algorithm>
#include <cstdio>

namespace fx {

Balken_Plan Plan_Fuer(int element_anzahl, std::int16_t ofen_art, std::int16_t element_modus) {
    if (ofen_art <= 0 && element_modus <= 0) return Balken_Plan::Keiner;
    if (element_anzahl == 16) return Balken_Plan::Sechzehn;
    if (element_anzahl == 12) return Balken_Plan::Zwoelf;
    return Balken_Plan::Keiner;
}

std::vector<Plan_Punkt> Plan_Punkte(Balken_Plan plan) {
    std::vector<Plan_Punkt> p;
    if (plan == Balken_Plan::Keiner) return p;
    const int je_seite = plan == Balken_Plan::Sechzehn ? 4 : 3;
    // The chamber spans 60..240 of the square; the dots sit 25 outside its walls, spread evenly along each.
    const double innen0 = 60, innen1 = 240, abstand = 25;
    auto stelle = [&](int k) { return innen0 + (innen1 - innen0) * (k + 0.5) / je_seite; };
    int nr = 1;
    for (int k = 0; k < je_seite; ++k) p.push_back({stelle(k), innen0 - abstand, nr++});       // top, left to right
    for (int k = 0; k < je_seite; ++k) p.push_back({innen1 + abstand, stelle(k), nr++});       // right, downwards
    for (int k = je_seite - 1; k >= 0; --k) p.push_back({stelle(k), innen1 + abstand, nr++});  // bottom, right to left
    for (int k = je_seite - 1; k >= 0; --k) p.push_back({innen0 - abstand, stelle(k), nr++});  // left, upwards
    return p;
}

namespace {

// The shortest decimal text of a number as the platform's Str() writes it: a leading blank unless negative,
// fractions only where needed, "." as decimal point.
std::string str_zahl(double v) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%.7g", v);
    std::string t = puffer;
    return v < 0 ? t : " " + t;
}

}  // namespace

std::array<std::string, 5> Skala_Texte(std::int32_t voll) {
    std::array<std::string, 5> t;
    t[0] = "0 A";
    const double m = voll;
    t[1] = str_zahl(0.25 * m) + " A";
    t[2] = str_zahl(0.5 * m) + " A";
    t[3] = str_zahl(0.75 * m) + " A";
    t[4] = str_zahl(m) + " A";
    return t;
}

Balken_Layout Balken_Anordnen(int anzahl, std::int32_t voll, double breite, double hoehe) {
    Balken_Layout l;
    l.anzahl = std::clamp(anzahl, 0, kBalkenMax);
    l.voll = voll;
    l.tasten = Tastenleiste_Anordnen(0, breite, hoehe);
    const Rechteck& t0 = l.tasten.taste[0];
    const Rechteck& t7 = l.tasten.taste[7];
    const double rechts = t7.left + t7.width;
    l.plan = {rechts - kPlanGroesse, 45, kPlanGroesse, kPlanGroesse};
    l.titel = {t0.left, 45, kTitelBreite, kTitelHoehe};
    const double erster = l.titel.left + kScaleBreite + 45;
    const double label_top = l.plan.top + l.plan.height + 45;
    const double balken_top = label_top + kHeizlabelHoehe + 45;
    const double wert_top = l.tasten.f_text[0].top - kStromwertHoehe - 45;
    const double hb = std::max(120.0, wert_top - balken_top - 45);
    l.meldung = {erster, balken_top, std::max(0.0, rechts - erster), kHeizlabelHoehe};

    double letzter_rechts = erster;
    if (l.anzahl > 0) {
        const double pitch = (rechts - erster + 240) / l.anzahl;
        const double b = std::max(480.0, pitch - 240);
        for (int i = 0; i < l.anzahl; ++i) {
            const double links = erster + i * pitch;
            l.balken[i] = {links, balken_top, b, hb};
            l.heizlabel[i] = {links, label_top, b, kHeizlabelHoehe};
            l.wert_top[i] = wert_top;
            letzter_rechts = links + b;
        }
    }
    const double y0 = balken_top + hb;
    const double s = hb / 4;
    for (int k = 0; k < 5; ++k) {
        const double y = y0 - k * s;
        l.linien[k] = {erster, y, letzter_rechts, y};
        l.skala[k] = {l.titel.left, y, kScaleBreite, kScaleHoehe};
    }
    l.skala_text = Skala_Texte(voll);
    return l;
}

void Strom_Balken::anordnen(int anzahl, std::int32_t voll, double breite, double hoehe) {
    breite_ = breite;
    hoehe_ = hoehe;
    layout_ = Balken_Anordnen(anzahl, voll, breite, hoehe);
    for (int i = 0; i < kBalkenMax; ++i) {
        Balken& b = balken_[i];
        b.top = layout_.balken[i].top;
        b.hoehe = layout_.balken[i].height;  // at full height until the refresh draws it
        b.wert_top = layout_.wert_top[i];
        b.wert_im_balken = false;
        b.letzter_wert = -1000;
        b.wert_text.clear();
    }
}

bool Strom_Balken::refresh(int anzahl, std::int32_t voll, const std::int16_t* woerter) {
    const int n = std::clamp(anzahl, 0, kBalkenMax);
    bool neu = false;
    if (n != layout_.anzahl || voll != layout_.voll) {
        anordnen(n, voll, breite_, hoehe_);
        neu = true;
    }
    for (int i = 0; i < n; ++i) {
        Balken& b = balken_[i];
        const Rechteck& voll_r = layout_.balken[i];
        int v = woerter ? woerter[i] : 0;
        b.wert_text = std::to_string(v) + " A";
        if (v >= voll) v = voll;
        if (v <= 0) v = 0;
        if (v != b.letzter_wert) {
            // A full scale of 0 or below leaves every bar empty.
            const double h = voll > 0 ? static_cast<double>(v) * voll_r.height / voll : 0.0;
            b.hoehe = h;
            b.top = voll_r.top + voll_r.height - h;
            b.letzter_wert = v;
        }
        // A bar high enough carries its caption just below its top; the caption stays there until the next
        // layout, also when the bar drops again.
        if (2 * kStromwertHoehe < b.hoehe) {
            b.wert_top = b.top + 15;
            b.wert_im_balken = true;
        }
    }
    return neu;
}

}  // namespace fx
