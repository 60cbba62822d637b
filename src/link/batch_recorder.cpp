#include "link/batch_recorder.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "base/codecs.h"
#include "base/datum.h"
#include "frame/globale_daten.h"
#include "frame/pfade.h"
#include "base/ports.h"
#include "base/kurven_fenster.h"
#include "link/sps_daten.h"

namespace fx {

namespace fs = std::filesystem;

namespace {

std::uint8_t lo(std::int16_t w) { return static_cast<std::uint8_t>(static_cast<std::uint16_t>(w) & 0xFF); }
std::uint8_t hi(std::int16_t w) { return static_cast<std::uint8_t>(static_cast<std::uint16_t>(w) >> 8); }
std::int16_t aus_bytes(int lo_byte, int hi_byte) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((lo_byte & 0xFF) | (hi_byte & 0xFF) << 8));
}

// Minute boundaries from a to b (seconds ignored).
std::int64_t minuten_grenzen(DateTime a, DateTime b) {
    a.sekunde = 0;
    b.sekunde = 0;
    return seconds_between(a, b) / 60;
}

std::optional<DateTime> zeit_lesen(std::string_view t) { return deutsches_datumsformat().lesen(t); }

constexpr std::string_view kSonderSerie = "0708-001-QLR";

}  // namespace

std::string Zeit_Text(const DateTime& t) { return Datum_Zeit_Text(t); }

Chargensatz Chargensatz_Bilden(std::span<const std::int16_t> w, int startwort) {
    Chargensatz s;
    for (int k = 1; k <= 15; ++k) {
        const int wort = startwort + k;
        s.w[k - 1] = w[static_cast<std::size_t>(wort)];
    }
    auto W = [&](int k) { return s.w[k - 1]; };
    s.w7_hi = hi(W(7));
    s.w7_lo = lo(W(7));
    s.w15_hi = hi(W(15));
    s.w15_lo = lo(W(15));
    const auto w13 = static_cast<std::uint16_t>(W(13));
    s.w14_hi_bit14 = static_cast<std::int16_t>(hi(W(14)) + ((w13 & 0x4000) ? 256 : 0));
    s.w14_lo_bit13 = static_cast<std::int16_t>(lo(W(14)) + ((w13 & 0x2000) ? 256 : 0));
    s.w13_bits89 = static_cast<std::uint8_t>(hi(W(13)) & 3);
    s.w8_hi = hi(W(8));
    s.w8_lo = lo(W(8));
    s.w13_lo = lo(W(13));
    return s;
}

Kanal_Vorgabe Standard_Kanaltabelle(std::string_view ofen_serie) {
    const bool sonder = ofen_serie == kSonderSerie;
    Kanal_Vorgabe k;
    k.code = {266,
              267,
              1804,
              13,
              9487,
              static_cast<std::int16_t>(sonder ? 1550 : 0),
              static_cast<std::int16_t>(sonder ? 10249 : 0),
              0,
              0,
              0,
              0,
              0};
    k.adresse = {42,
                 43,
                 49,
                 36,
                 static_cast<std::int16_t>(sonder ? 84 : 63),
                 static_cast<std::int16_t>(sonder ? 85 : 0),
                 static_cast<std::int16_t>(sonder ? 8278 : 0),
                 0,
                 0,
                 0,
                 0,
                 0};
    return k;
}

Chargen_Aufzeichnung::Chargen_Aufzeichnung(Globale_Daten& g, const Uhr& uhr)
    : g_(g), uhr_(uhr), fehlerliste_(g.Fehlerliste, uhr, g.Regional) {}

void Chargen_Aufzeichnung::Quittung_Ungewiss(int f) {
    if (f >= 0 && f < kOefen) ofen_[static_cast<std::size_t>(f)].quittung_ungewiss = true;
}

