// Decoding of batches with a channel table: sample groups 154..157, extra values 160..162, the group
// state machine, the word image lookup through the channel table, and the summary built from them.
#include <gtest/gtest.h>

#include <algorithm>

#include "charge_bau.h"
#include "curve/geladene_charge.h"

using namespace testbau;
using fx::Chargen_Satz;
using fx::Geladene_Charge;

namespace {

// Builds a header-only batch in which channels 0..10 all share one code and get the addresses 600
// + k, so channel 10 gets 610; entry 11 of both arrays stays 0.
Datei kopf_datei() {
    Datei d;
    std::array<std::int16_t, 12> code{}, adresse{};
    for (int k = 0; k < 11; ++k) {
        code[k] = static_cast<std::int16_t>(0xC901);
        adresse[k] = static_cast<std::int16_t>(600 + k);
    }
    kopf(d, "Kammerofen 3", zeit(2024, 3, 5, 8, 0, 0), code, adresse);
    return d;
}

// Every group gets the same set point, output and step fields, but zone k's actual value is 100 *
// k + minute. Channel 1 at minute 10 therefore reads 110, which lets each test tell groups apart
// by their minute. Zone set points are 100 * k and zone outputs are k.
Gruppe gruppe(int minute, std::uint8_t nr, std::uint8_t typ = 1) {
    Gruppe g;
    g.t = zeit(2024, 3, 5, 8, minute, 0);
    g.nr = nr;
    g.typ = typ;
    g.soll = 500;
    g.ist = 480;
    g.w35 = 7;
    g.status1 = 1;
    for (int k = 1; k <= 10; ++k) {
        g.zone_soll[k] = static_cast<std::int16_t>(100 * k);
        g.zone_ist[k] = static_cast<std::int16_t>(100 * k + minute);
        g.zone_stell[k] = static_cast<std::uint8_t>(k);
    }
    g.schritt_soll = 12000;
    g.gradient = 1250;
    g.gas = 5;
    g.energie = 42;
    return g;
}

// Each Last gets its own fresh folder and a fixed batch file name. The path is stored in
// Chargen_Datei before the batch object is built. laden rewrites the file and reloads through the
// same object, so one Last can load several batches in turn.
struct Last {
    std::unique_ptr<fx::Globale_Daten> g = modell();
    std::unique_ptr<Geladene_Charge> c;
    fs::path pfad;

    explicit Last(const std::string& ordner, fx::Kanal_Routinen r = routinen()) {
        pfad = frischer_ordner(ordner) / "D1206042XYZ000123050324.CXD";
        g->Chargen_Datei = pfad.string();
        c = std::make_unique<Geladene_Charge>(*g, std::move(r));
    }
    Geladene_Charge& laden(const Datei& d) {
        d.schreiben(pfad);
        c->Charge_geladen();
        return *c;
    }
};

// In these tests the values of Meldliste(3) are the step numbers of the groups that were entered.
// A group with nr 1 gives the value 1.
std::vector<std::int32_t> schritte(const Geladene_Charge& c) { return werte(c.Meldliste(3)); }

}  // namespace

TEST(CodierteGruppen, OneGroupGivesOneEntryPerChannelAtTheTimeOfItsFirstRecord) {
    Datei d = kopf_datei();
    gruppe(10, 1).an(d);
    Last l("eine_gruppe");
    auto& c = l.laden(d);
    EXPECT_EQ(l.g->Ofen_Art[0], -10);
    EXPECT_TRUE(l.g->Kopf_Gelesen);
    EXPECT_EQ(l.g->Chargen_Text[0], "Meldung 1             ");
    EXPECT_EQ(l.g->Info_Kopf[1], "V5.5 -  2.12.2015   ");
    EXPECT_EQ(l.g->Kanal_Code[0][10], static_cast<std::int16_t>(0xC901));
    EXPECT_EQ(l.g->Kanal_Adresse[0][10], 610);
    EXPECT_EQ(c.Ofen_Titel(), "Kammerofen 3    ");
    for (int k = 1; k <= 10; ++k) {
        ASSERT_EQ(c.Wertliste(k).size(), 1u) << k;
        ASSERT_EQ(c.Sollliste(k).size(), 1u) << k;
    }
    // A batch made only of groups fills nothing for channel 0. Only measurement records feed it.
    EXPECT_TRUE(c.Wertliste(0).empty());
    EXPECT_TRUE(c.Sollliste(0).empty());
    EXPECT_EQ(texte(c, c.Wertliste(1))[0], "240305 08:10:00   110 " + G + "  ");
    EXPECT_EQ(texte(c, c.Sollliste(3))[0], "240305 08:10:00   000003");
    EXPECT_EQ(c.Sollliste(3)[0].wert, 300);
    EXPECT_EQ(texte(c, c.Meldliste(0))[0], "240305 08:10:00   0001");
    EXPECT_EQ(texte(c, c.Meldliste(2))[0], "240305 08:10:00");
    // The text carries the group's own fields, such as step set value 12000, gradient 1250, gas 5,
    // w35 7 and energy 42.
    EXPECT_EQ(texte(c, c.Meldliste(3))[0], "240305 08:10:00 1112000 1250  0  5   7   42");
    EXPECT_EQ(c.Meldliste(3)[0].wert, 1);
    // This count is 18 here, but drops to 16 once channels 8 and 9 are given a percent unit in the
    // lookup test.
    EXPECT_EQ(c.V16_Kanaele(), 18);
}

