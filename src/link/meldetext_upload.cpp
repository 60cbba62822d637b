#include "link/meldetext_upload.h"

#include <string>

#include "link/meldungen.h"

namespace fx {

namespace {

constexpr int kAntwort = 1000;
constexpr std::int16_t kJob_Namen = 122;
constexpr std::int16_t kJob_Texte = 110;  // job 110 + k: messages 4k + 1 .. 4k + 4

// The error list's key of furnace number n's abandoned uploads.
std::string schluessel(int n) { return "Upload " + std::to_string(n); }

// Characters of `anzahl` words from word `erstes` on, two per word, the low byte first.
std::string woerter_text(const SPS_Abbild& b, int f, int erstes, int anzahl) {
    std::string t;
    t.reserve(2 * static_cast<std::size_t>(anzahl));
    for (int w = erstes; w < erstes + anzahl; ++w) {
        const auto v = b.bits(f, w);
        t.push_back(static_cast<char>(v & 0xFF));
        t.push_back(static_cast<char>(v >> 8));
    }
    return t;
}

}  // namespace

Meldetext_Upload::Meldetext_Upload(Globale_Daten& g, Link_Daten& d, Meldungs_Datei& meldungen, Konfig_Speicher& konfig,
                                   const Uhr& uhr)
    : g_(g), d_(d), meldungen_(meldungen), konfig_(konfig), fehlerliste_(g.Fehlerliste, uhr, g.Regional) {}

void Meldetext_Upload::job_schreiben(std::size_t i, std::int16_t wert) {
    d_.SPS_Daten(static_cast<int>(i), kJob_Wort) = wert;
    g_.Anf_Code[i] = kJob_Wort;
    g_.Anforderung[i] = 1;
}

void Meldetext_Upload::text_nehmen(std::size_t i, int meldung, int erstes_wort) {
    const std::string t = woerter_text(d_.SPS_Daten, static_cast<int>(i), erstes_wort, 11);
    g_.MLD_Text_SPS[i + 1][static_cast<std::size_t>(meldung)] = t;
    // Every language gets the controller's text, so a later language switch keeps it.
    for (auto& sprache : g_.MLD_Text[i]) sprache[static_cast<std::size_t>(meldung)] = t;
}

void Meldetext_Upload::Meldetexte_aus_SPS(int n) {
    if (n < 1 || n > kOefen) return;
    const std::size_t i = static_cast<std::size_t>(n) - 1;
    const int f = n - 1;
    auto& status = g_.Text_Status[i];
    if (status < 0) return;
    const std::int16_t j = d_.SPS_Daten(f, kJob_Wort);
    const bool unsere_antwort = job_[i] != 0 && j == job_[i] + kAntwort;

    if (!unsere_antwort && ++ohne_antwort_[i] > kMax_Schritte_ohne_Antwort) {
        fehlerliste_.einmal(schluessel(n), "Ofen " + std::to_string(n) +
                                               ": message text upload from the controller abandoned, job " +
                                               std::to_string(job_[i]) + " unanswered (job word " +
                                               std::to_string(j) + ")");
        // Our own pending job (or a negative word) is cleared; another user's job is left alone.
        if (((j != 0 && j == job_[i]) || j < 0) && g_.Anforderung[i] <= 0) job_schreiben(i, 0);
        status = -1;
        job_[i] = 0;
        ohne_antwort_[i] = 0;
        return;
    }

    if (j != 0 && j <= kAntwort) {
        // A job written and not yet answered (ours or another user's of the job word): wait.
    } else if (unsere_antwort && j == kJob_Namen + kAntwort) {
        ohne_antwort_[i] = 0;
        if (status == 13) {
            status = 12;
            if (g_.SPS_Typ[i] != 50) {
                status = 8;
                const auto& b = d_.SPS_Daten;
                for (std::size_t t = 0; t < 4; ++t)
                    g_.Spur_Name[i + 1][t] = woerter_text(b, f, 300 + 8 * static_cast<int>(t), 4);
                for (std::size_t t = 0; t < 2; ++t)
                    g_.Spur_Zusatz[i + 1][t] = woerter_text(b, f, 332 + 8 * static_cast<int>(t), 8);
            }
            for (std::size_t k = 0; k <= 10; ++k) {
                g_.Kanal_Code[i + 1][k] = d_.SPS_Daten(f, 348 + 2 * static_cast<int>(k));
                g_.Kanal_Adresse[i + 1][k] = d_.SPS_Daten(f, 349 + 2 * static_cast<int>(k));
            }
            konfig_.Kanaltabelle_Erneuern(f);
        }
    } else if (unsere_antwort && j >= kJob_Texte + kAntwort && j <= kJob_Texte + 11 + kAntwort) {
        ohne_antwort_[i] = 0;
        if (status > 12) status = 12;
        if (status > 0) {
            const int m = (j - kJob_Texte - kAntwort) * 4;
            for (int q = 0; q < 4; ++q) text_nehmen(i, m + q, 300 + 20 * q);
            --status;
        } else {
            job_schreiben(i, 0);
            job_[i] = 0;
            if (status == 0) abschliessen(i);
        }
    }
    // Any other job word (0, an answer of another job, a stale answer) takes nothing over; the current job
    // is written over it below.

    if (!(j != 0 && j <= kAntwort) && status > 0 && g_.Anforderung[i] <= 0) {
        job_[i] = static_cast<std::int16_t>(status + 109);
        job_schreiben(i, job_[i]);
    }
    if (d_.SPS_Daten(f, kJob_Wort) < 0 && g_.Anforderung[i] <= 0) job_schreiben(i, 0);
}

void Meldetext_Upload::abschliessen(std::size_t i) {
    const int f = static_cast<int>(i);
    const int anzahl = (g_.SPS_Typ[i] == 500 || g_.SPS_Typ[i] == 240) ? 32 : kMeldungen;
    for (int k = 1; k <= anzahl; ++k) {
        auto& text = g_.MLD_Text_SPS[i + 1][static_cast<std::size_t>(k - 1)];
        const std::string sauber = meldungen_.Meldetext_Sichern(f, k, text.str());
        text = sauber;
        for (auto& sprache : g_.MLD_Text[i]) sprache[static_cast<std::size_t>(k - 1)] = sauber;
    }
    meldungen_.Meldetext_Sichern(f, kMLD_Satz_Spuren, std::string());
    meldungen_.auf_platte();  // once for all texts: each record on its own would hold up the receive event
    konfig_.Konfig_Sichern_Uebernahme();
    g_.Text_Status[i] = -1;
    ohne_antwort_[i] = 0;
    fehlerliste_.behoben(schluessel(f + 1));
}

}  // namespace fx
