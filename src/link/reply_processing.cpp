#include "link/reply_processing.h"

#include <algorithm>
#include <stdexcept>

#include "base/datum.h"
#include "base/fehlerliste.h"
#include "base/ports.h"
#include "link/meldetext_upload.h"
#include "link/meldungen.h"
#include "link/sps_daten.h"

namespace fx {

void Fehler_Eintragen(Globale_Daten& g, const Uhr& uhr, const std::string& text) {
    Fehlerliste(g.Fehlerliste, uhr, g.Regional).eintragen(text);
}

namespace {

// The four numbers that name a furnace's server: the first three octets of its address and its server byte.
std::array<int, 4> server_adresse(const Globale_Daten& g, int k) {
    const auto& a = g.IP_Adresse[static_cast<std::size_t>(k)];
    return {a[0], a[1], a[2], g.HMI_Oktett[static_cast<std::size_t>(k)]};
}

std::string ohne_blanks_am_ende(std::string t) {
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

// Keys under which the error list keeps what it listed once.
std::string auftrag_schluessel(int f) { return "Auftrag " + std::to_string(f); }
std::string server_schluessel(int j) { return "Server " + std::to_string(j); }

// Minutes between the whole minutes of a and b (b later = positive).
std::int64_t minutengrenzen(DateTime a, DateTime b) {
    a.sekunde = 0;
    b.sekunde = 0;
    return seconds_between(a, b) / 60;
}

}  // namespace

std::string Server_Adress_Text(const Globale_Daten& g, int k) {
    std::string t;
    for (int zahl : server_adresse(g, k)) t += " " + std::to_string(zahl);
    t.resize(15, ' ');
    return t;
}

Antwort_Auswertung::Antwort_Auswertung(Globale_Daten& g, Link_Daten& d, Empfangs_Werte& e, Meldungs_Datei& meldungen,
                                       Meldetext_Upload& upload, const Uhr& uhr)
    : g_(g),
      d_(d),
      e_(e),
      meldungen_(meldungen),
      upload_(upload),
      uhr_(uhr),
      fehlerliste_(g.Fehlerliste, uhr, g.Regional) {}

void Antwort_Auswertung::bei_einrichtung(int f) {
    if (f < 0 || f >= kOefen) return;
    e_.Reaktions_Gueltig[static_cast<std::size_t>(f)] = false;
    e_.Gelesen[static_cast<std::size_t>(f)].reset();
}

void Antwort_Auswertung::gesendet(int f, int first, int count) {
    if (f < 0 || f >= kOefen) return;
    const auto fi = static_cast<std::size_t>(f);
    const int job = g_.Lade_Adresse[fi];
    if (job >= first && job - first < count) auftrag_neu(f, 0, 0);
}

void Antwort_Auswertung::auftrag_neu(int f, std::int16_t job, std::int64_t seit_ms) {
    auftrag_[static_cast<std::size_t>(f)] = {job, seit_ms, false};
    fehlerliste_.behoben(auftrag_schluessel(f));
}

void Antwort_Auswertung::Empfang_Auswerten(int f, int first, int count) {
    if (f < 0 || f >= kOefen || count <= 0) return;
    const auto fi = static_cast<std::size_t>(f);
    // Only words inside the image can mean anything; a range reaching beyond it is walked where it overlaps.
    const std::int64_t von = std::max<std::int64_t>(first, 0);
    const std::int64_t bis = std::min<std::int64_t>(static_cast<std::int64_t>(first) + count - 1, SPS_Wortanzahl - 1);
    // Most words of a reply mean nothing beyond being read: the walk goes from one word that means
    // something to the next, as the layout stands at that point (a word may change where the next ones
    // are), marking the words read up to and including each.
    std::int64_t gelesen_bis = von - 1;
    const auto lesen_bis = [&](std::int64_t w) {
        for (; gelesen_bis < w; ++gelesen_bis) e_.Gelesen[fi].set(static_cast<std::size_t>(gelesen_bis + 1));
    };
    for (std::int64_t w64 = von; w64 <= bis; ++w64) {
        std::int64_t naechstes = bis + 1;
        const auto kandidat = [&](std::int64_t k) {
            if (k >= w64 && k < naechstes) naechstes = k;
        };
        kandidat(g_.SPS_Typ[fi]);
        for (const int k : {99, 199, 299, 399, 699, 999}) kandidat(k);
        if (g_.Status_Wort[fi] > 0) kandidat(static_cast<std::int64_t>(g_.Status_Wort[fi]) + 2);
        if (naechstes > bis) break;
        w64 = naechstes;
        const int w = static_cast<int>(w64);
        lesen_bis(w64);
        if (w == g_.SPS_Typ[fi]) e_.Neu_Kanaltabelle[fi] = true;
        if (w == 99) wort99(f);
        if (w == 199) e_.Phase[fi] = e_.Phase[fi] == 1 ? 2 : 0;
        if (w == 299) wort299(f);
        if (w == 399) wort399(f);
        if (g_.Status_Wort[fi] > 0 && w == g_.Status_Wort[fi] + 2) postfach(f);
        if (w == 699) wort699(f);
        if (w == 999) ++e_.Wort999_Gelesen[fi];
    }
    lesen_bis(bis);
    nach_dem_lauf(f);
}

void Antwort_Auswertung::wort99(int f) {
    const auto fi = static_cast<std::size_t>(f);
    const auto& b = d_.SPS_Daten;
    const bool telegramm = g_.IP_Modus[fi];
    const auto lo = b.bits(f, telegramm ? 67 : 7);
    const auto hi = b.bits(f, telegramm ? 68 : 8);
    g_.Charge_Nr[fi] =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(lo) | (static_cast<std::uint32_t>(hi) << 16));

