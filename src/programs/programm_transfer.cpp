/*
 * Turns an edited program into a block of controller words and, only when the furnace's option
 * word allows its commands, writes that block into the data image and queues it. programm_kodieren
 * starts from the image's current words, so any word it does not set goes out unchanged.
 * Programm_an_SPS repairs the program, reads those words, encodes them, asks transfer_meldung for
 * a refusal, and on an empty message copies the block and fills the outbox fields. Programm_Sender
 * wraps this for the editor. A call requires an empty outbox (Anforderung zero).
 */
#include "programs/programm_transfer.h"

#include <algorithm>

#include "frame/fenster_schnittstellen.h"
#include "frame/ui_text.h"
#include "base/ports.h"
#include "programs/schritt_regeln.h"

namespace fx {

namespace {

// basis is the word of step 0, anzahl the block length, lang adds seven name words in front of
// basis, and speicher puts Nr into job word basis+88. Example: start 990 gives basis 1000 and the
// block 990..1099.
struct Layout {
    int basis = 0;
    int anzahl = 0;
    bool lang = false;
    bool speicher = false;
};

// l is filled even when Nr is out of range. Only the four starts are known, and any other start
// returns false with l untouched.
bool layout_von(int start, int nr, Layout& l) {
    switch (start) {
        case 100:
            l = {100, 100, false, false};
            return nr == 0;
        case 90:
            l = {100, 110, true, false};
            return nr == 0;
        case 300:
            l = {300, 100, false, true};
            return nr >= 1 && nr <= 6;
        case 990:
            l = {1000, 110, true, true};
            return nr >= 1 && nr <= 6;
        default:
            return false;
    }
}

// Keeps the low 16 bits and reinterprets them as signed, so 0x9650 becomes -27056, while 0x1234
// stays 4660.
std::int16_t als_wort(unsigned wert) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(wert & 0xFFFF)); }

// Positions past the end of the name read as blanks, so a short name fills its words with spaces.
// The cast through uint8_t keeps bytes above 127 from sign-extending into the high byte.
std::uint8_t zeichen(const std::string& name, std::size_t i) {
    return i < name.size() ? static_cast<std::uint8_t>(name[i]) : static_cast<std::uint8_t>(' ');
}

}  // namespace

