/*
 * Looks up the accessible name for a captionless control in a fixed table with one row per
 * Bedien_Name, in enum order, and one column per language. A language index outside the six
 * columns falls back to column 0, the German name, so the lookup always returns text.
 */
#include "views/bedien_namen.h"

#include <array>

namespace fx {

namespace {

// German, English, French, Spanish, Italian, Dutch; CP-1252 escapes for the accented letters.
constexpr std::array<std::array<const char*, 6>, 6> kNamen = {{
    {"Laufwerk", "drive", "Lecteur", "Unidad", "unit\xE0", "Station"},
    {"Ordner", "folder", "Dossier", "Carpeta", "cartella", "Map"},
    {"Chargendateien", "batch files", "Fichiers de lot", "Archivos de carga", "file dei lotti", "Chargebestanden"},
    {"Werteliste", "value table", "Tableau des valeurs", "Tabla de valores", "tabella dei valori", "Waardentabel"},
    {"Logs\xE4tze", "log records", "Enregistrements", "Registros", "record del registro", "Logrecords"},
    {"Kurven", "curves", "Courbes", "Curvas", "curve", "Curven"},
}};

}  // namespace

std::string bedien_name(Bedien_Name n, std::size_t sprache) {
    const auto& zeile = kNamen[static_cast<std::size_t>(n)];
    return zeile[sprache < zeile.size() ? sprache : 0];
}

}  // namespace fx
