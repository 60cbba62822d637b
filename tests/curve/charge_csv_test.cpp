// CSV file and value-table text of a loaded batch, and the questions asked before a file is written.
#include <gtest/gtest.h>

#include <deque>

#include "charge_bau.h"
#include "curve/geladene_charge.h"
#include "base/record_file.h"

using namespace testbau;
using fx::Antwort;
using fx::Chargen_Satz;
using fx::Csv_Ergebnis;
using fx::Geladene_Charge;

namespace {

// The dialog fake records each question, checks that it is asked in mode 3, and answers from a
// queue front first. Once the queue is empty it answers Abbruch, and plain messages are only
// collected.
class Fragen : public fx::Dialoge {
public:
    std::deque<Antwort> antworten;
    std::vector<std::pair<std::string, std::vector<std::string>>> gefragt;
    std::vector<std::string> meldungen;

    void meldung(const std::string& text, const std::string&) override { meldungen.push_back(text); }
    Antwort frage(const std::string& titel, const std::vector<std::string>& zeilen, int modus) override {
        EXPECT_EQ(modus, 3);
        gefragt.emplace_back(titel, zeilen);
        if (antworten.empty()) return Antwort::Abbruch;
        Antwort a = antworten.front();
        antworten.pop_front();
        return a;
    }
};

struct Export {
    std::unique_ptr<fx::Globale_Daten> g = modell();
    std::unique_ptr<Geladene_Charge> c;
    fs::path ordner;

    // Writes the batch into a fresh folder and loads it. The CSV folder is only named, not
    // created, so each test decides whether the folder question comes up.
    Export(const Datei& d, const std::string& name, char dezimal = '.') : ordner(frischer_ordner(name)) {
        fs::path p = ordner / "D1206042XYZ000123050324.CXD";
        d.schreiben(p);
        g->Chargen_Datei = p.string();
        g->Pfad[3] = (ordner / "CSV").string();
        g->CSV_Datei = (ordner / "CSV" / "D1206042XYZ000123050324.CSV").string();
        fx::Kurven_Texte t;
        t.dezimal = dezimal;
        // The model's file path is set before Charge_geladen, which reads the batch from that
        // path.
        c = std::make_unique<Geladene_Charge>(*g, routinen(), t);
        c->Charge_geladen();
    }
};

// Record 1 carries the furnace name, and the two measurements go to records 5 and 6. The sixth
// stored value changes from 1 to 2, which the value-table test expects as message 1 going and
// message 2 coming.
Datei feste_charge() {
    Datei d;
    Chargen_Satz s1;
    fx::Ofen_Name_Packen(s1, "Ofen");
    d.setze(1, s1);
    d.an(mess(110, zeit(2024, 3, 5, 14, 7, 9), {850, 1234, 30, 0, 0, 1, 0}));
    d.an(mess(110, zeit(2024, 3, 5, 14, 8, 9), {851, 1240, 31, 0, 0, 2, 0}));
    return d;
}

// A channel-configured batch with one measurement and one group at the same time.
Datei gemischte_charge() {
    // The code and address tables are empty. The group's step set point 12000, gradient 1250, gas
    // 5, word 35 value 7 and energy 42 appear in the value table as 1200 with the degree unit,
    // 125.0K/h, 5 with the gas unit, 7 and 42kWh.
    Datei d;
    std::array<std::int16_t, 12> code{}, adresse{};
    kopf(d, "Ofen", zeit(2024, 3, 5, 14, 0, 0), code, adresse);
    d.an_ab40(mess(110, zeit(2024, 3, 5, 14, 7, 9), {850, 845, 0, 0, 0, 0, 0}));
    Gruppe gr;
    gr.t = zeit(2024, 3, 5, 14, 7, 9);
    gr.nr = 1;
    gr.typ = 1;
    gr.schritt_soll = 12000;
    gr.gradient = 1250;
    gr.gas = 5;
    gr.w35 = 7;
    gr.energie = 42;
    gr.zone_soll[1] = 100;
    gr.zone_ist[1] = 110;
    gr.zone_stell[1] = 45;
    gr.an(d);
    d.an_ab40(mess(110, zeit(2024, 3, 5, 14, 8, 9), {851, 846, 0, 0, 0, 0, 0}));
    return d;
}

std::string lesen(const fs::path& p) {
    std::string s;
    fx::read_whole_file(p, s);
    return s;
}

}  // namespace

