// The picture of the batch curve window from the slot arrays.
#include "curve/kurven_bild.h"

#include <algorithm>
#include <cmath>

#include "curve/kurven_layout.h"
#include "base/zahl_text.h"

namespace fx {

namespace {

std::int32_t floor_div10(std::int32_t v) {
    return static_cast<std::int32_t>(std::floor(static_cast<double>(v) / 10.0)) * 10;
}

int dezimalen(const std::string& muster) {
    const auto p = muster.find('.');
    return p == std::string::npos ? 0 : static_cast<int>(muster.size() - p - 1);
}

}  // namespace

std::optional<std::string> Wert_Format(double roh, std::int16_t teiler, char dezimal) {
    if (teiler == 0 || !std::isfinite(roh)) return std::nullopt;
    const std::string muster = FormatTEXT(teiler);
    const int d = dezimalen(muster);
    const double wert = roh / teiler * std::pow(10.0, d);
    if (std::fabs(wert) > 9e15) return std::nullopt;
    return zahl::format(std::llround(wert), d, muster, dezimal);
}

Kurven_Bild KurveAct(const Kurven_Slots& slots, const Kurven_Bild_Eingabe& e) {
    Kurven_Bild b;
    const int n = std::clamp(e.kanaele, 0, 11);
    const float hoehe = e.hoehe > 0 ? e.hoehe : 0.0f;

    // Channel ranges: the top 91..100 above the largest value on a multiple of 10, the bottom (when
    // negative) 10..19 below the smallest.
    for (int k = 0; k < 11; ++k) {
        b.y_max[k] = 20;
        b.y_min[k] = 0;
    }
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < kSlots; ++i) {
            b.y_max[k] = std::max({b.y_max[k], slots.Slot_Ist[k][i], slots.Slot_Soll[k][i]});
            b.y_min[k] = std::min({b.y_min[k], slots.Slot_Ist[k][i], slots.Slot_Soll[k][i]});
        }
        b.y_max[k] = floor_div10(b.y_max[k] + 100);
        if (b.y_min[k] < 0) b.y_min[k] = floor_div10(b.y_min[k] - 10);
    }

    // Unit axes: the first channel of a unit opens its axis, later ones widen it.
    b.achsen_kanal = {0, 1, 2, 3, 4};
    for (int k = 0; k < n; ++k) {
        int j = 0;
        while (j < 11 && b.achsen_einheit[j] != e.einheit[k]) ++j;
        if (j < 11) {
            if (b.y_max[k] > b.achsen_max[j]) b.achsen_max[j] = b.y_max[k];
            else b.y_max[k] = b.achsen_max[j];
            if (b.y_min[k] < b.achsen_min[j]) b.achsen_min[j] = b.y_min[k];
            else b.y_min[k] = b.achsen_min[j];
        } else if (b.achsen_anzahl < 11) {
            const int a = b.achsen_anzahl;
            b.achsen_einheit[a] = e.einheit[k];
            b.achsen_teiler[a] = e.teiler[k];
            b.achsen_max[a] = b.y_max[k];
            b.achsen_min[a] = b.y_min[k];
            b.achsen_anzahl = a + 1;
            if (a <= 3) b.achsen_kanal[a] = static_cast<std::int16_t>(k);
        }
    }
    // Every channel that is not a status channel takes the whole range of its unit's axis.
    for (int k = 0; k < 11; ++k) {
        if (e.status[k]) continue;
        for (int j = 0; j < b.achsen_anzahl; ++j) {
            if (b.achsen_einheit[j] == e.einheit[k]) {
                b.y_max[k] = b.achsen_max[j];
                b.y_min[k] = b.achsen_min[j];
            }
        }
    }

    // One zero line for all channels: the deepest negative range relative to its top reaches the bottom.
    float r = 0;
    for (int k = 0; k < 11; ++k) {
        if (b.y_max[k] > 0) {
            const float q = static_cast<float>(std::abs(b.y_min[k])) / static_cast<float>(b.y_max[k]);
            if (q > r) r = q;
        }
    }
    const float positiv = hoehe / (r + 1.0f);
    const float negativ = hoehe - positiv;
    const float summe = std::fabs(negativ) + positiv;
    b.null_y = summe > 0 ? hoehe / summe * positiv : 0.0f;

    // Scales and axis captions: the value at the top edge with the unit.
    for (int k = 0; k < 11; ++k) b.y_faktor[k] = b.null_y / static_cast<float>(b.y_max[k]);
    for (int j = 0; j < 11; ++j) {
        if (j < b.achsen_anzahl) {
            const auto t = Wert_Format(b.achsen_max[j], b.achsen_teiler[j], e.dezimal);
            b.einh_text[j] = t ? *t + b.achsen_einheit[j] : std::string();
            b.einh_sichtbar[j] = b.achsen_einheit[j] != "     ";
            if (b.einh_sichtbar[j]) b.achsen_text[j] = b.einh_text[j];
        }
    }
    b.y_faktor_stell = b.null_y / 300.0f;

    auto hoehe_von = [&](int k, std::int32_t v) { return b.null_y - static_cast<float>(v) * b.y_faktor[k]; };
    auto stell_von = [&](std::int32_t w) { return b.null_y - static_cast<float>(w) * b.y_faktor_stell; };

    b.leer = slots.Slot_Leer;
    for (int i = 0; i < kSegmente; ++i) {
        b.c_y[i] = hoehe_von(0, slots.Slot_Ist[11][i]);
        b.c_sichtbar[i] = i == 0;
        // Outputs show dashed: every second segment, only for batches with a channel table.
        b.stell_sichtbar[i] = i > 0 && e.ofen_art != 0 && e.pid_anzeige && i % 2 == 0;
        for (int k = 0; k < 11; ++k) {
            b.wert_y[k][i] = hoehe_von(k, slots.Slot_Ist[k][i]);
            // A segment ends where its next slot holds 0, which leaves a gap; nothing is drawn before a
            // channel's first sample or after its last one, except the level mark of a lone slot.
            b.wert_sichtbar[k][i] = (b.strecke_da(k, i) && (i == 0 || slots.Slot_Ist[k][i + 1] != 0)) || b.allein(k, i);
            b.stell_y[k][i] = stell_von(slots.Slot_Wert2[k][i]);
            b.punkt_top[k][i] = hoehe_von(k, slots.Slot_Soll[k][i]);
        }
    }
    for (int k = 0; k < 11; ++k) b.soll_pos_sichtbar[k] = e.ofen_sp_da && k < n;

    // Set-point dots: one channel per slot in turn, never within 90 of the zero line.
    const float null_boden = std::floor(b.null_y);
    for (int i = 0; i < kSegmente; ++i) {
        const int c = i % 11;
        for (int m = 0; m < 11; ++m) {
            const float top = b.punkt_top[m][i];
            b.punkt_sichtbar[m][i] = m == c && e.sp_da[m] && !b.leer[m][i] && (top < null_boden - 90 || top > null_boden + 90) &&
                                     e.ofen_art != 0 && m < n;
        }
    }

    // Program-segment labels under the curve area.
    for (int s = 0; s <= 20; ++s) {
        b.segment[s].text = e.segment_zeile[s];
        b.segment[s].width = e.segment_breite_alt[s];
    }
    int letzter = 0;
    for (int i = 0; i < kSlots; ++i) {
        const int m = slots.Slot_Merker[i];
        if (m > 0) b.merker_ende = i;
        if (m > letzter && m <= 20) {
            const std::string& z = e.segment_zeile[m];
            const int typ = z.size() >= 6 && z[5] >= '0' && z[5] <= '9' ? z[5] - '0' : 0;
            Segment_Label& l = b.segment[m];
            l.farbe = (typ == 1 || typ == 3 || typ == 4) ? 0x8080FF : typ == 2 ? 0x80FFFF : 0xFFFFFF;
            l.sichtbar = true;
            l.left = static_cast<float>(std::min(i, kSegmente)) * e.slot_breite;
            letzter = m;
        }
    }
    for (int s = 1; s <= 20; ++s) {
        if (b.segment[s].sichtbar && b.segment[s - 1].sichtbar) {
            b.segment[s - 1].width = std::max(40.0f, b.segment[s].left - b.segment[s - 1].left);
        }
    }
    for (int s = 20; s >= 1; --s) {
        if (!b.segment[s].sichtbar) continue;
        if (b.merker_ende > 0 && b.merker_ende < 360) {
            b.segment[s].width = static_cast<float>(b.merker_ende + 1) * e.slot_breite - b.segment[s].left;
        } else {
            b.segment[s].width = e.breite - b.segment[s].left;
        }
        break;
    }
    b.strom_taste = e.stromwerte;
    return b;
}

}  // namespace fx