void Chargen_Aufzeichnung::Chargenkopf_Lesen(int f, std::span<const std::int16_t> mb, std::int16_t& status) {
    Chargenkopf& k = ofen_[f].kopf;
    if (status == 131) {
        // The 16-word form of a header event: its fields are placed where a 154 group carries them.
        const Chargensatz c = Chargensatz_Bilden(mb, 0);
        auto W = [&](int i) { return c.w[i - 1]; };
        status = kCodeGruppe154;
        k.gruppe.fill(0);
        auto& b = k.gruppe;
        b[3] = W(11);
        b[4] = W(12);
        b[5] = c.w13_lo;
        b[6] = W(3);
        b[7] = W(4);
        b[8] = W(5);
        b[9] = W(6);
        b[31] = aus_bytes(0, c.w8_hi);
        b[10] = W(11);
        b[14] = c.w15_hi;
        b[36] = aus_bytes(c.w7_lo, c.w7_hi);
        b[20] = W(12);
        b[21] = c.w13_bits89;
        b[22] = c.w14_lo_bit13;
        b[23] = c.w14_hi_bit14;
        b[37] = W(9);
        b[38] = aus_bytes(100, c.w8_lo);
        b[24] = c.w15_lo;
        b[30] = W(10);
        k.charge_nr = static_cast<std::int32_t>(static_cast<std::uint16_t>(b[6]) |
                                                static_cast<std::uint32_t>(static_cast<std::uint16_t>(b[7])) << 16);
        k.anzahl = c.w7_hi;
    } else if (status == kCodeGruppe154 || status == kCodeGruppe160) {
        for (int i = 0; i < 40; ++i) k.gruppe[i] = mb[i];
        k.charge_nr = static_cast<std::int32_t>(static_cast<std::uint16_t>(mb[6]) |
                                                static_cast<std::uint32_t>(static_cast<std::uint16_t>(mb[7])) << 16);
        k.anzahl = hi(mb[36]);
    }
}

bool Chargen_Aufzeichnung::kopf_faellig(const CxdDatei& d, std::uint64_t n) const {
    // A header goes only into a new file or one that holds nothing but a (damaged) header of ours; a file of
    // the older form keeps its data records, which start at record 5.
    if (n == 0) return true;
    if (n >= kCxdErsterDatensatz) return false;
    if (Schreiber_Lesen(d.lesen(5)).has_value()) return true;
    for (std::uint64_t r = 1; r <= n; ++r)
        if (d.lesen(r) != Chargen_Satz{}) return false;
    return true;
}

void Chargen_Aufzeichnung::backup_schreiben(int f, std::span<const Nummerierter_Satz> saetze) {
    Ofen_Zustand& o = ofen_[f];
    CxdDatei kopie;
    std::string fehler;
    if (o.backup_datei.empty()) {
        fehler = "no backup folder";
    } else if (!kopie.oeffnen(o.backup_datei) || !kopie.ereignis_schreiben(saetze)) {
        fehler = kopie.fehler();
    }
    // Listed once per furnace until the copy works again, so a missing backup drive does not flood the list.
    const std::string schluessel = "backup " + std::to_string(f);
    if (fehler.empty()) {
        fehlerliste_.behoben(schluessel);
        return;
    }
    fehlerliste_.einmal(schluessel, "Backup Ofen " + std::to_string(f + 1) + ": " + fehler);
}

Aufzeichnung_Ergebnis Chargen_Aufzeichnung::Charge_Aufzeichnen(int n, std::span<const std::int16_t> woerter,
                                                               const DateTime& status_zeit) {
    if (n < 1 || n > kOefen) return Aufzeichnung_Ergebnis::Nichts;
    const int f = n - 1;
    const auto e = aufzeichnen(f, woerter, status_zeit);
    // The event stays in the controller and is retried at its next read: the failure is listed once until
    // an event of this furnace is recorded again.
    const std::string schluessel = "batch " + std::to_string(f);
    if (e == Aufzeichnung_Ergebnis::Fehler) {
        fehlerliste_.einmal(schluessel, "Ofen " + std::to_string(n) + ": batch file not written: " + ofen_[f].fehler);
    } else {
        fehlerliste_.behoben(schluessel);
        // Whatever came of this event, it was handled: the next one is the controller's next event.
        ofen_[f].quittung_ungewiss = false;
    }
    return e;
}

std::uint64_t Chargen_Aufzeichnung::info_paar_suchen(int f, const CxdDatei& d, std::uint64_t ab, std::uint64_t n) {
    // The pair this recorder wrote last into this file, when it is still there: data records are only
    // appended, so no pair can have come before it since.
    Ofen_Zustand& o = ofen_[f];
    const auto ist_paar = [&](std::uint64_t r, const Chargen_Satz& s) {
        return s.code == kCodeInfoErster && (r + 1 > n || d.lesen(r + 1).code == kCodeInfoErster + 1);
    };
    if (o.info_satz >= ab && o.info_satz <= n && n >= o.info_anzahl && o.info_datei == d.pfad() &&
        ist_paar(o.info_satz, d.lesen(o.info_satz)))
        return o.info_satz;
    // Otherwise the first pair from the start of the data: the file is read once, as a whole.
    std::vector<Chargen_Satz> alle;
    if (!d.alle_lesen(alle)) return 0;
    const std::uint64_t ende = std::min<std::uint64_t>(n, alle.size());
    for (std::uint64_t r = ab; r <= ende; ++r) {
        if (alle[r - 1].code != kCodeInfoErster) continue;
        if (r + 1 > ende || alle[r].code == kCodeInfoErster + 1) return r;
    }
    return 0;
}