TEST(ChargeCsv, FileRowsByDefaultCarryEveryActualValue) {
    struct Fall {
        char dezimal;
        std::string trenner;
        std::string zeilen;
        fx::Regionalformat::Folge folge = fx::Regionalformat::Folge::TMJ;
    };
    // Channel B has divisor 10, so the stored 1234 and 1240 print as 123.4 and 124.0, or as 123,4
    // and 124,0 with a comma. Dates are always day, month and year followed by a space, and a "-"
    // separator falls back to ".".
    const std::vector<Fall> faelle = {
        {'.', ".", "Datum;Zeit;A;B\r\n05.03.24 ;14:07:09;850;123.4\r\n05.03.24 ;14:08:09;851;124.0\r\n"},
        {',', ".", "Datum;Zeit;A;B\r\n05.03.24 ;14:07:09;850;123,4\r\n05.03.24 ;14:08:09;851;124,0\r\n"},
        {'.', "/", "Datum;Zeit;A;B\r\n05/03/24 ;14:07:09;850;123.4\r\n05/03/24 ;14:08:09;851;124.0\r\n"},
        // Day first whatever the system's order; "/" only where the system writes its dates with it.
        {'.', "/", "Datum;Zeit;A;B\r\n05/03/24 ;14:07:09;850;123.4\r\n05/03/24 ;14:08:09;851;124.0\r\n",
         fx::Regionalformat::Folge::MTJ},
        {',', "-", "Datum;Zeit;A;B\r\n05.03.24 ;14:07:09;850;123,4\r\n05.03.24 ;14:08:09;851;124,0\r\n",
         fx::Regionalformat::Folge::JMT},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        // Each case reuses the folder name, so frischer_ordner empties the folder and no
        // existing-file question is asked.
        Export e(feste_charge(), "csv_datei", f.dezimal);
        // Only two channels, named A and B, so each row has exactly four columns.
        e.g->Kanal_Anzahl[0] = 2;
        e.g->Kanal_Name[0][0] = "A";
        e.g->Kanal_Name[0][1] = "B";
        e.g->Kanal_Teiler[0][1] = 10;
        e.g->Regional.datum = f.trenner[0];
        e.g->Regional.folge = f.folge;
        fs::create_directories(e.g->Pfad[3]);
        Fragen fr;
        EXPECT_EQ(e.c->CSV_EXPORT(false, fr), Csv_Ergebnis::Geschrieben);
        EXPECT_TRUE(fr.gefragt.empty());
        EXPECT_EQ(lesen(e.g->CSV_Datei), f.zeilen);
    }
}

TEST(ChargeCsv, ChosenColumnsGiveSetPointActualValueAndOutput) {
    Export e(gemischte_charge(), "csv_spalten");
    e.g->Liste_Auswahl = true;
    e.g->Liste_Soll[1] = e.g->Liste_Ist[1] = e.g->Liste_Out[1] = true;
    // Spalten(true) takes the columns from the Liste_ flags, here the set point, actual value and
    // output of zone 1. Only the first of the three header cells carries the channel name.
    auto t = e.c->CSV_Text(false, e.c->Spalten(true));
    EXPECT_EQ(t.text, "Datum;Zeit;Zone 1;;\r\n05.03.24 ;14:07:09;100;845;45\r\n05.03.24 ;14:08:09;;110;\r\n");
    // In table form each line is the date (9 characters) and the time (8). Then come the set point
    // and the actual value, right-aligned in 10 characters, and the output in 5 plus 5 spaces,
    // each column after a single space.
    auto tab = e.c->CSV_Text(true, e.c->Spalten(true));
    ASSERT_EQ(tab.zeilen.size(), 4u);
    const std::string kopf = std::string("Datum    ") + " " + " Zeit   ";
    EXPECT_EQ(tab.zeilen[0], kopf + " " + "    Zone 1" + std::string(11, ' ') + std::string(11, ' '));
    EXPECT_EQ(tab.zeilen[1], std::string(18, ' ') +
                                 "    [ \xB0"
                                 "C  ]    [ \xB0"
                                 "C  ]    [  %  ]");
    EXPECT_EQ(tab.zeilen[2],
              std::string("05.03.24  14:07:09") + " " + "       100" + " " + "       845" + " " + "   45" + "     ");
}

TEST(ChargeCsv, ValueTableAddsMessageAndSegmentLines) {
    {
        Export e(feste_charge(), "tabelle_meld");
        fx::Csv_Spalten sp;
        sp.Soll[0] = true;
        // Index 11 has no channel. In the expected lines, the flags at index 11 bring in message
        // lines before the data rows and, for the mixed batch, a segment line.
        sp.Ist[11] = true;
        sp.Soll[11] = true;
        e.g->Kanal_Anzahl[0] = 1;
        auto t = e.c->CSV_Text(true, sp);
        const std::vector<std::string> erwartet = {
            std::string("Datum    ") + " " + " Zeit   " + " " + "  Sollwert",
            std::string(18, ' ') +
                "    [ \xB0"
                "C  ]",
            "05.03.24  14:07:09       01 Standard 1",
            "05.03.24  14:07:09" + std::string(11, ' '),
            "05.03.24  14:08:09 geht  01 Standard 1",
            "05.03.24  14:08:09 kommt 02 Standard 2",
            "05.03.24  14:08:09" + std::string(11, ' '),
        };
        EXPECT_EQ(t.zeilen, erwartet);
        std::string text;
        // The text form joins the same lines, each ended by CRLF.
        for (const auto& z : erwartet) text += z + "\r\n";
        EXPECT_EQ(t.text, text);
    }
    {
        Export e(gemischte_charge(), "tabelle_segment");
        fx::Csv_Spalten sp;
        sp.Soll[11] = true;
        auto t = e.c->CSV_Text(true, sp);
        ASSERT_EQ(t.zeilen.size(), 5u);
        const std::string schritt = std::string("1 Rampe    ") + " " +
                                    " 1200\xB0"
                                    "C" +
                                    " " + "125.0K/h" + "   " + "  5m\xB3/h" + " " + "   7" + "  " + "   42kWh" + " ";
        EXPECT_EQ(t.zeilen[3], "05.03.24  14:08:09  Segment  1  " + schritt);
    }
}

