/*
 * Turns the typed entries of the controller card preparation window into the values the card
 * takes, and builds the names that assistive technology reads for its controls. Limits pass from
 * text through Karten_Grenzwert, which clamps and rounds them in tenths, to Grenze_Anzeige, which
 * formats them back for the box. The option word and its boxes convert both ways, so a word read
 * from a card restores the same boxes. The name tables are indexed by the language index from
 * Sprach_Index, so their language order must match the text table's.
 */
#include "settings/karten_vorbereitung.h"

#include <algorithm>
#include <cmath>

#include "base/codecs.h"
#include "base/zahl_text.h"
#include "frame/ui_text.h"

namespace fx {

// Scaling to tenths and clamping as a double means "99999" or "1E300" gives the limit and never
// overflows int16. For example, "123.45" with min 1000 and max 30000 gives 1234.5, which rounds
// half to even to 1234.
Karten_Grenze Karten_Grenzwert(std::string_view text, int min, int max, std::size_t breite) {
    // Clamp before the conversion so that any size of entry (99999, 1E300) gives the limit.
    const double zehntel = std::clamp(zahl::val_zahl(text) * 10.0, static_cast<double>(min), static_cast<double>(max));
    // The rounded value of an in-range double stays in min..max; the integer clamp guards the
    // narrowing to int16.
    const auto wert = static_cast<std::int16_t>(
        std::clamp<std::int64_t>(zahl::runden_gerade(zehntel), static_cast<std::int64_t>(min), max));
    return {wert, Grenze_Anzeige(wert, breite)};
}

// Tries three forms in order: exact with a leading blank, exact without it, then whole units
// rounded half to even. For example, 1234 at width 5 gives " 123.4" (6 characters), so it returns
// "123.4".
std::string Grenze_Anzeige(std::int16_t zehntel, std::size_t breite) {
    const int betrag = std::abs(static_cast<int>(zehntel));
    std::string genau = (zehntel < 0 ? "-" : " ") + std::to_string(betrag / 10);
    if (betrag % 10 != 0) genau += "." + std::to_string(betrag % 10);
    // A whole value gets no ".0", so 1230 shows " 123".
    if (genau.size() <= breite) return genau;
    if (genau.front() == ' ' && genau.size() - 1 <= breite) return genau.substr(1);
    // A value is only rounded to whole units when its tenths cannot fit. 12345 at width 5 gives
    // 1234.5, which rounds to 1234.
    std::string gerundet = zahl::str(zahl::runden_gerade(zehntel / 10.0));
    if (gerundet.size() <= breite) return gerundet;
    // If even the rounded text is too wide, only its blank is dropped and the text is never cut,
    // so it may exceed the width.
    return gerundet.front() == ' ' ? gerundet.substr(1) : gerundet;
}

// Cleans the text a second time after the cut to 16 characters, so that trailing blanks exposed by
// the cut are removed too.
std::string Karten_Typ_Text(std::string_view text) {
    std::string t = Text_Bereinigt(text);
    if (t.size() > 16) t = Text_Bereinigt(std::string_view(t).substr(0, 16));
    return t;
}

// Only ASCII digits, letters, blank and "-" pass. Bytes of other code pages are dropped.
std::string Karten_Text(std::string_view text, std::size_t max) {
    std::string t;
    for (const char c : text) {
        const bool erlaubt = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             c == ' ' || c == '-';
        if (erlaubt) t += c;
    }
    // Cuts before trimming, so the result never exceeds max even when trailing blanks fall away.
    // Leading blanks stay.
    if (t.size() > max) t.resize(max);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

bool Serie_Format_OK(std::string_view serie) {
    // The size check keeps both index reads in range. Characters after the ninth are not checked.
    return serie.size() >= 9 && serie[4] == '-' && serie[8] == '-';
}

// Example: boxes {on, off, on, off, on, off} set bits 8 and 10 and bit 0, giving 0x3531.
std::uint16_t Optionswort(const Options_Boxen& boxen) {
    std::uint16_t w = 0x3030;
    for (int i = 0; i < 4; ++i) {
        const auto bit = static_cast<std::uint16_t>(1U << (8 + i));
        w = boxen[static_cast<std::size_t>(i)] ? static_cast<std::uint16_t>(w | bit)
                                               : static_cast<std::uint16_t>(w & ~bit);
    }
    // Box 5 takes priority, so with both program boxes ticked the word carries bits 0 and 1.
    if (boxen[5]) {
        w |= 0x0003;
    } else if (boxen[4]) {
        w |= 0x0001;
    } else {
        w = static_cast<std::uint16_t>(w & ~0x0003U);
    }
    return w;
}

Options_Boxen Options_Boxen_aus(std::uint16_t wort) {
    Options_Boxen b{};
    // Reads bits 8..11 back, so Options_Boxen_aus(Optionswort(b)) returns b unless both boxes 4
    // and 5 were ticked.
    for (std::size_t i = 0; i < 4; ++i) b[i] = (wort & (1U << (8 + i))) != 0;
    b[5] = (wort & 0x0002) != 0;
    // Bit 1 alone decides box 5; box 4 is ticked only when bit 0 is set without bit 1.
    b[4] = !b[5] && (wort & 0x0001) != 0;
    return b;
}

std::string Freigabe_Text(std::uint16_t wort) { return MKI(static_cast<std::int16_t>(wort)); }

bool Karte_Schreibbar(std::string_view serie, std::string_view freigabe) {
    // Compares against exactly two blanks, so any other text, the empty one included, counts as a
    // written option word.
    return !serie.empty() && freigabe != "  ";
}

// Example: 7 gives " 7:", 123 gives "23:".
std::string Eintrag_Marke(int eintrag) {
    const std::string n = std::to_string(eintrag);
    return (n.size() < 2 ? " " + n : zahl::rechts(n, 2)) + ":";
}

const std::array<const char*, 6> kKartenFeld = {
    "Typ", "Serien-Nr.", "Freigabe", "Max. Temperatur", "Freigabe T\xFCr", "Max. Steigung"};
const std::array<const char*, 6> kKartenOption = {"Befehl Manuell", "Befehl Loop",    "Steuerspuren",
                                                  "Soll-Vorgabe",   "P1 4 Programme", "P1 6 Programme"};
const std::array<const char*, 7> kKartenKnopf = {"Ende",
                                                 "Daten \xFC"
                                                 "bertragen",
                                                 "Meldtext",
                                                 "zur\xFC"
                                                 "ck",
                                                 "MLD_XXX.TXT speichern",
                                                 "MLD_IMPORT.TXT laden",
                                                 "MLD_XXX.TXT laden"};

// The caption of button 7, which is appended after the seven captions of kKartenKnopf.
std::string Meldungen_Knopf(bool meld_48) { return meld_48 ? "48 Meldungen" : "32 Meldungen"; }

namespace {

// The window's own words in the six languages of the text table (German, English, French, Spanish,
// Italian, Dutch), CP-1252.
using Sechs = std::array<const char*, kSprachen>;

// Each table lists its languages in the order of the text table, because Sprach_Index picks the
// entry.
const Sechs kQuelle = {"Quellverzeichnis",  "source folder",       "Dossier source",
                       "Carpeta de origen", "Cartella di origine", "Bronmap"};
const Sechs kLaufwerk = {"Laufwerk der Karte",    "card drive",          "Lecteur de la carte", "Unidad de la tarjeta",
                         "Unit\xE0 della scheda", "Station van de kaart"};
const Sechs kZiel = {"Zielverzeichnis (CF-CARD / USB)",
                     "card target folder (CF card / USB)",
                     "Dossier cible de la carte (CF / USB)",
                     "Carpeta de destino de la tarjeta (CF / USB)",
                     "Cartella di destinazione della scheda (CF / USB)",
                     "Doelmap van de kaart (CF / USB)"};
const Sechs kListe = {"Meldetexte",         "message texts",  "Textes des messages", "Textos de los mensajes",
                      "Testi dei messaggi", "Meldingsteksten"};
const Sechs kEintrag = {"Text von Eintrag",   "text of item",     "Texte de l'\xE9l\xE9ment",
                        "Texto del elemento", "Testo della voce", "Tekst van item"};

// What each option box and each button does, after its caption in a language other than German.
const std::array<Sechs, 6> kOptionSinn = {{
    {"", "command Manual allowed",
     "commande Manuel autoris\xE9"
     "e",
     "orden Manual permitida", "comando Manuale consentito", "opdracht Handmatig toegestaan"},
    {"", "command Loop allowed",
     "commande Boucle autoris\xE9"
     "e",
     "orden Bucle permitida", "comando Ciclo consentito", "opdracht Lus toegestaan"},
    {"", "control tracks", "pistes de commande", "pistas de control", "tracce di comando", "stuursporen"},
    {"", "set-point presets",
     "consignes pr\xE9"
     "d\xE9"
     "finies",
     "consignas predefinidas", "valori nominali preimpostati", "vooraf ingestelde setpoints"},
    {"", "4 program memories", "4 m\xE9moires de programme", "4 memorias de programa", "4 memorie di programma",
     "4 programmageheugens"},
    {"", "6 program memories", "6 m\xE9moires de programme", "6 memorias de programa", "6 memorie di programma",
     "6 programmageheugens"},
}};
// The eighth entry describes button 7, the message-count button.
const std::array<Sechs, 8> kKnopfSinn = {{
    {"", "close the window", "fermer la fen\xEAtre", "cerrar la ventana", "chiudi la finestra", "venster sluiten"},
    {"", "write the card",
     "\xE9"
     "crire la carte",
     "escribir la tarjeta", "scrivi la scheda", "kaart schrijven"},
    {"", "message texts", "textes des messages", "textos de los mensajes", "testi dei messaggi", "meldingsteksten"},
    {"", "back to the card data",
     "retour aux donn\xE9"
     "es de la carte",
     "volver a los datos de la tarjeta", "torna ai dati della scheda", "terug naar de kaartgegevens"},
    {"", "save the message texts", "enregistrer les textes", "guardar los textos", "salva i testi", "teksten opslaan"},
    {"", "load the import file", "charger le fichier d'import", "cargar el archivo de importaci\xF3n",
     "carica il file di importazione", "importbestand laden"},
    {"", "load the saved message texts", "charger les textes enregistr\xE9s", "cargar los textos guardados",
     "carica i testi salvati", "opgeslagen teksten laden"},
    {"", "number of messages, press to switch", "nombre de messages, appuyer pour changer",
     "n\xFAmero de mensajes, pulsar para cambiar", "numero di messaggi, premere per cambiare",
     "aantal meldingen, indrukken om te wisselen"},
}};

// The UI texts of the entry boxes' labels, and the unit of each.
constexpr std::array<int, 6> kFeldText = {83, 84, 89, 86, 87, 88};
// Lines up with kKartenFeld. Only the three limit boxes get a unit after their label.
const std::array<const char*, 6> kFeldEinheit = {"",
                                                 "",
                                                 "",
                                                 " \xB0"
                                                 "C",
                                                 " \xB0"
                                                 "C",
                                                 " \xB0"
                                                 "C/h"};

// German (index 0) and entries with an empty description keep the plain caption. In English,
// "Ende" becomes "Ende (close the window)".
std::string mit_sinn(std::string_view aufschrift, std::size_t sprache, const Sechs& sinn) {
    std::string n(aufschrift);
    if (sprache != 0 && sinn[sprache][0] != '\0') n += std::string(" (") + sinn[sprache] + ")";
    return n;
}

}  // namespace

Karten_Namen Karten_Zugangsnamen(const Text_Tabellen& t, bool meld_48, int eintrag) {
    const std::size_t s = Sprach_Index(t);
    Karten_Namen n;
    n.quelle = kQuelle[s];
    n.laufwerk = kLaufwerk[s];
    n.ziel = kZiel[s];
    n.liste = kListe[s];
    n.eintrag = kEintrag[s];
    // Item 0 means no row is being edited, so no number is added.
    if (eintrag > 0) n.eintrag += " " + std::to_string(eintrag);
    for (std::size_t i = 0; i < n.feld.size(); ++i) {
        const std::string& text = Text_Nr(t, kFeldText[i]);
        // When the UI text table has no text for a label, the German caption is used, so no box
        // goes unnamed.
        n.feld[i] = (text.empty() ? std::string(kKartenFeld[i]) : text) + kFeldEinheit[i];
    }
    for (std::size_t i = 0; i < n.option.size(); ++i) n.option[i] = mit_sinn(kKartenOption[i], s, kOptionSinn[i]);
    for (std::size_t i = 0; i < kKartenKnopf.size(); ++i) n.knopf[i] = mit_sinn(kKartenKnopf[i], s, kKnopfSinn[i]);
    // Button 7 is set outside the loop because its caption depends on the message count currently
    // in force.
    n.knopf[7] = mit_sinn(Meldungen_Knopf(meld_48), s, kKnopfSinn[7]);
    return n;
}

}  // namespace fx
