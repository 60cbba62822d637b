// The configuration file: one file of 70 fixed 34-byte records that holds every setting outliving a run
// (per furnace: address, link kind, layout word, channel table, pen colours, names, serial number, option
// word, limits, recording options, protocol interval, batch counters; for the system: language, print
// settings and five folders). Konfig_laden fills the model from it with defaults and range rules;
// Konfig_Sichern rewrites it whole (atomically: temporary file, fsync, rename), optionally after taking
// over the identity that the controllers reported; Konfig_Ofen_Sichern updates the batch counters of one
// furnace in place when a batch begins.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"
#include "frame/globale_daten.h"
#include "frame/pfade.h"
#include "base/ports.h"

namespace fx {

// One record: four bytes, five signed 16-bit words and a 20-character text, packed, little-endian.
struct Konfig_Satz {
    static constexpr std::size_t kLaenge = 34;

    std::array<std::uint8_t, 4> B{};
    std::array<std::int16_t, 5> I{};
    std::array<char, 20> T{};

    Konfig_Satz() { T.fill(' '); }

    std::array<std::uint8_t, kLaenge> bytes() const;
    // Takes up to 34 bytes; missing bytes read as zero.
    static Konfig_Satz aus_bytes(std::span<const std::uint8_t> daten);

    // Characters von..von+anzahl-1 of T, counted from 1.
    std::string text(int von, int anzahl) const;
    // Writes wert into T from character von on, never past character 20.
    void setze_text(int von, std::string_view wert);
};

inline constexpr int kKonfigSaetze = 70;

// Identity that a controller reported, for the take-over of Konfig_Sichern.
struct Gemeldete_Kennung {
    FixText<16> Ofenname;            // words 200..207
    FixText<12> Serie;               // words 208..213
    std::int16_t Optionen = 0;       // word 214, taken as its two raw bytes, low byte first
    std::int16_t Layout = 0;         // word 29
    std::int16_t Max_Temp = 0;       // word 216
    std::int16_t Tuer_Freigabe = 0;  // word 217
    std::int16_t Max_Steigung = 0;   // word 218
};

// Loads the configuration file g.Konfig_Datei into the model. Questions and messages go to dialoge; the
// clock gives the current year (batch start plausibility, year folders). Returns false only when the
// final steps (the pen reset and the write-back of a missing or repaired file) failed; fehler says why.
bool Konfig_laden(Globale_Daten& g, Dialoge& dialoge, const Uhr& uhr, Dateifehler* fehler = nullptr);

// The steps of the loader and the writer that work on the file's bytes alone, without folders or messages.
// Konfig_Einlesen distributes the records of a file image into the model (with the range rules) and
// returns true when a pen lies outside the palette, so that the pen rows must be reset and the file
// rewritten. Stifte_Zuruecksetzen sets every furnace's pens to their defaults. Konfig_Bilden builds the
// 70 records from the model; vorher is the old file image (record 69 and the pieces of a refused folder
// come from it), abgelehnt receives the folders that did not fit.
bool Konfig_Einlesen(Globale_Daten& g, std::string_view datei, int jahr);
void Stifte_Zuruecksetzen(Globale_Daten& g);
std::vector<std::uint8_t> Konfig_Bilden(Globale_Daten& g, std::string_view vorher, std::string* abgelehnt = nullptr);

// Rewrites the whole configuration file from the model. Returns false when the data folder cannot be
// created, the file cannot be written (the old file then stays as it was) or a folder does not fit its
// room in the file (its stored value is kept; the other settings are saved).
bool Konfig_Sichern(Globale_Daten& g, Dateifehler* fehler = nullptr);

// Takes over, for every furnace whose mismatch counter is not 0, the identity its controller reported
// (counter reset, layout word, name, serial number, option word, limits), then rewrites the file.
bool Konfig_Sichern(Globale_Daten& g, ProOfen<std::int16_t>& abweichung_zaehler,
                    const ProOfen<Gemeldete_Kennung>& gemeldet, Dateifehler* fehler = nullptr);

// Rewrites records f + 11 and f + 21 of furnace index f in place: batch count, batch start and batch
// number; the rest of both records and all other records stay as stored.
bool Konfig_Ofen_Sichern(Globale_Daten& g, int f, Dateifehler* fehler = nullptr);

// The layout values that follow from Ofen_Art(n) for furnace index n - 1 (n = 1..8): SPS_Typ, Prog_Gross,
// Ofen_Namenlaenge, Lade_Adresse and Speicher_Basis.
void Layout_Ableiten(Globale_Daten& g, int n);

// The batch start text as the file stores it: day.month.year hour:minute:second (19 characters) for a
// date text, blanks when the text holds no date.
std::string Datum_Zeit_Text_Feld(std::string_view datum_text);

}  // namespace fx
