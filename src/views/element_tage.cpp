/*
 * Builds the element-statistics block for the multi-channel curve view from the bytes of a
 * furnace's RX file. Element_Statistik_Block keeps the records whose time stamp is a readable,
 * real calendar date and takes the newest as the right end of the curve. It fills in the block's
 * header, channel count and CSV target, then sums each element's values per calendar day and
 * stores the daily means at points counted back from 359. ElementStatistik gathers the clicked
 * furnace's settings from the global data, reads its statistics file whole and hands both to the
 * builder.
 */
#include "views/element_tage.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "base/zahl_text.h"
#include "base/codecs.h"
#include "base/dateiname.h"
#include "base/datum.h"
#include "base/record_file.h"
#include "formats/element_statistik.h"
#include "views/view16.h"

namespace fx {

namespace {

// Days since 1 January 1970 of a calendar date (proleptic Gregorian).
std::int64_t tag_nummer(int y, int m, int d) {
    // Years are counted from March, so a leap day falls at the end of the counted year. For 1
    // January 1970: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 × 146097 + 135080 −
    // 719468 gives 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Running sums for one calendar day, one per channel, and the number of entries that went into
// them.
struct Tag {
    std::array<double, kV16KanaeleMax> summe{};
    int anzahl = 0;
};

}  // namespace

std::optional<V16_Block> Element_Statistik_Block(std::span<const std::uint8_t> rx_datei,
                                                 const Element_Statistik_Ofen& ofen) {
    const std::vector<Element_Satz> saetze = Element_Saetze_Aus_Bytes(rx_datei);
    struct Eintrag {
        std::string schluessel;
        DateTime zeit;
        const Element_Satz* satz;
    };
    std::vector<Eintrag> eintraege;
    // The loop starts at index 1, so the first parsed record never becomes an entry.
    for (std::size_t r = 1; r < saetze.size(); ++r) {
        const Sortierschluessel k = Datum_Sortierschluessel(saetze[r].Zeit);
        if (!k.ok) continue;
        const auto t = deutsches_datumsformat().lesen(saetze[r].Zeit);
        if (!t || !is_valid(*t)) continue;  // 31.02. passes the key test but is no day
        eintraege.push_back({k.schluessel, *t, &saetze[r]});
    }
    if (eintraege.empty()) return std::nullopt;
    // The newest entry is chosen by its sort key text; when keys are equal, the first one found
    // wins.
    const auto neuester = std::max_element(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) {
        return a.schluessel < b.schluessel;
    });
    const DateTime ende = neuester->zeit;

    V16_Block b;
    b.Zeiteinheit = 'h';
    b.Intervall = 24;
    b.Teiler = 1;
    b.Einheit = "     ";
    b.Farbsatz = static_cast<std::int16_t>(ofen.ofen_nr);
    b.Titel = "Statistik Heizelemente";
    // The start stays a German date text: the view reads it back for its time axis. The header lines are
    // shown as they are, so their dates are written in the system's form.
    const DateTime anfang = add_seconds(ende, -8640LL * 3600);
    b.Start = Datum_Zeit_Text(anfang);
    b.Kopf = {ofen.name, ofen.serie, "", "Anfang   " + Regional_Datum_Zeit(ofen.regional, anfang),
              "Ende     " + Regional_Datum_Zeit(ofen.regional, ende)};
    // At least 12 channels are shown even when fewer elements are configured.
    b.Kanaele = std::clamp(ofen.element_anzahl, 12, kV16KanaeleMax);
    const std::string serie = Text_Bereinigt(ofen.serie);
    // The validity check looks at the serial as stored, while the file name uses its cleaned form.
    if (Serie_Gueltig(ofen.serie)) {
        b.Strom_CSV =
            (std::filesystem::path(ofen.csv_ordner) / ("RX_" + Dateiname_Bereinigen(ofen.serie) + ".CSV")).string();
    } else {
        b.Strom_CSV_Fehler = "RX_" + serie + ".CSV: serial number \"" + serie + "\" is not valid, no export.";
    }

    // Each day's point follows from its distance to the newest day, so a day without entries stays 0.
    const std::int64_t letzter_tag = tag_nummer(ende.jahr, ende.monat, ende.tag);
    std::map<int, Tag> tage;
    for (const Eintrag& e : eintraege) {
        const std::int64_t abstand = letzter_tag - tag_nummer(e.zeit.jahr, e.zeit.monat, e.zeit.tag);
        // An entry two days older than the newest lands on point 357; entries more than 359 days
        // older fall outside and are dropped.
        const std::int64_t punkt = 359 - abstand;
        if (punkt < 0 || punkt > 359) continue;
        Tag& t = tage[static_cast<int>(punkt)];
        for (int j = 0; j < b.Kanaele; ++j)
            t.summe[j] += static_cast<double>(e.satz->Wert[static_cast<std::size_t>(j)]);
        ++t.anzahl;
    }
    for (const auto& [punkt, t] : tage) {
        for (int j = 0; j < b.Kanaele; ++j) {
            // Each mean is stored in hundredths, rounded half to even: entries 3 and 4 give 3.5,
            // stored as 350. The block's divisor of 1 shows these numbers raw.
            const double mittel = t.summe[j] / t.anzahl * 100.0;
            const std::int64_t w = zahl::runden_gerade(mittel);
            b.Werte[static_cast<std::size_t>(j)][static_cast<std::size_t>(punkt)] =
                static_cast<std::int32_t>(std::clamp<std::int64_t>(w, INT32_MIN, INT32_MAX));
        }
        // The day's reference time: the newest time of day on that calendar day.
        const DateTime bezug = add_days(ende, -(359 - punkt));
        // Only points with entries get a time text here, and the CSV export skips points whose
        // time text is empty.
        b.Zeit[static_cast<std::size_t>(punkt)] = Datum_Sortierschluessel(Datum_Zeit_Text(bezug)).schluessel;
    }
    return b;
}

std::optional<V16_Block> ElementStatistik(const Globale_Daten& g) {
    // Ofen_Geklickt counts furnaces from 1; any value outside 1..kOefen gives no block, and f
    // below is its 0-based index.
    if (g.Ofen_Geklickt < 1 || g.Ofen_Geklickt > kOefen) return std::nullopt;
    const std::string& datei = g.Element_Datei[2];
    std::string roh;
    std::error_code ec;
    if (datei.empty() || !std::filesystem::is_regular_file(datei, ec) || !read_whole_file(datei, roh))
        return std::nullopt;
    const int f = g.Ofen_Geklickt - 1;
    Element_Statistik_Ofen o;
    o.ofen_nr = g.Ofen_Geklickt;
    o.name = g.Ofen_Name2[f].str();
    o.serie = g.Ofen_Serie[f].str();
    o.element_anzahl = g.Element_Anzahl[f];
    o.csv_ordner = g.Pfad[3];
    o.regional = g.Regional;
    // The file text is passed as a byte view, without a copy.
    return Element_Statistik_Block(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(roh.data()), roh.size()), o);
}

}  // namespace fx
