/*
 * Checks the parsing of message-text override lines and of controller-name files, then loads both
 * into a Globale_Daten model prepared by the data-folder fixture. Textersatz_Zeile and
 * Reglernamen_Datei are pure string parsers tested with tables and inline file contents.
 * Meldetexte_Laden and Reglernamen_Laden read the files the model names in Meldetext_Datei and
 * Funktion_Datei, so the tests write those files with schreiben before each load. The load tests
 * set furnace kinds, serial numbers and earlier values first, because the loaders keep some of
 * these and replace others.
 */
#include "frame/meldetexte.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/codecs.h"
#include "frame/datenordner_fixture.h"
#include "frame/textdateien.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the \r\n line ends exactly as written, so the parsers see them, and trunc
// drops earlier content when a test writes the same file twice.
void schreiben(const std::string& p, const std::string& s) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << s;
}

// The table pins a fixed column layout: two upper-case letters, '_' at position 2, three digits,
// ';' at 6, one furnace character at 7, ';' at 8, then the text untouched. Language codes map DE
// 0, EN 1, FR 2, SP 3, IT 4 and NL 5. Numbers run from 1 to 172 and furnace digits from 0 to 8, so
// DE_000, DE_173 and furnace 9 are rejected.
TEST(Textersatz, LineForm) {
    struct Fall {
        const char* zeile;
        bool gilt;
        int sprache, nummer, ofen;
        const char* text;
    };
    const Fall faelle[] = {
        {"DE_101;0;Automatikbetrieb", true, 0, 101, 0, "Automatikbetrieb"},
        {"NL_001;8;x;y", true, 5, 1, 8, "x;y"},
        {"EN_172;X;rest  ", true, 1, 172, 0, "rest  "},  // a furnace character that is no digit means all
        {"SP_050;0;", true, 3, 50, 0, ""},
        {"de_101;0;klein", false, 0, 0, 0, ""},
        {"XX_101;0;Sprache", false, 0, 0, 0, ""},
        {"DE101;0;kein Strich", false, 0, 0, 0, ""},
        {"D_E101;0;Strich zu frueh", false, 0, 0, 0, ""},
        {"DE_10;10;Semikolon zu frueh", false, 0, 0, 0, ""},
        {"DE_101;0X;zweites Semikolon zu spaet", false, 0, 0, 0, ""},
        {"DE_101;;leer", false, 0, 0, 0, ""},
        {"DE_000;0;null", false, 0, 0, 0, ""},
        {"DE_173;0;zu gross", false, 0, 0, 0, ""},
        {"DE_999;0;zu gross", false, 0, 0, 0, ""},
        {"DE_1a1;0;keine Zahl", false, 0, 0, 0, ""},
        {"DE_101;9;Ofen 9", false, 0, 0, 0, ""},
        {"DE_101;0", false, 0, 0, 0, ""},
        {"", false, 0, 0, 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        const auto t = fx::Textersatz_Zeile(f.zeile);
        ASSERT_EQ(t.has_value(), f.gilt);
        // Rejected lines have no fields to compare, so only the valid ones are checked further.
        if (!t) continue;
        EXPECT_EQ(t->sprache, f.sprache);
        EXPECT_EQ(t->textnummer, f.nummer);
        EXPECT_EQ(t->ofen, f.ofen);
        EXPECT_EQ(t->text, f.text);
    }
    // Any line end; malformed lines between good ones are skipped.
    const auto alle = fx::Textersatz_Datei("DE_101;0;a\r\nkaputt\nEN_102;0;b\rFR_103;0;c");
    // The input splits into four pieces at \r\n, \n and a lone \r. 'kaputt' fails the layout, so
    // three remain, and index 2 is the FR line with language 2.
    ASSERT_EQ(alle.size(), 3u);
    EXPECT_EQ(alle[1].text, "b");
    EXPECT_EQ(alle[2].sprache, 2);
}

// Sections begin at each SERIE= line, and lines before the first one are ignored. Within one
// section the first value for a key stays, so the second REG_Name_1 is dropped. The 'X' section is
// discarded whole, which leaves two sections. Key numbers are 1-based: REG_Name_6 lands in
// namen[5].
TEST(Reglernamen, Sections) {
    const std::string datei =
        "kopf\r\n"
        "SERIE=0708-001-QLR\r\n"
        "REG_Name_1=Kammer\r\n"
        "REG_Einh_1=\xB0"
        "C\r\n"
        "REG_Name_1=zweites Mal\r\n"
        "REG_Name_3=Zuluft\r\n"
        "REG_Einh_2=K\r\n"
        "REG_Name_2=\r\n"
        "SERIE=X\r\n"
        "REG_Name_1=zu kurze Serie\r\n"
        "SERIE=1402-017-VMB\n"
        "REG_Name_6=T\xFCr\n";
    const auto a = fx::Reglernamen_Datei(datei);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].serie, "0708-001-QLR");
    EXPECT_EQ(a[0].namen[0], "Kammer");
    EXPECT_FALSE(a[0].namen[1].has_value());  // empty value
    EXPECT_EQ(a[0].namen[2], "Zuluft");
    EXPECT_EQ(a[0].einheiten[0],
              "\xB0"
              "C");
    EXPECT_FALSE(a[0].einheiten[1].has_value());  // one character
    EXPECT_EQ(a[1].serie, "1402-017-VMB");
    EXPECT_EQ(a[1].namen[5], "T\xFCr");
    EXPECT_TRUE(fx::Reglernamen_Datei("").empty());
    // A SERIE= line with an empty serial opens no section.
    EXPECT_TRUE(fx::Reglernamen_Datei("SERIE=").empty());
}