    e_.Phase[fi] = 1;
    e_.Neu_Wort99[fi] = true;

    const std::int16_t typwort = b(f, wort::Typ_Wort);
    const auto bits = static_cast<std::uint16_t>(typwort);
    const int tabelle = bits & 0x0FFF;
    if ((bits & 0x8000U) && tabelle + kKanaltabelle_Worte > SPS_Wortanzahl) {
        // A channel table that does not fit the image would make every later use of it read outside; the
        // layout stays as it was, and the word is listed once for as long as the controller keeps it.
        if (e_.Typwort_Abgewiesen[fi] != typwort) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(bits));
            Fehler_Eintragen(g_, uhr_,
                             "Ofen " + std::to_string(f + 1) + ": MW29 " + hex + " refused, channel table at word " +
                                 std::to_string(tabelle) + " lies outside the data words");
            e_.Typwort_Abgewiesen[fi] = typwort;
        }
    } else {
        e_.Typwort_Abgewiesen[fi] = 0;
        const Regler_Layout l = layout_aus_typwort(typwort);
        g_.SPS_Typ[fi] = l.SPS_Typ;
        g_.Prog_Gross[fi] = l.Prog_Gross;
        g_.Ofen_Namenlaenge[fi] = l.Ofen_Namenlaenge;
        g_.Lade_Adresse[fi] = l.Lade_Adresse;
        g_.Speicher_Basis[fi] = l.Speicher_Basis;
        if (!(bits & 0x8000U)) e_.Neu_Kanaltabelle[fi] = true;
    }

    e_.Neu_Meldebits = true;

    const Paketdatum p = Datum_aus_Paketwort(b(f, 80), b(f, 81));
    e_.SPS_Zeit_Text[fi] = p.text;
    if (p.ok) {
        e_.SPS_Zeit[fi] = p.zeit;
        e_.Neu_Datum[fi] = true;
    }
}

