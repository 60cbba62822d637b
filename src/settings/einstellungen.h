// The logic of the settings window's system page and furnace pages, without Qt: the working copies of the
// furnace settings that wait for OK, the reading and clamping of typed numbers, the folder check with its
// messages, the printer values, the log-file import button, OK with its backup check, and what the two
// pages show. The window only creates controls, forwards their events here and shows the results.
//
// Typed numbers are read as their leading number (none reads as 0), rounded half to even and
// clamped in floating point before they are converted, so an entry of any length gives the field's limit
// instead of an overflow.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/globale_daten.h"
#include "frame/pfade.h"
#include "overview/log_import.h"

namespace fx {

// The leading number of an entry (Fuehrende_Zahl, shared with the controller-parameter window: "12abc" 12,
// " -4" -4, "abc" 0; one too large for a double reads as +-infinity), rounded to the nearest integer (a half
// to the even neighbour) and clamped to min..max.
int Zahl_Begrenzt(std::string_view text, int min, int max);

// Protocol interval: below 5 s becomes 60 s, above 3600 s becomes 3600 s.
std::int16_t Intervall_Eingabe(std::string_view text);

// The working copies of the furnace settings and the two options; they reach the model only on OK.
struct Einstellungen_Kopie {
    ProOfen<std::array<std::uint8_t, 4>> P_IP_Adresse{};
    ProOfen<bool> P_Aktiv{};
    ProOfen<bool> P_HMI{};  // true = telegrams to an operator-panel server, false = Modbus/TCP
    ProOfen<bool> P_Log{};
    ProOfen<bool> P_CSV{};
    ProOfen<std::int16_t> P_Intervall{};
    ProOfen<std::int16_t> P_Nachlauf_Temp{};
    ProOfen<std::uint8_t> P_Typnummer{};
    bool P_Backup = false;
    bool P_PID = false;
    std::uint8_t Sprache_Alt = 0;  // the language when the window was opened
};

Einstellungen_Kopie Kopie_Laden(const Globale_Daten& g);

// The configuration writer as the pages call it; false when the file could not be written.
using Konfig_Schreiber = std::function<bool(Dateifehler*)>;

// OK: validates first, then applies everything or nothing. With the backup option on and a missing backup
// folder nothing changes. Otherwise every furnace takes its working copies (a furnace switched off with the
// address 0.0.0.0 loses its reported identity), the options are taken and the configuration is written;
// when the write fails the model is put back as it was. Only after a successful write is a furnace whose
// address changed marked for a reconnect (Adresse_Neu).
struct OK_Ergebnis {
    bool schliessen = false;     // the window closes
    std::string meldung;         // why it stays open, "" when it closes
    ProOfen<bool> neu_verbinden{};
};
OK_Ergebnis OK_Uebernehmen(Globale_Daten& g, const Einstellungen_Kopie& k, const Konfig_Schreiber& sichern);

// The mounted volume that holds a folder. The platform implements it on the system's mount table; tests
// fake it.
class Laufwerke {
public:
    virtual ~Laufwerke() = default;
    // The root of the mounted volume that holds the absolute path `ordner` (or its nearest existing parent),
    // when that volume is valid and ready; nothing when no volume answers.
    virtual std::optional<std::string> laufwerk_von(const std::string& ordner) const = 0;
};

// Leaving a folder field i (1..3 the log book, import and CSV folders, 4 the backup folder; 0 is display
// only). A folder on a usable volume that exists and fits its room in the configuration file becomes
// Pfad(i) and the configuration is written at once; otherwise the old folder stays and the message says
// why. Folders 1..3 also set Laufwerk and Laufwerk_OK to the volume of the folder checked.
struct Ordner_Ergebnis {
    bool uebernommen = false;
    std::string meldung;  // "" when nothing is to be shown
    std::string feld;     // what the field shows afterwards
};
Ordner_Ergebnis Ordner_Verlassen(Globale_Daten& g, int i, std::string_view text, const Laufwerke& laufwerke,
                                 const Konfig_Schreiber& sichern);
// Room of folder i in the configuration file.
std::size_t Ordner_Platz(int i);

// Leaving any printer field reads all three: zoom 25..100 %, both line counts 10..200.
void Druckwerte_Verlassen(Druck_Einstellungen& d, std::string_view zoom, std::string_view zeilen_fehler,
                          std::string_view zeilen_log);

// Refreshes the log-file import button (its state and text are the import's own, USB_Knopf_Zustand); with
// no file to import a running import is switched off.
USB_Knopf USB_ACT(Fenster_Uebergabe& u);
// Stops a running import, or starts one when there are files (the overview carries it out).
void USB_Button_Click(Fenster_Uebergabe& u);

// What the system page shows.
struct System_Seite_Bild {
    std::array<bool, kSprachen> sprache_gewaehlt{};
    std::string sprache_name;
    std::string zoom, zeilen_fehler, zeilen_log;
    bool backup = false, pid = false;
};
System_Seite_Bild System_Seite(const Globale_Daten& g, const Einstellungen_Kopie& k);

// The entries of the program-file list: furnaces with program control, "n:" and the display name.
struct Programm_Eintrag {
    std::string text;
    std::uint8_t nummer = 0;
};
std::vector<Programm_Eintrag> Programmliste(const Globale_Daten& g);

// What a furnace page shows. Filling it switches batch recording off in the working copy of a furnace
// without program control, so that OK stores it off.
struct Ofen_Seite_Bild {
    std::string titel;  // the furnace name
    bool online = false;
    bool adresse_frei = false;  // address fields editable (furnace switched off)
    std::array<std::string, 4> adresse;
    bool hmi = false;
    std::string typ, serie, max_temp, tuer_freigabe, max_steigung, optionen, art;
    std::string intervall, name2, nachlauf;
    bool mit_programm = false;
    int programm_auswahl = -1;  // entry of the program-file list, -1 when no entry matches
    bool log = false, csv = false;
    // Pen colours as 0x00BBGGRR; nothing for a colour index outside the palette (a neutral swatch).
    std::array<std::optional<std::uint32_t>, kStifte> stift_farbe{};
    std::array<std::string, kStifte> stift_tip;
    std::array<std::string, kStifte> stift_name;  // the pens as assistive technology reads them
    std::string pausiert;  // tells that this furnace is not polled while its page is in front
};
Ofen_Seite_Bild Ofen_Seite(const Globale_Daten& g, Einstellungen_Kopie& k, int f,
                           const std::vector<Programm_Eintrag>& liste, char dezimal);


// "Abfrage angehalten" in the current language.
std::string Abfrage_Pausiert_Text(std::uint8_t sprache);

// Leaving a furnace page field. Address field 0..3: 0..255. Display name: cleaned, 16 characters, blank
// takes the reported name. After-run temperature 0..300. Each returns what the field shows.
std::string Adresse_Verlassen(Einstellungen_Kopie& k, int f, int i, std::string_view text);
std::string Intervall_Verlassen(Einstellungen_Kopie& k, int f, std::string_view text);
std::string Nachlauf_Verlassen(Einstellungen_Kopie& k, int f, std::string_view text);
std::string Name2_Verlassen(Ofen_Tabellen& o, int f, std::string_view text);

// A pen box clicked with pot `farbe` chosen: pen k of furnace number n and of the default row take it.
void Stift_Faerben(Kanal_Tabellen& k, int n, int stift, std::uint8_t farbe);

// The message of a refused folder.
std::string Ordner_Fehlt_Meldung(std::string_view ordner);

}  // namespace fx
