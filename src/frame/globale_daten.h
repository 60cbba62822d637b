// The global data model that every window, the link and the recorders share: furnace tables, channel
// tables, texts, folders, colours, print settings and the words through which the windows tell each other
// what is open, selected or pending. The app creates one object and hands it by reference to everyone;
// tests create their own. There are no operations here: every part reads and writes the members directly
// (one thread, no locks).
//
// Index conventions:
//   - furnace index f = 0..7, furnace number n = f + 1 = 1..8. Tables of eight entries are indexed by f.
//   - nine-column tables ([kSpalten]) are indexed by n; column 0 belongs to the batch shown in the curve
//     window (or holds a default where the member says so).
//   - channel tables are [n][k] with channel k = 0..11.
// Start values: everything is 0, false or an empty text, and a FixText<N> holds N characters of code 0,
// exactly as the program finds them before the start-up sequence and the configuration load fill them.
//
// Flags are bool here; -1/0 appear only where a file or a controller word stores them.
// Buffers owned by their own subsystems (the controller data image, the online trend rings, the program
// clip buffer, the record buffers of the file formats) are not part of this object.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/codecs.h"
#include "base/fixed_text.h"
#include "base/regionalformat.h"

namespace fx {

inline constexpr int kOefen = 8;          // furnaces, index 0..7
inline constexpr int kSpalten = 9;        // nine-column tables, column n = furnace n
inline constexpr int kKanaele = 12;       // channels per channel table, 0..11
inline constexpr int kStifte = 18;        // pens per furnace in the pen colour table
inline constexpr int kFarben = 24;        // palette entries
inline constexpr int kSprachen = 6;       // UI languages
inline constexpr int kTexte = 172;        // UI texts per language
inline constexpr int kMeldungen = 48;     // messages per furnace
inline constexpr int kRegler = 10;        // named controllers per furnace
inline constexpr int kPfade = 5;          // Pfad(0..4)
inline constexpr int kLadeStatus = 201;   // transfer job codes 0..200

template <typename T>
using ProOfen = std::array<T, kOefen>;  // indexed by furnace index f
template <typename T>
using ProSpalte = std::array<T, kSpalten>;  // indexed by furnace number n, column 0 see above
template <typename T>
using KanalTabelle = std::array<std::array<T, kKanaele>, kSpalten>;  // [n][k]

// Furnace identity, kind and limits.
struct Ofen_Tabellen {
    ProOfen<FixText<16>> Ofen_Name;   // as configured or reported by the controller
    ProOfen<FixText<16>> Ofen_Name2;  // display name; a copy of Ofen_Name when none is stored
    ProOfen<FixText<12>> Ofen_Serie;  // "JJMM-NNN-TTT"
    // Layout word (data word 29): negative = channel-configured controller whose channel table starts at
    // word (Ofen_Art & 0xFFF), bit 12 = large program area; 0 or positive = fixed layout. Column 0 = batch shown.
    ProSpalte<std::int16_t> Ofen_Art{};
    // Option word (data word 214) as its two raw bytes, low byte first. 0x100 manual command allowed,
    // 0x200 cycle command allowed.
    ProOfen<FixText<2>> Ofen_Optionen;
    ProOfen<std::uint8_t> Ofen_Typnummer{};     // 1..8, index into Ofen_Typcode
    // Kind text naming a program file: written per furnace index f, read at the furnace's Ofen_Typnummer.
    ProSpalte<FixText<5>> Ofen_Typcode;
    ProOfen<std::int16_t> SPS_Typ{};            // first word of the channel table; 50 no program, 500 clock set
    ProOfen<bool> Prog_Gross{};                 // large program area: 30-character names, 48 messages
    ProOfen<std::int16_t> Ofen_Namenlaenge{};   // program name length, 16 or 30
    ProOfen<std::int16_t> Lade_Adresse{};       // data word of the job word, 388 or 1088
    ProOfen<std::int16_t> Speicher_Basis{};     // base word of the program-memory view, 200 or 900
    ProOfen<bool> Ofen_mit_Programm{};          // SPS_Typ is not 50
    ProOfen<std::int16_t> Max_Temp{};           // tenths of degC (data word 216)
    ProOfen<std::int16_t> Tuer_Freigabe{};      // tenths of degC (data word 217)
    ProOfen<std::int16_t> Max_Steigung{};       // tenths of K/h (data word 218)
    ProSpalte<std::int16_t> MLD_Anzahl{};       // 32 or 48; column 0 = batch shown
    ProOfen<std::int16_t> Element_Modus{};      // hundreds of data word 278
    ProOfen<std::int16_t> Element_Anzahl{};     // data word 278 modulo 100, at most 18
    ProOfen<std::int16_t> Strom_Max{};          // full-scale current of the element bars in A (word 279)
    ProOfen<bool> Sonderserie_Flag{};           // serial number contains the type code "VMB"
    ProSpalte<bool> Ofen_SP_Da{};               // set points are shown
    ProSpalte<bool> Ausgaenge_Da{};             // program editor shows the digital output columns
    ProSpalte<bool> Analog_Da{};                // program editor shows the analog columns
};

// Link settings and link state (the link itself lives in src/link).
struct Link_Tabellen {
    ProOfen<std::array<std::uint8_t, 4>> IP_Adresse{};  // a.b.c.d
    std::array<bool, kOefen + 1> IP_Modus{};  // true = telegrams via operator-panel server; [8] is a decoder work flag
    ProOfen<bool> Ofen_Aktiv_Option{};        // switched on in the settings; off = no traffic
    ProOfen<bool> Adresse_Neu{};              // address changed: the scheduler reconnects
    ProOfen<bool> Ofen_Online{};              // socket connected
    ProOfen<std::uint8_t> HMI_Oktett{};       // operator-panel server address byte
    ProOfen<std::int16_t> HMI_Basis{};        // the furnace's 1000-word window in the server memory
    std::uint8_t Umschalt = 0;                // server byte last used for a connection
    std::array<std::int16_t, kOefen + 1> Lese_Start{};  // per socket: start word of the outstanding read;
                                                        // -1 none, -2 write sent, -3 timed out
    ProOfen<std::int16_t> Anf_Code{};         // one-slot outbox: start word
    ProOfen<std::int16_t> Anforderung{};      // one-slot outbox: word count, 0 = empty
    std::int16_t Uebertrag_Worte = 0;         // word count of the block the transfer progress window follows
    std::int16_t Uebertrag_Ofen = 0;          // furnace index whose outbox holds that block
    std::int16_t Vorrang_Ofen = 0;            // furnace index to poll next out of turn, -1 none
    std::int16_t Vorrang_Schritt = 0;         // its read step
    std::uint8_t Param_Seite = 0;             // settings page: 0 system, 1..8 furnace page (not polled)
    std::int16_t Seite_Zaehler = 0;           // overview refresh count-down, lowered once per sweep
    ProOfen<std::int16_t> Text_Status{};      // message-text upload: -1 none, 13 requested, then counting down
    ProOfen<bool> Ofen_SER{};                 // furnace marked as a serial-link furnace
    ProOfen<bool> SER_Fehler{};               // the serial port of a serial-link furnace failed to open
    // Shown by the overview, written by the supervision pass.
    ProOfen<std::string> SPS_Uhr_Text;        // the controller's clock
    ProOfen<std::string> Prog_Ende_Text;      // estimated end of the running program
    ProOfen<FixText<7>> Restzeit_Text;        // remaining time of the running step, "hh:mmh"
};

// Recording options, batch counters and recording state.
struct Aufzeichnung_Tabellen {
    ProOfen<bool> Log_Schreiben{};              // batch recording on
    ProOfen<bool> CSV_Schreiben{};              // temperature protocol on
    ProOfen<std::int16_t> Log_Intervall{};      // protocol line interval, 5..3600 s
    ProOfen<std::int16_t> TXT_Nachlauf_Temp{};  // 0..300 degC: protocol goes on after program end down to this
    ProOfen<bool> TXT_Aktiv{};                  // temperature protocol being written
    bool Backup_Ein = false;                    // batch files are also copied into Pfad[4]
    bool PID_Anzeige = false;                   // curve window option "Show PID-Output"
    ProOfen<std::int16_t> Charge_Anzahl{};      // number of recorded batches
    ProOfen<std::string> Charge_Start;          // start of the last batch as a date-time text
    ProOfen<bool> Charge_Start_OK{};            // Charge_Start holds a valid date
    ProOfen<std::int32_t> Charge_Nr{};                // current batch number reported by the controller
    ProOfen<std::int32_t> Charge_Nr_Gespeichert{};    // batch being recorded or last stored (file name)
    ProOfen<std::int32_t> Charge_Nr_Aufgezeichnet{};  // batch number last seen by the recorder
    ProOfen<std::int32_t> Charge_Nr_TXT{};            // batch of the current temperature protocol
    ProOfen<std::string> Aufzeichnung_Datei;    // full path of the batch file being recorded
    std::array<std::string, 2> Jahres_Pfad;     // [0] log book folder of the year, [1] backup folder of the year
    ProOfen<std::int16_t> Status_Wort{};        // first word of the batch status block: 90, 220 or 400
    // Last known message words 87..89: message m is bit (m - 1) % 16 of word (m - 1) / 16.
    ProOfen<std::array<std::int32_t, 3>> Meldebits_Alt{};
};

// Channel tables, [n][k]: column n = furnace n, column 0 = the batch shown in the curve window.
struct Kanal_Tabellen {
    KanalTabelle<std::int16_t> Kanal_Code{};     // code word as the controller reports it
    KanalTabelle<std::int16_t> Kanal_Adresse{};  // address word (base word, block layout, divisor bit)
    KanalTabelle<std::string> Kanal_Name;
    KanalTabelle<FixText<5>> Kanal_Einheit;
    KanalTabelle<std::int16_t> Kanal_Teiler{};   // 1, 10, 100 or 1000
    KanalTabelle<bool> Kanal_Status{};           // shown as a state, not as a number
    KanalTabelle<bool> Kanal_SP_Da{};
    KanalTabelle<bool> Kanal_Y_Da{};
    KanalTabelle<std::int16_t> Kanal_Wort_SP{};  // data-word numbers, 0 = none
    KanalTabelle<std::int16_t> Kanal_Wort_PV{};
    KanalTabelle<std::int16_t> Kanal_Wort_Y{};
    KanalTabelle<std::int16_t> Kanal_Wort_Xp{};
    KanalTabelle<std::int16_t> Kanal_Wort_Tn{};
    KanalTabelle<std::int16_t> Kanal_Wort_Tv{};
    KanalTabelle<std::int16_t> Kanal_Wort_Ts{};
    ProSpalte<std::int16_t> Kanal_Anzahl{};      // channels shown, 4..11
    // Colour index 0..23 into Farbtabelle per furnace and pen; row 0 is the default pen row.
    ProSpalte<std::array<std::uint8_t, kStifte>> Kanal_Farbe{};
    // Columns chosen for the value table and CSV export of the curve window (system-wide).
    std::array<bool, kKanaele> Liste_Soll{};
    std::array<bool, kKanaele> Liste_Ist{};
    std::array<bool, kKanaele> Liste_Out{};
};

// Tracks and named controllers.
struct Spur_Tabellen {
    ProSpalte<std::array<FixText<8>, 4>> Spur_Name;     // [n 1..8][track 0..3]; column 0 unused
    ProSpalte<std::array<FixText<16>, 2>> Spur_Zusatz;  // [n 1..8][0..1]; column 0 unused
    ProSpalte<std::array<bool, 6>> Spur_Aktiv{};        // [n][t]: label t (0..3 Spur_Name, 4..5 Spur_Zusatz) not blank
    ProOfen<std::int16_t> Regler_Anzahl{};
    ProOfen<std::array<std::string, kRegler>> Regler_Name;
    ProOfen<std::array<std::string, kRegler>> Regler_Einheit;
    ProOfen<std::array<std::int16_t, kRegler>> Regler_Kanal{};  // channel index of each controller
};

// UI texts, message texts and language.
struct Text_Tabellen {
    std::uint8_t Sprache = 0;                                        // UI language 0..5
    std::array<std::array<std::string, kTexte>, kSprachen> Texte;   // [language][text number]
    std::array<std::uint8_t, kTexte> Text_Laenge{};                 // maximum length of each text
    ProOfen<std::array<std::array<std::string, kMeldungen>, kSprachen>> MLD_Text;  // [f][language][message]
    ProSpalte<std::array<FixText<22>, kMeldungen>> MLD_Text_SPS;    // [n][message], current language
    std::array<std::string, kMeldungen> MLD_Name;                   // default message names
    std::array<FixText<9>, 7> Befehl_Text;                          // step command names, code 0..6
    std::string Marke_Ein;
    std::string Marke_Halt;
    std::string Marke_Aus;
    std::array<FixText<16>, kLadeStatus> Lade_Status_Text;          // by job code 0..200
};

// Folders and file names. On Linux the data root is the user's home directory.
struct Ordner_Tabellen {
    std::string Laufwerk;                        // data root
    bool Laufwerk_OK = false;                    // result of the last drive test
    std::array<std::string, kPfade> Pfad;        // data, log book, USB import, CSV, backup folder
    std::string Prog_Pfad;                       // Pfad[0] / "Programme"
    std::array<std::string, 2> MemCard_Pfad;     // [0] card source folder "MEM_CARD", [1] card target folder
    bool MemCard_Da = false;                     // MemCard_Pfad[0] exists
    std::string Konfig_Datei;
    bool Konfig_Geschuetzt = false;              // Konfig_Datei could not be read nor kept aside: never written
    std::string Userlog_Datei;
    std::string Meldetext_Datei;
    std::string Funktion_Datei;
    std::string MLD_Datei;
    std::string Sprach_Datei;
    std::string Quell_Laufwerk;                  // batch file picker: drive (starts as Laufwerk)
    std::string Quell_Verzeichnis;               // batch file picker: folder (starts as Jahres_Pfad[0])
};

// Colours in the platform's 0x00BBGGRR form.
struct Farb_Tabellen {
    std::array<std::uint32_t, kFarben> Farbtabelle{};  // palette indexed by Kanal_Farbe
    std::uint32_t Farbe_Normal = 0;  // button face
    std::uint32_t Farbe_Rot = 0;     // error
    std::uint32_t Farbe_Gelb = 0;    // halted or manual
    std::uint32_t Farbe_Gruen = 0;   // selected or automatic
    std::uint32_t Farbe_Weiss = 0;
};

struct Druck_Einstellungen {
    std::int16_t Druck_Zoom = 0;           // percent, 25..100
    std::int16_t Druck_Zeilen_Fehler = 0;  // lines per page of the curve window's information text, 10..200
    std::int16_t Druck_Zeilen_Log = 0;     // lines per page of the value tables, 10..200
};

// Words through which the windows tell each other what is open, selected or pending.
struct Fenster_Zustand {
    std::uint8_t Ofen_Nr = 0;         // selected furnace 1..8, 0 = none (test this, not Ofen_Index)
    std::int16_t Ofen_Index = 0;      // 0..7; keeps the last selection when Ofen_Nr is cleared
    std::uint8_t Ofen_Geklickt = 0;   // furnace button clicked last, 1..8 (also an offline furnace)
    std::uint8_t Ofen_Alt = 0;        // furnace number for which the online trend was last set up
    // Printable view that is active: 1 step editor, 2 curve window, 3 overview, 4 controller-program view,
    // 6 element current bars, 7 channel curve view, 0 none.
    std::int16_t Aktives_Fenster = 0;
    std::int16_t Fenster_Menuepunkt = 0;  // view menu entry disabled by the open view: 1, 3, 9; 0 none
    bool Meld_Config = false;             // message window mode: false display, true configuration
    std::int16_t Editor_Aktiv = 0;        // 1 while the step editor is the active window
    bool RegPar_Offen = false;            // controller-parameter window open
    bool Kurve_Aktiv = false;             // curve window shows a batch
    std::string Chargen_Datei;            // batch file shown in the curve window
    std::uint8_t Prog_Ofen = 0;           // furnace number of the program in the editor or being sent
    std::uint8_t Prog_Namenlaenge = 0;    // 16 or 30
    bool Langname = false;                // the open program uses 30-character names
    std::uint8_t Einfuege_Modus = 0;      // 0 normal; else furnace whose controller program was copied
    std::int16_t Prog_Anzahl = 0;         // programs per program file
    std::int16_t Befehl_Maske = 0;        // bit k - 1 = step command k offered by the editor
    std::string MsgBox_Titel;
    std::array<std::string, 4> MsgBox_Zeilen;
    std::int16_t MsgBox_Modus = 0;
    std::int16_t MsgBox_Ergebnis = 0;
    std::string Fokus_Eingabe;            // typed into the overview's hidden input field
    std::string Fokus_Text;               // typed into the hidden field of curve, settings, program view
    bool Fokus_Geparkt = false;
    std::int16_t Kurve_Takt = 0;          // online trend sample interval in seconds
    FixText<1> Zeit_Intervall;            // time unit of the curve window's time axis
    FixText<1> Datum_Trenner;             // "/" when the system's date text holds one, else "." (start-up)
    // The system's number and date form, read once at start-up. Every window and export reads it here, whole,
    // when it shows or writes a number or a date (also the date separator: Datum_Trenner(Regional) gives
    // what the start-up stores in Datum_Trenner).
    Regionalformat Regional;
    std::int16_t Kurve_Min = 0;           // lower clamp of trend values
    std::string Auswahl_ab;               // from-date of the batch file picker, a date text in Regional
    std::string Auswahl_ab_alt;
    // Lines of the overview's error list; the polling scheduler appends while the overview may be closed.
    std::vector<std::string> Fehlerliste;
};

// Words passed only between the windows of the overview, curve, program, settings and view folders.
struct Fenster_Uebergabe {
    bool Liste16_Offen = false;                       // value table of the channel curve view open
    std::uint8_t Logdaten_Ofen = 0;                   // furnace index of the log data view
    std::array<std::string, 3> Element_Datei;         // [2] element statistics file of the furnace clicked last
    std::int32_t Charge_Nr_Datei = 0;                 // batch number of the file shown
    FixText<12> Charge_Serie;                         // serial of that batch's furnace
    std::string CSV_Datei;                            // CSV file of the batch shown
    std::string Strom_CSV;                            // CSV file of the channel curve view
    std::array<FixText<22>, kMeldungen> Chargen_Text;  // message texts of the batch shown
    std::array<FixText<20>, 2> Info_Kopf;             // writer identification of the batch shown
    FixText<160> Info_Text;                           // batch information text of the batch shown
    FixText<16> Info_Name;                            // batch identification of the batch shown
    bool Kopf_Gelesen = false;                        // the batch shown has a header with channel table
    std::uint8_t Kurve_Ofen = 0;                      // furnace number of the batch shown, 0 = not configured
    bool Liste_Auswahl = false;                       // the value table's column choice applies
    FixText<4> Gas_Einheit;                           // gas-flow unit of the step display
    bool Gas_Liter = false;
    // Log-file import.
    bool USB_Import = false;      // an import runs
    bool USB_Header = false;      // header of the current file read
    std::int32_t USB_Satz = 0;    // record being imported
    std::int16_t USB_Anzahl = 0;  // files in the import folder
    std::int16_t USB_Datei = 0;   // 1-based index of the file being imported
    // One decoded program step.
    FixText<28> Schritt_Code;    // coded step
    FixText<54> Schritt_Zeile;   // display line
    std::uint8_t Schritt_Nr = 0;
    std::uint8_t Schritt_Typ = 0;
    std::uint8_t Schritt_Gas = 0;
    std::int16_t Schritt_Wert4 = 0;
    std::uint8_t Schritt_MaxOut = 0;
    std::int16_t Schritt_Soll = 0;
    std::int16_t Schritt_Energie = 0;
    std::int16_t Schritt_Gradient = 0;
};

// The whole model (a few hundred kilobytes: create it on the heap). Members keep their table names, so `g.Ofen_Name[f]` and `g.Kanal_Teiler[n][k]` read
// like the tables; the group structs let a part take just the group it works on.
struct Globale_Daten : Ofen_Tabellen,
                       Link_Tabellen,
                       Aufzeichnung_Tabellen,
                       Kanal_Tabellen,
                       Spur_Tabellen,
                       Text_Tabellen,
                       Ordner_Tabellen,
                       Farb_Tabellen,
                       Druck_Einstellungen,
                       Fenster_Zustand,
                       Fenster_Uebergabe {};

}  // namespace fx
