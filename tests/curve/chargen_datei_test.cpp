// How the loaded batch reads a file: layouts decided by the header markers and the file's own name,
// record counts of files with a partial last record, the time tests of the scan and of the decoding
// pass, the information text, and files that are missing.
#include <gtest/gtest.h>

#include "charge_bau.h"
#include "curve/geladene_charge.h"
#include "curve/batch_info.h"

using namespace testbau;
using fx::Chargen_Satz;
using fx::Geladene_Charge;

namespace {

const fs::path kFixtures = fs::path(FX_TEST_DATA) / "fixtures" / "curve";

Datei alte_form() {
    Datei d;
    Chargen_Satz s1;
    s1.zeit_setzen(zeit(2024, 3, 5, 8, 0, 0));
    fx::Ofen_Name_Packen(s1, "Ofen");
    d.setze(1, s1);
    return d;
}

struct Fenster {
    std::unique_ptr<fx::Globale_Daten> g = modell();
    int grundeinstellungen = 0;
    Geladene_Charge c{*g, {&zonen_tabelle, [this](fx::Globale_Daten& m, int s) {
                               ++grundeinstellungen;
                               feste_tabelle(m, s);
                           }}};
    fs::path ordner;

    explicit Fenster(const std::string& name) : ordner(frischer_ordner(name)) {}
    Geladene_Charge& laden(const fs::path& p) {
        g->Chargen_Datei = p.string();
        c.Charge_geladen();
        return c;
    }
    Geladene_Charge& laden(const Datei& d, const std::string& name = "D1206042XYZ000123050324.CXD") {
        fs::path p = ordner / name;
        d.schreiben(p);
        return laden(p);
    }
};

}  // namespace

TEST(ChargenDatei, TwoOfThreeMarkersIsTheOldFormWithTheChannelWordsRead) {
    Fenster f("zwei_marken");
    auto& c = f.laden(kFixtures / "zwei_marken.cxd");
    EXPECT_EQ(f.g->Ofen_Art[0], 0);
    EXPECT_FALSE(f.g->Kopf_Gelesen);
    EXPECT_EQ(f.grundeinstellungen, 1);
    EXPECT_EQ(f.g->Kanal_Code[0][0], 0x0901);
    EXPECT_EQ(f.g->Kanal_Adresse[0][7], 107);
    EXPECT_EQ(f.g->Kanal_Code[0][8], 0);  // record 4 has no marker: channels 8..11 are not read
    EXPECT_EQ(f.g->Chargen_Text[0], "Standard 1            ");
    EXPECT_EQ(c.Ofen_Titel(), "Ofen Zwei Marken");
    EXPECT_EQ(werte(c.Wertliste(0)), (std::vector<std::int32_t>{850, 851}));
    EXPECT_EQ(c.Label_Start(), "05.03.24 08:01");
}

TEST(ChargenDatei, PartialLastRecordReadsAsZeroBytes) {
    Fenster f("teilsatz");
    auto& c = f.laden(kFixtures / "teilsatz.cxd");
    EXPECT_EQ(c.Letzter_Satz(), 7u);
    EXPECT_EQ(werte(c.Wertliste(0)), (std::vector<std::int32_t>{800, 805, 77}));
    EXPECT_EQ(c.Text(c.Wertliste(4)[2]), "240305 09:02:00   0.5A");
    EXPECT_EQ(c.Text(c.Wertliste(6)[2]), "240305 09:02:00   0.000 Ohm");
    EXPECT_EQ(c.Wertliste(5)[2].wert, 0);
    EXPECT_EQ(c.Label_Ende(), "05.03.24 09:02");
}

TEST(ChargenDatei, RecordCountRoundsHalfARecordToEven) {
    // A trailing half record counts only when the whole count is odd (100.5 -> 100, 101.5 -> 102).
    for (std::uint64_t ganze : {100u, 101u}) {
        SCOPED_TRACE(ganze);
        Datei d = alte_form();
        for (std::uint64_t r = 5; r <= ganze; ++r)
            d.setze(r, mess(110, zeit(2024, 3, 5, 8 + static_cast<int>(r / 60), static_cast<int>(r % 60), 0),
                            {1, 1, 0, 0, 0, 0, 0}));
        std::string b = d.bytes();
        auto spaet = mess(110, zeit(2024, 3, 6, 12, 0, 0), {9, 9, 0, 0, 0, 0, 0}).bytes();
        b.append(reinterpret_cast<const char*>(spaet.data()), 11);
        Fenster f("runden");
        fs::path p = f.ordner / "D1206042XYZ000123050324.CXD";
        Datei::schreibe_bytes(p, b);
        auto& c = f.laden(p);
        EXPECT_EQ(c.Label_Ende(), ganze == 100 ? "05.03.24 09:40" : "06.03.24 12:00");
        EXPECT_EQ(c.Wertliste(0).size(), ganze == 100 ? 96u : 98u);
    }
}

