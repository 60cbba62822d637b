// The upload of a controller's message texts, track and set-point names and channel table. The program
// writes a job code c into the job word 388; the controller answers c + 1000 and puts what was asked into
// the text window 300..379. One step runs per arrival of block 300..399 with an empty outbox:
//   13            job 122: names and channel table
//   12 / 8 .. 1   jobs Text_Status + 109: four message texts each (48 messages for type 50, else 32)
//   0             clear the job word, store the texts in the message state file, save the configuration
//   -1            no upload
// Only the answer to the job this upload wrote itself is taken: a job word still holding an answer from an
// earlier run, or from another user of the job word, is overwritten with the current job. An upload that
// gets no answer for kMax_Schritte_ohne_Antwort steps gives up with a line in the error list. The supervision
// starts it again at once while the controller's identity still differs, so a controller that never answers
// would add that line every few minutes: it is listed once per furnace until an upload of it completes.
#pragma once

#include <cstdint>

#include "base/fehlerliste.h"
#include "frame/globale_daten.h"
#include "link/link_daten.h"

namespace fx {

class Uhr;
class Meldungs_Datei;

// Saving the configuration, as the upload and the supervision pass need it.
class Konfig_Speicher {
public:
    virtual ~Konfig_Speicher() = default;
    // Takes over the reported identity of every furnace whose mismatch counter is set (clearing the counter),
    // recomputes at once every value that follows from a changed layout word (layout values, mailbox word,
    // channel table), and rewrites the configuration file. Throws when the file cannot be written.
    virtual void Konfig_Sichern_Uebernahme() = 0;
    // The channel table words of furnace index f were replaced: rebuild the channel table derived from them.
    virtual void Kanaltabelle_Erneuern(int f) = 0;
};

class Meldetext_Upload {
public:
    static constexpr int kJob_Wort = 388;
    static constexpr int kMax_Schritte_ohne_Antwort = 30;

    Meldetext_Upload(Globale_Daten& g, Link_Daten& d, Meldungs_Datei& meldungen, Konfig_Speicher& konfig,
                     const Uhr& uhr);

    // One step for furnace number n (1..8).
    void Meldetexte_aus_SPS(int n);

    // The job code this upload wrote last for furnace index i, 0 when none is outstanding.
    std::int16_t erwarteter_job(int i) const { return job_[static_cast<std::size_t>(i)]; }

private:
    void job_schreiben(std::size_t i, std::int16_t wert);
    void text_nehmen(std::size_t i, int meldung, int erstes_wort);
    void abschliessen(std::size_t i);

    Globale_Daten& g_;
    Link_Daten& d_;
    Meldungs_Datei& meldungen_;
    Konfig_Speicher& konfig_;
    Fehlerliste fehlerliste_;
    ProOfen<std::int16_t> job_{};
    ProOfen<std::int16_t> ohne_antwort_{};
};

}  // namespace fx
