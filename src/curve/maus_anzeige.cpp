// Mouse read-out of the batch curve window.
#include "curve/maus_anzeige.h"

#include <cmath>

#include "base/kurven_zeit.h"
#include "base/datum.h"

namespace fx {

Maus_Anzeige Mouse_Werte(Kurven_Bild& bild, const Maus_Eingabe& e) {
    Maus_Anzeige a;
    for (float& f : bild.y_faktor) {
        if (f <= 0) f = 1;
    }
    if (e.knopf == 1) {
        a.geaendert = true;
        // The first element from 1 whose left end lies at or right of the pointer, 359 at most; slot 0 is
        // never read out.
        int i = 1;
        while (i < 359 && static_cast<float>(i) * e.slot_breite < e.x) ++i;
        a.slot = i;
        a.senkrecht_x = e.x;
        if (e.x <= 0 || !e.zeit0 || e.slot_breite <= 0) {
            a.datum = std::string();
            a.uhrzeit = std::string();
        } else {
            const double sek = static_cast<double>(e.x) * e.skala / e.slot_breite;
            const DateTime t = kurvenzeit::plus_sekunden(*e.zeit0, std::llround(sek));
            a.datum = Datum_Text(t, "TTMMJJ");
            a.uhrzeit = Datum_Text(t, "HHMM");
        }
        auto oben = [](float y1, float y2) { return y1 == y2 ? y1 : std::min(y1, y2); };
        for (int k = 0; k < 11; ++k) {
            // A slot without a value (before the first or after the last sample) reads as nothing.
            if (bild.leer[k][i]) {
                a.wert[k] = std::string();
                if (!e.status[k] && e.sp_da[k]) a.soll[k] = std::string();
                continue;
            }
            const bool bis_naechster = !bild.leer[k][i + 1];
            const float hoehe_a = (k == 3 && e.status[3]) || !bis_naechster ? bild.wert_y[k][i]
                                                                             : oben(bild.wert_y[k][i], bild.wert_y2(k, i));
            const float hoehe_b = bis_naechster ? oben(bild.stell_y[k][i], bild.stell_y2(k, i)) : bild.stell_y[k][i];
            const float hoehe_c = bild.punkt_top[k][i];
            const float p = (bild.null_y - hoehe_a) / bild.y_faktor[k];
            if (e.status[k]) {
                a.wert[k] = (p > 8 && p < 12) ? e.ein : (p > 4 && p < 8) ? e.halt : e.aus;
                continue;  // a status channel leaves its set-point caption as it was
            }
            if (auto t = Wert_Format(p, e.teiler[k], e.dezimal)) a.wert[k] = *t + e.einheit[k];
            if (!e.sp_da[k]) {
                a.soll[k] = std::string();
                continue;
            }
            const float s = (bild.null_y - hoehe_c) / bild.y_faktor[k];
            float w = bild.y_faktor_stell != 0 ? (bild.null_y - hoehe_b) / bild.y_faktor_stell : 0.0f;
            if (w < static_cast<float>(e.kurve_min)) w = static_cast<float>(e.kurve_min);
            if (auto t = Wert_Format(s, e.teiler[k], e.dezimal)) {
                a.soll[k] = e.y_da[k] ? *t + e.einheit[k] + "  " + *Wert_Format(w, 1, e.dezimal) + "%" : *t + e.einheit[k];
            }
        }
    } else if (e.knopf == 2) {
        a.geaendert = true;
        a.waagrecht_y = e.y;
        for (int j = 0; j < 4; ++j) {
            const int c = std::clamp<int>(bild.achsen_kanal[j], 0, 10);
            if (e.teiler[c] == 0) continue;
            const double v = (bild.null_y - e.y) / static_cast<float>(e.teiler[c]) / bild.y_faktor[c];
            // The scaled value is shown in the divisor's pattern: formatting v * teiler as a raw value.
            if (auto t = Wert_Format(v * e.teiler[c], e.teiler[c], e.dezimal)) a.achse[j] = *t + e.einheit[c];
        }
        a.einheit_top = e.bild_top + e.y - 210;
    }
    return a;
}

}  // namespace fx
