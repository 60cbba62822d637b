// The batch recorder: turns the events that a furnace's controller posts in its event mailbox into the
// furnace's batch files. For each event it decides whether a new batch begins, names and opens the batch
// file, writes the header when the file lacks one, appends the records of the event, keeps a
// record-for-record backup copy, hands element currents to the element statistics and lets an open curve
// window follow the file it shows.
//
// Write order, so that nothing a controller was told was taken can be lost: all records of one event (and
// the header, when due) are written to the primary file and flushed to disk; only then is the event reported
// as recorded and may the caller acknowledge it. A failed write leaves the file as it was, so the retry of the
// event neither finds half of it nor appends it twice. The backup copy is written afterwards; its failure is
// listed in the error list and never holds up the primary recording.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "base/datetime.h"
#include "base/fehlerliste.h"
#include "formats/batch_file.h"
#include "formats/element_statistik.h"

namespace fx {

struct Globale_Daten;
class Uhr;
class Kurven_Fenster;
class SPS_Abbild;

// The compact form of a 131 event, built from 15 image words W1..W15 (Wk = word Startwort + k).
struct Chargensatz {
    std::int16_t code = 131;
    std::array<std::int16_t, 15> w{};  // W1..W15
    std::uint8_t w7_hi = 0, w7_lo = 0;
    std::uint8_t w15_hi = 0, w15_lo = 0;
    std::int16_t w14_hi_bit14 = 0;  // high byte of W14, plus 256 when bit 14 of W13 is set
    std::int16_t w14_lo_bit13 = 0;  // low byte of W14, plus 256 when bit 13 of W13 is set
    std::uint8_t w13_bits89 = 0;    // bits 8 and 9 of W13
    std::uint8_t w8_hi = 0, w8_lo = 0;
    std::uint8_t w13_lo = 0;
};
// w holds the furnace's image words; Startwort + 15 must lie inside it.
Chargensatz Chargensatz_Bilden(std::span<const std::int16_t> w, int startwort);

// The header record of one furnace: the words that fill a 154/160 group (gruppe[k] stands for mailbox word
// B+k), the batch number and the count byte of the last header event of this furnace.
struct Chargenkopf {
    std::array<std::int16_t, 40> gruppe{};
    std::int32_t charge_nr = 0;
    std::uint8_t anzahl = 0;
};

// Default channel table set into a furnace's column when a header is written for an event 100 or 110.
struct Kanal_Vorgabe {
    std::array<std::int16_t, 12> code{};
    std::array<std::int16_t, 12> adresse{};
};
Kanal_Vorgabe Standard_Kanaltabelle(std::string_view ofen_serie);

// What became of one mailbox event. The caller acknowledges the event in every case but Fehler.
enum class Aufzeichnung_Ergebnis {
    Aufgezeichnet,  // records written and flushed to disk (or the event needed none in a running batch)
    Nichts,         // nothing to record (no batch, recording not applicable): acknowledge
    Abgewiesen,     // refused by the new-batch rules (the event is dropped): acknowledge
    Fehler,         // the batch file could not be written: do not acknowledge; the event is retried
};
inline bool Quittieren(Aufzeichnung_Ergebnis e) { return e != Aufzeichnung_Ergebnis::Fehler; }

class Chargen_Aufzeichnung {
public:
    Chargen_Aufzeichnung(Globale_Daten& g, const Uhr& uhr);

    // The open curve window, or none.
    void Kurve_Setzen(Kurven_Fenster* kurve) { kurve_ = kurve; }
    // Rewrites the furnace's records of the configuration file (batch number, start, count) and returns the
    // failure, empty when saved; set by the app. A failure is listed in the error list.
    void Konfig_Ofen_Sichern_Setzen(std::function<std::string(int f)> sichern) { konfig_sichern_ = std::move(sichern); }

    // The next event of furnace f may be one the controller posts again because it never received the
    // acknowledgement of the event at the end of the file: after the program started, after the furnace's
    // link was set up anew, and after an acknowledgement that could not be sent. Only then is an event equal
    // to the file's last records taken as that event posted again; otherwise it is a new event of its own,
    // however alike (a controller may post the same sample twice within its clock's second).
    void Quittung_Ungewiss(int f);

    // Records the event in the mailbox of furnace n (1..8). woerter are the furnace's image words 0..1140;
    // the mailbox starts at Status_Wort(f). status_zeit is the event's decoded time stamp. A failure is listed
    // in the error list once per furnace until an event of that furnace is recorded again.
    Aufzeichnung_Ergebnis Charge_Aufzeichnen(int n, std::span<const std::int16_t> woerter, const DateTime& status_zeit);
    // The same, reading the mailbox from the controller data image.
    Aufzeichnung_Ergebnis Charge_Aufzeichnen(int n, const SPS_Abbild& sps, const DateTime& status_zeit);

    // Sets the year folders of the log book and the backup from the current year and creates them (the
    // shared routine of the configuration loading); called whenever a new batch starts. A folder that cannot
    // be created, and a backup folder that is the log book's own, are listed in the error list (no box: this
    // runs inside a socket's receive event); the batch file's own folder is created when it is written.
    void Jahresordner_Anlegen();

    // Per-furnace state, for the reply processing, the import and tests.
    Chargenkopf& kopf(int f) { return ofen_[f].kopf; }
    Element_Werte& element_werte(int f) { return ofen_[f].element; }
    const std::string& Aufzeichnung_Name(int f) const { return ofen_[f].backup_datei; }
    // Last error of the batch file (empty when the last event was written).
    const std::string& letzter_fehler(int f) const { return ofen_[f].fehler; }

private:
    struct Ofen_Zustand {
        Chargenkopf kopf;
        Element_Werte element;
        std::string backup_datei;  // Aufzeichnung_Name
        std::string fehler;
        bool quittung_ungewiss = true;
        // Record number of the controller's information pair 9001/9002 in the file last written, so that
        // a new information text finds it without reading the file from record 40 on.
        std::filesystem::path info_datei;
        std::uint64_t info_satz = 0;
        std::uint64_t info_anzahl = 0;  // the file's records after that write; a shorter file was replaced
    };

    Aufzeichnung_Ergebnis aufzeichnen(int f, std::span<const std::int16_t> woerter, const DateTime& status_zeit);
    std::uint64_t info_paar_suchen(int f, const CxdDatei& d, std::uint64_t ab, std::uint64_t n);

    void Chargenkopf_Lesen(int f, std::span<const std::int16_t> mb, std::int16_t& status);
    bool kopf_faellig(const CxdDatei& d, std::uint64_t n) const;
    void backup_schreiben(int f, std::span<const Nummerierter_Satz> saetze);

    Globale_Daten& g_;
    const Uhr& uhr_;
    Kurven_Fenster* kurve_ = nullptr;
    std::function<std::string(int)> konfig_sichern_;
    std::array<Ofen_Zustand, 8> ofen_;
    Fehlerliste fehlerliste_;
};

// The controller's date text of a time stamp, "dd.mm.yyyy hh:mm:ss".
std::string Zeit_Text(const DateTime& t);

}  // namespace fx
