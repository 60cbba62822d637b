// Conversion of controller log records into batch files (".CXD"), so that the batch picker and the curve
// window show imported batches like recorded ones.
//
// Each batch of a log goes into its own file "US" + serial (10 characters) + batch (5 digits) + DDMMYY +
// ".CXD" in the log book folder of the current year.
//  - 20-byte logs (Charge20): record 1 holds the furnace name with the time of the first record, records 2..4
//    stay zero (so readers take the file as one without channel table and read data from record 5), and
//    every record becomes one sample record from record 5 on. A record of type 201 or more starts batch
//    type - 200 and keeps its type as code. The date in the name is each record's own, so a batch that runs
//    past midnight continues in a second file.
//  - 80-byte logs (Charge80): a record whose batch number differs from the current one starts a new file:
//    header records 1..4 and 8..39 (name, the log's channel table, its message texts) and the record's own
//    group of four records (codes 154..157) at record 40, written whole through a temporary file. The batch's
//    further records append their groups. A type-131 record carries two blocks, converted as two records,
//    the block of words 20..39 first.
//  - A record already in its file (20-byte: an equal sample record; 80-byte: a group whose head equals an
//    existing group head) is not written again, so a log read twice adds nothing.
//  - An existing file for a new 80-byte batch is replaced only when the operator answers yes; else that
//    batch's records are skipped, and the batch is named in abgelehnt() until the next log begins, so
//    that the import keeps the log: its records are stored nowhere else. Records outside any batch (batch
//    number 0 before a batch started) are not written either, but they carry no batch to keep.
//
// The conversion keeps its own channel table, texts, serial and name, taken from the log's header; the
// current batch and its file carry over from one log to the next of the same controller and are forgotten
// when a log of another serial number begins. Records are written without a sync each; Sichern() makes
// them durable, and the import removes a log only after that succeeded.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/datetime.h"
#include "base/record_file.h"
#include "formats/controller_log.h"

namespace fx {

class Chargen_Import {
public:
    // ordner: the log book folder of the current year (read on every new file, so it may change).
    // ersetzen: asks whether an existing batch file may be replaced; true for yes.
    // piepen: the signal for a record skipped because its batch has no file.
    Chargen_Import(const std::string& ordner, std::function<bool(const std::string& pfad)> ersetzen,
                   std::function<void()> piepen = {});

    // Takes serial, name, channel table and texts from an accepted header. A serial other than the previous
    // log's forgets the current batch and its file. A new log begins with no batch held back.
    void Kopf_Setzen(const Log_Kopf& kopf);

    // Converts one kept data record (words in host order). False when a batch file could not be written;
    // fehler() says why.
    bool Charge20(const std::array<std::int16_t, 40>& w, const Log_Zeit& zeit);
    bool Charge80(const std::array<std::int16_t, 40>& w);

    // Forces everything written to disk (the file and, for new files, its folder).
    bool Sichern();
    // Forgets the current batch and closes its file (after a failure, so that a retry starts clean).
    void Zuruecksetzen();
    // Forgets the current batch when its file was not to be replaced, so that its next record asks again
    // (the import was switched on anew); a batch being written carries on.
    void Ablehnung_Vergessen();

    const std::string& fehler() const { return fehler_; }
    // The batches of the present log whose records were skipped because the operator did not let their
    // existing file be replaced, in the order they came.
    const std::vector<std::int32_t>& abgelehnt() const { return abgelehnt_; }
    std::int32_t charge() const { return charge_; }
    const std::string& ziel_datei() const { return ziel_pfad_; }

private:
    bool pass80(const std::array<std::int16_t, 40>& w, const Log_Zeit& zeit);
    bool neue_charge(const std::array<std::int16_t, 40>& w, const Log_Zeit& zeit);
    bool gruppe(const std::array<std::int16_t, 40>& w, const Log_Zeit& zeit);
    bool ziel_oeffnen(const std::string& pfad, bool gruppen);
    std::uint64_t anzahl_gerundet() const;
    bool fehlschlag(std::string text);
    void zurueckgehalten();

    const std::string& ordner_;
    std::function<bool(const std::string&)> ersetzen_;
    std::function<void()> piepen_;

    std::string serie_;  // 12 characters, with hyphens
    std::string serie10_;
    std::string name_;
    std::array<std::int16_t, 12> kanal_code_{};
    std::array<std::int16_t, 12> kanal_adresse_{};
    std::array<std::string, 32> texte_;

    std::int32_t charge_ = 0;
    std::string ziel_pfad_;  // empty: the batch has no file, its records are skipped
    bool nicht_ersetzt_ = false;  // the current batch's file was not to be replaced
    std::vector<std::int32_t> abgelehnt_;

    // The open target file and what it holds: the written sample records (20-byte batches) or group heads
    // (80-byte batches), as their 22 bytes, so the duplicate test costs no read of the file.
    RecordFile ziel_;
    std::string offen_pfad_;
    bool offen_gruppen_ = false;
    std::unordered_set<std::string> bekannt_;
    std::uint64_t groesse_ = 0;  // length of the open file as this object last left it
    bool ordner_neu_ = false;    // a file was created: its folder entry must be synced too
    std::string fehler_;
};

}  // namespace fx