void Antwort_Auswertung::wort299(int f) {
    const auto fi = static_cast<std::size_t>(f);
    const auto& b = d_.SPS_Daten;
    e_.Neu_Wort299[fi] = b(f, 200) != 0 && b(f, 208) != 0;

    const auto kennung = b.bits(f, wort::HMI_Kennung_Wort);
    g_.HMI_Basis[fi] = hmi_basis_aus_kennung(kennung, f);
    if (g_.HMI_Basis[fi] == 0) return;

    const std::uint8_t oktett = hmi_oktett_aus_kennung(kennung);
    if (g_.HMI_Oktett[fi] != oktett) {
        e_.Neu_Verbinden[fi] = true;
        g_.HMI_Oktett[fi] = oktett;
    }

    // Every switched-on furnace behind a server must name the same server. The addresses are compared as
    // their four numbers; the notice shows them as texts.
    const auto eigene = server_adresse(g_, f);
    for (int j = 0; j < kOefen; ++j) {
        const auto ji = static_cast<std::size_t>(j);
        if (!g_.Ofen_Aktiv_Option[ji] || g_.HMI_Oktett[ji] == 0) continue;
        if (server_adresse(g_, j) == eigene) {
            e_.Meldesperre[ji] = 0;
            fehlerliste_.behoben(server_schluessel(j));
            continue;
        }
        if (e_.Meldesperre[ji] <= 0) {
            // The box's lines, or one line of the error list with the addresses' trailing blanks removed.
            const auto text = [&](const std::string& zeile, const std::string& absatz, auto adresse) {
                return "HMI Server, Kanal " + std::to_string(j + 1) + zeile + "IP" + adresse(j) + absatz +
                       "wrong IP-adress, Kanal " + std::to_string(f + 1) + zeile + "IP" + adresse(f);
            };
            if (server_meldung_) {
                // The system's own box, shown without waiting: this runs inside a socket's receive event.
                server_meldung_->meldung(text("\r\n", "\r\n\r\n", [this](int k) { return Server_Adress_Text(g_, k); }));
            } else {
                // Listed once while the two disagree.
                fehlerliste_.einmal(server_schluessel(j), text("   ", "   ", [this](int k) {
                                        return ohne_blanks_am_ende(Server_Adress_Text(g_, k));
                                    }));
            }
            e_.Meldesperre[ji] = kMeldesperre;
        } else {
            --e_.Meldesperre[ji];
        }
        return;  // the server channel stays as it is while the furnaces disagree
    }

    if (g_.Umschalt != g_.HMI_Oktett[fi] || e_.Neu_Verbinden[fi]) {
        e_.Neu_Verbinden[fi] = false;
        g_.Umschalt = 0;
        if (winsock_verbinden_) winsock_verbinden_(f);
    }
}

void Antwort_Auswertung::wort399(int f) {
    const auto fi = static_cast<std::size_t>(f);
    e_.Neu_Wort399[fi] = true;
    const int adresse = g_.Lade_Adresse[fi];
    const std::int16_t j = SPS_Abbild::gueltig(f, adresse) ? d_.SPS_Daten(f, adresse) : std::int16_t{0};
    e_.Lade_Frei[fi] = !auftrag_wartet(f, j);
}

bool Antwort_Auswertung::auftrag_wartet(int f, std::int16_t j) {
    const auto fi = static_cast<std::size_t>(f);
    Offener_Auftrag& a = auftrag_[fi];
    if (j < 1 || j > 1000) {
        if (a.job != 0) auftrag_neu(f, 0, 0);  // idle or answered
        return false;
    }
    const std::int64_t jetzt = uhr_.millisekunden();
    if (j != a.job) auftrag_neu(f, j, jetzt);
    if (a.aufgegeben) return false;
    if (g_.Text_Status[fi] > 0 && upload_.erwarteter_job(f) == j) return true;
    if (jetzt - a.seit_ms < kAuftrag_Frist_ms) return true;
    a.aufgegeben = true;
    ++e_.Auftrag_Aufgegeben[fi];
    const std::string name =
        ohne_blanks_am_ende(std::string(g_.Lade_Status_Text[static_cast<std::size_t>(j <= 200 ? j : 0)].view()));
    fehlerliste_.einmal(auftrag_schluessel(f), "Ofen " + std::to_string(f + 1) + ": job " + std::to_string(j) +
                                                   (name.empty() ? std::string() : " (" + name + ")") +
                                                   " not answered by the controller within " +
                                                   std::to_string(kAuftrag_Frist_ms / 1000) +
                                                   " s; the job word is taken as free again.");
    return false;
}