TEST(CodierteGruppen, GroupStateMachine) {
    // Each case lists (group index, record of the group 0..3) in file order, and the steps entered.
    struct Fall {
        std::string name;
        std::vector<std::pair<int, int>> folge;
        std::vector<std::uint8_t> nr;
        std::vector<std::uint8_t> typ;
        std::vector<std::int32_t> eingetragen;
    };
    auto ganz = [](int n) {
        std::vector<std::pair<int, int>> v;
        for (int i = 0; i < n; ++i)
            for (int r = 0; r < 4; ++r) v.emplace_back(i, r);
        return v;
    };
    // From the expected steps: a group enters only when its four records arrive complete and start
    // with record 0. A single record 3 after a complete group adds nothing. A repeated step is
    // entered again (1 2 2 3), but a step repeated after a skip is not (1 2 4 4 gives 1 2 4).
    // Steps going back to 1 or 0 are entered. A group of type 7 is left out.
    const std::vector<Fall> faelle = {
        {"complete", ganz(1), {1}, {1}, {1}},
        {"155 missing", {{0, 0}, {0, 2}, {0, 3}}, {1}, {1}, {}},
        {"no new 154", {{0, 0}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}}, {1, 1}, {1, 1}, {}},
        {"twice", ganz(2), {1, 1}, {1, 1}, {1, 1}},
        {"second 157", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}}, {1, 1}, {1, 1}, {1}},
        {"steps 1 2 2 3", ganz(4), {1, 2, 2, 3}, {1, 1, 1, 1}, {1, 2, 2, 3}},
        {"step skipped", ganz(4), {1, 2, 4, 4}, {1, 1, 1, 1}, {1, 2, 4}},
        {"back to 1 and 0", ganz(7), {1, 2, 3, 4, 5, 1, 0}, {1, 1, 1, 1, 1, 1, 0}, {1, 2, 3, 4, 5, 1, 0}},
        {"type 7", ganz(3), {1, 2, 3}, {1, 7, 1}, {1, 3}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Datei d = kopf_datei();
        // Each group is kept as its four separate records, so that a case can write any subset of
        // them in any order.
        std::vector<std::array<Chargen_Satz, 4>> gr;
        for (std::size_t i = 0; i < f.nr.size(); ++i)
            gr.push_back(gruppe(static_cast<int>(i), f.nr[i], f.typ[i]).saetze());
        for (auto [i, r] : f.folge) d.an_ab40(gr[i][r]);
        Last l("zustand");
        auto& c = l.laden(d);
        EXPECT_EQ(schritte(c), f.eingetragen);
        // Every entered group adds exactly one value to channel 5 and one entry to Meldliste(0).
        // All three counts must therefore match.
        EXPECT_EQ(c.Wertliste(5).size(), f.eingetragen.size());
        EXPECT_EQ(c.Meldliste(0).size(), f.eingetragen.size());
    }
}

