/*
 * Tests the element statistics end to end. Element_Satz packs into a 93-byte record.
 * Elementwerte_Aufzeichnen collects samples in Element_Werte and, after ten of them, appends an
 * averaged record to the furnace's FX_EL file. The third block closes a cycle and moves the mean
 * of that cycle's averages into the FX_RX ring file. RX_Eintraege reads the ring back in time
 * order, and Chargen_Aufzeichnung drives the same recording from transfer words. Each file test
 * works in its own directory from fresh_dir and reads results back through saetze.
 */
#include "formats/element_statistik.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame/globale_daten.h"
#include "base/record_file.h"
#include "link/batch_recorder.h"
#include "link/recorder_fakes.h"

namespace fs = std::filesystem;
using fx::Element_Satz;

namespace {

// The directory name carries the process id and the test's name, so parallel processes and
// different tests get different directories; remove_all first drops whatever an aborted earlier
// run left behind.
fs::path fresh_dir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("fx_el_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A file that cannot be read gives an empty vector, so size checks fail instead of indexing
// nothing; otherwise the whole file is decoded, header record included as element 0.
std::vector<Element_Satz> saetze(const fs::path& p) {
    std::string roh;
    if (!fx::read_whole_file(p, roh)) return {};
    return fx::Element_Saetze_Aus_Bytes({reinterpret_cast<const std::uint8_t*>(roh.data()), roh.size()});
}

// Ten samples with the given group values and currents k + offset per column.
void block(fx::Element_Werte& e, std::array<std::uint8_t, 4> gruppen, int strom_basis, const fs::path& dir,
           std::int16_t modus = 0) {
    // Ten calls make one full block: afterwards Probe is back to 0 and one average has been
    // written. ASSERT_TRUE here returns from this helper only, not from the calling test.
    for (int i = 0; i < 10; ++i) {
        e.Gruppenwert = gruppen;
        for (int k = 0; k < 18; ++k) e.Strom[k] = static_cast<std::int16_t>(strom_basis + k);
        ASSERT_TRUE(fx::Elementwerte_Aufzeichnen(e, modus, dir));
    }
}

}  // namespace

TEST(ElementRecord, LayoutIs93BytesLittleEndianWithFloats) {
    Element_Satz s;
    s.Nummer = 0x0102;
    s.Zeit = "02.12.2015 10:20:30";
    s.Wert[0] = 1.0f;    // 0x3F800000
    s.Wert[17] = -2.5f;  // 0xC0200000
    // 2 number bytes + 19 time characters + 18 floats × 4 bytes = 93, so Wert[0] starts at byte 21
    // and Wert[17] at 21 + 17 × 4 = 89.
    const auto b = s.bytes();
    EXPECT_EQ(b[0], 0x02);
    EXPECT_EQ(b[1], 0x01);
    EXPECT_EQ(std::string(b.begin() + 2, b.begin() + 21), "02.12.2015 10:20:30");
    EXPECT_EQ((std::array<int, 4>{b[21], b[22], b[23], b[24]}), (std::array<int, 4>{0, 0, 0x80, 0x3F}));
    EXPECT_EQ((std::array<int, 4>{b[89], b[90], b[91], b[92]}), (std::array<int, 4>{0, 0, 0x20, 0xC0}));
    const Element_Satz r = Element_Satz::aus_bytes(b);
    EXPECT_EQ(r.Nummer, s.Nummer);
    EXPECT_EQ(r.Zeit, s.Zeit);
    EXPECT_EQ(r.Wert, s.Wert);
}

TEST(ElementStatistics, GroupValuesBelow10GiveNoSample) {
    const fs::path dir = fresh_dir("below10");
    const struct {
        std::int16_t modus;
        std::array<std::uint8_t, 4> gruppen;
        bool sampled;
    } cases[] = {
        {0, {9, 50, 50, 50}, false},  // group 0 serves all columns
        {0, {10, 0, 0, 0}, true},     // the others are overwritten by group 0
        {4, {50, 50, 9, 50}, false},  // mode 4: one low group stops all columns
        {4, {10, 11, 12, 13}, true},
    };
    for (const auto& c : cases) {
        fx::Element_Werte e;
        e.Ofen = 1;
        e.Gruppenwert = c.gruppen;
        ASSERT_TRUE(fx::Elementwerte_Aufzeichnen(e, c.modus, dir));
        // Probe counts the samples taken toward the current block, so one accepted sample gives 1
        // and a rejected one leaves 0.
        EXPECT_EQ(e.Probe, c.sampled ? 1 : 0) << c.modus << " " << int(c.gruppen[0]);
        if (c.sampled && c.modus == 4) {
            // In mode 4 column 15 takes its sample from group 3, whose value here is 13.
            EXPECT_EQ(e.Gruppen_Proben[0][15], 13);
        }
    }
    // One sample per case cannot complete a block of ten, so no element file is created.
    EXPECT_FALSE(fs::exists(fx::Element_Datei(dir, 0, 1)));
    fs::remove_all(dir);
}

TEST(ElementStatistics, ThreeBlocksGiveTwoAveragesAndOneRingEntry) {
    const fs::path dir = fresh_dir("cycle");
    const fs::path el = fx::Element_Datei(dir, 0, 3);
    const fs::path rx = fx::Element_Datei(dir, 1, 3);
    // Index 0 names the averages file FX_EL and index 1 the ring file FX_RX, each followed by the
    // furnace number.
    EXPECT_EQ(el.filename(), "FX_EL3.DAT");
    EXPECT_EQ(rx.filename(), "FX_RX3.DAT");
    fx::Element_Werte e;
    e.Ofen = 3;

    e.Zeit = "02.12.2015 10:00:00";
    block(e, {40, 0, 0, 0}, 0, dir);  // currents 0..15: column k gets 40 / (k + 1)
    EXPECT_EQ(e.Probe, 0);
    // After one block the file holds a header in record 1 (number 1, time of the block) and the
    // first average in record 2.
    auto s = saetze(el);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].Nummer, 1);
    EXPECT_EQ(s[1].Nummer, 1);
    EXPECT_EQ(s[0].Zeit, "02.12.2015 10:00:00");
    // Each column's value is group value / (mean current + 1). Column 3 has current 3, so 40 / 4 =
    // 10; columns 16 and 17 stay zero.
    EXPECT_FLOAT_EQ(s[1].Wert[0], 40.0f);  // a mean current of 0 gives the group value itself
    EXPECT_FLOAT_EQ(s[1].Wert[3], 10.0f);
    EXPECT_EQ(s[1].Wert[16], 0.0f);
    EXPECT_EQ(s[1].Wert[17], 0.0f);
    EXPECT_FALSE(fs::exists(rx));

    e.Zeit = "02.12.2015 11:00:00";
    block(e, {80, 0, 0, 0}, 0, dir);
    s = saetze(el);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].Nummer, 2);
    EXPECT_EQ(s[2].Nummer, 2);
    EXPECT_FLOAT_EQ(s[2].Wert[0], 80.0f);

    e.Zeit = "02.12.2015 12:00:00";
    block(e, {200, 0, 0, 0}, 0, dir);  // this block only closes the cycle
    auto r = saetze(rx);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Nummer, 2);
    EXPECT_EQ(r[1].Nummer, 0);                    // a new ring has no previous number
    EXPECT_EQ(r[1].Zeit, "02.12.2015 11:00:00");  // time of the last average
    // The ring entry is the mean of the two averages, (40 + 80) / 2 = 60 and (10 + 20) / 2 = 15.
    // The 200 block adds nothing, and the element header goes back to 0 for the next cycle.
    EXPECT_FLOAT_EQ(r[1].Wert[0], 60.0f);
    EXPECT_FLOAT_EQ(r[1].Wert[3], 15.0f);
    EXPECT_EQ(saetze(el)[0].Nummer, 0);

    // The next cycle appends the next ring entry; its number field holds the previous ring number.
    for (int b = 0; b < 3; ++b) block(e, {20, 0, 0, 0}, 0, dir);
    r = saetze(rx);
    ASSERT_EQ(r.size(), 3u);
    // The header now points at record 3, whose number field holds 2, the ring record written
    // before it.
    EXPECT_EQ(r[0].Nummer, 3);
    EXPECT_EQ(r[2].Nummer, 2);
    fs::remove_all(dir);
}