TEST(ChargenDatei, SpecialSerialIsDecidedByTheFileNameOnly) {
    Datei d;
    std::array<std::int16_t, 12> code{}, adresse{};
    kopf(d, "Sonderofen", zeit(2024, 3, 5, 8, 0, 0), code, adresse);
    Gruppe gr;
    gr.t = zeit(2024, 3, 5, 8, 5, 0);
    gr.soll = 900;
    gr.an(d);
    {
        Fenster f("sonder");
        auto& c = f.laden(d, "D0708001QLR000001050324.CXD");
        EXPECT_EQ(f.g->Ofen_Art[0], 0);
        EXPECT_TRUE(f.g->Kopf_Gelesen);
        // Decoded from record 5 on as measurements: the header texts fail the date test, the four
        // records of the group (new and valid, or exempt from the date test) are all measurements.
        EXPECT_EQ(c.Wertliste(0).size(), 4u);
        EXPECT_EQ(c.Wertliste(0)[0].wert, 900);
        EXPECT_TRUE(c.Sollliste(1).empty());
    }
    {
        // The same name in a folder, not in the file's own name, changes nothing.
        Fenster f("sonder_ordner");
        fs::create_directories(f.ordner / "D0708001QLR000001050324");
        auto& c = f.laden(d, "D0708001QLR000001050324/D1206042XYZ000001050324.CXD");
        EXPECT_EQ(f.g->Ofen_Art[0], -10);
        EXPECT_TRUE(c.Wertliste(0).empty());
        EXPECT_EQ(c.Sollliste(1).size(), 1u);
    }
}

TEST(ChargenDatei, ImportMarkComesFromTheFileName) {
    Datei d = alte_form();
    d.an(mess(110, zeit(2024, 3, 5, 8, 1, 0), {1, 1, 0, 0, 0, 0, 0}));
    Fenster f("usb");
    EXPECT_EQ(f.laden(d, "US1206042XYZ00123050324.CXD").Ofen_Titel(), "Ofen              (USB-Import)");
    fs::create_directories(f.ordner / "USB");
    EXPECT_EQ(f.laden(d, "USB/D1206042XYZ000123050324.CXD").Ofen_Titel(), "Ofen            ");
}

TEST(ChargenDatei, ScanAndDecodingPassTestTimesDifferently) {
    Datei d = alte_form();
    d.an(mess(110, zeit(2024, 3, 5, 10, 0, 30), {1, 0, 0, 0, 0, 0, 0}));
    d.an(mess(110, zeit(2024, 3, 5, 10, 0, 10), {2, 0, 0, 0, 0, 0, 0}));  // same minute, earlier second
    d.an(mess(110, zeit(2024, 3, 5, 24, 30, 0), {3, 0, 0, 0, 0, 0, 0}));  // hour 24: scan only, as 00:30
    d.an(mess(110, zeit(2005, 3, 5, 11, 0, 0), {4, 0, 0, 0, 0, 0, 0}));   // year 5: decoding pass only
    d.an(mess(110, zeit(2024, 3, 5, 11, 0, 0), {5, 0, 0, 0, 0, 0, 0}));
    d.an(mess(110, zeit(2024, 3, 5, 11, 0, 0), {5, 0, 0, 0, 0, 0, 0}));  // identical to the one before
    Fenster f("zeiten");
    auto& c = f.laden(d);
    EXPECT_EQ(werte(c.Wertliste(0)), (std::vector<std::int32_t>{1, 2, 4, 5}));
    EXPECT_EQ(c.Label_Start(), "05.03.24 00:30");
    EXPECT_EQ(c.Label_Ende(), "05.03.24 11:00");
    EXPECT_EQ(c.Label_Dauer(), "0,10:30");
    EXPECT_EQ(c.Skala_Max(), 106);
    EXPECT_EQ(c.Skala(), 106);
    EXPECT_EQ(c.Text(c.Wertliste(0)[2]),
              "050305 11:00:00   4\xB0"
              "C");
}