TEST(CodierteGruppen, ChannelTableLookupClampsPercentChannelsAndChecksWordNumbers) {
    Datei d = kopf_datei();
    Gruppe gr = gruppe(10, 1);
    gr.zone_ist[8] = 250;
    gr.zone_ist[9] = -3;
    gr.soll = -1;
    gr.an(d);
    for (bool prozent : {false, true}) {
        SCOPED_TRACE(prozent);
        auto tabelle = [prozent](fx::Globale_Daten& g, int s) {
            zonen_tabelle(g, s);
            g.Kanal_Wort_SP[s][2] = 0;    // no set point: image word 0, never written
            g.Kanal_Wort_SP[s][4] = 800;  // outside the image: keeps the set point from the record
            g.Kanal_Wort_Y[s][3] = 43;    // an output word holding -1
            if (prozent) g.Kanal_Einheit[s][8] = g.Kanal_Einheit[s][9] = " %   ";
        };
        // The lambda replaces the default zone table routine, so the word image lookup reads the
        // edited table.
        Last l("prozent", {tabelle, &feste_tabelle});
        auto& c = l.laden(d);
        // A percent unit clamps the actual value to 0..100: 250 becomes 100 and -3 becomes 0.
        // Without it both values pass through unchanged.
        EXPECT_EQ(c.Wertliste(8)[0].wert, prozent ? 100 : 250);
        EXPECT_EQ(c.Wertliste(9)[0].wert, prozent ? 0 : -3);
        EXPECT_EQ(c.Text(c.Wertliste(9)[0]), prozent ? "240305 08:10:00   0 %   " : "240305 08:10:00   -3 " + G + "  ");
        EXPECT_EQ(c.V16_Kanaele(), prozent ? 16 : 18);
        EXPECT_EQ(c.Sollliste(2)[0].wert, 0);
        // The record's own set point for zone 4 is 100 * 4 = 400. It survives because word 800
        // lies outside the image.
        EXPECT_EQ(c.Sollliste(4)[0].wert, 400);
        // A set point entry's text shows the output value as six digits: zone 5 gives 000005, and
        // the -1 read from word 43 shows as 999999.
        EXPECT_EQ(c.Text(c.Sollliste(3)[0]), "240305 08:10:00   999999");
        EXPECT_EQ(c.Text(c.Sollliste(5)[0]), "240305 08:10:00   000005");
    }
}

// The group's step is 4, so the extra value entries carry the value 4.
TEST(CodierteGruppen, ExtraValuesEnterWithoutTheirGroupAndBlankTheirFields) {
    Datei d = kopf_datei();
    gruppe(10, 4).an(d);
    Chargen_Satz x;
    x.code = 162;
    x.v = {1234, -5, 7, 1, 99, 99, 99};
    d.an_ab40(x);
    x.code = 160;
    x.v = {12345, 1, 2, 3, 4, 5, 6};
    d.an_ab40(x);
    x.code = 162;
    x.v = {8, 9, 10, 11, 0, 0, 0};
    d.an_ab40(x);
    Last l("extra");
    auto& c = l.laden(d);
    // Each code-162 record closes one entry, which gives two entries for the two 162 records; the
    // code-160 record only fills fields. Only the first four values of a 162 record appear in the
    // text, so the trailing 99s never show.
    ASSERT_EQ(c.Meldliste(4).size(), 2u);
    // Each value is written left in its five-character field (with the sign place of the number text).
    std::string null7;
    // Seven five-character fields, each holding 0, which is how a field left blank appears.
    for (int i = 0; i < 7; ++i) null7 += " 0   ";
    EXPECT_EQ(c.Text(c.Meldliste(4)[0]), "240305 08:10:00" + null7 + null7 + " 1234-5    7    1   ");
    // The second entry holds only what came after the first 162 record: the 160 values and the
    // second 162 record. Its middle block is blank and nothing is carried over from the first
    // entry.
    EXPECT_EQ(c.Text(c.Meldliste(4)[1]),
              "240305 08:10:00" + std::string("12345 1    2    3    4    5    6   ") + null7 + " 8    9    10   11  ");
    EXPECT_EQ(c.Meldliste(4)[1].wert, 4);
}

TEST(CodierteGruppen, SummaryListsSegmentsAndStepChanges) {
    Datei d = kopf_datei();
    // The pairs are (step nr, type). Type 1 prints as Rampe and type 2 as Haltezeit. Step 0
    // appears at minutes 0 and 4, and step 1 repeats at minute 2.
    const std::vector<std::pair<std::uint8_t, std::uint8_t>> schritte = {{0, 0}, {1, 1}, {1, 1}, {2, 2},
                                                                         {0, 0}, {1, 1}, {2, 2}};
    for (std::size_t i = 0; i < schritte.size(); ++i) {
        Gruppe gr = gruppe(static_cast<int>(i), schritte[i].first, schritte[i].second);
        gr.status1 = 0;
        // Hold groups get gradient 25, which the summary shows as 2.5h. Their energy is 0, and the
        // summary leaves the energy field blank for it.
        if (schritte[i].second == 2) {
            gr.gradient = 25;
            gr.gas = 0;
            gr.energie = 0;
        }
        gr.an(d);
    }
    Last l("summary");
    auto& c = l.laden(d);
    // The step set value 12000 shows as 1200 degrees and the gradient 1250 as 125.0K/h.
    const std::string s1 = std::string("S01 B1 Rampe    ") + " " + " 1200" + G + " " + "125.0K/h" + "   " +
                           "  5m\xB3/h" + " " + "   7" + "  " + "   42kWh" + " ";
    const std::string s2 = std::string("S02 B2 Haltezeit") + " " + " 1200" + G + " " + "  2.5h" + "     " +
                           "  0m\xB3/h" + " " + "   7" + std::string(11, ' ');
    const std::string s0 = "S00" + std::string(56, ' ');
    auto t = [](int m) { return "240305 08:0" + std::to_string(m) + ":00  " + std::string(7, ' '); };
    EXPECT_EQ(c.Info_Meldetext(), s1 + "\r\n" + s2 + "\r\n" + s1 + "\r\n" + s2 + "\r\n\r\n" + t(1) + s1 + "\r\n" +
                                      t(3) + s2 + "\r\n" + t(4) + s0 + "\r\n" + t(5) + s1 + "\r\n" + t(6) + s2 +
                                      "\r\n");
    EXPECT_TRUE(c.Ende_Sichtbar());
}

