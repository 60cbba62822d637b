/*
 * Keeps the message state file in step with the furnaces' message bits and texts.
 * Meldebits_Pruefen compares each message word with Meldebits_Alt and calls Meldung_Eintragen for
 * each changed bit. That reads the record, stamps the come or go time, writes it back and
 * refreshes an open message window. Meldetext_Sichern writes without forcing to disk, so callers
 * finish with auf_platte. Every access goes through the one RecordFile handle passed in.
 */
#include "link/meldungen.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/codecs.h"
#include "frame/globale_daten.h"
#include "base/ports.h"
#include "frame/meldestatus.h"

namespace fx {

namespace {

// One byte each for day, month, year minus 2000, hour, minute and second: the form the kommt and
// geht fields take.
std::array<std::uint8_t, 6> sechs_teile(const DateTime& t) {
    return {static_cast<std::uint8_t>(t.tag),         static_cast<std::uint8_t>(t.monat),
            static_cast<std::uint8_t>(t.jahr - 2000), static_cast<std::uint8_t>(t.stunde),
            static_cast<std::uint8_t>(t.minute),      static_cast<std::uint8_t>(t.sekunde)};
}

// The text field padded with blanks or cut to 40 characters.
void text_setzen(MLD_Satz& s, std::string_view t) {
    s.text.fill(' ');
    std::copy_n(t.begin(), std::min(t.size(), s.text.size()), s.text.begin());
}

}  // namespace

Meldungs_Datei::Meldungs_Datei(Globale_Daten& g, RecordFile& datei, const Uhr& uhr, Meldefenster* fenster)
    : g_(g), uhr_(uhr), fenster_(fenster), datei_(datei) {}

bool Meldungs_Datei::oeffnen(const std::filesystem::path& pfad) {
    // Closing first means a second call replaces the open file instead of opening it twice.
    datei_.close();
    return datei_.open(pfad, MLD_Satz::kLaenge);
}

MLD_Satz Meldungs_Datei::lesen(int nr) const { return mld_lesen(datei_, nr); }

void Meldungs_Datei::schreiben(int nr, const MLD_Satz& satz, bool sofort) { mld_schreiben(datei_, nr, satz, sofort); }

void Meldungs_Datei::auf_platte() {
    if (!datei_.is_open() || !datei_.flush_to_disk())
        throw Meldedatei_Fehler("message state file not written: " + datei_.error());
}

void Meldungs_Datei::Meldebits_Pruefen(int f, const std::array<std::int16_t, 3>& worte) {
    if (f < 0 || f >= kOefen) return;
    auto& alt = g_.Meldebits_Alt[static_cast<std::size_t>(f)];
    for (int k = 0; k < 3; ++k) {
        const auto v = static_cast<std::uint16_t>(worte[static_cast<std::size_t>(k)]);
        // The stored value was kept sign-extended, so only its low 16 bits are compared; a stored
        // -1 compares as 0xFFFF.
        const auto a = static_cast<std::uint16_t>(alt[static_cast<std::size_t>(k)] & 0xFFFF);
        if (v == a) continue;
        for (int b = 0; b < 16; ++b) {
            const bool jetzt = (v >> b) & 1U;
            const bool vorher = (a >> b) & 1U;
            // Word index and bit give the message number: word 88 (k = 1), bit 3 gives 16 * 1 + 3
            // + 1 = 20.
            const int n = 16 * k + b + 1;
            if (jetzt && !vorher) Meldung_Eintragen(f, n);
            if (!jetzt && vorher) Meldung_Eintragen(f, -n);
        }
        // Only after every bit was entered: a failure above leaves the old state, so the change is met again.
        alt[static_cast<std::size_t>(k)] = worte[static_cast<std::size_t>(k)];  // sign-extended
    }
}

void Meldungs_Datei::Meldung_Eintragen(int f, int n) {
    const int m = std::abs(n);
    if (m < 1 || m > kMeldungen || f < 0 || f >= kOefen) return;
    const auto teile = sechs_teile(uhr_.jetzt());
    const int nr = mld_satznummer(f, m);
    MLD_Satz s = lesen(nr);
    // The record changes only when the state flips; a repeated come or go keeps the record and its
    // times, but the window is still refreshed.
    if (n > 0 && s.aktiv == 0) {
        s.aktiv = 1;
        s.kommt = teile;
        schreiben(nr, s);
    } else if (n < 0 && s.aktiv != 0) {
        s.aktiv = 0;
        s.geht = teile;
        schreiben(nr, s);
    }
    if (fenster_ && fenster_->offen()) {
        fenster_->CODE_Akt();
        if (!g_.Meld_Config) fenster_->Meld_Akt();
    }
}

std::string Meldungs_Datei::Meldetext_Sichern(int f, int nr, std::string text) {
    text = Text_Bereinigen(text);
    if (f < 0 || f >= kOefen) return text;
    if (nr >= 1 && nr <= kMeldungen) {
        const int satz = mld_satznummer(f, nr);
        MLD_Satz s = lesen(satz);
        // Comparing cleaned forms skips the write when only padding or control characters differ.
        const std::string alt = Text_Bereinigen(std::span<char>(s.text));
        if (text == alt) return text;
        text_setzen(s, text);
        schreiben(satz, s, false);
        return text;
    }
    if (nr == kMLD_Satz_Spuren) {
        // Padding, then cutting, gives exactly kTextLaenge characters, so every replace below
        // stays inside the string.
        text.append(MLD_Satz::kTextLaenge, ' ');
        text.resize(MLD_Satz::kTextLaenge);
        const std::size_t n = static_cast<std::size_t>(f) + 1;
        // Record 97 takes the four track names in 8-character slots starting at 0, 8, 16 and 24.
        for (std::size_t t = 0; t < 4; ++t) text.replace(8 * t, 8, g_.Spur_Name[n][t].view());
        MLD_Satz spuren;
        text_setzen(spuren, text);
        schreiben(mld_satznummer(f, kMLD_Satz_Spuren), spuren, false);
        // The two set-point names then overwrite the first 32 characters in 16-character slots;
        // record 98 and the returned text keep the rest.
        for (std::size_t t = 0; t < 2; ++t) text.replace(16 * t, 16, g_.Spur_Zusatz[n][t].view());
        MLD_Satz zusatz;
        text_setzen(zusatz, text);
        schreiben(mld_satznummer(f, kMLD_Satz_Zusatz), zusatz, false);
    }
    return text;
}

std::vector<std::string> Meldungs_Datei::Meldezustaende_Laden() { return fx::Meldezustaende_Laden(g_, datei_); }

}  // namespace fx
