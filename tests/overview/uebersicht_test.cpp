#include "overview/uebersicht.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "frame/ui_text.h"

#include "overview/uebersicht_fixture.h"

namespace fx {
namespace {

using test::kGelb;
using test::kGruen;
using test::kNormal;
using test::kRot;

class UebersichtTest : public ::testing::Test, protected test::Uebersicht_Welt {
protected:
    Menue_Anzeige a;
    void SetUp() override {
        Menue_Laden(a, g);
        Taste_Aktion(a, g, q, 0, true);
    }
    const Ofen_Spalte& zeile(int f) const { return a.ofen[static_cast<std::size_t>(f)]; }
};

// ---- status column -----------------------------------------------------------------------------------

struct Status_Fall {
    const char* name;
    std::int16_t art;
    std::int16_t sps_typ;
    std::int16_t w9, w16, w17, w37, w87, w88;
    std::uint32_t farbe_vorher;
    const char* text;
    std::uint32_t farbe;
};

class StatusRegeln : public UebersichtTest, public ::testing::WithParamInterface<Status_Fall> {};

TEST_P(StatusRegeln, FirstMatchingRuleSetsCaptionAndColour) {
    const Status_Fall& c = GetParam();
    g.Ofen_Art[1] = c.art;
    g.SPS_Typ[0] = c.sps_typ;
    wort(0, 9) = c.w9;
    wort(0, 16) = c.w16;
    wort(0, 17) = c.w17;
    wort(0, 37) = c.w37;
    wort(0, 87) = c.w87;
    wort(0, 88) = c.w88;
    a.ofen[0].Status_Farbe = c.farbe_vorher;
    Seite_Act(a, g, q);
    EXPECT_EQ(zeile(0).Status, c.text);
    EXPECT_EQ(zeile(0).Status_Farbe, c.farbe);
}

constexpr std::int16_t kBit14 = 0x4000;
INSTANTIATE_TEST_SUITE_P(
    Overview, StatusRegeln,
    ::testing::Values(Status_Fall{"fault_word88", 1, 0, 0, 0, 0, 1, 0, 0x10, kNormal, "Fehler", kRot},
                      Status_Fall{"fault_word87_high_bits", 1, 0, 0, 0, 0, 0, 4, 0, kNormal, "Fehler", kRot},
                      Status_Fall{"messages_1_2_no_fault_small_kind", 1, 0, 0, 0, 0, 0, 3, 0, kNormal, "Aus", kNormal},
                      Status_Fall{"messages_1_2_fault_kind4", 4, 0, 0, 0, 0, 0, 3, 0, kNormal, "Fehler", kRot},
                      Status_Fall{"kind4_without_fault_green_blank", 4, 0, 0, 0, 0, 1, 0, 0, kNormal, "", kGruen},
                      Status_Fall{"running", 1, 0, 0, 0, 0, 1, 0, 0, kNormal, "Automatik", kGruen},
                      Status_Fall{"halted", 1, 0, 0, 0, 0, 2, 0, 0, kNormal, "angehalten", kGelb},
                      Status_Fall{"plant_halted_is_manual", 1, 50, 0, 0, 0, 2, 0, 0, kNormal, "Manuell", kGelb},
                      Status_Fall{"delayed_start", 1, 0, kBit14, 7, 5, 0, 0, 0, kNormal, "Start um  07:05", kGelb},
                      Status_Fall{"delayed_start_last_two_digits", 1, 0, kBit14, 23, 59, 0, 0, 0, kNormal,
                                  "Start um  23:59", kGelb},
                      Status_Fall{"idle", 1, 0, 0, 7, 5, 0, 0, 0, kNormal, "Aus", kNormal},
                      Status_Fall{"fault_already_red_shows_state", 1, 0, 0, 0, 0, 1, 0, 1, kRot, "Automatik", kGruen}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UebersichtTest, LastingFaultBlinksBetweenFaultAndState) {
    wort(2, 37) = 1;
    wort(2, 88) = 0x100;
    std::vector<std::string> gesehen;
    for (int i = 0; i < 4; ++i) {
        Seite_Act(a, g, q);
        gesehen.push_back(zeile(2).Status);
    }
    EXPECT_EQ(gesehen, (std::vector<std::string>{"Fehler", "Automatik", "Fehler", "Automatik"}));
    wort(2, 88) = 0;
    Seite_Act(a, g, q);
    Seite_Act(a, g, q);
    EXPECT_EQ(zeile(2).Status, "Automatik");
}

// ---- offline and connecting furnaces -----------------------------------------------------------------

TEST_F(UebersichtTest, OfflineRowsShowOfflineOrBlinkingConnectAndNoValues) {
    // Furnace 1 switched off, furnace 2 connecting, furnace 3 a serial-link furnace whose port failed.
    for (int f : {0, 1, 2}) g.Ofen_Online[static_cast<std::size_t>(f)] = false;
    g.Ofen_Aktiv_Option[0] = false;
    g.Ofen_SER[2] = true;
    g.SER_Fehler[2] = true;
    a.ofen[1].Istwert =
        "123 \xB0"
        "C";
    a.ofen[1].Befehl = "alt";
    g.SPS_Uhr_Text[1] = "13.12.26 20:00";

    std::vector<std::uint32_t> farben_connect, farben_ser;
    for (int i = 0; i < 3; ++i) {
        Seite_Act(a, g, q);
        EXPECT_EQ(zeile(0).Status, "Offline");
        EXPECT_EQ(zeile(0).Status_Farbe, kNormal);
        EXPECT_EQ(zeile(1).Status, "Connect");
        EXPECT_EQ(zeile(2).Status, "");
        farben_connect.push_back(zeile(1).Status_Farbe);
        farben_ser.push_back(zeile(2).Status_Farbe);
    }
    EXPECT_EQ(farben_connect, (std::vector<std::uint32_t>{kRot, kNormal, kRot}));
    EXPECT_EQ(farben_ser, farben_connect);
    EXPECT_EQ(zeile(1).OfenSelect, "2: Kammer 2        ");  // number and display name only, no clock
    for (const std::string* s :
         {&zeile(1).Befehl, &zeile(1).Soll_Bef, &zeile(1).Sollwert, &zeile(1).Istwert, &zeile(1).Stellwert}) {
        EXPECT_EQ(*s, "");
    }
}

TEST_F(UebersichtTest, OnlineButtonShowsClockAndProtocolMark) {
    g.SPS_Uhr_Text[3] = "13.12.26 20:15";
    g.TXT_Aktiv[3] = true;
    g.SPS_Uhr_Text[4] = "13.12.26 20:16";
    Seite_Act(a, g, q);
    EXPECT_EQ(zeile(3).OfenSelect, "4: Kammer 4        \r\n13.12.26 20:15  CSV");
    EXPECT_EQ(zeile(4).OfenSelect, "5: Kammer 5        \r\n13.12.26 20:16");
}

// ---- value columns -------------------------------------------------------------------------------------

struct Werte_Fall {
    const char* name;
    std::int16_t art, sps_typ;
    bool ser;
    std::int16_t w37, w41, w42;
    const char* befehl;
    const char* soll_bef;
    const char* sollwert;
    const char* stellwert;
    const char* istwert;
};

class WerteSpalten : public UebersichtTest, public ::testing::WithParamInterface<Werte_Fall> {};

TEST_P(WerteSpalten, StepCommandDecidesTheRow) {
    const Werte_Fall& c = GetParam();
    g.Ofen_Art[1] = c.art;
    g.SPS_Typ[0] = c.sps_typ;
    g.Ofen_SER[0] = c.ser;
    g.Prog_Ende_Text[0] = "13.12.26 22:00";
    g.Restzeit_Text[0] = "101:30h";
    wort(0, 37) = c.w37;
    wort(0, 41) = c.w41;
    wort(0, 42) = c.w42;
    wort(0, 43) = 1234;  // 123.4 degC
    wort(0, 44) = 1005;  // 100.5 degC rounds up
    wort(0, 122) = 800;
    wort(0, 142) = 1205;
    a.ofen[0].Soll_Bef = "vorher";
    Seite_Act(a, g, q);
    EXPECT_EQ(zeile(0).Befehl, c.befehl);
    EXPECT_EQ(zeile(0).Soll_Bef, c.soll_bef);
    EXPECT_EQ(zeile(0).Sollwert, c.sollwert);
    EXPECT_EQ(zeile(0).Stellwert, c.stellwert);
    EXPECT_EQ(zeile(0).Istwert, c.istwert);
}

INSTANTIATE_TEST_SUITE_P(
    Overview, WerteSpalten,
    ::testing::Values(Werte_Fall{"ramp", 1, 0, false, 1, 3, 1, "3 Rampe  (101:30h)",
                                 "800\xB0"
                                 "C  120,5K/h",
                                 "123 \xB0"
                                 "C",
                                 "13.12.26 22:00  ",
                                 "101 \xB0"
                                 "C"},
                      Werte_Fall{"hold_while_halted", 1, 0, false, 2, 3, 2, "3 Haltezeit  (101:30h)",
                                 "800\xB0"
                                 "C  120,5h",
                                 "123 \xB0"
                                 "C",
                                 "13.12.26 22:00  ",
                                 "101 \xB0"
                                 "C"},
                      Werte_Fall{"manual", 1, 0, false, 1, 3, 3, "3 Manuell",
                                 "800\xB0"
                                 "C          ",
                                 "123 \xB0"
                                 "C",
                                 "13.12.26 22:00  ",
                                 "101 \xB0"
                                 "C"},
                      Werte_Fall{"load_keeps_step_text", 1, 0, false, 1, 3, 4, "3 Laden", "vorher",
                                 "123 \xB0"
                                 "C",
                                 "13.12.26 22:00  ",
                                 "101 \xB0"
                                 "C"},
                      Werte_Fall{"program_call_keeps_step_text", 1, 0, false, 1, 3, 5, "3 Aufruf Programm", "vorher",
                                 "123 \xB0"
                                 "C",
                                 "13.12.26 22:00  ",
                                 "101 \xB0"
                                 "C"},
                      Werte_Fall{"unknown_command_empties", 1, 0, false, 1, 3, 0, "", "", "", "",
                                 "101 \xB0"
                                 "C"},
                      Werte_Fall{"unknown_command_serial_keeps_set_point", 1, 0, true, 1, 3, 9, "", "",
                                 "123 \xB0"
                                 "C",
                                 "",
                                 "101 \xB0"
                                 "C"},
                      Werte_Fall{"plant_has_no_step", 1, 50, false, 2, 3, 1, "", "", "", "",
                                 "101 \xB0"
                                 "C"},
                      Werte_Fall{"idle_shows_actual_value_only", 1, 0, false, 0, 3, 1, "", "", "", "",
                                 "101 \xB0"
                                 "C"},
                      Werte_Fall{"kind4_shows_nothing", 4, 0, false, 1, 3, 1, "", "", "", "", ""},
                      Werte_Fall{"step_beyond_image_leaves_step_values_empty", 1, 0, false, 1, 1002, 1,
                                 "1002 Rampe  (101:30h)", "",
                                 "123 \xB0"
                                 "C",
                                 "13.12.26 22:00  ",
                                 "101 \xB0"
                                 "C"},
                      Werte_Fall{"negative_step_leaves_step_values_empty", 1, 0, false, 1, -200, 2,
                                 "-200 Haltezeit  (101:30h)", "",
                                 "123 \xB0"
                                 "C",
                                 "13.12.26 22:00  ",
                                 "101 \xB0"
                                 "C"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UebersichtTest, ShortImageReadsZeroAndNeverOverruns) {
    std::vector<std::int16_t> kurz(50, 0);
    kurz[37] = 1;
    kurz[41] = 1;
    kurz[42] = 1;
    q.worte[0] = kurz;
    Seite_Act(a, g, q);
    EXPECT_EQ(zeile(0).Befehl, "1 Rampe  ()");
    EXPECT_EQ(zeile(0).Soll_Bef, "");
    EXPECT_EQ(zeile(0).Istwert,
              "0 \xB0"
              "C");
}

// ---- picture area --------------------------------------------------------------------------------------

TEST_F(UebersichtTest, PlantSelectionSwitchesPictureAndBackToTrendOnce) {
    // A plant line controller: its layout word names the channel table at word 50.
    g.Ofen_Art[2] = -4046;
    g.SPS_Typ[1] = 50;
    OfenSelect_Click(a, g, q, 1);
    Bild_Auftrag b1 = Seite_Act(a, g, q);
    EXPECT_TRUE(b1.transport_init);
    EXPECT_FALSE(a.Kurvenansicht);
    Bild_Auftrag b2 = Seite_Act(a, g, q);
    EXPECT_TRUE(b2.transport_aktual);
    EXPECT_FALSE(b2.transport_init);

    g.Ofen_Nr = 4;  // another furnace got selected; the next refresh restores the trend
    g.Ofen_Index = 3;
    Bild_Auftrag b3 = Seite_Act(a, g, q);
    EXPECT_TRUE(b3.trend_zurueck);
    EXPECT_TRUE(a.Kurvenansicht);
    EXPECT_EQ(a.Titel, "Temperaturverlauf  Ofen-4          ");
    EXPECT_EQ(zeile(3).OfenSelect_Farbe, kGruen);
    Bild_Auftrag b4 = Seite_Act(a, g, q);
    EXPECT_FALSE(b4.trend_zurueck || b4.transport_init || b4.transport_aktual);
}

// ---- furnace selection ---------------------------------------------------------------------------------

TEST_F(UebersichtTest, ClickOnOnlineFurnaceSelectsItAndColoursItsButton) {
    g.Charge_Nr[2] = 17;
    g.Charge_Nr_Gespeichert[2] = 16;
    Bild_Auftrag b = OfenSelect_Click(a, g, q, 2);
    EXPECT_EQ(g.Ofen_Nr, 3);
    EXPECT_EQ(g.Ofen_Index, 2);
    EXPECT_EQ(g.Ofen_Geklickt, 3);
    EXPECT_EQ(g.Ofen_Alt, 3);
    EXPECT_EQ(g.Logdaten_Ofen, 2);
    EXPECT_TRUE(b.trend_einrichten);
    for (int k = 0; k < kOefen; ++k) EXPECT_EQ(zeile(k).OfenSelect_Farbe, k == 2 ? kGruen : kNormal) << k;
    EXPECT_EQ(a.Titel, "Temperaturverlauf  Ofen-3          ");
    EXPECT_EQ(a.Label3_0, "Kammer 3        ");
    EXPECT_EQ(a.Label3_12, "2401-003-ABC, Charge 17");
    EXPECT_FALSE(a.Label2_sichtbar);
    EXPECT_EQ(zeile(2).OfenSelect_Tip, "Ofen-3            2401-003-ABC");

    g.Charge_Nr_Gespeichert[2] = 17;
    Bild_Auftrag b2 = OfenSelect_Click(a, g, q, 2);
    EXPECT_FALSE(b2.trend_einrichten);  // same furnace again: titles and keys only
    EXPECT_TRUE(a.Label2_sichtbar);
    EXPECT_EQ(a.Label3_12, "2401-003-ABC, Charge 17");
}

TEST_F(UebersichtTest, OfflineClickKeepsSelectionButF5FollowsClickedFurnace) {
    g.Ofen_Online[4] = false;
    dateien.insert("/daten/FX_RX5.DAT");
    OfenSelect_Click(a, g, q, 2);
    EXPECT_EQ(a.Taste[4], "");
    OfenSelect_Click(a, g, q, 4);
    EXPECT_EQ(g.Ofen_Nr, 3);
    EXPECT_EQ(g.Ofen_Index, 2);
    EXPECT_EQ(g.Ofen_Geklickt, 5);
    EXPECT_EQ(zeile(2).OfenSelect_Farbe, kGruen);
    EXPECT_EQ(zeile(4).OfenSelect_Farbe, kNormal);
    EXPECT_EQ(g.Element_Datei[2], "/daten/FX_RX5.DAT");
    EXPECT_EQ(a.Taste[4], "Elemente");
    EXPECT_EQ(Taste_Aktion(a, g, q, 4, false).folge, Tasten_Folge::ElementStatistik);
}

TEST_F(UebersichtTest, NoFurnaceOnlineEndsInNoSelection) {
    g.Ofen_Online.fill(false);
    dateien.insert("/daten/FX_RX2.DAT");
    a.Taste[0] = "Programme";
    a.Taste[1] = "Start";
    a.Taste_Farbe[1] = kGruen;
    a.Start_Befehl[1] = 2;
    a.Label3_0 = "x";
    OfenSelect_Click(a, g, q, 1);
    EXPECT_EQ(g.Ofen_Nr, 0);
    EXPECT_EQ(a.Taste[0], "");
    EXPECT_EQ(a.Taste[1], "");
    EXPECT_EQ(a.Taste_Farbe[1], kNormal);
    EXPECT_EQ(a.Label3_0, "");
    EXPECT_EQ(a.Start_Befehl[1], 0);
    EXPECT_EQ(a.Taste[4], "Elemente");
    for (const Ofen_Spalte& z : a.ofen) EXPECT_EQ(z.OfenSelect_Farbe, kNormal);
}

TEST_F(UebersichtTest, RecordingFileShowsLogDataEntry) {
    g.Aufzeichnung_Datei[5] = "/log/2026/F6.CXD";
    g.Ofen_Online.fill(false);
    EXPECT_FALSE(OfenSelect_Click(a, g, q, 5).logdaten);  // no selection: the entry is left alone
    g.Ofen_Online.fill(true);
    EXPECT_TRUE(OfenSelect_Click(a, g, q, 5).logdaten);
    EXPECT_FALSE(a.Logdaten_sichtbar);
    dateien.insert("/log/2026/F6.CXD");
    OfenSelect_Click(a, g, q, 5);
    EXPECT_TRUE(a.Logdaten_sichtbar);
    OfenSelect_Click(a, g, q, 1);
    EXPECT_FALSE(a.Logdaten_sichtbar);
}

// ---- F1..F6 captions per furnace kind -----------------------------------------------------------------

struct Art_Fall {
    const char* name;
    std::int16_t art, sps_typ, element_modus;
    const char* f1;
    const char* f6;
    const char* titel;
    const char* label12;
};

class TastenJeArt : public UebersichtTest, public ::testing::WithParamInterface<Art_Fall> {};

TEST_P(TastenJeArt, CaptionsFollowTheKind) {
    const Art_Fall& c = GetParam();
    g.Ofen_Art[1] = c.art;
    g.SPS_Typ[0] = c.sps_typ;
    g.Element_Modus[0] = c.element_modus;
    g.Charge_Nr[0] = 5;
    wort(0, 37) = 1;
    OfenSelect_Click(a, g, q, 0);
    EXPECT_EQ(a.Taste[0], c.f1);
    EXPECT_EQ(a.Taste[5], c.f6);
    EXPECT_EQ(a.Titel, c.titel);
    EXPECT_EQ(a.Label3_12, c.label12);
}

INSTANTIATE_TEST_SUITE_P(Overview, TastenJeArt,
                         ::testing::Values(Art_Fall{"kind0", 0, 0, 0, "Programme", "",
                                                    "Temperaturverlauf  Ofen-1          ", "2401-001-ABC, Charge 5"},
                                           Art_Fall{"kind2_with_elements", 2, 0, 1, "Programme", "Strom",
                                                    "Temperaturverlauf  Ofen-1          ", "2401-001-ABC, Charge 5"},
                                           Art_Fall{"kind3_no_programs", 3, 0, 2, "", "Strom",
                                                    "Temperaturverlauf  Ofen-1          ", "2401-001-ABC, Charge 5"},
                                           Art_Fall{"channel_configured", -3996, 0, 0, "Programme", "",
                                                    "Temperaturverlauf  Ofen-1          ", "2401-001-ABC, Charge 5"},
                                           Art_Fall{"plant_line", -4046, 50, 0, "", "", "Ofen-1          ",
                                                    "2401-001-ABC"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- arming of F2 and F3 --------------------------------------------------------------------------------

struct Scharf_Fall {
    const char* name;
    std::int16_t art, sps_typ;
    bool sonderserie;
    std::int16_t w37, w239;
    const char* f2;
    const char* f3;
    std::int16_t start, halt;
};

class ScharfRegeln : public UebersichtTest, public ::testing::WithParamInterface<Scharf_Fall> {};

TEST_P(ScharfRegeln, FirstRuleSetsCaptionsAndCommands) {
    const Scharf_Fall& c = GetParam();
    g.Ofen_Art[4] = c.art;
    g.SPS_Typ[3] = c.sps_typ;
    g.Sonderserie_Flag[3] = c.sonderserie;
    wort(3, 37) = c.w37;
    wort(3, 239) = c.w239;
    // Earlier state: both keys armed with captions, as after a click on a halted furnace.
    a.Taste[1] = "alt";
    a.Taste[2] = "alt";
    a.Start_Befehl[3] = 2;
    a.Halt_Befehl[3] = 1;
    OfenSelect_Click(a, g, q, 3);
    EXPECT_EQ(a.Taste[1], c.f2);
    EXPECT_EQ(a.Taste[2], c.f3);
    EXPECT_EQ(a.Start_Befehl[3], c.start);
    EXPECT_EQ(a.Halt_Befehl[3], c.halt);
}

INSTANTIATE_TEST_SUITE_P(Overview, ScharfRegeln,
                         ::testing::Values(
                             // A: no commands for large kinds, plant line controllers and the special series (a key
                             // without a caption is disarmed too).
                             Scharf_Fall{"A_kind4", 4, 0, false, 2, 2, "", "", 0, 0},
                             Scharf_Fall{"A_plant", -4046, 50, false, 2, 2, "", "", 0, 0},
                             Scharf_Fall{"A_special_series", 1, 0, true, 1, 2, "", "", 0, 0},
                             Scharf_Fall{"B_running", 1, 0, false, 1, 2, "", "Halt Kammer 4        ", 0, 1},
                             Scharf_Fall{"C_halted", 1, 0, false, 2, 0, "weiter Kammer 4        ",
                                         "Abbruch Kammer 4        ", 2, 1},
                             Scharf_Fall{"D_idle_start_offered", 1, 0, false, 0, 2, "Start Kammer 4        ", "", 2, 0},
                             Scharf_Fall{"D_idle_no_offer", 1, 0, false, 0, 1, "", "", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UebersichtTest, HaltedFurnaceAlternatesKeyColoursPerClick) {
    wort(0, 37) = 2;
    OfenSelect_Click(a, g, q, 0);
    EXPECT_EQ(a.Taste_Farbe[1], kGruen);
    EXPECT_EQ(a.Taste_Farbe[2], kNormal);
    OfenSelect_Click(a, g, q, 0);
    EXPECT_EQ(a.Taste_Farbe[1], kNormal);
    EXPECT_EQ(a.Taste_Farbe[2], kRot);
    wort(0, 37) = 1;  // running again: both back to normal
    OfenSelect_Click(a, g, q, 0);
    EXPECT_EQ(a.Taste_Farbe[1], kNormal);
    EXPECT_EQ(a.Taste_Farbe[2], kNormal);
}

// The keys follow the selected furnace's state on every refresh, captions and commands together, through
// the sequence an operator sees: running, halted by F3, continued by F2, running again, ended.
TEST_F(UebersichtTest, RefreshBringsKeysAndCommandsIntoLineWithTheState) {
    struct Stand {
        std::int16_t w37, w239;
        const char* f2;
        const char* f3;
        std::int16_t start, halt;
    };
    const Stand folge[] = {
        {1, 0, "", "Halt Kammer 1        ", 0, 1},
        {2, 0, "weiter Kammer 1        ", "Abbruch Kammer 1        ", 2, 1},
        {1, 0, "", "Halt Kammer 1        ", 0, 1},
        {0, 2, "Start Kammer 1        ", "", 2, 0},
        {0, 0, "", "", 0, 0},
    };
    wort(0, 37) = 1;
    OfenSelect_Click(a, g, q, 0);
    for (const Stand& s : folge) {
        SCOPED_TRACE(testing::Message() << "word 37 = " << s.w37);
        wort(0, 37) = s.w37;
        wort(0, 239) = s.w239;
        Seite_Act(a, g, q);
        EXPECT_EQ(a.Taste[1], s.f2);
        EXPECT_EQ(a.Taste[2], s.f3);
        EXPECT_EQ(a.Start_Befehl[0], s.start);
        EXPECT_EQ(a.Halt_Befehl[0], s.halt);
    }
    // A furnace not selected changes nothing on the keys.
    wort(1, 37) = 2;
    Seite_Act(a, g, q);
    EXPECT_EQ(a.Taste[1], "");
    EXPECT_EQ(a.Start_Befehl[1], 0);
}

// Continue and abort take turns in colour on a click; a refresh that finds the furnace still halted keeps
// the colours, one that finds it newly halted gives them their turn.
TEST_F(UebersichtTest, RefreshKeepsTheContinueColoursWhileTheFurnaceStaysHalted) {
    wort(0, 37) = 2;
    OfenSelect_Click(a, g, q, 0);
    ASSERT_EQ(a.Taste_Farbe[1], kGruen);
    for (int i = 0; i < 3; ++i) {
        Seite_Act(a, g, q);
        EXPECT_EQ(a.Taste_Farbe[1], kGruen) << i;
        EXPECT_EQ(a.Taste_Farbe[2], kNormal) << i;
    }
    wort(0, 37) = 1;
    Seite_Act(a, g, q);
    EXPECT_EQ(a.Taste_Farbe[1], kNormal);
    wort(0, 37) = 2;
    Seite_Act(a, g, q);
    EXPECT_EQ(a.Taste_Farbe[1], kGruen);
}

// F1 and F6 follow the furnace too: F6 from the element mode the controller reports in word 278 (its
// hundreds) once that word was read, so that a configuration reloaded with an older mode does not take
// the key away; before, from the mode the model holds.
TEST_F(UebersichtTest, ProgramsAndCurrentKeysFollowTheControllersReport) {
    std::set<int> gelesen_ab = {37, 239};
    q.gelesen = [&](int f, int w) { return f != 0 || gelesen_ab.count(w) > 0; };
    g.Element_Modus[0] = 1;
    wort(0, 37) = 1;
    OfenSelect_Click(a, g, q, 0);
    EXPECT_EQ(a.Taste[5], "Strom");  // word 278 not read yet: the model's mode
    gelesen_ab.insert(278);
    struct Fall {
        std::int16_t w278, modus_im_modell;
        const char* f6;
    };
    for (const Fall& c : {Fall{106, 0, "Strom"}, Fall{206, 0, "Strom"}, Fall{6, 1, ""}, Fall{0, 1, ""},
                          Fall{100, 1, ""}, Fall{101, 0, "Strom"}}) {
        wort(0, 278) = c.w278;
        g.Element_Modus[0] = c.modus_im_modell;
        Seite_Act(a, g, q);
        EXPECT_EQ(a.Taste[5], c.f6) << c.w278;
    }
    EXPECT_EQ(a.Taste[0], "Programme");
    g.Ofen_Art[1] = 3;  // a kind without programs, as a take-over of the layout word makes it
    Seite_Act(a, g, q);
    EXPECT_EQ(a.Taste[0], "");
}

// Words the controller has not reported yet are shown as nothing: no "0 °C", no "Aus", no keys.
TEST_F(UebersichtTest, UnreadWordsShowNothingUntilTheControllerReportedThem) {
    std::set<int> gelesen;
    q.gelesen = [&](int f, int w) { return f != 2 || gelesen.count(w) > 0; };
    g.Prog_Ende_Text[2] = "13.12.26 22:00";
    g.Restzeit_Text[2] = "  1:30h";
    wort(2, 37) = 1;
    wort(2, 41) = 2;
    wort(2, 42) = 1;
    wort(2, 43) = 8000;
    wort(2, 44) = 7990;
    wort(2, 121) = 850;
    wort(2, 141) = 3000;
    OfenSelect_Click(a, g, q, 2);
    struct Stufe {
        std::vector<int> neu;  // words that arrive with this step
        const char* status;
        const char* istwert;
        const char* sollwert;
        const char* befehl;
        const char* soll_bef;
        const char* ende;
        const char* f3;
    };
    std::vector<int> block0, block1;
    for (int w = 0; w < 100; ++w) block0.push_back(w);
    for (int w = 100; w < 200; ++w) block1.push_back(w);
    const Stufe stufen[] = {
        {{}, "", "", "", "", "", "", ""},
        {block0, "Automatik", "799 \xB0" "C", "800 \xB0" "C", "2 Rampe  (  1:30h)", "", "", "Halt Kammer 3        "},
        {block1, "Automatik", "799 \xB0" "C", "800 \xB0" "C", "2 Rampe  (  1:30h)", "850\xB0" "C  300,0K/h", "13.12.26 22:00  ",
         "Halt Kammer 3        "},
    };
    for (const Stufe& s : stufen) {
        gelesen.insert(s.neu.begin(), s.neu.end());
        SCOPED_TRACE(testing::Message() << gelesen.size() << " words read");
        Seite_Act(a, g, q);
        EXPECT_EQ(zeile(2).Status, s.status);
        EXPECT_EQ(zeile(2).Status_Farbe, std::string(s.status).empty() ? kNormal : kGruen);
        EXPECT_EQ(zeile(2).Istwert, s.istwert);
        EXPECT_EQ(zeile(2).Sollwert, s.sollwert);
        EXPECT_EQ(zeile(2).Befehl, s.befehl);
        EXPECT_EQ(zeile(2).Soll_Bef, s.soll_bef);
        EXPECT_EQ(zeile(2).Stellwert, s.ende);
        EXPECT_EQ(a.Taste[2], s.f3);
        EXPECT_EQ(Taste_Aktion(a, g, q, 2, false).folge == Tasten_Folge::Befehl_Senden, *s.f3 != '\0');
    }
    // The other furnaces were read all along.
    EXPECT_EQ(zeile(0).Status, "Aus");
}

// A language change rewrites every text of the table in the new language at once, the furnace table's
// states included, and leaves blinking states in their phase; switching back gives the first texts again.
TEST_F(UebersichtTest, TextsFollowALanguageChangeAndBack) {
    wort(0, 37) = 2;               // halted
    wort(1, 37) = 1;               // running with a lasting fault
    wort(1, 88) = 1;
    wort(2, 37) = 1, wort(2, 42) = 4;  // loading step
    g.Ofen_Online[3] = false;      // connecting
    OfenSelect_Click(a, g, q, 0);
    Seite_Act(a, g, q);
    const Menue_Anzeige deutsch = a;
    ASSERT_EQ(zeile(1).Status, "Fehler");
    ASSERT_EQ(zeile(3).Status, "Connect");

    struct Sprache {
        std::uint8_t nr;
        std::array<const char*, 6> koepfe;
        const char* titel;
        const char* f2;
        const char* f3;
        const char* angehalten;
        const char* fehler;
        const char* connect;
        const char* befehl;
        const char* f7;
    };
    const Sprache sprachen[] = {
        {1, {"command", "target", "set point", "actual", "end", "status"}, "temperature profile  Ofen-1          ",
         "continue Kammer 1        ", "cancel Kammer 1        ", "halted", "error", "search", "0 load", "messages"},
        {2, {"Commande", "Objectif", "Consigne", "Mesure", "Fin", "\xC9tat"}, "Courbe temp\xE9rature  Ofen-1          ",
         "Continuer Kammer 1        ", "Annuler Kammer 1        ", "Arr\xEAt\xE9", "Erreur", "Recherche", "0 Charger",
         "Messages"},
    };
    for (const Sprache& s : sprachen) {
        SCOPED_TRACE(int(s.nr));
        g.Sprache = s.nr;
        Texte_Erneuern(a, g, q);
        for (std::size_t r = 0; r < 6; ++r) EXPECT_EQ(a.WERTTEXT[r], s.koepfe[r]);
        EXPECT_EQ(a.Titel, s.titel);
        EXPECT_EQ(a.Taste[1], s.f2);
        EXPECT_EQ(a.Taste[2], s.f3);
        EXPECT_EQ(zeile(1).Status, s.fehler);
        EXPECT_EQ(a.Taste[6], s.f7);
        EXPECT_EQ(zeile(0).Status, s.angehalten);
        EXPECT_EQ(zeile(3).Status, s.connect);
        EXPECT_EQ(zeile(2).Befehl, s.befehl);
        EXPECT_EQ(zeile(1).Status_Farbe, deutsch.ofen[1].Status_Farbe);  // still in its fault phase
        EXPECT_EQ(zeile(3).Status_Farbe, deutsch.ofen[3].Status_Farbe);
        EXPECT_EQ(a.Taste_Farbe, deutsch.Taste_Farbe);
        EXPECT_EQ(a.Start_Befehl, deutsch.Start_Befehl);
        EXPECT_EQ(a.Halt_Befehl, deutsch.Halt_Befehl);
    }
    g.Sprache = 0;
    Texte_Erneuern(a, g, q);
    EXPECT_EQ(a.Titel, deutsch.Titel);
    EXPECT_EQ(a.WERTTEXT, deutsch.WERTTEXT);
    EXPECT_EQ(a.Taste, deutsch.Taste);
    for (int k = 0; k < kOefen; ++k) EXPECT_EQ(zeile(k), deutsch.ofen[static_cast<std::size_t>(k)]) << k;
}

// The halt key reads text 57 and the display name in every language, as the text table gives it, so that an
// override of text 57 reaches it too.
TEST_F(UebersichtTest, TheHaltKeyReadsText57AndTheNameInEveryLanguage) {
    wort(2, 37) = 1;
    for (std::uint8_t l = 0; l < 6; ++l) {
        g.Sprache = l;
        OfenSelect_Click(a, g, q, 2);
        EXPECT_EQ(a.Taste[2], Text_Nr(g, 57) + " Kammer 3        ") << int(l);
    }
    g.Sprache = 1;
    OfenSelect_Click(a, g, q, 2);
    EXPECT_EQ(a.Taste[2], "stopped Kammer 3        ");
    g.Texte[1][57] = "Hold";  // as the text-override file leaves it
    OfenSelect_Click(a, g, q, 2);
    EXPECT_EQ(a.Taste[2], "Hold Kammer 3        ");
}

// ---- function keys --------------------------------------------------------------------------------------

TEST_F(UebersichtTest, InitCaptionsOnlyMessagesAndEnd) {
    a.Taste.fill("x");
    Taste_Aktion(a, g, q, 0, true);
    EXPECT_EQ(a.Taste, (std::array<std::string, 8>{"", "", "", "", "", "", "Meldungen", "Ende"}));
}

TEST_F(UebersichtTest, F2SendsOnceAndWaitsForAnEmptyOutbox) {
    wort(1, 37) = 2;  // halted
    OfenSelect_Click(a, g, q, 1);
    g.Anforderung[1] = 12;
    EXPECT_EQ(Taste_Aktion(a, g, q, 1, false).folge, Tasten_Folge::Nichts);
    EXPECT_EQ(a.Start_Befehl[1], 2);  // still armed
    g.Anforderung[1] = 0;
    const Tasten_Ergebnis e = Taste_Aktion(a, g, q, 1, false);
    EXPECT_EQ(e.folge, Tasten_Folge::Befehl_Senden);
    EXPECT_EQ(e.ofen_nr, 2);
    EXPECT_EQ(e.wert, 2);
    EXPECT_EQ(Taste_Aktion(a, g, q, 1, false).folge, Tasten_Folge::Nichts);
    // The press spent F3 too: it offered the abort the state before the command gave.
    EXPECT_EQ(a.Taste[2], "");
    EXPECT_EQ(a.Halt_Befehl[1], 0);
    EXPECT_EQ(Taste_Aktion(a, g, q, 2, false).folge, Tasten_Folge::Nichts);
    // A refresh arms the keys from the state then read (still halted here), and F3 aborts once.
    Seite_Act(a, g, q);
    EXPECT_EQ(a.Taste[2], "Abbruch Kammer 2        ");
    const Tasten_Ergebnis h = Taste_Aktion(a, g, q, 2, false);
    EXPECT_EQ(h.folge, Tasten_Folge::Befehl_Senden);
    EXPECT_EQ(h.wert, 1);
    EXPECT_EQ(Taste_Aktion(a, g, q, 2, false).folge, Tasten_Folge::Nichts);
}

// After a command went out the image still shows the state from before it until a read sent after it has
// come back (the link keeps track of that). Meanwhile the keys offer nothing, on a refresh and on a click:
// "Halt" offered again from the old state would send 1 a second time, which aborts the halted program.
TEST_F(UebersichtTest, AfterACommandTheKeysWaitForTheStateReadAfterIt) {
    std::set<int> vor_befehl;  // words of furnace 0 older than the last command
    q.vor_befehl = [&](int f, int w) { return f == 0 && vor_befehl.count(w) > 0; };
    wort(0, 37) = 1;
    OfenSelect_Click(a, g, q, 0);
    ASSERT_EQ(a.Taste[2], "Halt Kammer 1        ");
    const Tasten_Ergebnis halt = Taste_Aktion(a, g, q, 2, false);
    ASSERT_EQ(halt.folge, Tasten_Folge::Befehl_Senden);
    EXPECT_EQ(halt.wert, 1);
    vor_befehl = {37};  // as the link marks it when the word went out

    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde == 0 ? "refresh" : "click");
        if (runde == 0) {
            Seite_Act(a, g, q);
        } else {
            OfenSelect_Click(a, g, q, 0);
        }
        EXPECT_EQ(a.Taste[1], "");
        EXPECT_EQ(a.Taste[2], "");
        EXPECT_EQ(a.Start_Befehl[0], 0);
        EXPECT_EQ(a.Halt_Befehl[0], 0);
        EXPECT_EQ(Taste_Aktion(a, g, q, 2, false).folge, Tasten_Folge::Nichts);
    }
    // Another furnace's keys do not wait for it.
    wort(1, 37) = 1;
    OfenSelect_Click(a, g, q, 1);
    EXPECT_EQ(a.Taste[2], "Halt Kammer 2        ");
    OfenSelect_Click(a, g, q, 0);

    // The state read after the command: halted, and the keys offer what a halted furnace takes.
    wort(0, 37) = 2;
    vor_befehl.clear();
    Seite_Act(a, g, q);
    EXPECT_EQ(a.Taste[1], "weiter Kammer 1        ");
    EXPECT_EQ(a.Taste[2], "Abbruch Kammer 1        ");
    EXPECT_EQ(a.Start_Befehl[0], 2);
    EXPECT_EQ(a.Halt_Befehl[0], 1);
}

struct Druck_Fall {
    const char* name;
    std::int16_t w37_klick, w239_klick;  // state at the click
    std::int16_t w37_jetzt, w239_jetzt;  // state when the key is pressed, before any refresh showed it
    int taste;
    bool sendet;
    const char* danach;  // the key's caption after the press
};

class DruckPrueft : public UebersichtTest, public ::testing::WithParamInterface<Druck_Fall> {};

// A press sends only when the furnace's state now gives the key the caption the operator read: the value 1
// halts a running program but aborts a halted one. Otherwise nothing goes out and the keys show the state
// as it is, and the next press acts on what the key now says.
TEST_P(DruckPrueft, CommandGoesOnlyWhenTheStateStillGivesTheKeyItsCaption) {
    const Druck_Fall& c = GetParam();
    wort(0, 37) = c.w37_klick;
    wort(0, 239) = c.w239_klick;
    OfenSelect_Click(a, g, q, 0);
    wort(0, 37) = c.w37_jetzt;
    wort(0, 239) = c.w239_jetzt;
    const Tasten_Ergebnis e = Taste_Aktion(a, g, q, c.taste, false);
    EXPECT_EQ(e.folge == Tasten_Folge::Befehl_Senden, c.sendet);
    const std::string danach = a.Taste[static_cast<std::size_t>(c.taste)];
    EXPECT_EQ(danach, c.danach);
    if (!c.sendet) {
        const Tasten_Ergebnis zweiter = Taste_Aktion(a, g, q, c.taste, false);
        EXPECT_EQ(zweiter.folge == Tasten_Folge::Befehl_Senden, !danach.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Overview, DruckPrueft,
    ::testing::Values(Druck_Fall{"start_still_offered", 0, 2, 0, 2, 1, true, ""},
                      Druck_Fall{"start_but_now_running", 0, 2, 1, 2, 1, false, ""},
                      Druck_Fall{"start_offer_withdrawn", 0, 2, 0, 0, 1, false, ""},
                      Druck_Fall{"continue_but_now_running", 2, 0, 1, 0, 1, false, ""},
                      Druck_Fall{"halt_running_now_halted", 1, 0, 2, 0, 2, false, "Abbruch Kammer 1        "},
                      Druck_Fall{"abort_halted_now_running", 2, 0, 1, 0, 2, false, "Halt Kammer 1        "},
                      Druck_Fall{"abort_still_halted", 2, 0, 2, 0, 2, true, ""},
                      Druck_Fall{"halt_but_now_idle", 1, 0, 0, 0, 2, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UebersichtTest, KeysWithoutCaptionOrSelectionDoNothing) {
    // F2 armed by hand but without a caption (as after the no-furnace display): nothing goes out.
    wort(0, 37) = 2;
    OfenSelect_Click(a, g, q, 0);
    a.Taste[1].clear();
    EXPECT_EQ(Taste_Aktion(a, g, q, 1, false).folge, Tasten_Folge::Nichts);
    g.Ofen_Nr = 0;
    a.Taste[2] = "Abbruch";
    EXPECT_EQ(Taste_Aktion(a, g, q, 2, false).folge, Tasten_Folge::Nichts);

    a.Taste[0].clear();
    a.Taste[4].clear();
    a.Taste[5].clear();
    for (int k : {0, 3, 4, 5, 8, -1}) EXPECT_EQ(Taste_Aktion(a, g, q, k, false).folge, Tasten_Folge::Nichts) << k;
    a.Taste[0] = "Programme";
    a.Taste[5] = "Strom";
    EXPECT_EQ(Taste_Aktion(a, g, q, 0, false).folge, Tasten_Folge::ProgView);
    EXPECT_EQ(Taste_Aktion(a, g, q, 5, false).folge, Tasten_Folge::SNTStrom);
    g.Meld_Config = true;
    EXPECT_EQ(Taste_Aktion(a, g, q, 6, false).folge, Tasten_Folge::Alarme);
    EXPECT_FALSE(g.Meld_Config);
    EXPECT_EQ(Taste_Aktion(a, g, q, 7, false).folge, Tasten_Folge::Schliessen);
}

// ---- timer -----------------------------------------------------------------------------------------------

TEST(UebersichtTakt, RowsAreDueWhenTheSweepCountHasRunOut) {
    auto gp = std::make_unique<Globale_Daten>();
    Globale_Daten& g = *gp;
    int gezaehlt = 0;
    auto zaehlen = [&] {
        ++gezaehlt;
        return 4;
    };
    g.Seite_Zaehler = 2;
    EXPECT_FALSE(Timer1_Takt(g, false, zaehlen));
    g.Seite_Zaehler = 0;
    EXPECT_TRUE(Timer1_Takt(g, false, zaehlen));
    EXPECT_EQ(g.Seite_Zaehler, 3);
    EXPECT_EQ(gezaehlt, 0);
    // With the settings window open the import folder is recounted every tick.
    EXPECT_FALSE(Timer1_Takt(g, true, zaehlen));
    EXPECT_EQ(g.USB_Anzahl, 4);
    // The rows keep refreshing while an import runs, and the folder is not recounted under it; without
    // files the import switches itself off.
    g.USB_Import = true;
    g.Seite_Zaehler = 0;
    EXPECT_TRUE(Timer1_Takt(g, true, zaehlen));
    EXPECT_EQ(g.Seite_Zaehler, 3);
    EXPECT_EQ(gezaehlt, 1);
    g.Seite_Zaehler = 0;
    g.USB_Anzahl = 0;
    EXPECT_TRUE(Timer1_Takt(g, false, zaehlen));
    EXPECT_FALSE(g.USB_Import);
}

}  // namespace
}  // namespace fx