TEST(CodierteGruppen, ListsTakeGroupsAndMeasurementRecordsInFileOrder) {
    // A channel-configured batch may hold fixed-layout measurement records between its groups: the lists
    // they share then hold entries of both kinds in file order, each with its own text, and all are drawn.
    Datei d = kopf_datei();
    gruppe(10, 1).an(d);
    // In this measurement record, channel 0 reads 7 and channel 1 reads 850, and its status word
    // is 6. That status appears as 0006 in Meldliste(0).
    d.an_ab40(mess(110, zeit(2024, 3, 5, 8, 11, 0), {7, 850, 0, 0, 0, 6, 0}));
    gruppe(12, 2).an(d);
    Last l("gemischt");
    auto& c = l.laden(d);
    EXPECT_EQ(texte(c, c.Wertliste(1)), (std::vector<std::string>{"240305 08:10:00   110 " + G + "  ",
                                                                  "240305 08:11:00   850" + G,
                                                                  "240305 08:12:00   112 " + G + "  "}));
    EXPECT_EQ(werte(c.Wertliste(0)), (std::vector<std::int32_t>{7}));  // measurement records only
    // The measurement record adds no set point, so channel 1 keeps only the two group set points.
    EXPECT_EQ(werte(c.Sollliste(1)), (std::vector<std::int32_t>{100, 100}));
    EXPECT_EQ(texte(c, c.Meldliste(0)), (std::vector<std::string>{"240305 08:10:00   0001", "240305 08:11:00   0006",
                                                                  "240305 08:12:00   0001"}));
    EXPECT_EQ(texte(c, c.Meldliste(3)),
              (std::vector<std::string>{"240305 08:10:00 1112000 1250  0  5   7   42", "240305 08:11:00" + std::string(45, ' '),
                                        "240305 08:12:00 2112000 1250  0  5   7   42"}));
    // The resampled slots of channel 1 must contain values from both kinds of entry.
    const auto& ist = c.Slots().Slot_Ist[1];
    for (std::int32_t w : {110, 850, 112})
        EXPECT_NE(std::find(ist.begin(), ist.end(), w), ist.end()) << "channel 1 draws " << w;
}

TEST(CodierteGruppen, DecoderStateStartsAfreshWithEveryBatch) {
    // Batch A ends in step 5; batch B starts with step 3, which skips steps of its own program.
    Datei a = kopf_datei();
    // Batch A enters steps 1..5, leaving its last step at 5 when loading ends.
    for (int s = 1; s <= 5; ++s) gruppe(s, static_cast<std::uint8_t>(s)).an(a);
    Datei b = kopf_datei();
    gruppe(1, 3).an(b);
    gruppe(2, 4).an(b);
    Chargen_Satz x;
    x.code = 162;
    b.an_ab40(x);

    Last frisch("frisch_b");
    // Loading batch B into a fresh object enters only step 4. Its image is the reference for
    // reloading B after A.
    auto erwartet = abbild(frisch.laden(b));
    EXPECT_EQ(schritte(*frisch.c), (std::vector<std::int32_t>{4}));

    Last l("a_dann_b");
    l.laden(a);
    EXPECT_EQ(schritte(*l.c).size(), 5u);
    // A second batch file is written next to the first, and Chargen_Datei is switched to it before
    // reloading through the same object.
    fs::path pb = l.pfad.parent_path() / "D1206042XYZ000124050324.CXD";
    b.schreiben(pb);
    l.g->Chargen_Datei = pb.string();
    l.c->Charge_geladen();
    // The images must match. Nothing decoded from batch A, such as its last step 5, may change how
    // B is read.
    EXPECT_TRUE(abbild(*l.c) == erwartet);
    // The extra-value entry carries the batch's own step, not one left from the summary of batch A.
    EXPECT_EQ(l.c->Meldliste(4)[0].wert, 4);
}