Aufzeichnung_Ergebnis Chargen_Aufzeichnung::aufzeichnen(int f, std::span<const std::int16_t> woerter,
                                                        const DateTime& status_zeit) {
    using E = Aufzeichnung_Ergebnis;
    const int n = f + 1;
    Ofen_Zustand& o = ofen_[f];
    const int B = g_.Status_Wort[f];
    if (B < 0 || static_cast<std::size_t>(B) + 40 > woerter.size()) {
        o.fehler = "mailbox outside the image";
        return E::Fehler;
    }
    const std::span<const std::int16_t> mb = woerter.subspan(static_cast<std::size_t>(B), 40);

    std::int16_t status = mb[0];
    bool kopf_schreiben = true;
    bool neue_charge = false;
    bool abgewiesen = false;
    std::int32_t m = 0;
    Chargenkopf& kopf = o.kopf;

    if (g_.Ofen_Art[n] < 0) {
        Chargenkopf_Lesen(f, mb, status);
        if (status == kCodeGruppe154) {
            m = kopf.charge_nr;
            if (m <= 0) {
                abgewiesen = true;
            } else if (!g_.Charge_Start_OK[f]) {
                neue_charge = true;
            } else if (m == g_.Charge_Nr_Gespeichert[f]) {
                // the batch goes on
            } else if (m == g_.Charge_Nr_Aufgezeichnet[f]) {
                auto start = zeit_lesen(g_.Charge_Start[f]);
                if (!start || minuten_grenzen(*start, status_zeit) >= 6) {
                    neue_charge = true;
                } else {
                    abgewiesen = true;
                }
                g_.Charge_Nr_Aufgezeichnet[f] = m;
            } else {
                // A batch number not seen before must arrive twice before its batch starts.
                abgewiesen = true;
                g_.Charge_Nr_Aufgezeichnet[f] = m;
            }
        }
        if (abgewiesen) return E::Abgewiesen;
        if (status != kCodeInfoErster && status != kCodeKennung && kopf.charge_nr <= 0) return E::Nichts;
    } else {
        if (g_.Ofen_Art[n] > 6) return E::Nichts;
        // Codes above 200 start a batch, except the information codes, which carry text.
        const bool info = status >= kCodeInfoErster && status <= kCodeInfoLetzter;
        if (status > 200 && !info) {
            m = status - 200;
            kopf.charge_nr = m;
            kopf_schreiben = false;
            neue_charge = !g_.Charge_Start_OK[f] || m != g_.Charge_Nr_Gespeichert[f];
        }
    }

    if (neue_charge && m > 0) {
        g_.Charge_Nr_Gespeichert[f] = m;
        g_.Charge_Start[f] = Zeit_Text(status_zeit);
        g_.Charge_Start_OK[f] = Datum_Pruefen(g_.Charge_Start[f], uhr_.jetzt().jahr);
        g_.Charge_Anzahl[f] = kopf.anzahl;
        if (konfig_sichern_) {
            // The batch goes on being recorded; a configuration that does not hold the new batch would
            // start it afresh after the next start of the program, so the user must see it.
            const std::string fehler = konfig_sichern_(f);
            if (!fehler.empty())
                fehlerliste_.eintragen("Ofen " + std::to_string(n) + ": configuration not saved: " + fehler);
        }
        Jahresordner_Anlegen();
    }
    if (g_.Charge_Nr_Gespeichert[f] <= 0) return E::Nichts;

    // The file: its folder is the log book's folder of the year in which the batch started, so a batch that
    // runs over New Year stays in one file and one started after New Year goes into the new year's folder.
    const auto start = zeit_lesen(g_.Charge_Start[f]);
    if (!start) {
        o.fehler = "batch start is not a date: " + g_.Charge_Start[f];
        return E::Fehler;
    }
    const std::string name = Chargen_Dateiname(g_.Ofen_Serie[f].view(), g_.Charge_Nr_Gespeichert[f], *start);
    // Without a log book folder the file would land in the working directory: that is a failure.
    if (g_.Pfad[1].empty()) {
        o.fehler = "no log book folder";
        return E::Fehler;
    }
    const fs::path ordner = fs::path(g_.Pfad[1]) / std::to_string(start->jahr);
    std::error_code ec;
    // A year folder made here is itself an entry of the log book's folder, to be durable with the file.
    if (fs::create_directories(ordner, ec)) sync_folder(ordner.parent_path());
    g_.Aufzeichnung_Datei[f] = (ordner / name).string();
    o.backup_datei = g_.Pfad[4].empty() ? std::string() : (fs::path(g_.Pfad[4]) / name).string();

    CxdDatei datei;
    if (!datei.oeffnen(g_.Aufzeichnung_Datei[f])) {
        o.fehler = datei.fehler();
        return E::Fehler;
    }
    // Whole records only: a last record cut short by damage outside the program is overwritten by the next
    // record, rather than padded with zero bytes and kept in front of it.
    const std::uint64_t N = datei.anzahl();

    std::vector<Nummerierter_Satz> saetze;
    std::vector<std::pair<int, std::int16_t>> kanal_neu;  // channel table changes, applied once written
    const bool mit_kopf = kopf_schreiben && datei.kopf_marken() < 3 && kopf_faellig(datei, N);
    if (mit_kopf) {
        Kopf_Daten k;
        k.ofen_name = g_.Ofen_Name[f].view();
        k.zeit = status_zeit;
        if (status == 100 || status == 110) {
            const Kanal_Vorgabe v = Standard_Kanaltabelle(g_.Ofen_Serie[f].view());
            g_.Kanal_Code[n] = v.code;
            g_.Kanal_Adresse[n] = v.adresse;
        }
        k.kanal_code = g_.Kanal_Code[n];
        k.kanal_adresse = g_.Kanal_Adresse[n];
        for (int t = 0; t < 32; ++t) {
            k.meldetexte[t] = Text_Bereinigt(g_.MLD_Text_SPS[n][t].view());
            k.meldetexte[t].resize(22, ' ');
        }
        saetze = Kopf_Saetze(k);
    } else if (kopf_schreiben && datei.kopf_marken() == 3 && N + 1 < kCxdErsterDatensatz) {
        // A header whose end was cut off is completed before data records follow it, so that its message
        // texts are not left as zero records in front of the data.
        Kopf_Daten k;
        k.ofen_name = g_.Ofen_Name[f].view();
        k.zeit = status_zeit;
        k.kanal_code = g_.Kanal_Code[n];
        k.kanal_adresse = g_.Kanal_Adresse[n];
        for (int t = 0; t < 32; ++t) {
            k.meldetexte[t] = Text_Bereinigt(g_.MLD_Text_SPS[n][t].view());
            k.meldetexte[t].resize(22, ' ');
        }
        for (const Nummerierter_Satz& s : Kopf_Saetze(k))
            if (s.nr > N) saetze.push_back(s);
    }

    const std::uint64_t R = CxdDatei::Anhaenge_Nummer(N);
    bool kurve_melden = false;
    bool element_aufrufen = false;
    Element_Werte& ew = o.element;
    std::array<std::int16_t, 18> strom{};
    std::array<std::uint8_t, 4> gruppenwert = ew.Gruppenwert;
    bool wiederholt = false;
    if (status != 0 && status < 200) {
        std::vector<Chargen_Satz> ereignis;
        if (status == kCodeKennung) {
            ereignis.push_back(Kennung_Satz(status_zeit, mb));
        } else if (status == kCodeGruppe154 || status == kCodeGruppe160) {
            const auto gr = Gruppen_Saetze(status, status_zeit, kopf.gruppe);
            ereignis.assign(gr.begin(), gr.end());
            if (status == kCodeGruppe160) {
                for (int i = 0; i < 7; ++i) strom[i] = gr[0].v[i];
                for (int i = 0; i < 7; ++i) strom[7 + i] = gr[1].v[i];
                for (int i = 0; i < 4; ++i) strom[14 + i] = gr[2].v[i];
                element_aufrufen = true;
            } else {
                gruppenwert = {gr[1].b[1], gr[1].b[0], gr[1].b[3], gr[1].b[2]};
            }
        } else {
            ereignis.push_back(Probe_Satz(status, status_zeit, mb));
        }
        // The same event at the end of the file was written before its acknowledgement got lost (the program
        // ended, the connection dropped, the acknowledgement could not be sent): the controller posts it
        // again, and it is taken without a second copy. Only then: an acknowledged event is never posted
        // again, so an equal event after it is the controller's next one.
        const std::uint64_t k = ereignis.size();
        std::uint64_t ziel = R;
        if (o.quittung_ungewiss && !mit_kopf && N + 1 >= kCxdErsterDatensatz + k) {
            wiederholt = true;
            for (std::uint64_t i = 0; i < k && wiederholt; ++i) wiederholt = datei.lesen(N - k + 1 + i) == ereignis[i];
            if (wiederholt) ziel = N - k + 1;
        }
        for (std::uint64_t i = 0; i < k; ++i) saetze.push_back({ziel + i, ereignis[i]});
        kurve_melden = !wiederholt;
    } else if (status == kCodeInfoErster) {
        // The controller's text goes over its earlier pair 9001/9002 when there is one; records of another
        // kind are never overwritten, so a 9001 without its 9002 behind it is left alone and the pair appended.
        const std::uint64_t ab = mit_kopf || datei.kopf_marken() == 3 ? kCxdErsterDatensatz : kCxdAlteFormDatenBeginn;
        std::uint64_t P = info_paar_suchen(f, datei, ab, N);
        if (P == 0) P = R;
        o.info_datei = datei.pfad();
        o.info_satz = P;
        o.info_anzahl = std::max(N, P + 1);
        const auto info = Steuerung_Info_Saetze(mb);
        saetze.push_back({P, info[0]});
        saetze.push_back({P + 1, info[1]});
    }

    if (!saetze.empty() && !datei.ereignis_schreiben(saetze)) {
        o.fehler = datei.fehler();
        o.info_satz = 0;
        return E::Fehler;
    }
    datei.schliessen();
    o.fehler.clear();

    // The event is durable in the batch file: everything below only follows it.
    if (mit_kopf) {
        for (int t = 0; t < 32; ++t) g_.MLD_Text_SPS[n][t] = Text_Bereinigt(g_.MLD_Text_SPS[n][t].view());
    }
    if (g_.Backup_Ein && !saetze.empty()) backup_schreiben(f, saetze);

    if (status != 0 && status < 200) {
        ew.Ofen = static_cast<std::uint8_t>(n);
        ew.Zeit = Zeit_Text(status_zeit);
        ew.Gruppenwert = gruppenwert;
        if (element_aufrufen && !wiederholt) {
            ew.Strom = strom;
            std::string fehler;
            if (g_.Pfad[0].empty()) {
                fehlerliste_.eintragen("Element statistics Ofen " + std::to_string(n) + ": no data folder");
            } else if (!Elementwerte_Aufzeichnen(ew, g_.Element_Modus[f], g_.Pfad[0], &fehler)) {
                fehlerliste_.eintragen("Element statistics Ofen " + std::to_string(n) + ": " + fehler);
            }
        }
    }
    if (kurve_melden && g_.Kurve_Aktiv && g_.Aufzeichnung_Datei[f] == g_.Chargen_Datei && kurve_ && kurve_->offen())
        kurve_->Charge_Online();
    return E::Aufgezeichnet;
}

Aufzeichnung_Ergebnis Chargen_Aufzeichnung::Charge_Aufzeichnen(int n, const SPS_Abbild& sps,
                                                               const DateTime& status_zeit) {
    if (n < 1 || n > kOefen) return Aufzeichnung_Ergebnis::Nichts;
    std::array<std::int16_t, SPS_Wortanzahl> woerter{};
    for (int w = 0; w < SPS_Wortanzahl; ++w) woerter[static_cast<std::size_t>(w)] = sps(n - 1, w);
    return Charge_Aufzeichnen(n, woerter, status_zeit);
}

void Chargen_Aufzeichnung::Jahresordner_Anlegen() {
    Dateifehler fehler;
    Fehlerlisten_Meldungen meldungen(fehlerliste_);
    if (!fx::Jahresordner_Anlegen(g_, meldungen, uhr_.jetzt().jahr, &fehler))
        fehlerliste_.eintragen("Year folder: " + fehler.text);
}

}  // namespace fx