TEST(ChargenDatei, LongBatchIsShownOverItsFirst2400000Seconds) {
    Datei d = alte_form();
    d.an(mess(110, zeit(2024, 1, 1, 0, 0, 0), {1, 0, 0, 0, 0, 0, 0}));
    d.an(mess(110, zeit(2024, 2, 15, 0, 0, 0), {2, 0, 0, 0, 0, 0, 0}));  // 45 days later
    Fenster f("lang");
    auto& c = f.laden(d);
    EXPECT_EQ(c.Label_Dauer(), "27,18:40");
    EXPECT_EQ(c.Skala_Max(), 6667);
    EXPECT_EQ(c.Skala(), 6667);
    EXPECT_EQ(c.Achse().label[4], "28.01.24 18:42");  // 360 x 6667 s = 2,400,120 s after the start
    EXPECT_TRUE(c.Achse().vor);
    EXPECT_FALSE(c.Achse().zoom_aus);
    EXPECT_TRUE(c.Achse().zoom_ein);
    c.Zeit_Vor();
    EXPECT_EQ(c.Achse().label[0], "01.01.24 02:30");
    EXPECT_TRUE(c.Achse().zurueck);
    c.Zeit_Zurueck();
    EXPECT_EQ(c.Achse().label[0], "01.01.24 00:00");
    EXPECT_FALSE(c.Achse().zurueck);
}

TEST(ChargenDatei, InformationTextStaysWithinItsLength) {
    Datei d = alte_form();
    d.an(mess(110, zeit(2024, 3, 5, 8, 1, 0), {1, 0, 0, 0, 0, 0, 0}));
    for (std::int16_t code : {9002, 9016, 9017, 9020}) {
        Chargen_Satz s;
        s.code = code;
        fx::Info_Teil_Packen(s, "Info " + std::to_string(code));
        d.an(s);
    }
    Chargen_Satz k;
    k.code = 159;
    k.zeit_setzen(zeit(2024, 3, 5, 8, 0, 0));
    k.b[4] = 'K';
    k.b[5] = 'E';
    k.v = {0x4E4E, 0x5555, 0x4E4E, 0x2047, 0x2020, 0x2020, 0x2020};
    d.an(k);
    Fenster f("info");
    auto& c = f.laden(d);
    const std::string info = f.g->Info_Text.str();
    EXPECT_EQ(info.substr(10, 10), "Info 9002 ");
    EXPECT_EQ(info.substr(150, 10), "Info 9016 ");
    EXPECT_EQ(info.substr(0, 10), std::string(10, ' '));
    EXPECT_EQ(f.g->Info_Name, "KENNUUNNG       ");
    // The writer lines (blank for this file) come first, then the batch identification.
    EXPECT_EQ(fx::Chargeninfo_Text(*f.g, c.Info_Meldetext()).substr(0, 58),
              std::string(40, ' ') + "KENNUUNNG       \r\n");
    EXPECT_EQ(c.Wertliste(0).size(), 1u);
}

TEST(ChargenDatei, MissingFileReplacesTheTimesOfTheBatchBefore) {
    Datei d = alte_form();
    d.an(mess(110, zeit(2024, 3, 5, 8, 1, 0), {1, 0, 0, 0, 0, 0, 0}));
    d.an(mess(110, zeit(2024, 3, 5, 9, 1, 0), {2, 0, 0, 0, 0, 0, 0}));
    Fenster f("fehlt");
    f.laden(d);
    auto& c = f.laden(f.ordner / "D9999999999000001010124.CXD");
    // Nothing of the batch before stays: no start, no duration, no time axis.
    EXPECT_EQ(c.Label_Start(), "");
    EXPECT_EQ(c.Label_Dauer(), "");
    EXPECT_FALSE(c.Zeit_Gesetzt());
    EXPECT_TRUE(c.Wertliste(0).empty());
    EXPECT_EQ(c.Info_Meldetext(), "\r\n");
    EXPECT_EQ(f.g->Chargen_Text[5], "MELD 05               ");
    EXPECT_EQ(c.Slots().Slot_Ist[0][0], 0);
}
