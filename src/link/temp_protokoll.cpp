#include "link/temp_protokoll.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "base/datum.h"
#include "base/ports.h"
#include "formats/temp_protokoll_zeilen.h"
#include "frame/globale_daten.h"
#include "link/sps_daten.h"

namespace fx {

namespace fs = std::filesystem;

namespace {

constexpr const char* kZeilenende = kTXT_Zeilenende;

bool schreiben(const fs::path& p, const std::string& text, bool anhaengen) {
    std::ofstream out(p, std::ios::binary | (anhaengen ? std::ios::app : std::ios::trunc));
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

Temperatur_Protokoll::Temperatur_Protokoll(Globale_Daten& g, const Uhr& uhr, std::array<std::uint8_t, 8>& phase)
    : g_(g), uhr_(uhr), phase_(phase), fehlerliste_(g.Fehlerliste, uhr, g.Regional) {}

std::string Temperatur_Protokoll::zahl_0_0(int zehntel) const {
    const int a = zehntel < 0 ? -zehntel : zehntel;
    return (zehntel < 0 ? "-" : "") + std::to_string(a / 10) + g_.Regional.dezimal + std::to_string(a % 10);
}

void Temperatur_Protokoll::Timer2(const SPS_Abbild& sps) {
    // The words up to the running program's end: the protocol reads no further (a copy of whole images
    // would clear and write 17 KB every second).
    std::array<std::array<std::int16_t, 180>, 8> kopie{};
    std::array<std::span<const std::int16_t>, 8> woerter;
    for (int f = 0; f < 8; ++f) {
        // Only the words the protocol reads: 37, 43, 44 and the running program 100..179.
        for (int w : {37, 43, 44}) kopie[f][w] = sps(f, w);
        for (int w = 100; w < 180; ++w) kopie[f][w] = sps(f, w);
        woerter[f] = kopie[f];
    }
    Timer2(woerter);
}

void Temperatur_Protokoll::Timer2(const std::array<std::span<const std::int16_t>, 8>& woerter) {
    for (int f = 0; f < 8; ++f) {
        Protokoll_Ofen& o = ofen_[static_cast<std::size_t>(f)];
        const std::span<const std::int16_t> w = woerter[static_cast<std::size_t>(f)];
        if (w.size() < 180) continue;
        if ((w[37] & 3) != 0) {
            if (g_.Ofen_Online[f]) g_.TXT_Aktiv[f] = g_.CSV_Schreiben[f];
            o.TXT_Nachlauf = 10;
        } else if (g_.TXT_Aktiv[f]) {
            if (g_.Ofen_Online[f] && g_.CSV_Schreiben[f] && w[44] / 10.0 >= g_.TXT_Nachlauf_Temp[f]) {
                o.TXT_Nachlauf = 10;
            } else if (o.TXT_Nachlauf > 0) {
                --o.TXT_Nachlauf;
            } else {
                o.TXT_Nachlauf = 10;
                g_.TXT_Aktiv[f] = false;
            }
        }
        if (g_.TXT_Aktiv[f]) {
            ++o.TXT_Sekunden;
            // A line every Log_Intervall seconds: the count restarts at 0 and the line is due when it reaches
            // the interval.
            if (o.TXT_Sekunden >= g_.Log_Intervall[f]) {
                o.TXT_Sekunden = 0;
                o.TXT_Datei = (fs::path(g_.Pfad[3]) / ("Temp-X" + std::to_string(f + 1) + ".TXT")).string();
                o.TXT_Faellig = true;
            }
            // A due line waits for fresh data (see the header); at most one line waits.
            auto& phase = phase_[static_cast<std::size_t>(f)];
            if (o.TXT_Faellig && phase == 2) {
                o.TXT_Faellig = false;
                TXT_Protokoll(f, w);
                phase = 0;
            }
        } else {
            o.TXT_Sekunden = g_.Log_Intervall[f];
            o.TXT_Faellig = false;
            g_.Charge_Nr_TXT[f] = -1;
        }
    }
}

bool Temperatur_Protokoll::TXT_Protokoll(int f, std::span<const std::int16_t> w) {
    Protokoll_Ofen& o = ofen_[static_cast<std::size_t>(f)];
    const DateTime jetzt = uhr_.jetzt();
    const std::optional<DateTime> start = deutsches_datumsformat().lesen(g_.Charge_Start[f]);
    // Without a batch start (no configuration loaded yet) the title carries the present time instead.
    const DateTime titel_zeit = start.value_or(jetzt);
    const std::string titel = TXT_Titel(titel_zeit, f);
    const int sp = w[43];
    const int pv = w[44];
    const std::string zeile =
        TXT_Datenzeile(jetzt, zahl_0_0(sp), zahl_0_0(pv), zahl_0_0(sp > 200 ? (sp > pv ? sp - pv : pv - sp) : 0));

    if (g_.Charge_Nr[f] <= 0) return true;
    // A failure is listed once per furnace until a write works again.
    const std::string schluessel = std::to_string(f);
    if (g_.Pfad[3].empty()) {
        // Without a CSV folder the file would land in the working directory.
        fehlerliste_.einmal(schluessel, "Temperature protocol: no CSV folder");
        return false;
    }
    std::error_code ec;
    if (!fs::exists(o.TXT_Datei, ec)) g_.Charge_Nr_TXT[f] = -1;

    bool ok = true;
    if (g_.Charge_Nr_TXT[f] == g_.Charge_Nr[f]) {
        ok = schreiben(o.TXT_Datei, zeile, true);
    } else {
        g_.Charge_Nr_TXT[f] = g_.Charge_Nr[f];
        if (konfig_sichern_) {
            const std::string fehler = konfig_sichern_();
            if (!fehler.empty()) fehlerliste_.eintragen("Temperature protocol: configuration not saved: " + fehler);
        }
        std::string t;
        t += titel + kZeilenende;
        t += Regional_Datum_Zeit(g_.Regional, jetzt) + kZeilenende;
        t += std::string(g_.Ofen_Name[f].view()) + kZeilenende;
        t += std::string(g_.Ofen_Serie[f].view()) + kZeilenende;
        t += kZeilenende;
        // The batch start is kept as a German date text; it is written day.month.yy hh:mm, with points.
        const auto start = deutsches_datumsformat().lesen(g_.Charge_Start[f]);
        t += (start ? Datum_Text(*start, "TTMMJJHHMM") : std::string()) + kZeilenende;
        t += "Charge " + std::to_string(g_.Charge_Nr_TXT[f]) + kZeilenende;
        t += kZeilenende;
        t += TXT_Programmzeilen(w);
        t += kZeilenende;
        t += TXT_Spaltenkopf();
        t += zeile;
        ok = schreiben(o.TXT_Datei, t, false);
    }
    if (ok) {
        fehlerliste_.behoben(schluessel);
    } else {
        fehlerliste_.einmal(schluessel, "Temperature protocol: cannot write " + o.TXT_Datei);
    }
    return ok;
}

}  // namespace fx