TEST(CodierteGruppen, ChannelTableFromTheHeaderThroughTheFrameRoutines) {
    // Channel 0: actual value (function 11) in degC with set point, words 43, 44, 45; channels 1..10:
    // zones (function 9) with outputs and set points in the block layout at 599 + k, 609 + k, 619 + k.
    std::array<std::int16_t, 12> code{}, adresse{};
    code[0] = static_cast<std::int16_t>(0x810B);
    adresse[0] = 43;
    for (int k = 1; k <= 10; ++k) {
        // Channels 1..9 get their index shifted into bits 4..7 of the code. Channel 10 leaves
        // those bits 0.
        code[k] = static_cast<std::int16_t>(0xC109 | (k < 10 ? k << 4 : 0));
        // Channel 3 gets address 602. Its actual value word is then 612 and its output word 622,
        // as the checks below expect.
        adresse[k] = static_cast<std::int16_t>(0x1000 | (599 + k));
    }
    Datei d;
    kopf(d, "Ofen", zeit(2024, 3, 5, 8, 0, 0), code, adresse);
    gruppe(10, 1).an(d);
    Last l("frame_routinen", fx::Standard_Kanal_Routinen());
    auto& c = l.laden(d);
    EXPECT_EQ(l.g->Kanal_Anzahl[0], 11);
    EXPECT_EQ(l.g->Kanal_Wort_PV[0][3], 612);
    EXPECT_EQ(l.g->Kanal_Wort_Y[0][3], 622);
    // The actual value of zone 3 is 100 * 3 + 10 = 310. It reaches both the list text and slot 0.
    EXPECT_EQ(c.Text(c.Wertliste(3)[0]), "240305 08:10:00   310 " + G + "  ");
    EXPECT_EQ(c.Sollliste(3)[0].wert, 300);
    EXPECT_EQ(c.Text(c.Sollliste(3)[0]), "240305 08:10:00   000003");
    EXPECT_EQ(c.Slots().Slot_Ist[3][0], 310);
    EXPECT_EQ(c.Slots().Slot_Soll[3][0], 300);
    // The second slot value holds zone 3's output, 3.
    EXPECT_EQ(c.Slots().Slot_Wert2[3][0], 3);
}

TEST(CodierteGruppen, ExtraValuesOfHeldSlotsAreLimited) {
    Datei d = kopf_datei();
    Chargen_Satz x;
    x.code = 162;
    x.v = {1234, 800, 0, 0, 0, 0, 0};
    // Two measurement records, at 08:00 and 08:10, each followed by the same code-162 record of
    // extra values.
    d.an_ab40(mess(110, zeit(2024, 3, 5, 8, 0, 0), {500, 0, 0, 0, 0, 0, 0}));
    d.an_ab40(x);
    d.an_ab40(mess(110, zeit(2024, 3, 5, 8, 10, 0), {600, 0, 0, 0, 0, 0, 0}));
    d.an_ab40(x);
    Last l("extra_slots");
    auto& c = l.laden(d);
    const auto& s = c.Slots();
    ASSERT_EQ(c.Skala(), 20);
    EXPECT_EQ(s.V16_Werte[14][0], 1234);  // extra value 14 is the first of the code-162 record
    EXPECT_EQ(s.V16_Werte[14][5], 500);   // held slot: above 1000 stored as 500
    EXPECT_EQ(s.V16_Werte[15][5], 800);
    EXPECT_EQ(s.V16_Werte[14][30], 1234);  // filled from its own entry
    EXPECT_EQ(s.V16_Zeit[5], "240305 08:10:00   600" + G);
    // At scale 20, the sample 600 s after the start lands in slots 29 and 30.
    EXPECT_EQ(s.Slot_Ist[0][29], 600);
    EXPECT_EQ(s.Slot_Ist[0][30], 600);  // the last sample keeps its value: nothing follows it
    EXPECT_TRUE(s.Slot_Leer[0][31]);
    // The handed-over block carries the same values, times and channel count as the slots.
    const fx::V16_Block b = c.V16_Uebergeben();
    EXPECT_EQ(b.Werte[14][5], 500);
    EXPECT_EQ(b.Zeit[30], s.V16_Zeit[30]);
    EXPECT_EQ(b.Kanaele, 18);
}
