// Data folders and drives. The data root is the user's home directory; all files of the program live in
// its folder "Furnalytix" (configuration, message state, text and name files) and in the log book, USB
// import, CSV and backup folders that the configuration names. Paths are always built absolute with
// std::filesystem; the process's working directory is never changed.
//
// Folders are stored in the configuration file with fixed room (40 characters, the backup folder 100).
// A folder inside the home directory is stored with "~" for the home part and expanded when loaded.
#pragma once

#include <string>
#include <string_view>

#include "frame/globale_daten.h"
#include "base/ports.h"

namespace fx {

// Why a file or folder step failed: the system's error number (errno) and a readable text.
struct Dateifehler {
    int nummer = 0;
    std::string text;
};

// Sets the data root, the data folder (created when missing), the fixed file names and MemCard_Da.
// Returns false when the data folder cannot be created; fehler says why.
bool Pfade_INIT(Globale_Daten& g, Dateifehler* fehler = nullptr);

// Tests the drive behind a path: Laufwerk_OK := it is a usable fixed or network drive. Never fails.
void Laufwerk_Pruefen(Globale_Daten& g, const std::string& laufwerk);

// Tests the log book, USB and CSV folders; a missing one falls back to its default sub-folder of the data
// folder and, when that is missing too, the operator is asked whether to create it (then the
// configuration is saved). Returns false when a folder cannot be created or the save fails.
bool Ordner_Pruefen(Globale_Daten& g, Dialoge& dialoge, Dateifehler* fehler = nullptr);

// (Re)computes the year folders for the given four-digit year: Jahres_Pfad(0) = log book folder / year,
// created when missing, and Quell_Verzeichnis; with the backup on, Jahres_Pfad(1) = backup folder / year
// when the backup folder exists. A backup year folder equal to the log book year folder switches the
// backup off with a message. The batch recorder calls this when a batch starts, so that a batch started
// after New Year goes into the new year's folder. Returns false when a folder cannot be created.
bool Jahresordner_Anlegen(Globale_Daten& g, Dialoge& dialoge, int jahr, Dateifehler* fehler = nullptr);

// The data root (the home directory) without a trailing separator.
std::string Heimverzeichnis();
// A folder as the configuration file stores it: "~" for the home part of a folder inside the home directory.
std::string Ordner_Speicherform(std::string_view ordner);
// A stored folder as the program uses it: a leading "~" expanded to the home directory.
std::string Ordner_Ladeform(std::string_view gespeichert);
// Whether a folder fits its room in the configuration file (40 characters, the backup folder 100) in its
// stored form. The settings window refuses a folder that does not fit.
bool Ordner_Passt(std::string_view ordner, std::size_t platz);

}  // namespace fx