TEST(ElementStatistics, MeansRoundHalvesToEvenAndTheRingWrapsFrom2200To2) {
    const fs::path dir = fresh_dir("wrap");
    fx::Element_Werte e;
    e.Ofen = 1;
    // Currents 1 and 2 alternating: mean 1.5 rounds to 2; group values 25 and 26: mean 25.5 rounds to 26.
    for (int i = 0; i < 10; ++i) {
        e.Gruppenwert = {static_cast<std::uint8_t>(25 + i % 2), 0, 0, 0};
        e.Strom.fill(static_cast<std::int16_t>(1 + i % 2));
        ASSERT_TRUE(fx::Elementwerte_Aufzeichnen(e, 0, dir));
    }
    // Currents 1 and 2 give a rounded mean current of 2, and group values 25 and 26 give 26, so
    // column 5 is 26 / (2 + 1).
    EXPECT_FLOAT_EQ(saetze(fx::Element_Datei(dir, 0, 1))[1].Wert[5], 26.0f / 3.0f);

    // A ring whose record 1 says 2200 was written last continues at record 2.
    fx::RecordFile f;
    // A prefilled ring: header record 1 names 2200 as last written and record 2200 carries an old
    // time, so the next entry has to wrap.
    ASSERT_TRUE(f.open(fx::Element_Datei(dir, 1, 1), fx::kElementSatzLaenge));
    Element_Satz kopf;
    kopf.Nummer = 2200;
    ASSERT_TRUE(f.write(1, std::span<const std::uint8_t>(kopf.bytes())));
    Element_Satz alt;
    alt.Zeit = "01.01.2015 00:00:00";
    ASSERT_TRUE(f.write(2200, std::span<const std::uint8_t>(alt.bytes())));
    f.close();
    // With the alternating block above, these two make three blocks, which closes a cycle and
    // writes one ring entry.
    for (int b = 0; b < 2; ++b) block(e, {50, 0, 0, 0}, 0, dir);
    auto r = saetze(fx::Element_Datei(dir, 1, 1));
    // The file keeps 2200 records. The new entry lands in record 2 (header says 2, its number
    // field 2200), and record 2200 is left untouched.
    ASSERT_EQ(r.size(), 2200u);
    EXPECT_EQ(r[0].Nummer, 2);
    EXPECT_EQ(r[1].Nummer, 2200);
    EXPECT_EQ(r[2199].Zeit, alt.Zeit);
    fs::remove_all(dir);
}

