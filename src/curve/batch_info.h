// The batch information text: four lines of 40 characters that the operator types for the batch shown in
// the curve window. In memory it is Info_Text (160 characters); in the batch file it is 16 information
// records with the codes 9001..9016, ten characters each. Chargeninfo_Sichern stores it, Chargeninfo_Anzeigen
// shows it with the batch's identification in the curve window's information box.
#pragma once

#include <array>
#include <string>

namespace fx {

struct Globale_Daten;
class Kurven_Fenster;

// The text of the information box: writer identification and batch identification, the non-empty lines of
// Info_Text, an empty line and the summary of segments and messages; every line ends with CR LF.
std::string Chargeninfo_Text(const Globale_Daten& g, const std::string& meldetext);

// Sets the information box of the curve window (when there is one) from the model.
void Chargeninfo_Anzeigen(const Globale_Daten& g, Kurven_Fenster* kurve);

// Stores Info_Text into the batch file Chargen_Datei. The 16 records go over an earlier run of exactly these
// 16 records; anywhere else they are appended, so no record of another kind is ever overwritten. A missing
// file stores nothing and is no error. Returns false with fehler set when the file cannot be written.
bool Chargeninfo_Sichern(Globale_Daten& g, Kurven_Fenster* kurve, std::string* fehler = nullptr);

// The editor's OK: when the batch file exists, the four lines (padded or cut to 40 characters) replace
// Info_Text and are stored; otherwise nothing changes. Returns false only when storing failed.
bool Chargeninfo_Uebernehmen(Globale_Daten& g, const std::array<std::string, 4>& zeilen, Kurven_Fenster* kurve,
                             std::string* fehler = nullptr);

// Line L (0..3) of Info_Text with control characters removed and trailing blanks dropped, for the editor.
std::string Chargeninfo_Zeile(const Globale_Daten& g, int zeile);

}  // namespace fx
