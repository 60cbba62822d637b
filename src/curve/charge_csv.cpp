// CSV file and value-table text of the shown batch: one row per entry of the first value list, with the
// chosen set-point, actual-value and output columns of every channel; the value table adds a line for each
// message that comes or goes and for each new program segment. Files are CP-1252 text with CR LF line ends,
// written whole through a temporary file.
#include <filesystem>
#include <system_error>

#include "curve/geladene_charge.h"
#include "base/zahl_text.h"
#include "base/codecs.h"
#include "base/record_file.h"

namespace fx {

namespace {

constexpr const char* kCrLf = "\r\n";

}  // namespace

// Without the list choice, only the actual-value column of each channel is taken; set point and
// output stay off.
Csv_Spalten Geladene_Charge::Spalten(bool liste_auswahl) const {
    Csv_Spalten s;
    if (liste_auswahl) {
        s.Soll = g_.Liste_Soll;
        s.Ist = g_.Liste_Ist;
        s.Out = g_.Liste_Out;
    } else {
        for (int c = 0; c < kKurvenKanaele; ++c) s.Ist[c] = true;
    }
    return s;
}

Csv_Tabelle Geladene_Charge::CSV_Text(bool modus, const Csv_Spalten& sp) const {
    Csv_Tabelle out;
    // Table form (modus true) separates the fixed-width columns with a blank and also collects
    // each line in zeilen. CSV form uses ";" and only fills text.
    const std::string S = modus ? " " : ";";
    // The clamp means a negative channel count gives no channel columns at all.
    const int kanaele = std::clamp<int>(g_.Kanal_Anzahl[0], 0, kKurvenKanaele);
    // Dates day first, the fields joined by the date separator of the system's form ("." or "/").
    const char trenner = Datum_Trenner(g_.Regional);
    const char dez = texte_.dezimal;
    auto zeile = [&](std::string z) {
        out.text += z;
        out.text += kCrLf;
        if (modus) out.zeilen.push_back(std::move(z));
    };

    std::string kopf1 = modus ? zahl::fest("Datum", 9) + S + zahl::fest(" Zeit", 8) : "Datum" + S + "Zeit";
    // The 18 blanks match the width of the date and time headings: 9 + 1 + 8.
    std::string kopf2(18, ' ');
    for (int c = 0; c < kanaele; ++c) {
        // The chosen flags are added up to count a channel's columns; set point plus output gives
        // n = 2. Only the first column carries the channel name.
        int n = sp.Soll[c] + sp.Ist[c] + sp.Out[c];
        std::string name = Text_Bereinigt(g_.Kanal_Name[0][c]);
        for (int j = 0; j < n; ++j) {
            if (modus) {
                // Each column is headed by its own kind: set point and actual value by the unit, the output
                // (always the last chosen column of a channel) by percent.
                const bool ausgang = sp.Out[c] && j == n - 1;
                kopf1 += S + (j == 0 ? Text_Rechtsbuendig(name, 10) : std::string(10, ' '));
                kopf2 += S + Text_Rechtsbuendig(ausgang ? "[  %  ]" : "[" + g_.Kanal_Einheit[0][c].str() + "]", 10);
            } else {
                kopf1 += S + (j == 0 ? name : "");
            }
        }
    }
    zeile(kopf1);
    if (modus) zeile(kopf2);

    auto zahl_text = [&](int c, std::int32_t v) {
        std::int16_t t = g_.Kanal_Teiler[0][c];
        // Only divisors of 10, 100 and 1000 give decimals. Any other divisor is shown with none.
        int dezimalen = t == 10 ? 1 : t == 100 ? 2 : t == 1000 ? 3 : 0;
        static const char* kMuster[] = {"#0", "#0.0", "#0.00", "#0.000"};
        std::string f = zahl::format(v, dezimalen, kMuster[dezimalen], dez);
        return modus ? zahl::rechts(std::string(10, ' ') + f, 10) : f;
    };
    auto leer = [&] { return modus ? std::string(10, ' ') : std::string(); };

    SchrittFelder felder;
    SchrittEinstellung einst = schritt_einstellung();
    // Both message words start at 0, so at the first entry every set bit counts as a change.
    std::array<std::int32_t, 2> meld_vorher{};
    std::int32_t seg_vorher = 0;
    const auto& w0 = wertliste_[0];
    for (std::size_t i = 0; i < w0.size(); ++i) {
        std::string t0 = Text(w0[i]);
        // The stamp text has the form "JJMMTT HH:MM:SS". With "." as separator, "240315 08:30:00"
        // gives the date "15.03.24 " and the time "08:30:00".
        const std::string jj = t0.substr(0, 2), mm = t0.substr(2, 2), tt = t0.substr(4, 2);
        std::string d = tt + trenner + mm + trenner + jj + " ";
        std::string tz = t0.substr(7, 8);
        std::string dt = d + S + tz;
        if (modus) {
            for (int m = 0; m < 2; ++m) {
                // A message list shorter than the value list adds no message lines for the later
                // entries.
                if (i >= meldliste_[m].size()) continue;
                std::int32_t jetzt = meldliste_[m][i].wert;
                if (jetzt == meld_vorher[m]) continue;
                // Flag 11 of the actual-value choice turns the message lines on. Flag 11 of the
                // set-point choice turns on the segment lines.
                if (sp.Ist[11]) {
                    for (int b = 0; b < 16; ++b) {
                        // Bit b of word m is message m*16+b+1; bit 3 of the second word is message
                        // 20.
                        const bool an = ((jetzt >> b) & 1) != 0;
                        const bool vorher = ((meld_vorher[m] >> b) & 1) != 0;
                        if (an == vorher) continue;
                        std::string wort = "geht  ";
                        if (an) wort = i == 0 ? "      " : "kommt ";  // active already when the batch began
                        zeile(dt + S + wort + zahl::zwei(m * 16 + b + 1) + " " +
                              Text_Bereinigt(g_.Chargen_Text[m * 16 + b].view()));
                    }
                }
                meld_vorher[m] = jetzt;
            }
            if (i < meldliste_[3].size()) {
                // The segment number is the low byte. Segment 0 prints no line but is still
                // remembered, so a later return to the same segment prints again.
                std::int32_t seg = meldliste_[3][i].wert & 0xFF;
                if (seg != seg_vorher && sp.Soll[11] && seg > 0) {
                    std::string z = Schritt_Formatieren(zahl::rechts(Text(meldliste_[3][i]), 28), felder, einst);
                    zeile(dt + "  Segment " + zahl::rechts("  " + std::to_string(felder.Schritt_Nr), 2) + "  " + z);
                }
                seg_vorher = seg;
            }
        }
        std::string z = dt;
        for (int c = 0; c < kanaele; ++c) {
            const auto& sl = sollliste_[c];
            // The output column is read from the set-point list's entry. Without such an entry,
            // both the set-point and the output column stay empty.
            bool soll_da = i < sl.size();
            if (sp.Soll[c]) z += S + (soll_da ? zahl_text(c, sl[i].wert) : leer());
            if (sp.Ist[c]) z += S + (i < wertliste_[c].size() ? zahl_text(c, wertliste_[c][i].wert) : leer());
            if (sp.Out[c]) {
                std::string o;
                // The last six characters of the entry's text are read as a number, rounded with
                // zahl::runden_gerade and formatted "##0".
                if (soll_da) o = zahl::format(zahl::runden_gerade(zahl::val(zahl::rechts(Rest(sl[i]), 6))), "##0", dez);
                // In table form the output is right-aligned in 5 characters followed by 5 blanks,
                // filling a 10-character column.
                z += S + (modus ? zahl::rechts(std::string(5, ' ') + o, 5) + std::string(5, ' ') : o);
            }
        }
        zeile(std::move(z));
    }
    return out;
}

Csv_Ergebnis Geladene_Charge::CSV_EXPORT(bool modus, Dialoge& dialoge, Csv_Tabelle* tabelle,
                                         const std::function<void()>& konfig_sichern) {
    // The table is cleared first, so every early return leaves it empty.
    if (tabelle) *tabelle = {};
    Csv_Spalten sp = Spalten(g_.Liste_Auswahl);
    std::error_code ec;
    const std::filesystem::path ordner(g_.Pfad[3]);
    if (ordner.empty() || !std::filesystem::is_directory(ordner, ec)) {
        // Any answer other than Ja cancels the export without creating the folder.
        Antwort a = dialoge.frage("Folder Not found!", {"CSV-Files", g_.Pfad[3], "", "Create? "}, 3);
        if (a != Antwort::Ja) return Csv_Ergebnis::Abgebrochen;
        std::filesystem::create_directories(ordner, ec);
        if (ordner.empty() || !std::filesystem::is_directory(ordner, ec)) {
            dialoge.meldung("CSV-Files: " + g_.Pfad[3] + " " + ec.message(), "CSV-Export");
            return Csv_Ergebnis::Fehler;
        }
        // The configuration is saved only after the folder was actually created.
        if (konfig_sichern) konfig_sichern();
    }
    // Table form writes no file; the text goes back through tabelle.
    if (modus) {
        Csv_Tabelle t = CSV_Text(true, sp);
        if (tabelle) *tabelle = std::move(t);
        return Csv_Ergebnis::Geschrieben;
    }
    std::filesystem::path ziel(g_.CSV_Datei);
    // When no CSV name is configured, the file gets the batch file's stem plus ".CSV" in the
    // folder; batch A123 gives A123.CSV.
    if (g_.CSV_Datei.empty()) ziel = ordner / (datei_.stem().string() + ".CSV");
    // An existing file is overwritten only on Ja.
    if (std::filesystem::exists(ziel, ec)) {
        std::string titel = texte_.datei + " " + texte_.vorhanden + "!";
        Antwort a = dialoge.frage(titel, {titel, ziel.string(), texte_.loeschen + "?", ""}, 3);
        if (a != Antwort::Ja) return Csv_Ergebnis::Abgebrochen;
    }
    std::string fehler;
    // The CSV text is built only after the folder and overwrite checks have passed.
    if (!save_atomically(ziel, CSV_Text(false, sp).text, &fehler)) {
        dialoge.meldung(ziel.string() + ": " + fehler, "CSV-Export");
        return Csv_Ergebnis::Fehler;
    }
    return Csv_Ergebnis::Geschrieben;
}

}  // namespace fx