class MeldetexteTest : public fxtest::DatenordnerTest {};

// Ofen_Art, MLD_Anzahl, Spur_Name, Kanal_Code and Kanal_Adresse are indexed by furnace number 1 to
// 8. MLD_Text is indexed by furnace number minus one, so MLD_Text[1] belongs to furnace 2 and
// MLD_Text[3] to furnace 4. Furnace 2 has a negative kind, furnaces 4, 5 and 6 have kinds 1, 2 and
// 3, and the rest have kind 0.
TEST_F(MeldetexteTest, DefaultsByFurnaceKind) {
    auto& m = g();
    m.Sprache = 1;
    m.Ofen_Art = {0, 0, -400, 0, 1, 2, 3, 0, 0};
    // This is a controller-reported text for furnace 2, message 41. The load copies it into every
    // language of that furnace.
    m.MLD_Text_SPS[2][40] = "vom Regler";
    m.Spur_Name[2][0] = "bleibt";
    m.Spur_Name[6][0] = "bleibt";
    // Furnace 6 gets a serial number while Kanal_Code[8][5] carries a marker, so a later check
    // shows that furnace 8's channel word stays as set.
    m.Ofen_Serie[6] = "0708-001-QLR";
    m.Kanal_Code[8][5] = 0x1234;
    fx::Meldetexte_Laden(m);

    // MLD_Name follows Sprache 1: an English name for message 1 and numbered AlarmN names for
    // messages 33 to 48.
    EXPECT_EQ(m.MLD_Name[0], "automatic");
    EXPECT_EQ(m.MLD_Name[32], "Alarm33");
    EXPECT_EQ(m.MLD_Name[47], "Alarm48");
    // Channel-configured: 48 messages as the controller reported them, in every language; labels unchanged.
    EXPECT_EQ(m.MLD_Anzahl[2], 48);
    EXPECT_EQ(fx::Text_Bereinigt(m.MLD_Text[1][4][40]), "vom Regler");
    EXPECT_EQ(fx::Text_Bereinigt(m.Spur_Name[2][0].view()), "bleibt");
    // Kind 0: default labels, default channel words.
    EXPECT_EQ(m.MLD_Anzahl[1], 32);
    EXPECT_EQ(m.Spur_Name[1][3], "Spur 4  ");
    EXPECT_EQ(m.Spur_Zusatz[1][0], std::string(16, ' '));
    EXPECT_EQ(m.Kanal_Code[1][2], 0x070C);
    EXPECT_EQ(m.Kanal_Adresse[1][3], 36);
    EXPECT_EQ(m.Kanal_Adresse[1][4], 63);
    EXPECT_EQ(m.Kanal_Code[8][5], 0x1234);  // untouched for other serial numbers
    EXPECT_EQ(m.Kanal_Adresse[7][4], 84);
    EXPECT_EQ(m.Kanal_Code[7][5], 0x060E);
    EXPECT_EQ(m.Kanal_Adresse[7][6], 0x2056);
    // Kind 1 in English: exhaust and supply air labels, the 32 message names in all six languages.
    EXPECT_EQ(m.Spur_Name[4][0], "air out ");
    EXPECT_EQ(m.Spur_Name[4][1], "Akt.K\xFChl");
    EXPECT_EQ(m.Spur_Zusatz[4][0], "air in [m\xB3/h]   ");
    for (std::size_t l = 0; l < 6; ++l) EXPECT_EQ(m.MLD_Text[3][l][0], "automatic");
    EXPECT_EQ(m.MLD_Text[3][0][40], m.MLD_Text[0][0][40]);  // messages 33..48 keep their defaults
    // Kind 2: default labels, message names; kind 3 and above: nothing changes.
    EXPECT_EQ(m.Spur_Name[5][0], "Spur 1  ");
    EXPECT_EQ(m.MLD_Text[4][2][0], "automatic");
    EXPECT_EQ(m.MLD_Anzahl[6], 0);
    EXPECT_EQ(fx::Text_Bereinigt(m.Spur_Name[6][0].view()), "bleibt");
    EXPECT_EQ(m.MLD_Text[5][0][0], "Automatik");
}