void Antwort_Auswertung::postfach(int f) {
    const auto fi = static_cast<std::size_t>(f);
    const int b = g_.Status_Wort[fi];
    auto& bild = d_.SPS_Daten;
    e_.Charge_Status = bild(f, b);
    if (e_.Charge_Status == 0) return;
    const Paketdatum p = Datum_aus_Paketwort(bild(f, b + 1), bild(f, b + 2));
    e_.Status_Zeit_Text[fi] = p.text;
    if (p.ok) {
        e_.Status_Zeit[fi] = p.zeit;
        e_.Neu_Status[fi] = true;
    } else if (postfach_frei(f)) {
        // An entry whose time stamp cannot be right is taken out of the mailbox unrecorded.
        quittieren(f);
    }
}

void Antwort_Auswertung::quittieren(int f) {
    const auto fi = static_cast<std::size_t>(f);
    const std::int16_t b = g_.Status_Wort[fi];
    // Zeroed in the image at once, so the same entry is not handled again before the controller took the 0.
    d_.SPS_Daten(f, b) = 0;
    g_.Anf_Code[fi] = b;
    g_.Anforderung[fi] = 1;
}

void Antwort_Auswertung::wort699(int f) {
    const auto fi = static_cast<std::size_t>(f);
    const auto& b = d_.SPS_Daten;
    if ((b.bits(f, 699) & 0xFF00U) != 0xAB00U) {
        e_.Reaktions_Gueltig[fi] = false;
        return;
    }
    e_.Reaktions_Gueltig[fi] = true;
    bool geaendert = false;
    for (int i = 0; i < 10; ++i) {
        auto& kopie = e_.Reaktions_Kopie[fi][static_cast<std::size_t>(i)];
        if (b(f, 690 + i) != kopie) geaendert = true;
        kopie = b(f, 690 + i);
    }
    if (fenster_ && fenster_->offen()) {
        fenster_->CODE_Akt();
        if (geaendert) fenster_->Meld_Akt();
    }
}

void Antwort_Auswertung::nach_dem_lauf(int f) {
    const auto fi = static_cast<std::size_t>(f);
    if (e_.Neu_Wort399[fi]) {
        e_.Neu_Wort399[fi] = false;
        if (g_.Text_Status[fi] >= 0 && postfach_frei(f)) upload_.Meldetexte_aus_SPS(f + 1);
    }
    bool nicht_aufgezeichnet = false;
    if (e_.Neu_Status[fi]) {
        if (minutengrenzen(uhr_.jetzt(), e_.Status_Zeit[fi]) < -30 && d_.Lese_Zyklen[fi] > 1) {
            d_.Status_Vorrang[fi] = 20;
            d_.Lese_Zyklen[fi] = 0;
        }
        if (g_.Log_Schreiben[fi] && postfach_frei(f) && recorder_) {
            // Acknowledged only when the recorder has the entry safely on disk (or had nothing to record).
            if (recorder_->Charge_Aufzeichnen(f + 1, e_.Status_Zeit[fi]))
                quittieren(f);
            else
                nicht_aufgezeichnet = true;
        }
        e_.Neu_Status[fi] = false;
    }
    if (e_.Neu_Meldebits) {
        e_.Neu_Meldebits = false;
        const auto& b = d_.SPS_Daten;
        meldungen_.Meldebits_Pruefen(f, {b(f, 87), b(f, 88), b(f, 89)});
    }
    // The failure reaches the decoder, which marks it in the furnace's status panel; the message bits were
    // compared first, so a batch file that cannot be written does not also stop the message state file.
    if (nicht_aufgezeichnet) throw std::runtime_error("batch event not recorded");
}

}  // namespace fx