Transfer_Block programm_kodieren(const Programm& p, const Transfer_Ofen& ofen, int Start, int Nr,
                                 const std::vector<std::int16_t>& vorher) {
    Transfer_Block b;
    b.programm = p;
    Layout l;
    // An unknown layout returns gueltig false, no words and the program as given.
    if (!layout_von(Start, Nr, l)) return b;
    b.gueltig = true;
    b.start = Start;
    b.anzahl = l.anzahl;
    b.woerter = vorher;
    // A shorter vorher is padded with zeros and a longer one is cut, so woerter always holds
    // exactly anzahl words.
    b.woerter.resize(static_cast<std::size_t>(l.anzahl), 0);
    // w is an absolute word number. In the long layouts Start is B-10, so B+s lands at index 10+s.
    auto setze = [&](int w, std::int16_t v) { b.woerter[static_cast<std::size_t>(w - Start)] = v; };

    Programm& q = b.programm;
    if (l.lang) {
        // Name characters 17..30 fill seven words, two per word with the lower character in the
        // low byte: 'A','B' give 0x4241.
        for (int i = 0; i < 7; ++i) {
            const std::size_t c = 16 + 2 * static_cast<std::size_t>(i);
            setze(Start + i, als_wort(zeichen(q.Name, c) | (zeichen(q.Name, c + 1) << 8)));
        }
    }
    const int B = l.basis;
    const bool art_negativ = ofen.Ofen_Art < 0;
    // Maximum output in the low byte, supply air in the high byte. The high byte holds at most 250 (the
    // field's limit) on a furnace whose supply air is sent as it stands; a furnace of type word 1 sends
    // half its 0..400 range.
    auto ausgang_wort = [&](Programm_Schritt& s) {
        if (ofen.Ofen_Art != 1 && s.Zuluft > 250) s.Zuluft = 250;
        // ausgang_wort writes the limited supply air back into b.programm, so the returned program
        // shows what was sent. On type 1, supply air 300 becomes 150, and with MaxOut 80 the word
        // is (150<<8)|80.
        const auto luft = static_cast<unsigned>(ofen.Ofen_Art == 1 ? runde_halb_gerade(s.Zuluft / 2.0) : s.Zuluft);
        return als_wort(((luft & 0xFF) << 8) | (static_cast<unsigned>(s.MaxOut) & 0xFF));
    };
    bool manuell = false;
    bool zyklus = false;
    bool traeger = false;  // a step 1..4 since the last cycle or end step: the next end step carries its values
    for (int s = 0; s < kProgSchritte; ++s) {
        Programm_Schritt& st = q.Schritte[static_cast<std::size_t>(s)];
        // Each odd step packs the output nibbles of itself and its predecessor: steps 0 and 1 go
        // into B+90, steps 18 and 19 into B+99.
        if (s % 2 == 1) {
            const Programm_Schritt& a = q.Schritte[static_cast<std::size_t>(s - 1)];
            setze(B + 90 + (s - 1) / 2, als_wort((a.Ausgang & 0x0Fu) | ((st.Ausgang & 0x0Fu) << 4)));
        }
        const int c = st.Befehl;
        if (c >= Rampe && c <= Zyklus) {
            unsigned cmd = static_cast<unsigned>(c);
            // Example: command 1 with Analog 3 is sent as 49.
            if (art_negativ) cmd += static_cast<unsigned>(st.Analog) * 16u;
            setze(B + s, als_wort(cmd));
            setze(B + 20 + s, st.Sollwert);
        } else {
            setze(B + s, 0);
            setze(B + 20 + s, 0);
        }
        switch (c) {
            case Rampe:
                setze(B + 40 + s, st.Gradient);
                break;
            case Haltezeit:
                setze(B + 40 + s, st.Zeit);
                break;
            case Zyklus:
                setze(B + 40 + s, st.Gradient);
                break;
            default:
                setze(B + 40 + s, 0);
                break;
        }
        if (c >= Rampe && c <= Sprung) {
            setze(B + 60 + s, ofen.Ofen_Art == 0 ? st.MaxOut : ausgang_wort(st));
            traeger = true;
        } else if (c == Zyklus) {
            setze(B + 60 + s, st.MaxOut);
            traeger = false;
        } else {
            // An end step carries the packed word only when it directly follows a step 1..4. In
            // Rampe, Ende, Ende, only the first end step gets values and the second gets 0.
            setze(B + 60 + s, (traeger && ofen.Ofen_Art != 0) ? ausgang_wort(st) : std::int16_t{0});
            traeger = false;
        }
        if (c == Manuell) manuell = true;
        if (c == Zyklus) zyklus = true;
    }
    for (int i = 0; i < 8; ++i) {
        const std::size_t c = 2 * static_cast<std::size_t>(i);
        setze(B + 80 + i, als_wort(zeichen(q.Name, c) | (zeichen(q.Name, c + 1) << 8)));
    }
    b.manuell_verboten = manuell && (ofen.optionen & 0x100) == 0;
    b.zyklus_verboten = zyklus && (ofen.optionen & 0x200) == 0;
    if (l.speicher) setze(B + 88, static_cast<std::int16_t>(Nr));
    return b;
}

std::string transfer_meldung(const Text_Tabellen& t, bool manuell_verboten, bool zyklus_verboten) {
    // Both flags false means the program is allowed. Otherwise 149 covers both refusals, 150
    // manual only and 151 cycle only.
    if (!manuell_verboten && !zyklus_verboten) return {};
    const auto text = [&](int n) { return Text_Nr(t, n); };
    int zweite = 151;
    if (manuell_verboten && zyklus_verboten) {
        zweite = 149;
    } else if (manuell_verboten) {
        zweite = 150;
    }
    return text(148) + "\r\n" + text(zweite);
}

