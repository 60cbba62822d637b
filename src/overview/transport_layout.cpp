/*
 * Builds and updates the plant picture of a line controller from its word image, with all places
 * in twips. Transport_Rahmen_Aus takes the column places and texts from the trend's layout.
 * Transport_INIT turns the station table into columns of frames, furnaces, lifts and markers.
 * Transport_Aktual then moves lifts, carriage and loads and sets texts and colours from the live
 * words and the values of Transport_Werte_Aus. Transport_Aktual relies on what Transport_INIT set:
 * the column of each slot, the lift travel limits and the station codes. Stationstabelle_Geaendert
 * compares the raw table copy that Transport_INIT kept, to tell when a new layout is due.
 */
#include "overview/transport_layout.h"

#include <algorithm>

#include "base/codecs.h"
#include "base/zahl_text.h"
#include "frame/globale_daten.h"
#include "frame/ui_text.h"
#include "link/online_trend.h"
#include "link/ueberwachung.h"
#include "overview/trend_kurve.h"
#include "overview/trend_layout.h"

namespace fx {

namespace {

using namespace transport_mass;

std::size_t u(int i) { return static_cast<std::size_t>(i); }

// Every image word is read through here, so an index outside the image, or a short image, reads as
// 0 instead of going past its end.
std::uint16_t bild_wort(std::span<const std::int16_t> worte, int w) {
    if (w < 0 || static_cast<std::size_t>(w) >= worte.size()) return 0;
    return static_cast<std::uint16_t>(worte[u(w)]);
}

// Bit n of a 16-bit word; bits past 15 do not exist and count as clear.
bool bit(std::uint16_t w, int n) { return n >= 0 && n < 16 && ((w >> n) & 1U) != 0; }

double unten(const Rechteck& r) { return r.top + r.height; }

}  // namespace

// Sizes that never change are set once, for every slot. The layout only fills in left and top, and
// the widths that follow a column.
Transport_Bild::Transport_Bild() {
    for (int k = 0; k < kStationsSlots; ++k) {
        HUB[u(k)].ort.height = kHub_Hoehe;
        Tuer1[u(k)].ort.height = kTuer_Hoehe;
        TXT_Tuer[u(k)].ort = {0, 0, kTuer_Text_Breite, kTuer_Hoehe};
        for (auto* m : {&EndW, &End0, &End1}) (*m)[u(k)].ort = {0, 0, kMarke, kMarke};
        for (auto* t : {&TXT_Ofen, &Charge, &PROG}) (*t)[u(k)].ort.height = kText_Hoehe;
    }
    Transport.ort.height = kTransport_Hoehe;
}

Transport_Rahmen Transport_Rahmen_Aus(const Trend_Geometrie& t, const Globale_Daten& g) {
    Transport_Rahmen r;
    bool legende = true;
    // The legend places are used only when all legend boxes 2 to kStationsPositionen+1 are shown;
    // a single hidden box makes every column use the even division.
    for (int k = 1; k <= kStationsPositionen; ++k) legende = legende && t.Label3_sichtbar[u(k + 1)];
    // With no legend, the picture is split into tenths. Example: width 9990 and a gap of 10 give
    // steps of 1000, so column 3 starts 3000 right of the picture's left edge.
    const double teilung = (t.picture1.width + trend_mass::kSpalten_Luecke) / 10;
    for (int k = 1; k <= kStationsPositionen; ++k) {
        r.spalte_links[u(k)] = legende ? t.Label3[u(k + 1)].left : t.picture1.left + k * teilung;
    }
    r.grundlinie = t.Label1[0].top;
    r.Bild_Raster = t.Bild_Raster;
    std::string a = Text_Nr(g, 170);
    std::string b = Text_Nr(g, 171);
    r.Aufgabe = Text_Bereinigen(a);
    r.Abgabe = Text_Bereinigen(b);
    return r;
}

Transport_Werte Transport_Werte_Aus(const Globale_Daten& g, const Online_Trend* trend,
                                    const Ueberwachungs_Werte* ueberwachung) {
    Transport_Werte w;
    for (int f = 0; f < kOefen; ++f) {
        const auto fi = u(f);
        w.Charge_Nr[fi] = g.Charge_Nr_Gespeichert[fi];
        if (ueberwachung) {
            // The length is held to 0..30, so a bad length stored for a furnace never cuts past
            // the name's end. Example: 40 becomes 30 and -2 becomes 0.
            const auto laenge = static_cast<std::size_t>(std::clamp<int>(g.Ofen_Namenlaenge[fi], 0, 30));
            w.Progname[fi] = ueberwachung->SPS_Progname[fi].str().substr(0, laenge);
        }
    }
    const auto f = u(std::clamp<int>(g.Ofen_Index, 0, kOefen - 1));
    // An Ofen_Nr above kOefen falls back to row 0 of the channel dividers and units.
    const auto n = u(g.Ofen_Nr <= kOefen ? g.Ofen_Nr : 0);
    for (int k = 0; k < 11; ++k) {
        const auto ki = u(k);
        if (trend) {
            w.PV[ki] = trend->PV_akt[f][ki];
            w.SP[ki] = trend->SP_akt[f][ki];
        }
        w.Teiler[ki] = g.Kanal_Teiler[n][ki];
        w.Einheit[ki] = g.Kanal_Einheit[n][ki].str();
    }
    return w;
}

// The low half comes from word w and the high half from word w+1. Example: words 0x0001 and 0x0002
// give 0x00020001 = 131073.
std::int32_t Langwort(std::span<const std::int16_t> worte, int w) {
    const std::uint32_t v = static_cast<std::uint32_t>(bild_wort(worte, w)) | (static_cast<std::uint32_t>(bild_wort(worte, w + 1)) << 16);
    return static_cast<std::int32_t>(v);
}

void Transport_INIT(Transport_Bild& b, std::span<const std::int16_t> worte, const Transport_Rahmen& r) {
    // The station table.
    int stationen = 0;
    // Each table entry is two words. In the first word, bits 4-7 hold the station number, bits
    // 8-11 the kind and bit 15 the lift flag. Example: 0x8235 gives number 3, kind 2 and the lift
    // flag set.
    for (int k = 0; k < kStationsEintraege; ++k) {
        const auto ki = u(k);
        const std::uint16_t w1 = bild_wort(worte, kStationstabelle + 2 * k);
        const std::uint16_t w2 = bild_wort(worte, kStationstabelle + 2 * k + 1);
        b.Station_Code[ki] = 0;
        b.Station_Nummer[ki] = static_cast<std::uint8_t>((w1 & 0xF0U) >> 4);
        const auto art = static_cast<std::uint8_t>((w1 & 0xF00U) >> 8);
        const bool hub_bit = (w1 & 0x8000U) != 0;
        switch (art) {
            // The carriage entry turns the carriage on but is not counted as a station, so it does
            // not move the count of columns.
            case station_art::Transport:
                b.Station_Code[ki] = art;
                b.Station_Hub[ki] = true;
                b.Transport.sichtbar = true;
                break;
            case station_art::Aufgabe:
                b.Station_Code[ki] = art;
                // The loading station has a lift when its flag is set or the low byte of the
                // second word is 11; the unloading station below checks for 13.
                b.Station_Hub[ki] = hub_bit || (w2 & 0xFFU) == 11;
                ++stationen;
                break;
            case station_art::ENT:
            case station_art::SNT:
                b.Station_Code[ki] = art;
                b.Station_Hub[ki] = true;
                ++stationen;
                break;
            case station_art::Abgabe:
                b.Station_Code[ki] = art;
                b.Station_Hub[ki] = hub_bit || (w2 & 0xFFU) == 13;
                ++stationen;
                break;
            default:
                break;  // no station: the lift flag keeps its value
        }
        if (k < kStationsSlots) {
            b.Station_Alt[ki] = -1;  // draw every lift and the carriage next time
            b.neu_zeichnen[ki] = true;
        }
        // The raw words are kept so that Stationstabelle_Geaendert can spot any change, even in
        // entries that decode to no station.
        b.Tabelle[2 * ki] = static_cast<std::int16_t>(w1);
        b.Tabelle[2 * ki + 1] = static_cast<std::int16_t>(w2);
    }
    // Only nine columns exist.
    b.Stationen_Anzahl = std::min(stationen, kStationsPositionen);

    b.Station_Index[0] = 0;
    int naechster_ofen = 3;
    // Column k shows table entry k. Entry 0 only takes part through the carriage flag and the
    // station count.
    for (int k = 1; k <= b.Stationen_Anzahl; ++k) {
        const auto ki = u(k);
        Transport_Element& rahmen = b.TransBild[ki];
        rahmen.ort.left = r.spalte_links[ki];
        rahmen.ort.width = r.Bild_Raster;
        // The frame is 1.1 times as tall as wide and stands on the base line. Example: a grid of
        // 600 gives height 660, with the top 660 above the base line.
        rahmen.ort.height = 1.1 * rahmen.ort.width;
        rahmen.ort.top = r.grundlinie - rahmen.ort.height;
        rahmen.sichtbar = true;
        const Rechteck& tb = rahmen.ort;

        Rechteck& ofen = b.OfenBild[ki].ort;
        ofen.left = tb.left;
        ofen.width = tb.width;
        ofen.height = ofen.width;
        // The furnace body is a square of the frame's width, placed directly on top of the frame.
        ofen.top = tb.top - ofen.height;
        for (auto* e : {&b.HUB[ki], &b.Tuer1[ki]}) {
            e->ort.left = tb.left;
            e->ort.width = tb.width;
        }
        b.TXT_Tuer[ki].ort.height = b.Tuer1[ki].ort.height;
        b.TXT_Ofen[ki].ort.top = ofen.top;
        b.TXT_Ofen[ki].ort.left = tb.left;
        b.TXT_Ofen[ki].ort.width = tb.width;
        b.Charge[ki].ort.top = unten(b.TXT_Ofen[ki].ort);
        b.Charge[ki].ort.left = tb.left;
        b.Charge[ki].ort.width = tb.width;
        // The program name sits 30 twips above the furnace body.
        b.PROG[ki].ort.top = ofen.top - (b.PROG[ki].ort.height + 30);
        b.PROG[ki].ort.left = tb.left;
        b.PROG[ki].ort.width = tb.width;

        std::uint8_t code = b.Station_Code[ki];
        if (code == station_art::ENT || code == station_art::SNT) {
            // Slots 0, 1 and 2 belong to the carriage, loading and unloading, so furnaces fill
            // slots 3 upwards in column order. Station_Index maps each slot back to its column.
            if (naechster_ofen < kStationsSlots) {
                b.Station_Index[u(naechster_ofen)] = static_cast<std::int16_t>(k);
                ++naechster_ofen;
            } else {
                // An eighth furnace has no slot and no words: it keeps only the frame of its column.
                b.Station_Code[ki] = code = 0;
            }
        }
        // This range test takes in loading, unloading and both furnace kinds. It gives each a stop
        // marker centred on the frame's bottom, plus end markers at the frame's top and bottom
        // left.
        if (code >= station_art::Aufgabe && code <= station_art::Abgabe) {
            Transport_Marke& halt = b.EndW[ki];
            halt.ort.left = tb.left + tb.width / 2 - halt.ort.width / 2;
            halt.ort.top = unten(tb) - halt.ort.height;
            halt.sichtbar = true;
            b.End0[ki].ort.left = tb.left;
            b.End0[ki].ort.top = tb.top;
            b.End1[ki].ort.left = tb.left;
            b.End1[ki].ort.top = unten(tb) - b.End1[ki].ort.height;
        }
        if (code == station_art::ENT || code == station_art::SNT) {
            for (auto* e : {&b.End0[ki], &b.End1[ki]}) e->sichtbar = true;
            for (auto* e : {&b.OfenBild[ki], &b.HUB[ki]}) e->sichtbar = true;
            for (auto* t : {&b.Charge[ki], &b.PROG[ki], &b.TXT_Ofen[ki]}) t->sichtbar = true;
            b.TXT_Ofen[ki].text = (code == station_art::ENT ? "ENT" : "SNT") + zahl::str(b.Station_Nummer[ki]);
            // A furnace lift travels from the frame's top. At a loading or unloading station it
            // starts one lift height lower.
            b.Hub_Oben[ki] = tb.top;
        } else if (code == station_art::Aufgabe || code == station_art::Abgabe) {
            b.Station_Index[code == station_art::Aufgabe ? 1 : 2] = static_cast<std::int16_t>(k);
            b.End0[ki].sichtbar = b.Station_Hub[ki];
            b.End1[ki].sichtbar = b.Station_Hub[ki];
            b.HUB[ki].sichtbar = b.Station_Hub[ki];
            b.TXT_Ofen[ki].sichtbar = true;
            b.TXT_Ofen[ki].text = code == station_art::Aufgabe ? r.Aufgabe : r.Abgabe;
            b.Hub_Oben[ki] = tb.top + b.HUB[ki].ort.height;
        }
    }

    // Track ends and lift travel.
    for (int k = 1; k <= b.Stationen_Anzahl; ++k) {
        const Rechteck& tb = b.TransBild[u(k)].ort;
        Transport_Marke& links = b.End0[0];
        // The left track end is placed only once, beside the first column. The right end moves on
        // with each column and so ends beside the last one.
        if (!links.sichtbar) {
            links.ort.left = tb.left - links.ort.width;
            links.ort.top = unten(tb) - links.ort.height;
            links.sichtbar = true;
        }
        Transport_Marke& rechts = b.End1[0];
        rechts.ort.left = tb.left + tb.width;
        rechts.ort.top = unten(tb) - rechts.ort.height;
        rechts.sichtbar = true;
        // The lowest place of a lift leaves its whole height inside the frame.
        b.Hub_Unten[u(k)] = unten(tb) - b.HUB[u(k)].ort.height;
    }

    // The carriage takes the first column's width; it runs above the frames' bottom edge. Its load stands
    // on it with the carriage's width.
    const Rechteck& erster = b.TransBild[1].ort;
    b.Transport.ort.width = erster.width;
    // The carriage's top sits 2.5 carriage heights above the first frame's bottom.
    b.Transport.ort.top = unten(erster) - 2.5 * b.Transport.ort.height;
    b.Tuer1[0].ort.width = b.Transport.ort.width;
    b.Tuer1[0].ort.top = b.Transport.ort.top - b.Tuer1[0].ort.height;
    b.TXT_Tuer[0].ort.height = b.Tuer1[0].ort.height;
}

// Image words that are missing count as 0 here as well, so a shorter image compares as changed
// only if it drops nonzero table words.
bool Stationstabelle_Geaendert(const Transport_Bild& b, std::span<const std::int16_t> worte) {
    for (int i = 0; i < 2 * kStationsEintraege; ++i) {
        if (static_cast<std::int16_t>(bild_wort(worte, kStationstabelle + i)) != b.Tabelle[u(i)]) return true;
    }
    return false;
}

void Transport_Verlassen(Transport_Bild& b) {
    for (int i = 0; i < kStationsSlots; ++i) {
        const auto ii = u(i);
        for (auto* m : {&b.End0[ii], &b.End1[ii], &b.EndW[ii]}) m->sichtbar = false;
        for (auto* e : {&b.TransBild[ii], &b.OfenBild[ii]}) e->sichtbar = false;
        for (auto* t : {&b.TXT_Ofen[ii], &b.Charge[ii], &b.PROG[ii]}) t->sichtbar = false;
    }
}

void Transport_Aktual(Transport_Bild& b, std::span<const std::int16_t> worte, const Transport_Werte& w) {
    // The column of a slot, held to the valid slot range. Slots 1..7 write their values into the
    // arrays indexed by column.
    auto pos = [&b](int slot) { return u(std::clamp<int>(b.Station_Index[u(slot)], 0, kStationsSlots - 1)); };

    // Values of slots 1..7, the carriage, the lifts' end values, the stations' places on the track.
    for (int j = 1; j <= 7; ++j) b.Station_Wort12[pos(j)] = Langwort(worte, 10 + 2 * j);
    // Written after the slot loop, so the carriage's value replaces anything a slot that maps to
    // column 0 left there.
    b.Station_Wort12[0] = Langwort(worte, 10);
    for (int j = 1; j <= 7; ++j) {
        // For slot j the end values come from words 116+4j and 118+4j, so slot 1 reads words 120
        // and 122. Its place on the track comes from 98+2j, which is 100 for slot 1.
        b.Station_Wort120[pos(j)] = Langwort(worte, 116 + 4 * j);
        b.Station_Wort122[pos(j)] = Langwort(worte, 118 + 4 * j);
    }
    for (int j = 1; j <= 7; ++j) b.Station_Wort100[pos(j)] = Langwort(worte, 98 + 2 * j);

    for (int j = 1; j <= kStationsPositionen; ++j) b.HUB_Tip[u(j)] = zahl::str(b.Station_Wort100[u(j)]);

    // Targets of positions 1..4: the upper or the lower end value as word 4 asks, the lower one winning.
    const std::uint16_t ziele = bild_wort(worte, 4);
    // These targets are indexed by column, not by slot. The first call, while a target is still 0,
    // takes the current value. After that, bit 2p picks the upper end and bit 2p+1 the lower one;
    // the lower end is applied second, so it wins. Example: word 4 = 0x0030 sets both bits of
    // position 2, and Wort122 is used.
    for (int p = 1; p <= 4; ++p) {
        const auto pi = u(p);
        if (b.Station_Wert[pi] == 0) {
            b.Station_Wert[pi] = b.Station_Wort12[pi];
        } else {
            if (bit(ziele, 2 * p)) b.Station_Wert[pi] = b.Station_Wort120[pi];
            if (bit(ziele, 2 * p + 1)) b.Station_Wert[pi] = b.Station_Wort122[pi];
        }
    }

    // Only stations (never the carriage) are scanned for the lowest and highest track place. If no
    // place rises above 0, max_pos stays 0 and the carriage is not moved.
    std::int32_t min = 999999999;
    std::int32_t max = 0;
    int min_pos = 0;
    int max_pos = 0;
    auto ausdehnung = [&](int k) {
        const std::int32_t v = b.Station_Wort100[u(k)];
        if (v < min) {
            min = v;
            min_pos = k;
        }
        if (v > max) {
            max = v;
            max_pos = k;
        }
    };
    auto charge_text = [&](int k) {
        const int f = k - 1;
        // Column k shows the batch of furnace k-1. Columns beyond kOefen show no batch text.
        return f >= 0 && f < kOefen ? "Charge" + zahl::str(w.Charge_Nr[u(f)]) : std::string();
    };

    const std::uint16_t halt_signale = bild_wort(worte, 248);
    const std::uint16_t end_signale = bild_wort(worte, 259);
    int slot = 0;
    for (int k = 1; k <= b.Stationen_Anzahl; ++k) {
        const auto ki = u(k);
        switch (b.Station_Code[ki]) {
            case station_art::Transport:
                slot = 0;
                b.Tuer1[ki].ort.width = b.Transport.ort.width;
                b.Tuer1[ki].ort.top = b.Transport.ort.top - b.Tuer1[ki].ort.height;
                break;
            case station_art::Aufgabe:
                slot = 1;
                ausdehnung(k);
                b.Charge[ki].text = charge_text(k);
                break;
            case station_art::ENT:
            case station_art::SNT:
                // A furnace in column k reads slot k+1. Example: column 3 uses slot 4, with load
                // state word 174 and end marker bits 8 and 9 of word 259.
                slot = k + 1;
                ausdehnung(k);
                b.Charge[ki].text = charge_text(k);
                b.PROG[ki].text = k - 1 < kOefen ? w.Progname[u(k - 1)] : std::string();
                b.PROG[ki].ort.left = b.TransBild[ki].ort.left;
                break;
            case station_art::Abgabe:
                slot = 2;
                ausdehnung(k);
                b.Charge[ki].text = charge_text(k);
                break;
            default:
                break;  // keeps the previous position's slot
        }
        // A slot past 9 (a furnace in the ninth column) has no words.
        const bool hat_slot = slot < kStationsSlots;

        // Each column's read-out goes into MousePOS box k+1, because the paint routine draws
        // MousePOS boxes 1..11 but Soll_POS boxes 0..10.
        b.Soll_POS[ki] = std::to_string(b.Station_Wert[ki]);
        b.MousePOS[ki + 1] = std::to_string(b.Station_Wort12[ki]);

        // Only the low three bits of the slot's word, starting at 170, carry the load state. A
        // state of 0 hides the load and its digit. A station without a lift never shows a load.
        const int zustand = hat_slot ? bild_wort(worte, 170 + slot) & 7 : 0;
        if (zustand > 0) {
            b.TXT_Tuer[ki].text = std::to_string(zustand);
            b.Tuer1[ki].sichtbar = b.Station_Hub[ki];
            b.TXT_Tuer[ki].sichtbar = b.Station_Hub[ki];
        } else {
            b.Tuer1[ki].sichtbar = false;
            b.TXT_Tuer[ki].sichtbar = false;
        }

        // bit() reads bits past 15 as clear, so a slot beyond the signal words shows red. The
        // carriage's slot 0 leaves the stop marker's colour as it is.
        if (slot > 0) b.EndW[ki].farbe = hat_slot && bit(halt_signale, slot - 1) ? kTransport_Gruen : kTransport_Rot;
        b.End0[ki].farbe = bit(end_signale, 2 * slot) ? kTransport_Gruen : kTransport_Rot;
        b.End1[ki].farbe = bit(end_signale, 2 * slot + 1) ? kTransport_Gruen : kTransport_Rot;

        // The lift: the upper place at the upper end value, the lower place at the lower one, linear in
        // between and held at the nearer end outside. A lift whose end values are equal stays at its upper
        // place.
        const std::int32_t ist = b.Station_Wort12[ki];
        if (ist != b.Station_Alt[ki] || b.neu_zeichnen[ki]) {
            b.neu_zeichnen[ki] = false;
            // A value of 0 is stored as -1, so a lift standing at 0 is laid out again on every
            // call.
            b.Station_Alt[ki] = ist != 0 ? ist : -1;
            const double weg = b.Hub_Unten[ki] - b.Hub_Oben[ki];
            const auto bereich = static_cast<std::int64_t>(b.Station_Wort122[ki]) - b.Station_Wort120[ki];
            double y = 0;
            if (bereich != 0) {
                // This uses 64-bit differences so that large 32-bit end values cannot overflow.
                // Example: ends 1000 and 3000 with a value of 2000 and a travel of 1000 give y =
                // 1000*1000/2000 = 500, halfway down.
                y = static_cast<double>(static_cast<std::int64_t>(ist) - b.Station_Wort120[ki]) * weg /
                    static_cast<double>(bereich);
            }
            if (y < 0) y = 0;
            if (y > weg) y = weg;
            b.HUB[ki].ort.top = b.Hub_Oben[ki] + y;
            b.Tuer1[ki].ort.top = b.HUB[ki].ort.top - b.Tuer1[ki].ort.height;
            b.TXT_Tuer[ki].ort.top = b.Tuer1[ki].ort.top;
            b.TXT_Tuer[ki].ort.left =
                b.Tuer1[ki].ort.left + b.Tuer1[ki].ort.width / 2 - b.TXT_Tuer[ki].ort.width / 2;
        }
    }

    // The carriage: between the two stations whose places enclose its value, held at the first and the
    // last station. A segment whose stations share one place puts it at the segment's start; without a
    // segment (no station place above 0 yet) it stays where it is.
    const std::int32_t v = b.Station_Wort12[0];
    if (v != b.Station_Alt[0] || b.neu_zeichnen[0]) {
        b.neu_zeichnen[0] = false;
        b.Station_Alt[0] = v != 0 ? v : -1;
        int seg = 0;
        // The segment starts at the last column, between min_pos and max_pos, whose place the
        // value has reached. It is then held to the range min_pos to max_pos-1 so that a following
        // column always exists. Example: places 100, 500 and 900 with a value of 700 give segment
        // 2 and x at half the distance from column 2 to column 3.
        for (int j = min_pos; j <= max_pos; ++j) {
            if (v >= b.Station_Wort100[u(j)]) seg = j;
        }
        if (seg < min_pos) seg = min_pos;
        if (seg > max_pos - 1) seg = max_pos - 1;
        if (seg >= 1 && seg + 1 <= kStationsPositionen) {
            const double links = b.TransBild[u(seg)].ort.left;
            const double spanne = b.TransBild[u(seg + 1)].ort.left - links;
            const auto bereich = static_cast<std::int64_t>(b.Station_Wort100[u(seg + 1)]) - b.Station_Wort100[u(seg)];
            double x = 0;
            if (bereich != 0) {
                x = static_cast<double>(static_cast<std::int64_t>(v) - b.Station_Wort100[u(seg)]) * spanne /
                    static_cast<double>(bereich);
            }
            if (x < 0) x = 0;
            if (x > spanne) x = spanne;
            b.Transport.ort.left = links + x;
        }
    }
    // The carriage's load follows the carriage on every call, even when the carriage itself did
    // not move.
    b.Tuer1[0].ort.left = b.Transport.ort.left;
    b.TXT_Tuer[0].ort.top = b.Tuer1[0].ort.top;
    b.TXT_Tuer[0].ort.left = b.Tuer1[0].ort.left + b.Tuer1[0].ort.width / 2 - b.TXT_Tuer[0].ort.width / 2;
    // The carriage's own load (slot 0) rides on it while the carriage is shown.
    const int fracht = bild_wort(worte, 170) & 7;
    b.Tuer1[0].sichtbar = b.TXT_Tuer[0].sichtbar = b.Transport.sichtbar && fracht > 0;
    if (fracht > 0) b.TXT_Tuer[0].text = std::to_string(fracht);

    // Columns the stations leave free show the selected controller's channel values.
    for (int k = b.Stationen_Anzahl + 1; k <= 10; ++k) {
        const auto ki = u(k);
        const std::int16_t teiler = w.Teiler[ki];
        // A divider of 0 skips the column and leaves the texts of the previous call in place.
        if (teiler == 0) continue;
        const std::string muster = Faktor_Format(teiler);
        // The raw value is divided by the divider and shown in the divider's pattern, followed by
        // the unit. Example: 1234 with divider 10 shows 123.4.
        b.MousePOS[ki + 1] = Wert_Text(static_cast<double>(w.PV[ki]) / teiler, muster) + w.Einheit[ki];
        b.Soll_POS[ki] = Wert_Text(static_cast<double>(w.SP[ki]) / teiler, muster) + w.Einheit[ki];
    }
}

}  // namespace fx