TEST(ElementStatistics, RingEntriesAreReadInTimeOrder) {
    std::vector<Element_Satz> ring(4);
    ring[0].Nummer = 3;
    ring[1].Zeit = "05.01.2016 10:00:00";
    ring[2].Zeit = "31.12.2015 23:00:00";
    ring[3].Zeit = std::string(19, '\0');  // never written
    std::string roh;
    for (const auto& s : ring) {
        auto b = s.bytes();
        roh.append(b.begin(), b.end());
    }
    // Record 0 is the header and is not returned, and the record with a zeroed time is dropped.
    // The rest are ordered as dates, so 31.12.2015 precedes 05.01.2016 although a plain string
    // comparison would put "05" first.
    auto e = fx::RX_Eintraege({reinterpret_cast<const std::uint8_t*>(roh.data()), roh.size()});
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Zeit, "31.12.2015 23:00:00");
    EXPECT_EQ(e[1].Zeit, "05.01.2016 10:00:00");
}

TEST(ElementStatistics, RecorderHandsCurrentsOverAndKeepsSamplesPerFurnace) {
    const fs::path dir = fresh_dir("recorder");
    auto g = std::make_unique<fx::Globale_Daten>();
    fx::test::Feste_Uhr uhr;
    fx::test::Dialog_Protokoll dlg;
    g->Pfad[0] = dir.string();
    g->Pfad[1] = (dir / "log").string();
    fx::Chargen_Aufzeichnung rec(*g, uhr);
    std::vector<std::int16_t> w(1141, 0);
    for (int f = 0; f < 2; ++f) {
        g->Status_Wort[f] = 400;
        g->Ofen_Art[f + 1] = -1;
        g->Ofen_Serie[f] = f == 0 ? "1111-111-AAA" : "2222-222-BBB";
        g->Element_Modus[f] = 0;
    }
    auto ereignis = [&](int n, std::int16_t code, int sekunde) {
        std::fill(w.begin() + 400, w.begin() + 440, 0);
        w[400] = code;
        // The loop below also writes word 406 as current 3 (403 + 3) with the same value 10 + n,
        // so furnace 1 gets current 11 and furnace 2 gets 12.
        w[406] = static_cast<std::int16_t>(10 + n);  // batch number
        w[405] = 0x0105;                             // current 2: only the low byte is recorded
        for (int k = 0; k < 18; ++k)
            if (k != 2) w[403 + k] = static_cast<std::int16_t>(k == 3 ? 10 + n : k);
        // Each byte 0x20 is 32, so these two words give all four group values.
        w[431] = 0x2020;  // group values 32
        w[432] = 0x2020;
        return rec.Charge_Aufzeichnen(n, w, {2015, 12, 2, 10, 0, sekunde});
    };
    // The 154 events add no sample: after them and nine 160 events, each furnace's Probe is 9.
    ASSERT_EQ(ereignis(1, 154, 0), fx::Aufzeichnung_Ergebnis::Aufgezeichnet);
    ASSERT_EQ(ereignis(2, 154, 0), fx::Aufzeichnung_Ergebnis::Aufgezeichnet);
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(ereignis(1, 160, 2 * i), fx::Aufzeichnung_Ergebnis::Aufgezeichnet);
        ASSERT_EQ(ereignis(2, 160, 2 * i), fx::Aufzeichnung_Ergebnis::Aufgezeichnet);
    }
    EXPECT_EQ(rec.element_werte(0).Strom[2], 5);
    EXPECT_EQ(rec.element_werte(0).Gruppenwert, (std::array<std::uint8_t, 4>{32, 32, 32, 32}));
    EXPECT_EQ(rec.element_werte(0).Probe, 9);
    EXPECT_EQ(rec.element_werte(1).Probe, 9);
    EXPECT_FALSE(fs::exists(fx::Element_Datei(dir, 0, 1)));
    // The tenth 160 event completes furnace 1's block and writes FX_EL1 with the event's time;
    // furnace 2 still lacks one sample, so FX_EL2 is not created.
    ASSERT_EQ(ereignis(1, 160, 20), fx::Aufzeichnung_Ergebnis::Aufgezeichnet);
    auto s = saetze(fx::Element_Datei(dir, 0, 1));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].Zeit, "02.12.2015 10:00:20");
    // 32 / (11 + 1).
    EXPECT_FLOAT_EQ(s[1].Wert[3], 32.0f / 12.0f);  // furnace 1's own current 11 in column 3
    EXPECT_FALSE(fs::exists(fx::Element_Datei(dir, 0, 2)));
    fs::remove_all(dir);
}