Transfer_Ergebnis Programm_an_SPS(Globale_Daten& g, SPS_Abbild& bild, const Programm& p, int ofen_nr, int Start,
                                  int Nr, const Ausgang_Konfig& k) {
    Transfer_Ergebnis r;
    r.programm = p;
    if (ofen_nr < 1 || ofen_nr > kOefen) return r;
    const int f = ofen_nr - 1;
    const auto fi = static_cast<std::size_t>(f);
    // The callers send only into an empty outbox; a block waiting there is never overwritten.
    if (g.Anforderung[fi] > 0) return r;

    Programm repariert = p;
    programm_reparieren(repariert, k);
    Transfer_Ofen ofen;
    ofen.Ofen_Art = g.Ofen_Art[static_cast<std::size_t>(ofen_nr)];
    ofen.optionen = optionswort(g.Ofen_Optionen[fi]);
    ofen.Prog_Gross = g.Prog_Gross[fi];
    Layout l;
    // Also refused when SPS_Abbild::bereich_gueltig rejects the block's word range for this
    // furnace. No message is set in that case.
    if (!layout_von(Start, Nr, l) || !SPS_Abbild::bereich_gueltig(f, Start, l.anzahl)) return r;
    std::vector<std::int16_t> vorher(static_cast<std::size_t>(l.anzahl));
    for (int w = 0; w < l.anzahl; ++w) vorher[static_cast<std::size_t>(w)] = bild(f, Start + w);
    Transfer_Block b = programm_kodieren(repariert, ofen, Start, Nr, vorher);
    r.programm = b.programm;
    r.meldung = transfer_meldung(g, b.manuell_verboten, b.zyklus_verboten);
    if (!r.meldung.empty()) return r;

    for (int w = 0; w < b.anzahl; ++w) bild(f, Start + w) = b.woerter[static_cast<std::size_t>(w)];
    // This runs after the block copy so it is not overwritten. In the layouts at 100 and 90, word
    // 188 lies inside the block and has kept its image value.
    if (ofen.Prog_Gross) bild(f, 188) = als_wort(bild.bits(f, 188) | 0x8000u);
    // A read still on its way would store the controller's old words over the queued block before the
    // block is sent: it is abandoned, so that its late reply is dropped (the next visit reads on).
    if (g.Lese_Start[fi] >= 0) g.Lese_Start[fi] = -3;
    g.Anf_Code[fi] = static_cast<std::int16_t>(Start);
    // A nonzero Anforderung marks the outbox as full, which is what the check above refuses.
    // Uebertrag_Ofen is zero-based while Prog_Ofen keeps the furnace number.
    g.Anforderung[fi] = static_cast<std::int16_t>(b.anzahl);
    g.Uebertrag_Worte = static_cast<std::int16_t>(b.anzahl);
    g.Uebertrag_Ofen = static_cast<std::int16_t>(f);
    g.Prog_Ofen = static_cast<std::uint8_t>(ofen_nr);
    r.gesendet = true;
    return r;
}

Transfer_Ergebnis Programm_Sender::senden(const Programm& p, int ofen_nr, int Start, int Nr, const Ausgang_Konfig& k) {
    Transfer_Ergebnis r = Programm_an_SPS(g_, bild_, p, ofen_nr, Start, Nr, k);
    // Only an option refusal has text. Range and outbox refusals return silently with gesendet
    // false.
    if (!r.meldung.empty()) dialoge_.meldung(r.meldung);
    // The block is queued before the progress window opens, so its first tick finds it waiting.
    if (r.gesendet) fenster_.zeigen(Fenster::COUNTER);
    return r;
}

}  // namespace fx
