// Catalogue of the batch file picker.
#include "views/chargen_auswahl.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "base/kurven_zeit.h"
#include "base/datum.h"
#include "base/record_file.h"
#include "formats/batch_file.h"

namespace fx {

namespace {

// True only for a non-empty run of ASCII digits, so an empty field never counts as a number.
bool ziffern(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Callers check ziffern first; a digit run gives its decimal value.
int zahl(std::string_view t) {
    int v = 0;
    for (char c : t) v = v * 10 + (c - '0');
    return v;
}


// Pads to six digits: 42 gives "000042"; longer numbers are returned as they are.
std::string sechs(std::int32_t v) {
    std::string t = std::to_string(v);
    return t.size() < 6 ? std::string(6 - t.size(), '0') + t : t;
}

// NUL padding in the fixed-length name becomes spaces, so the row columns stay aligned.
std::string anzeigename(const FixText<16>& n) {
    std::string t = n.str();
    for (char& c : t) {
        if (c == '\0') c = ' ';
    }
    return t;
}

// The series text is "XXXX-XXX-XXX", so positions 4 and 8 hold the dashes Chargen_Name_Lesen
// inserts; only the ten other characters are compared with the furnace's stored series.
bool gleiche_serie(const FixText<12>& ofen, std::string_view serie) {
    if (serie.size() != 12) return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 7, 9, 10, 11}) {
        if (ofen[i] != serie[i]) return false;
    }
    return true;
}

std::string klein(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// The value of the last four characters of a folder path (its year folder), 0 when they are no number.
int ordner_jahr(std::string_view ordner) {
    while (!ordner.empty() && (ordner.back() == '/' || ordner.back() == '\\')) ordner.remove_suffix(1);
    // Trailing separators are stripped first, so ".../2019/" gives 2019.
    if (ordner.size() < 4) return 0;
    const std::string_view t = ordner.substr(ordner.size() - 4);
    return ziffern(t) ? zahl(t) : 0;
}

}  // namespace

// Two 27-character forms exist: "DS"/"US" + 10-character series + 5-digit number, or "D"/"U" + 10
// + 6 digits; both continue with DDMMYY at offset 17 and ".CXD". For example "D" "ABCD123456"
// "000042" "150319" ".CXD" gives series "ABCD-123-456", number 42 and the date 15.3.2019.
std::optional<Chargen_Name> Chargen_Name_Lesen(std::string_view name) {
    if (name.size() != 27 || name.substr(23) != ".CXD") return std::nullopt;
    Chargen_Name c;
    std::string_view serie, nummer;
    // The two-letter prefixes are tested first because "DS" and "US" also start with D or U.
    if (name.substr(0, 2) == "DS" || name.substr(0, 2) == "US") {
        c.fuenfstellig = true;
        serie = name.substr(2, 10);
        nummer = name.substr(12, 5);
    } else if (name[0] == 'D' || name[0] == 'U') {
        serie = name.substr(1, 10);
        nummer = name.substr(11, 6);
    } else {
        return std::nullopt;
    }
    const std::string_view datum = name.substr(17, 6);
    if (!ziffern(nummer) || !ziffern(datum)) return std::nullopt;
    c.nummer = zahl(nummer);
    c.tag = zahl(datum.substr(0, 2));
    c.monat = zahl(datum.substr(2, 2));
    // A two-digit year is always taken as 20YY.
    c.jahr = 2000 + zahl(datum.substr(4, 2));
    c.serie = std::string(serie.substr(0, 4)) + "-" + std::string(serie.substr(4, 3)) + "-" +
              std::string(serie.substr(7, 3));
    // The key is YY/MM/DD, so comparing it as text compares dates.
    c.schluessel = std::string(datum.substr(4, 2)) + "/" + std::string(datum.substr(2, 2)) + "/" +
                   std::string(datum.substr(0, 2));
    return c;
}

// Rounds to the nearest kB, with ties going to the even value: 1536 bytes (1 kB rest 512, 1 odd)
// gives 2, 2560 bytes gives 2, and 1537 bytes gives 2.
std::int64_t Groesse_kB(std::uint64_t bytes) {
    const std::uint64_t ganz = bytes / 1024, rest = bytes % 1024;
    if (rest > 512 || (rest == 512 && ganz % 2 == 1)) return static_cast<std::int64_t>(ganz + 1);
    return static_cast<std::int64_t>(ganz);
}

std::vector<Auswahl_Zeile> Dateiliste_aufbauen(const std::string& ordner, const Globale_Daten& g,
                                               const Auswahl_Filter& filter) {
    struct Eintrag {
        std::string schluessel;  // the row in lower case: the list's text order ignores case
        Auswahl_Zeile zeile;
    };
    std::vector<Eintrag> liste;
    const std::int64_t ab_tag = kurvenzeit::tage(filter.ab.jahr, filter.ab.monat, filter.ab.tag);
    std::error_code ec;
    // The error-code overloads mean an unreadable folder yields an empty list, and iteration stops
    // at the first error instead of throwing.
    std::filesystem::directory_iterator it(ordner, ec), ende;
    for (; !ec && it != ende; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto c = Chargen_Name_Lesen(name);
        if (!c) continue;
        std::error_code fe;
        if (!it->is_regular_file(fe)) continue;
        const std::uintmax_t bytes = it->file_size(fe);
        // A size that cannot be read shows as 0 kB.
        const std::int64_t kb = fe ? 0 : Groesse_kB(bytes);

        // The furnace number is 1-based, found by series; 0 means no furnace matches.
        int ofen = 0;
        for (int j = 0; j < kOefen; ++j) {
            if (gleiche_serie(g.Ofen_Serie[j], c->serie)) {
                ofen = j + 1;
                break;
            }
        }
        // Bit j of the mask selects furnace j + 1 (0b101 keeps furnaces 1 and 3); a mask of 0
        // keeps all files, and any other mask drops files with no matching furnace.
        if (filter.ofen_auswahl != 0 && (ofen == 0 || !(filter.ofen_auswahl & (1u << (ofen - 1))))) continue;
        // Files dated before 2006 or with a zero day or month are dropped; the day is checked only
        // against 31, whatever the month.
        if (c->tag <= 0 || c->monat <= 0 || c->jahr < 2006) continue;
        if (c->monat > 12 || c->tag > 31) continue;
        if (kurvenzeit::tage(c->jahr, c->monat, c->tag) < ab_tag) continue;

        const std::string f(1, static_cast<char>('0' + ofen));
        const std::string ofenname = ofen == 0 ? std::string(16, ' ') : anzeigename(g.Ofen_Name2[ofen - 1]);
        const std::string& d = c->schluessel;
        // Sort mode 0 starts the row with the date key; any other mode starts it with the batch
        // caption and the six-digit number, so the sort orders by that leading field.
        std::string zeile = filter.sortier_modus == 0
                                ? d + " " + f + ":" + ofenname + " Charge " + sechs(c->nummer) + " " + name
                                : filter.charge_text + " " + sechs(c->nummer) + " " + f + ":" + ofenname + " " + d + " " + name;
        std::string schluessel = klein(zeile);
        liste.push_back({std::move(schluessel), {std::move(zeile), kb}});
    }
    // Descending text order: newest date (or highest batch number) first; rows that differ only in case
    // keep a fixed order.
    std::sort(liste.begin(), liste.end(), [](const Eintrag& a, const Eintrag& b) {
        // Descending by the lower-case row, with ties broken by the original text, so the order is
        // deterministic.
        if (a.schluessel != b.schluessel) return a.schluessel > b.schluessel;
        return a.zeile.text > b.zeile.text;
    });
    std::vector<Auswahl_Zeile> zeilen;
    zeilen.reserve(liste.size());
    for (Eintrag& e : liste) {
        std::string groesse = std::to_string(e.zeile.kb);
        // The size is right-aligned in 8 characters plus "kB", a 10-character tail that
        // Zeile_Nehmen strips. It is appended after sorting, so it never affects the order.
        if (groesse.size() < 8) groesse.insert(0, 8 - groesse.size(), ' ');
        e.zeile.text += groesse + "kB";
        zeilen.push_back(std::move(e.zeile));
    }
    return zeilen;
}

std::optional<Gewaehlte_Charge> Zeile_Nehmen(std::string_view zeile, const std::string& ordner,
                                             const std::string& csv_ordner) {
    // Removes the 10-character size tail; the file name is then the last 27 characters.
    if (zeile.size() < 10) return std::nullopt;
    zeile.remove_suffix(10);
    if (zeile.size() < 27) return std::nullopt;
    const std::string name(zeile.substr(zeile.size() - 27));
    if (name[0] != 'D' && name[0] != 'U') return std::nullopt;
    Gewaehlte_Charge g;
    g.datei = (std::filesystem::path(ordner) / name).string();
    // Number and series are filled only when the name parses; otherwise they keep their defaults.
    if (const auto c = Chargen_Name_Lesen(name)) {
        g.nummer = c->nummer;
        g.serie = c->serie;
    }
    const std::string stamm = name.substr(0, 23);
    g.csv = (std::filesystem::path(csv_ordner) / (stamm + ".CSV")).string();
    // The current CSV takes the name stem with its first letter replaced by 'I'.
    g.strom_csv = (std::filesystem::path(csv_ordner) / ("I" + stamm.substr(1) + ".CSV")).string();
    return g;
}

std::string Info_Lesen(const std::string& datei) {
    // The file is read in runs of records and only the information records among them are decoded: the box
    // shows nothing else, and a long batch holds millions of measurement records.
    std::string text(160, ' ');
    std::error_code ec;
    if (!std::filesystem::is_regular_file(datei, ec)) return text;
    std::ifstream in(datei, std::ios::binary);
    if (!in) return text;
    constexpr std::size_t kLauf = 4096;
    std::vector<std::uint8_t> puffer(kLauf * kCxdSatzLaenge);
    std::uint64_t satz = 0;  // records before the run
    while (in) {
        in.read(reinterpret_cast<char*>(puffer.data()), static_cast<std::streamsize>(puffer.size()));
        // A trailing partial record is not counted.
        const std::size_t ganz = static_cast<std::size_t>(in.gcount()) / kCxdSatzLaenge;
        for (std::size_t i = 0; i < ganz; ++i) {
            // Records are counted from 1, and those before kCxdAlteFormDatenBeginn are skipped.
            if (satz + i + 1 < kCxdAlteFormDatenBeginn) continue;
            const std::uint8_t* b = puffer.data() + i * kCxdSatzLaenge;
            // The record code is a little-endian signed 16-bit value in the first two bytes.
            const auto code = static_cast<std::int16_t>(b[0] | (b[1] << 8));
            if (code < kCodeInfoErster || code > kCodeInfoLetzter) continue;
            // Code kCodeInfoErster + 2 writes at position 20; slots that would start at 160 or
            // beyond are ignored.
            const std::size_t pos = static_cast<std::size_t>(code - kCodeInfoErster) * 10;
            if (pos >= text.size()) continue;
            text.replace(pos, 10, Info_Teil_Lesen(Chargen_Satz::aus_bytes({b, kCxdSatzLaenge})));
        }
        satz += ganz;
    }
    // A file too short to hold data records shows no information.
    if (satz < kCxdAlteFormDatenBeginn) return std::string(160, ' ');
    // replace inserts whatever length Info_Teil_Lesen returns, so the text is cut or padded back
    // to 160.
    text.resize(160, ' ');
    return text;
}

std::string Info_Zeilen(const std::string& info) {
    std::string t = info;
    t.resize(160, ' ');
    // Four lines of 40 characters joined by CRLF; a shorter info is padded first.
    return t.substr(0, 40) + "\r\n" + t.substr(40, 40) + "\r\n" + t.substr(80, 40) + "\r\n" + t.substr(120, 40);
}

DateTime Auswahl_ab_Vorgabe(std::string_view ordner) {
    const int jahr = ordner_jahr(ordner);
    // The year of a year folder is taken, but never earlier than 2005; a folder with no year gives
    // 1.1.2005.
    return DateTime{jahr >= 2005 ? jahr : 2005, 1, 1, 0, 0, 0};
}

DateTime Auswahl_ab_Ordnerwechsel(std::string_view ordner, const DateTime& ab) {
    // The date is kept only when the new folder is a year folder from 2005 on.
    return ordner_jahr(ordner) >= 2005 ? ab : DateTime{2005, 1, 1, 0, 0, 0};
}

std::string Auswahl_ab_Text(const DateTime& ab) { return Datum_Text(ab, "TTMMJJ"); }

DateTime Datum_Eingabe(std::string_view text, const DateTime& jetzt, const DateTime& alt, const Regionalformat& system) {
    std::string t(text);
    for (char& c : t) {
        // Control characters become spaces before parsing.
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    }
    // The German date form is tried first, then the system form; text neither form reads keeps the
    // previous date.
    auto d = deutsches_datumsformat().lesen(t);
    if (!d) d = Regionales_Datumsformat(system).lesen(t);
    DateTime ab = d ? *d : alt;
    // A future date is clamped to today, and any year before 2005 becomes 1.1.2005.
    if (kurvenzeit::tage(ab.jahr, ab.monat, ab.tag) > kurvenzeit::tage(jetzt.jahr, jetzt.monat, jetzt.tag)) ab = jetzt;
    if (ab.jahr < 2005) ab = DateTime{2005, 1, 1, 0, 0, 0};
    return ab;
}

std::optional<User_Ordner> Userlog_Lesen(const std::string& datei) {
    std::string t;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(datei, ec) || !read_whole_file(datei, t)) return std::nullopt;
    std::vector<std::string> zeilen;
    std::size_t a = 0;
    // Reads at most the first two lines, dropping each line's CR.
    while (a < t.size() && zeilen.size() < 2) {
        std::size_t e = t.find('\n', a);
        if (e == std::string::npos) e = t.size();
        std::string z = t.substr(a, e - a);
        if (!z.empty() && z.back() == '\r') z.pop_back();
        zeilen.push_back(std::move(z));
        a = e + 1;
    }
    if (zeilen.size() < 2 || zeilen[0].empty()) return std::nullopt;
    // The stored folder must still exist, otherwise no user folder is returned.
    if (!std::filesystem::is_directory(zeilen[0], ec)) return std::nullopt;
    return User_Ordner{zeilen[0], zeilen[1]};
}

bool Userlog_Schreiben(const std::string& datei, const User_Ordner& u) {
    const std::string t = u.ordner + "\r\n" + u.laufwerk + "\r\n";
    return save_atomically(datei, std::string_view(t));
}

Log_Knopf LogButton_anpassen(const std::string& ordner, const std::string& jahres_pfad, const std::string& user,
                             bool user_ist_aktuell) {
    std::error_code ec;
    // Only a non-empty user folder that exists counts.
    const bool user_da = !user.empty() && std::filesystem::is_directory(user, ec);
    // Mode 0 shows no button, 1 opens the user folder, 2 loads the default year path, 3 saves the
    // current folder.
    if (ordner == jahres_pfad) {
        if (!user_da) return {0, {}};
        if (user_ist_aktuell) return {2, "Load Default" + jahres_pfad};
        return {1, "Open " + user};
    }
    if (ordner == user) return {2, "Load Default" + jahres_pfad};
    // Folder paths shorter than 6 characters are not offered for saving.
    if (ordner.size() < 6) return {0, {}};
    return {3, "Save " + ordner};
}

}  // namespace fx
