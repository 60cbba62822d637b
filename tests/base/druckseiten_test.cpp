/*
 * Tests the print layout helpers: fenster_zoom, which picks a zoom percentage for showing a page
 * in a window, and Text_Seiten, which cuts a text at CR LF into numbered pages that each start
 * with a header built from a DruckKopf. The helpers kopf, zeilen and text_von build the input and
 * flatten a printed line into tab and text pieces, so whole lines can be compared as strings.
 */
#include "base/druckseiten.h"

#include <gtest/gtest.h>

namespace fx {
namespace {

TEST(FensterZoom, SmallerRatioRoundedAndHeldToTenToHundred) {
    struct Fall {
        double seite_b, seite_h, fenster_b, fenster_h;
        int zoom;
    };
    // The zoom is the smaller of page width over window width and page height over window height,
    // times 100, rounded and held between 10 and 100: 500 over 1000 and 600 over 1000 give 50 and
    // 60, so 50.
    const Fall faelle[] = {
        {1100, 1200, 1000, 1000, 100},                                   // 110 and 120: 110, held to 100
        {1000, 1000, 15000, 10000, 10},                                  // 6.7 and 10: 7, held to 10
        {500, 600, 1000, 1000, 50},     {8000, 6000, 10000, 10000, 60},  // the height decides
        {4567, 9000, 10000, 10000, 46},                                  // 45.67 rounds up
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(fenster_zoom(f.seite_b, f.seite_h, f.fenster_b, f.fenster_h), f.zoom)
            << f.seite_b << "x" << f.seite_h;
    }
}

DruckKopf kopf() {
    DruckKopf k;
    k.label3_0 = "Charge 17";
    k.label3_12 = "Ofen 3";
    k.label2 = {"L0", "L1", "L2", "L3", "L4", "L5"};
    return k;
}

std::string zeilen(int n) {
    std::string t;
    // Every line ends in CR LF, the line end Text_Seiten splits on.
    for (int i = 1; i <= n; ++i) t += "Zeile " + std::to_string(i) + " mit etwas Text\r\n";
    return t;
}

std::string text_von(const DruckZeile& z) {
    std::string t;
    // Each piece is written as its tab stop in brackets followed by its text.
    for (const auto& teil : z.teile) t += "[" + std::to_string(teil.tab) + "]" + teil.text;
    return t;
}

TEST(TextSeiten, ShortTextPrintsNothing) {
    // Forty characters with no line end give no pages.
    EXPECT_TRUE(Text_Seiten(std::string(40, 'x'), kopf(), 20).empty());
    // 41 characters with one CR LF: the header and one line.
    const std::string t = std::string(39, 'x') + "\r\n";
    ASSERT_EQ(t.size(), 41u);
    const auto s = Text_Seiten(t, kopf(), 20);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].textzeilen, 1);
}

TEST(TextSeiten, FirstPageHeaderAndLines) {
    const auto s = Text_Seiten(zeilen(3) + "ohne Zeilenende", kopf(), 20);
    ASSERT_EQ(s.size(), 1u);
    const auto& z = s[0].zeilen;
    // Eight header lines, three text lines and the closing empty line; the text after the last CR
    // LF adds nothing.
    ASSERT_EQ(z.size(), 8u + 3u + 1u);
    EXPECT_TRUE(z[0].teile.empty());
    EXPECT_EQ(text_von(z[1]), "[8]Charge 17");
    EXPECT_EQ(text_von(z[2]), "[8]Ofen 3[50]Seite1");
    EXPECT_TRUE(z[3].teile.empty());
    // The six label2 entries are printed in pairs in the order 1 and 2, 0 and 3, 5 and 4.
    EXPECT_EQ(text_von(z[4]), "[8]L1[30]L2");
    EXPECT_EQ(text_von(z[5]), "[8]L0[30]L3");
    EXPECT_EQ(text_von(z[6]), "[8]L5[30]L4");
    // The first seven header lines use size 16 and the eighth uses 12.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(z[static_cast<std::size_t>(i)].schriftgroesse, i == 7 ? 12 : 16) << i;
    EXPECT_EQ(text_von(z[8]), "[10]Zeile 1 mit etwas Text");
    EXPECT_EQ(text_von(z[10]), "[10]Zeile 3 mit etwas Text");
    // Characters after the last CR LF are not printed; the page ends with an empty line.
    EXPECT_TRUE(z[11].teile.empty());
}

TEST(TextSeiten, LineLimitGivesElevenLinesOnPageOneAndFourteenAfter) {
    struct Fall {
        int zeilen, limit;
        std::vector<int> je_seite;
    };
    // With limit 20, page one holds 11 lines and each later page 14; with limit 10 the counts are
    // 1 and 4, so page one holds nine fewer lines than the limit and later pages six fewer.
    const Fall faelle[] = {
        {40, 20, {11, 14, 14, 1}}, {11, 20, {11}},  // no page of a header alone
        {12, 20, {11, 1}},         {25, 20, {11, 14}}, {6, 10, {1, 4, 1}},
    };
    for (const Fall& f : faelle) {
        const auto s = Text_Seiten(zeilen(f.zeilen), kopf(), f.limit);
        std::vector<int> je_seite;
        for (const auto& seite : s) je_seite.push_back(seite.textzeilen);
        EXPECT_EQ(je_seite, f.je_seite) << f.zeilen << " lines, limit " << f.limit;
    }
}

TEST(TextSeiten, FollowingPagesRepeatTheHeaderWithTheirNumber) {
    const auto s = Text_Seiten(zeilen(40), kopf(), 20);
    ASSERT_EQ(s.size(), 4u);
    const auto& z = s[1].zeilen;
    EXPECT_EQ(s[1].nummer, 2);
    EXPECT_EQ(text_von(z[1]), "[8]Charge 17");
    EXPECT_EQ(text_von(z[2]), "[8]Ofen 3[50]Seite2");
    EXPECT_TRUE(z[3].teile.empty());
    EXPECT_EQ(z[3].schriftgroesse, 12);
    EXPECT_EQ(text_von(z[4]), "[10]Zeile 12 mit etwas Text");
    EXPECT_EQ(text_von(s[3].zeilen[2]), "[8]Ofen 3[50]Seite4");
}

}  // namespace
}  // namespace fx