// A line numbered 101 to 148 sets the message at number minus 101 and the UI text at number minus
// one: DE_101 goes to MLD_Text[..][0][0] and Texte[0][100]. Furnace 0 reaches all eight furnaces
// and the UI text. Furnace 3 reaches only MLD_Text[2] and leaves Texte alone.
TEST_F(MeldetexteTest, OverrideFileReplacesUiAndMessageTexts) {
    auto& m = g();
    m.Ofen_Art = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    schreiben(m.Meldetext_Datei,
              "DE_101;0;Automatikbetrieb\r\n"
              "DE_102;3;Nur Ofen 3\r\n"
              "EN_149;0;" +
                  std::string(60, 'x') +
                  "\r\n"
                  "DE_099;0;wird leer\r\n"
                  "de_103;0;klein\r\n"
                  "DE_104;9;Ofen 9\r\n"
                  "DE_105;0;T\xFCr offen\t  \r\n"
                  "IT_133;0;messaggio 33 nuovo\r\n"
                  "FR_101;1;premier\r\n"
                  "FR_101;1;dernier\r\n");
    fx::Meldetexte_Laden(m);
    for (std::size_t f = 0; f < 8; ++f) EXPECT_EQ(m.MLD_Text[f][0][0], "Automatikbetrieb");
    EXPECT_EQ(m.Texte[0][100], "Automatikbetrieb");
    EXPECT_EQ(m.MLD_Text[2][0][1], "Nur Ofen 3");
    EXPECT_NE(m.MLD_Text[1][0][1], "Nur Ofen 3");
    EXPECT_NE(m.Texte[0][101], "Nur Ofen 3");
    // The 60-character EN_149 text is cut to 40. Number 149 lies past the 48 messages, so only
    // Texte[1][148] changes.
    EXPECT_EQ(m.Texte[1][148], std::string(40, 'x'));
    EXPECT_EQ(m.Texte[0][98], "");
    // A lower-case language code and a furnace digit of 9 both reject the whole line.
    EXPECT_NE(m.MLD_Text[0][0][2], "klein");
    EXPECT_NE(m.Texte[0][103], "Ofen 9");
    EXPECT_EQ(m.MLD_Text[0][0][4], "T\xFCr offen");    // CP-1252 kept, control characters and trailing blanks gone
    EXPECT_EQ(m.Texte[4][132], "messaggio 33 nuovo");  // messages 33..48 are UI texts only
    EXPECT_EQ(m.MLD_Text[0][4][32], "messaggio 33");
    EXPECT_EQ(m.MLD_Text[0][2][0], "dernier");  // later lines win
}

// Reglernamen_Laden matches each section's serial against Ofen_Serie. Furnaces 1 and 4 share one
// serial, and the file writes furnace 2's serial with trailing blanks.
TEST_F(MeldetexteTest, ControllerNamesBySerialNumber) {
    auto& m = g();
    m.Ofen_Serie[1] = "0708-001-QLR";
    m.Ofen_Serie[4] = "0708-001-QLR";
    m.Ofen_Serie[2] = "1402-017-VMB";
    m.Regler_Name[1][1] = "vorher";
    fx::Reglernamen_Laden(m);  // without a file: only the default unit
    // Without a file the default unit is still written, checked here for furnace 6, and no names
    // are counted.
    EXPECT_EQ(m.Regler_Einheit[6][0],
              "\xB0"
              "C");
    EXPECT_EQ(m.Regler_Anzahl[1], 0);

    schreiben(m.Funktion_Datei,
              "SERIE=0708-001-QLR\r\n"
              "REG_Name_1=Kammer\r\n"
              "REG_Name_3=Zuluft\r\n"
              "REG_Einh_2=K\r\n"
              "REG_Einh_3=m\xB3/h\r\n"
              "SERIE=9999-999-XXX\r\n"
              "REG_Name_1=niemand\r\n"
              "SERIE=0708-001-QLR\r\n"
              "REG_Name_1=Kammer neu\r\n"
              "SERIE=1402-017-VMB  \r\n"
              "REG_Name_1=Leerzeichen hinter der Serie\r\n");
    fx::Reglernamen_Laden(m);
    // Both sections of the serial number apply, the later one last; only the lower furnace index gets them.
    EXPECT_EQ(m.Regler_Name[1][0], "Kammer neu");
    EXPECT_EQ(m.Regler_Anzahl[1], 1);
    EXPECT_EQ(m.Regler_Name[1][1], "vorher");  // the gap keeps the old name
    EXPECT_EQ(m.Regler_Name[1][2], "Zuluft");
    EXPECT_EQ(m.Regler_Einheit[1][1], "");  // a one-character unit is ignored
    EXPECT_EQ(m.Regler_Einheit[1][2], "m\xB3/h");
    EXPECT_EQ(m.Regler_Anzahl[4], 0);
    EXPECT_EQ(m.Regler_Name[4][0], "");
    EXPECT_EQ(m.Regler_Anzahl[2], 0);  // the serial number must match exactly, blanks included
}

}  // namespace
