/*
 * Builds, shows and stores the batch information text kept in Info_Text. Chargeninfo_Uebernehmen
 * turns the editor's four lines into the 160-character Info_Text and passes it to
 * Chargeninfo_Sichern. Chargeninfo_Sichern reads every record of the batch file, gets the position
 * for the information records from info_run_position, refreshes the curve window's box and writes
 * the new records. Chargeninfo_Text puts the box text together, and Chargeninfo_Zeile cuts one
 * line back out for the editor.
 */
#include "curve/batch_info.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "base/codecs.h"
#include "frame/globale_daten.h"
#include "formats/batch_file.h"
#include "formats/batch_info_records.h"
#include "base/kurven_fenster.h"

namespace fx {

namespace {

constexpr const char* kCrLf = "\r\n";

bool datei_da(const std::string& pfad) {
    std::error_code ec;
    return !pfad.empty() && std::filesystem::is_regular_file(pfad, ec);
}

}  // namespace

std::string Chargeninfo_Text(const Globale_Daten& g, const std::string& meldetext) {
    std::string t = std::string(g.Info_Kopf[0].view()) + std::string(g.Info_Kopf[1].view()) +
                    std::string(g.Info_Name.view()) + kCrLf;
    const std::string_view info = g.Info_Text.view();
    for (std::size_t z = 0; z < 4; ++z) {
        const std::string_view zeile = info.substr(z * 40, 40);
        if (!Text_Bereinigt(zeile).empty()) t += std::string(zeile) + kCrLf;
    }
    return t + kCrLf + meldetext;
}

void Chargeninfo_Anzeigen(const Globale_Daten& g, Kurven_Fenster* kurve) {
    if (kurve) kurve->InfoTEXT_Setzen(Chargeninfo_Text(g, kurve->Info_Meldetext()));
}

bool Chargeninfo_Sichern(Globale_Daten& g, Kurven_Fenster* kurve, std::string* fehler) {
    if (!datei_da(g.Chargen_Datei)) return true;
    CxdDatei d;
    std::vector<Chargen_Satz> s;
    if (!d.oeffnen(g.Chargen_Datei) || !d.alle_lesen(s)) {
        if (fehler) *fehler = d.fehler();
        return false;
    }
    const std::uint64_t p = info_run_position(s);

    // The box is refreshed before the write, so it shows the new text even when writing fails.
    Chargeninfo_Anzeigen(g, kurve);
    const std::vector<Nummerierter_Satz> neu = info_records(p, g.Info_Text.view());
    if (!d.ereignis_schreiben(neu)) {
        if (fehler) *fehler = d.fehler();
        return false;
    }
    return true;
}

bool Chargeninfo_Uebernehmen(Globale_Daten& g, const std::array<std::string, 4>& zeilen, Kurven_Fenster* kurve,
                             std::string* fehler) {
    if (!datei_da(g.Chargen_Datei)) return true;
    std::string text;
    for (const std::string& z : zeilen) {
        // Each line is cut or padded to exactly 40 characters so that line z starts at z*40, where
        // Chargeninfo_Zeile looks for it. A 45-character line keeps its first 40 characters, and a
        // 3-character line gets 37 blanks.
        std::string zeile = z.substr(0, 40);
        zeile.resize(40, ' ');
        text += zeile;
    }
    // Info_Text keeps the new text even when storing fails.
    g.Info_Text = text;
    return Chargeninfo_Sichern(g, kurve, fehler);
}

std::string Chargeninfo_Zeile(const Globale_Daten& g, int zeile) {
    if (zeile < 0 || zeile > 3) return {};
    return Text_Bereinigt(g.Info_Text.view().substr(static_cast<std::size_t>(zeile) * 40, 40));
}

}  // namespace fx
