/*
 * Converts controller log records into batch files, one file per batch, kept open between records.
 * Charge20 writes 20-byte logs as single sample records; Charge80 routes each 80-byte record
 * through pass80 to neue_charge, which writes a header and first group through a temporary file,
 * or to gruppe, which appends a group. ziel_oeffnen keeps one target open and rebuilds bekannt_
 * from its contents, so a record already present is not written twice. Sichern makes writes
 * durable; call it before a log is removed.
 */
#include "overview/chargen_import.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "formats/batch_file.h"

namespace fx {

namespace {

// The log keeps a two-digit year: jahr 24 becomes 2024.
DateTime als_datum(const Log_Zeit& z) { return DateTime{2000 + z.jahr, z.monat, z.tag, z.stunde, z.minute, z.sekunde}; }

// The record's raw bytes as a string, the key of bekannt_ for the duplicate test.
std::string schluessel(const Chargen_Satz& s) {
    const Chargen_Satz::Bytes b = s.bytes();
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// Record nr is 1-based and sits at byte (nr - 1) * kCxdSatzLaenge; the image grows with zeros, so
// skipped record numbers stay zero.
void anhaengen(std::vector<std::uint8_t>& out, std::uint64_t nr, const Chargen_Satz& s) {
    const std::size_t o = static_cast<std::size_t>(nr - 1) * kCxdSatzLaenge;
    if (out.size() < o + kCxdSatzLaenge) out.resize(o + kCxdSatzLaenge, 0);
    const Chargen_Satz::Bytes b = s.bytes();
    std::copy(b.begin(), b.end(), out.begin() + static_cast<std::ptrdiff_t>(o));
}

// First sample record of a 20-byte batch: records 2..4 stay zero, so a reader finds no channel-table
// markers and reads the data from record 5, as it does for every file without a header.
constexpr std::uint64_t kErsterProbensatz = kCxdAlteFormDatenBeginn;

}  // namespace

Chargen_Import::Chargen_Import(const std::string& ordner, std::function<bool(const std::string& pfad)> ersetzen,
                               std::function<void()> piepen)
    : ordner_(ordner), ersetzen_(std::move(ersetzen)), piepen_(std::move(piepen)) {}

// A header without channels keeps the channel table and texts of the previous header.
void Chargen_Import::Kopf_Setzen(const Log_Kopf& kopf) {
    // A log of another controller must never continue the previous controller's batch file.
    if (kopf.serie10 != serie10_) Zuruecksetzen();
    abgelehnt_.clear();
    serie_ = kopf.serie;
    serie10_ = kopf.serie10;
    name_ = kopf.name;
    if (kopf.hat_kanaele) {
        kanal_code_ = kopf.kanal_code;
        kanal_adresse_ = kopf.kanal_adresse;
        texte_ = kopf.texte;
    }
}

void Chargen_Import::Zuruecksetzen() {
    ziel_.close();
    offen_pfad_.clear();
    bekannt_.clear();
    groesse_ = 0;
    charge_ = 0;
    ziel_pfad_.clear();
    nicht_ersetzt_ = false;
}

// With charge_ back at 0, the next record of that batch differs from charge_ in pass80, so
// neue_charge asks about replacing again.
void Chargen_Import::Ablehnung_Vergessen() {
    if (!nicht_ersetzt_) return;
    charge_ = 0;
    nicht_ersetzt_ = false;
}

bool Chargen_Import::fehlschlag(std::string text) {
    fehler_ = std::move(text);
    return false;
}

std::uint64_t Chargen_Import::anzahl_gerundet() const { return Satz_Anzahl_Gerundet(ziel_.size_bytes()); }

// The open file is reused only for the same path and mode, and only while its size is still what
// this object last left; otherwise it is synced, closed and read again.
bool Chargen_Import::ziel_oeffnen(const std::string& pfad, bool gruppen) {
    if (ziel_.is_open() && offen_pfad_ == pfad && offen_gruppen_ == gruppen && ziel_.size_bytes() == groesse_) {
        return true;
    }
    if (ziel_.is_open() && !Sichern()) return false;
    ziel_.close();
    offen_pfad_.clear();
    bekannt_.clear();

    std::error_code ec;
    const auto st = std::filesystem::symlink_status(pfad, ec);
    const bool da = std::filesystem::exists(st);
    // symlink_status does not follow links, so a symlink or directory at pfad is refused rather
    // than written through.
    if (da && !std::filesystem::is_regular_file(st)) return fehlschlag(pfad + ": not a regular file");
    if (!ziel_.open(pfad, kCxdSatzLaenge)) return fehlschlag(ziel_.error());
    // A file that did not exist before is created here, so its folder entry needs a sync in
    // Sichern.
    ordner_neu_ = ordner_neu_ || !da;

    std::string roh;
    if (!read_whole_file(pfad, roh)) return fehlschlag("cannot read " + pfad);
    const std::vector<Chargen_Satz> saetze =
        Saetze_Aus_Bytes({reinterpret_cast<const std::uint8_t*>(roh.data()), roh.size()});
    for (std::size_t i = 0; i < saetze.size(); ++i) {
        const std::uint64_t nr = i + 1;
        // Group mode keys only group heads from the first data record on; sample mode keys every
        // record from the first sample record on.
        if (gruppen ? (nr >= kCxdErsterDatensatz && saetze[i].code == kCodeGruppe154) : nr >= kErsterProbensatz) {
            bekannt_.insert(schluessel(saetze[i]));
        }
    }
    offen_pfad_ = pfad;
    offen_gruppen_ = gruppen;
    groesse_ = ziel_.size_bytes();
    return true;
}

bool Chargen_Import::Charge20(const std::array<std::int16_t, 40>& w, const Log_Zeit& zeit) {
    // A type above 200 starts a batch: 203 sets charge_ to 3. Lower types continue the current
    // batch, and none is written before one has started.
    if (w[0] > 200) charge_ = w[0] - 200;
    if (charge_ <= 0) return true;
    const DateTime t = als_datum(zeit);
    ziel_pfad_ = (std::filesystem::path(ordner_) / Import_Dateiname(serie_, charge_, t)).string();
    if (!ziel_oeffnen(ziel_pfad_, false)) return false;

    const std::uint64_t n = anzahl_gerundet();
    // Record 1 (time and furnace name) is written only while the file holds at most one record, so
    // a continued file keeps its first time.
    if (n <= 1) {
        Chargen_Satz s1;
        s1.zeit_setzen(t);
        Ofen_Name_Packen(s1, name_);
        if (!ziel_.write(1, std::span<const std::uint8_t>(s1.bytes()))) return fehlschlag(ziel_.error());
    }
    const Chargen_Satz s = Probe_Satz(w[0], t, std::span<const std::int16_t>(w).first(10));
    std::string key = schluessel(s);
    if (!bekannt_.contains(key)) {
        // New samples go after the last record but never before kErsterProbensatz: a file holding
        // only record 1 (n = 1) gets its first sample at kErsterProbensatz.
        const std::uint64_t nr = std::max<std::uint64_t>(n, kErsterProbensatz - 1) + 1;
        if (!ziel_.write(nr, std::span<const std::uint8_t>(s.bytes()))) return fehlschlag(ziel_.error());
        bekannt_.insert(std::move(key));
    }
    groesse_ = ziel_.size_bytes();
    return true;
}

bool Chargen_Import::Charge80(const std::array<std::int16_t, 40>& w) {
    // Any type other than 131 is one record with its own date in words 1 and 2.
    if (w[0] != kLogTyp131) return pass80(w, Log_Zeit_Lesen(w[1], w[2]));
    // The block of words 20..39 is the older one; an invalid date ends the record, also for the second block.
    for (std::size_t start : {std::size_t{20}, std::size_t{0}}) {
        const std::array<std::int16_t, 40> b = Block131_Als_154(std::span<const std::int16_t>(w).subspan(start, 20));
        const Log_Zeit z = Log_Zeit_Lesen(b[1], b[2]);
        if (!Log_Zeit_Plausibel(z)) return true;
        if (!pass80(b, z)) return false;
    }
    return true;
}

bool Chargen_Import::pass80(const std::array<std::int16_t, 40>& w, const Log_Zeit& zeit) {
    // Word 6 is the batch number; a change opens a new batch file, an equal number appends a
    // group.
    return w[6] != charge_ ? neue_charge(w, zeit) : gruppe(w, zeit);
}

// Each skipped batch is listed once, however many of its records arrive.
void Chargen_Import::zurueckgehalten() {
    if (std::find(abgelehnt_.begin(), abgelehnt_.end(), charge_) == abgelehnt_.end()) abgelehnt_.push_back(charge_);
}

bool Chargen_Import::neue_charge(const std::array<std::int16_t, 40>& w, const Log_Zeit& zeit) {
    charge_ = w[6];
    nicht_ersetzt_ = false;
    const DateTime t = als_datum(zeit);
    const std::string pfad = (std::filesystem::path(ordner_) / Import_Dateiname(serie_, charge_, t)).string();
    // The previous batch is synced before its file is closed, and ziel_pfad_ is cleared so that a
    // skipped batch leaves gruppe without a target.
    if (ziel_.is_open() && !Sichern()) return false;
    ziel_.close();
    offen_pfad_.clear();
    ziel_pfad_.clear();

    std::error_code ec;
    const auto st = std::filesystem::symlink_status(pfad, ec);
    if (std::filesystem::exists(st)) {
        if (!std::filesystem::is_regular_file(st)) return fehlschlag(pfad + ": not a regular file");
        if (!ersetzen_ || !ersetzen_(pfad)) {
            // The batch is skipped, its first record with it; the log must stay.
            nicht_ersetzt_ = true;
            zurueckgehalten();
            return true;
        }
    }

    // Header and the batch's first group in one file image, written through a temporary file: an existing
    // file is replaced whole or not at all.
    Kopf_Daten k;
    k.ofen_name = name_;
    k.zeit = t;
    k.kanal_code = kanal_code_;
    k.kanal_adresse = kanal_adresse_;
    k.meldetexte = texte_;
    std::vector<std::uint8_t> bild;
    for (const Nummerierter_Satz& s : Kopf_Saetze(k)) {
        if (s.nr != 5) anhaengen(bild, s.nr, s.satz);  // the writer record belongs to the recorder's files
    }
    const auto g = Gruppen_Saetze(kCodeGruppe154, t, w, true);
    // The batch's first group fills the records from kCxdErsterDatensatz on, after the header.
    for (std::size_t i = 0; i < g.size(); ++i) anhaengen(bild, kCxdErsterDatensatz + i, g[i]);
    std::string fehler;
    if (!save_atomically(pfad, std::span<const std::uint8_t>(bild), &fehler)) return fehlschlag(fehler);
    ziel_pfad_ = pfad;
    // Reopening in group mode reads the file just saved, so bekannt_ holds the first group's head
    // and a repeated first record is not appended.
    return ziel_oeffnen(pfad, true);
}

bool Chargen_Import::gruppe(const std::array<std::int16_t, 40>& w, const Log_Zeit& zeit) {
    if (ziel_pfad_.empty()) {
        if (piepen_) piepen_();
        // A record of a batch not to be replaced holds the log back; one outside any batch does not.
        if (nicht_ersetzt_) zurueckgehalten();
        return true;
    }
    if (!ziel_oeffnen(ziel_pfad_, true)) return false;
    const auto g = Gruppen_Saetze(kCodeGruppe154, als_datum(zeit), w, true);
    // Only the group head is compared: a group whose first record matches an existing head counts
    // as written.
    std::string key = schluessel(g[0]);
    if (bekannt_.contains(key)) return true;
    std::vector<std::uint8_t> bytes;
    for (const Chargen_Satz& s : g) {
        const Chargen_Satz::Bytes b = s.bytes();
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    // The whole group is written in one call at the record number that follows the rounded count.
    const std::uint64_t nr = CxdDatei::Anhaenge_Nummer(anzahl_gerundet());
    if (!ziel_.write_records(nr, bytes)) return fehlschlag(ziel_.error());
    bekannt_.insert(std::move(key));
    groesse_ = ziel_.size_bytes();
    return true;
}

bool Chargen_Import::Sichern() {
    if (ziel_.is_open() && !ziel_.flush_to_disk()) return fehlschlag(ziel_.error());
    // ordner_neu_ is cleared only after the folder sync succeeded, so a failed sync is tried again
    // on the next call.
    if (ordner_neu_) {
        const int fd = ::open(ordner_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return fehlschlag("cannot open " + ordner_);
        const bool ok = ::fsync(fd) == 0;
        ::close(fd);
        if (!ok) return fehlschlag("cannot sync " + ordner_);
        ordner_neu_ = false;
    }
    return true;
}

}  // namespace fx
