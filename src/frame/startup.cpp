/*
 * Builds the start-up as a numbered list of named actions and runs them in order, each over the
 * shared model, the frame's menu and the message file. Steps 12 to 14 load paths, the message file
 * and the configuration, and their errors end the start. Errors of later steps are collected as
 * text instead. Hooks in StartRoutinen reach the furnace sockets and the configuration's
 * listeners. The frame's shutdown flag is checked before each step.
 */
#include "frame/startup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/codecs.h"
#include "frame/kanal_tabellen.h"
#include "frame/konfig.h"
#include "formats/meldungs_datei.h"
#include "frame/meldestatus.h"
#include "frame/meldetexte.h"
#include "frame/pfade.h"
#include "frame/texte.h"

namespace fx {

namespace {

// Transfer job texts of the controller's job word, by job code.
void lade_status_texte(Globale_Daten& g) {
    // Clearing first leaves every job code that is not set below as an empty text.
    for (auto& t : g.Lade_Status_Text) t = "";
    for (int i = 1; i <= 6; ++i) {
        // Codes 1..6 are uploads and 101..106 are downloads of the same program numbers.
        g.Lade_Status_Text[static_cast<std::size_t>(i)] = "Upload Prog " + std::to_string(i);
        g.Lade_Status_Text[100 + static_cast<std::size_t>(i)] = "Download Prog " + std::to_string(i);
    }
    for (int k = 0; k < 12; ++k) {
        char text[17];
        // Example: k = 0 gives "Load ERROR 01/04" at code 110, and k = 11 gives "Load ERROR 45/48"
        // at code 121. The 16 characters plus the terminator fill the buffer exactly.
        std::snprintf(text, sizeof text, "Load ERROR %02d/%02d", 4 * k + 1, 4 * k + 4);
        g.Lade_Status_Text[110 + static_cast<std::size_t>(k)] = text;
    }
    g.Lade_Status_Text[122] = "Load Spur / CODE";
}

// Copied whole into g.Farbtabelle by step 11.
constexpr std::array<std::uint32_t, kFarben> kPalette = {0xFFFFFF, 0xC0C0FF, 0x80C0FF, 0x80FFFF, 0xC0FFC0, 0xFFFF80,
                                                         0xFF8080, 0xFFC0FF, 0x808080, 0xFF,     0x80FF,   0xFFFF,
                                                         0xFF00,   0xFFFF00, 0xFF0000, 0xFF00FF, 0x0,      0x80,
                                                         0x4080,   0x8080,   0x8000,   0x808000, 0x800000, 0x800080};

}  // namespace

Startablauf::Startablauf(Globale_Daten& g, Rahmen& rahmen, Dialoge& dialoge, const Uhr& uhr, StartRoutinen routinen)
    : g_(g), datumsformat_(g.Regional), rahmen_(rahmen), dialoge_(dialoge), uhr_(uhr), routinen_(std::move(routinen)) {
    // The steps' actions capture this and references to the model and menu, so they stay bound to
    // this object and the ones it was given.
    schritte_anlegen();
}

void Startablauf::schritte_anlegen() {
    auto& g = g_;
    auto& menue = rahmen_.menue();
    schritte_ = {
        {1, "Kurve_Takt", [&g] { g.Kurve_Takt = 10; }},
        // "/" when the system's text of the present date and time holds one, else "." (also for a form
        // written with "-"): the exports and the log viewer join their dates with it.
        {2, "Datum_Trenner",
         [this, &g] {
             const std::string jetzt = datumsformat_.text(uhr_.jetzt());
             g.Datum_Trenner = jetzt.find('/') != std::string::npos ? "/" : ".";
         }},
        {3, "Lade_Status_Text", [&g] { lade_status_texte(g); }},
        {4, "Zeit_Intervall", [&g] { g.Zeit_Intervall = "s"; }},
        {5, "Text_Status", [&g] { g.Text_Status.fill(-1); }},
        {6, "Menue_Programm",
         [&menue] {
             for (Menue m : {Menue::mnuform4, Menue::mnuform6, Menue::mnuform7}) menue.set_enabled(m, false);
         }},
        // The file-system service is std::filesystem, which needs no object.
        {7, "FSO", [] {}},
        {8, "Menue_Anzeige",
         [&menue] {
             menue.set_enabled(Menue::mnuRegler, false);
             menue.set_visible(Menue::mnuform3, false);
             menue.set_visible(Menue::mnuChargendaten, false);
             menue.set_enabled(Menue::mnuChargendaten, false);
         }},
        {9, "Befehl_Maske", [&g] { g.Befehl_Maske = 3; }},
        {10, "Texte_Init", [&g] { Texte_Init(g); }},
        {11, "Farben",
         [&g] {
             for (auto& o : g.Ofen_Optionen) o = "00";
             g.Farbe_Normal = 0x8000000F;  // the system's button face colour
             g.Farbe_Rot = 0x8080FF;
             g.Farbe_Gelb = 0xFFFF;
             g.Farbe_Gruen = 0x80FF80;
             g.Farbe_Weiss = 0xFFFFFF;
             g.Farbtabelle = kPalette;
         }},
        {12, "Pfade_INIT",
         [this, &g] {
             Dateifehler fehler;
             // Step 12 is within 1..14, so this error ends the start after ausfuehren has reported
             // it with the file error's number.
             if (!Pfade_INIT(g, &fehler)) throw StartFehler(fehler.nummer, fehler.text);
             // The card preparation is offered only where the card's source folder exists.
             rahmen_.menue().set_visible(Menue::mnuSYSTEM, g.MemCard_Da);
         }},
        {13, "Meldedatei_Oeffnen",
         [this, &g] {
             RecordFile& datei = rahmen_.meldedatei();
             // Closing first makes a repeated run open the file again, rather than keep an earlier
             // handle.
             datei.close();
             // errno is read right after the failed open, so the report shows the system's number
             // for it.
             if (!datei.open(g.MLD_Datei, MLD_Satz::kLaenge)) throw StartFehler(errno, datei.error());
         }},
        {14, "Konfig_laden",
         [this, &g] {
             Dateifehler fehler;
             if (!Konfig_laden(g, dialoge_, uhr_, &fehler)) throw StartFehler(fehler.nummer, fehler.text);
             // The hook runs only after a successful load.
             if (routinen_.konfig_geladen) routinen_.konfig_geladen();
         }},
        {15, "Umschalt", [&g] { g.Umschalt = 0; }},
        {16, "Winsock_Verbinden",
         [this] {
             // The hook gets the furnace index from 0, and the basic setup gets f + 1; column 0 is
             // the batch's column.
             for (int f = 0; f < kOefen; ++f) {
                 // A failure ends that furnace's call; the next statement of the same furnace still runs.
                 try {
                     if (routinen_.winsock_verbinden) routinen_.winsock_verbinden(f);
                 } catch (const std::exception& e) {
                     // The text names the step, the routine and the furnace counted from 1.
                     uebersprungen_.push_back("16 Winsock_Verbinden " + std::to_string(f + 1) + ": " + e.what());
                 }
                 try {
                     Ofen_Grundeinstellung(g_, f + 1);
                 } catch (const std::exception& e) {
                     uebersprungen_.push_back("16 Ofen_Grundeinstellung " + std::to_string(f + 1) + ": " + e.what());
                 }
             }
         }},
        {17, "Meldestatus_Lesen",
         [this] {
             // Every furnace's records are read; an unreadable record is skipped.
             for (const auto& fehler : Meldezustaende_Laden(g_, rahmen_.meldedatei())) {
                 uebersprungen_.push_back("17 Meldestatus " + fehler);
             }
         }},
        {18, "Meldetexte_Laden", [&g] { Meldetexte_Laden(g); }},
        {19, "Reglernamen_Laden", [&g] { Reglernamen_Laden(g); }},
        {20, "Sprachumschalt", [this] { rahmen_.Sprachumschalt(); }},
        {21, "Prog_Anzahl", [&g] { g.Prog_Anzahl = 100; }},
        {22, "Uebersicht_Zeigen",
         [this] {
             if (rahmen_.steuerung()) rahmen_.steuerung()->zeigen(Fenster::Menue);
         }},
        {23, "Lese_Start", [&g] { g.Lese_Start.fill(-1); }},
        {24, "Auswahl_ab",
         [this, &g] {
             // Midnight on 1 January of the current year, written in the regional date form.
             const DateTime neujahr = Datum_aus_Teilen(1, 1, static_cast<std::int16_t>(uhr_.jetzt().jahr), 0, 0, 0);
             g.Auswahl_ab_alt = datumsformat_.text(neujahr);
             g.Auswahl_ab = g.Auswahl_ab_alt;
         }},
    };
}

// Emptied so that a run lists only its own skipped steps.
bool Startablauf::ausfuehren() {
    uebersprungen_.clear();
    for (const Schritt& s : schritte_) {
        // The program was ended meanwhile (a termination signal while a step's box was open): the rest of
        // the sequence must not run.
        if (rahmen_.beendet()) return false;
        try {
            s.tun();
        } catch (const std::exception& e) {
            int nummer = 0;
            // Only StartFehler carries a number; any other exception is reported with 0.
            if (const auto* sf = dynamic_cast<const StartFehler*>(&e)) nummer = sf->nummer();
            const std::string text = std::string("Fehler ") + std::to_string(nummer) + " (" + s.name + "): " + e.what();
            // Example: step 13 failing with errno 2 shows "Fehler 2 (Meldedatei_Oeffnen): …" in a
            // box and returns false. Step 17 failing keeps the same text, prefixed "17 ", and the
            // run goes on.
            if (s.nr <= 14) {
                dialoge_.meldung(text, "Furnalytix");
                return false;
            }
            uebersprungen_.push_back(std::to_string(s.nr) + " " + text);
        }
    }
    // Also true when later steps were skipped; the caller reads uebersprungen() to find them.
    return true;
}

}  // namespace fx
