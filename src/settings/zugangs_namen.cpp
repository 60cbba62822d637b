/*
 * Builds the names that assistive technology reads for controls from two sources: entries of the
 * UI text table, each passed through accessible_text, and a built-in word table indexed by
 * Zugangs_Wort and the language index from Sprach_Index. Each name function joins one such word
 * with a fixed label, a one-based number, a unit or a caption symbol. Nothing is stored between
 * calls, so every name follows the current language. An index outside a function's range gives an
 * empty string, while the language index is used unchecked and must lie in 0..kSprachen-1.
 */
#include "settings/zugangs_namen.h"

#include "frame/accessible_names.h"
#include "frame/ui_text.h"

namespace fx {

namespace {

using Woerter = std::array<const char*, kSprachen>;

// German, English, French, Spanish, Italian, Dutch; CP-1252. A literal is split after a \x escape where
// a hexadecimal letter follows.
constexpr std::array<Woerter, static_cast<std::size_t>(Zugangs_Wort::Anzahl)> kWoerter = {{
    {"Ordner", "folder", "Dossier", "Carpeta", "cartella", "Map"},
    {"Drucker", "printer", "Imprimante", "Impresora", "stampante", "Printer"},
    {"Art (Reglertyp)", "controller type", "Type de r\xE9gulateur", "Tipo de regulador", "tipo di regolatore",
     "Regelaartype"},
    {"Protokoll-Intervall in s", "protocol interval in s", "Intervalle du protocole en s",
     "Intervalo del protocolo en s", "intervallo del protocollo in s", "Protocolinterval in s"},
    {"Anzeigename", "display name", "Nom affich\xE9", "Nombre mostrado", "nome visualizzato", "Weergavenaam"},
    {"Protokoll-Nachlauf ab \xB0"
     "C",
     "protocol after-run from \xB0"
     "C",
     "Suivi du protocole d\xE8s \xB0"
     "C",
     "Continuaci\xF3n del protocolo desde \xB0"
     "C",
     "prosecuzione del protocollo da \xB0"
     "C",
     "Protocol nalopen vanaf \xB0"
     "C"},
    {"Programmdatei", "program file", "Fichier de programmes", "Archivo de programas", "file dei programmi",
     "Programmabestand"},
    {"Stift", "pen", "Stylo", "L\xE1piz", "penna", "Pen"},
    {"vorige Seite", "previous page",
     "page pr\xE9"
     "c\xE9"
     "dente",
     "p\xE1gina anterior", "pagina precedente", "vorige pagina"},
    {"n\xE4"
     "chste Seite",
     "next page", "page suivante", "p\xE1gina siguiente", "pagina successiva", "volgende pagina"},
    {"Meldetexte aus der Steuerung holen", "fetch the message texts from the controller",
     "charger les textes des messages de l'automate", "cargar los textos de mensajes del aut\xF3mata",
     "caricare i testi dei messaggi dal controllore", "meldingsteksten uit de besturing halen"},
    {"Meldung", "message", "Message", "Mensaje", "messaggio", "Melding"},
    {"Spur", "track", "Piste", "Pista", "traccia", "Spoor"},
    {"Kanal", "channel", "Canal", "Canal", "canale", "Kanaal"},
    {"Regler", "controller", "R\xE9gulateur", "Regulador", "regolatore", "Regelaar"},
    {"Meldungskonfiguration", "message configuration", "Configuration des messages", "Configuraci\xF3n de mensajes",
     "Configurazione messaggi", "Meldingenconfiguratie"},
}};

// Rows missing from the end of the initializer, or languages missing from the last row, are
// value-initialized to nullptr, so a table shorter than Zugangs_Wort::Anzahl fails to compile
// here.
static_assert(kWoerter.back()[kSprachen - 1] != nullptr, "a word for every entry of Zugangs_Wort");

// Only words from the UI text table go through accessible_text here; the built-in words are
// returned as written.
std::string text(const Globale_Daten& g, int nr) { return accessible_text(ui_text(g, nr)); }

// The unit suffix of furnace fields 6..8, always appended after a space; field 8 adds "/h" to it.
constexpr const char* kGrad =
    "\xB0"
    "C";

}  // namespace

std::string Zugangs_Text(const Globale_Daten& g, Zugangs_Wort w) {
    const auto i = static_cast<std::size_t>(w);
    // Guards Anzahl and any out-of-range cast value; the language column is not checked.
    if (i >= kWoerter.size()) return {};
    return kWoerter[i][Sprach_Index(g)];
}

std::string Ordnerfeld_Name(const Globale_Daten& g, int i) {
    static constexpr std::array<const char*, 5> kLabel = {"SYS-Files", "LOG-Files", "USB-Files", "CSV-Files", "Backup"};
    // Example: i = 1 yields the folder word, a space and "LOG-Files"; i = 5 or -1 yields an empty
    // string.
    if (i < 0 || i >= static_cast<int>(kLabel.size())) return {};
    return Zugangs_Text(g, Zugangs_Wort::Ordner) + " " + kLabel[static_cast<std::size_t>(i)];
}

std::string Druckfeld_Name(const Globale_Daten& g, int i) {
    static constexpr std::array<const char*, 3> kLabel = {"Zoom", "Line Errorlist", "Line Loglist"};
    if (i < 0 || i >= static_cast<int>(kLabel.size())) return {};
    // Joined with ": " rather than the single space of the folder names.
    return Zugangs_Text(g, Zugangs_Wort::Drucker) + ": " + kLabel[static_cast<std::size_t>(i)];
}

std::array<std::string, kOfenfelder> Ofenfeld_Namen(const Globale_Daten& g) {
    std::array<std::string, kOfenfelder> n;
    // The four address bytes share text 85 and differ only by their number, i + 1, so field 2 is
    // named "... TCP/IP, Byte 3".
    for (std::size_t i = 0; i < 4; ++i) n[i] = text(g, 85) + " TCP/IP, Byte " + std::to_string(i + 1);
    n[4] = text(g, 83);
    n[5] = text(g, 84);
    n[6] = text(g, 86) + " " + kGrad;
    n[7] = text(g, 87) + " " + kGrad;
    n[8] = text(g, 88) + " " + kGrad + "/h";
    n[9] = text(g, 89);
    // Fields 10..13 have no UI text entry and take the built-in words.
    n[10] = Zugangs_Text(g, Zugangs_Wort::Reglertyp);
    n[11] = Zugangs_Text(g, Zugangs_Wort::Intervall);
    n[12] = Zugangs_Text(g, Zugangs_Wort::Anzeigename);
    n[13] = Zugangs_Text(g, Zugangs_Wort::Nachlauf);
    return n;
}

std::string Programmliste_Name(const Globale_Daten& g) { return Zugangs_Text(g, Zugangs_Wort::Programmdatei); }

std::string Stift_Name(const Globale_Daten& g, int k, std::string_view kanal) {
    // k is zero-based and shown one-based: pen 0 is named with the pen word and "1".
    std::string s = Zugangs_Text(g, Zugangs_Wort::Stift) + " " + std::to_string(k + 1);
    const std::string name = accessible_text(kanal);
    // The channel name is tested after accessible_text, so one that comes out empty adds no ", "
    // either.
    if (!name.empty()) s += ", " + name;
    return s;
}

// Same one-based numbering as the pens, built on UI text 95.
std::string Topf_Name(const Globale_Daten& g, int k) { return text(g, 95) + " " + std::to_string(k + 1); }

std::string Info_Knopf_Name(const Globale_Daten& g, int i) {
    switch (i) {
        case 0:
            // The caption symbol leads the name, so the spoken name contains the button's visible
            // caption; any i other than 0..2 gives an empty name.
            return "< " + Zugangs_Text(g, Zugangs_Wort::Vorige_Seite);
        case 1:
            return "> " + Zugangs_Text(g, Zugangs_Wort::Naechste_Seite);
        case 2:
            return "Import: " + Zugangs_Text(g, Zugangs_Wort::Meldetexte_Holen);
        default:
            return {};
    }
}

}  // namespace fx