TEST(ChargeCsv, FolderAndOverwriteQuestions) {
    Export e(feste_charge(), "csv_fragen");
    int gesichert = 0;
    auto sichern = [&] { ++gesichert; };
    fx::Csv_Tabelle tab;
    tab.zeilen = {"alt"};

    Fragen nein;
    nein.antworten = {Antwort::Nein};
    // Answering No to the missing-folder question aborts the export, empties the table passed in
    // and creates no folder.
    EXPECT_EQ(e.c->CSV_EXPORT(true, nein, &tab, sichern), Csv_Ergebnis::Abgebrochen);
    ASSERT_EQ(nein.gefragt.size(), 1u);
    EXPECT_EQ(nein.gefragt[0].first, "Folder Not found!");
    EXPECT_EQ(nein.gefragt[0].second, (std::vector<std::string>{"CSV-Files", e.g->Pfad[3], "", "Create? "}));
    EXPECT_TRUE(tab.zeilen.empty());
    EXPECT_FALSE(fs::exists(e.g->Pfad[3]));

    Fragen ja;
    ja.antworten = {Antwort::Ja};
    // Answering Yes creates the folder, writes the file and calls the save callback once.
    EXPECT_EQ(e.c->CSV_EXPORT(false, ja, nullptr, sichern), Csv_Ergebnis::Geschrieben);
    EXPECT_EQ(gesichert, 1);
    EXPECT_TRUE(fs::is_directory(e.g->Pfad[3]));
    const std::string erst = lesen(e.g->CSV_Datei);
    EXPECT_EQ(erst.substr(0, 44), "Datum;Zeit;Sollwert;Istwert;Stellwert;Status");

    // An existing file brings the overwrite question. No keeps its content, and Yes replaces it
    // with the same text as the first write.
    Datei::schreibe_bytes(e.g->CSV_Datei, "behalten");
    Fragen behalten;
    behalten.antworten = {Antwort::Nein};
    EXPECT_EQ(e.c->CSV_EXPORT(false, behalten), Csv_Ergebnis::Abgebrochen);
    ASSERT_EQ(behalten.gefragt.size(), 1u);
    EXPECT_EQ(behalten.gefragt[0].first, "Datei vorhanden!");
    EXPECT_EQ(behalten.gefragt[0].second,
              (std::vector<std::string>{"Datei vorhanden!", e.g->CSV_Datei, "L\xF6schen?", ""}));
    EXPECT_EQ(lesen(e.g->CSV_Datei), "behalten");

    Fragen ersetzen;
    ersetzen.antworten = {Antwort::Ja};
    EXPECT_EQ(e.c->CSV_EXPORT(false, ersetzen), Csv_Ergebnis::Geschrieben);
    EXPECT_EQ(lesen(e.g->CSV_Datei), erst);
}

TEST(ChargeCsv, PenColoursFollowTheFurnaceRowOrTheDefaultRow) {
    Export e(feste_charge(), "farben");
    // With furnace row 3, the colour of column k is Farbtabelle[Kanal_Farbe[3][k]], so f[0] takes
    // entry 5 and f[10] takes entry 7.
    e.g->Kurve_Ofen = 3;
    e.g->Kanal_Farbe[3][0] = 5;
    e.g->Kanal_Farbe[3][10] = 7;
    e.g->Kanal_Farbe[3][11] = 9;  // column 11 has no channel
    auto f = e.c->Kurve_Farbe();
    EXPECT_EQ(f[0], e.g->Farbtabelle[5]);
    EXPECT_EQ(f[10], e.g->Farbtabelle[7]);
    // Row 0 is read one column further on: f[0] takes Kanal_Farbe[0][1] = 6 and f[10] takes
    // Kanal_Farbe[0][11] = 8.
    e.g->Kurve_Ofen = 0;
    e.g->Kanal_Farbe[0][0] = 4;
    e.g->Kanal_Farbe[0][1] = 6;
    e.g->Kanal_Farbe[0][11] = 8;
    f = e.c->Kurve_Farbe();
    EXPECT_EQ(f[0], e.g->Farbtabelle[6]);
    EXPECT_EQ(f[10], e.g->Farbtabelle[8]);
    // The batch's furnace is found by its serial.
    e.g->Ofen_Serie[4] = "1206-042-XYZ";
    // Reloading finds the serial at index 4 and sets Kurve_Ofen to 5, one above that index.
    e.c->Charge_geladen();
    EXPECT_EQ(e.g->Kurve_Ofen, 5);
}
