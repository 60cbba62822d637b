/*
 * Checks the batch information routines against a real batch file in a temporary folder for each
 * test. It covers the text box built from the header lines, the batch name and the non-empty info
 * lines, the 16 records that store the four 40-character lines, and the editor's hand-over of its
 * four inputs. The datei helper writes a file of n sample records, lesen reads all records back,
 * and zeilen builds the 160-character text the model holds.
 */
#include "curve/batch_info.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame/globale_daten.h"
#include "formats/batch_file.h"
#include "link/recorder_fakes.h"

namespace fs = std::filesystem;

namespace {

class Chargeninfo : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("fx_info_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        g = std::make_unique<fx::Globale_Daten>();
        g->Chargen_Datei = (dir / "D1206042XYZ000057021215.CXD").string();
        g->Info_Kopf[0] = "V5.5 -  2.12.2015";
        g->Info_Kopf[1] = "";
        g->Info_Name = "Los 4711";
    }
    void TearDown() override { fs::remove_all(dir); }

    // A batch file of n records: samples with code 17, plus the given records.
    void datei(std::uint64_t n, const std::vector<fx::Nummerierter_Satz>& extra = {}) {
        fx::CxdDatei d;
        ASSERT_TRUE(d.oeffnen(g->Chargen_Datei));
        std::vector<fx::Nummerierter_Satz> s;
        // Each sample keeps its own record number in v[0], so a later check can see that saving
        // left the data records alone.
        for (std::uint64_t r = 1; r <= n; ++r) {
            fx::Chargen_Satz p;
            p.code = 17;
            p.v[0] = static_cast<std::int16_t>(r);
            s.push_back({r, p});
        }
        for (const auto& e : extra) s.push_back(e);
        // The test of the controller's pair expects the records passed in extra to take the place
        // of the samples with the same number.
        ASSERT_TRUE(d.ereignis_schreiben(s));
    }
    std::vector<fx::Chargen_Satz> lesen() {
        fx::Cxd_Inhalt i;
        // This uses EXPECT rather than ASSERT because gtest's ASSERT macros return void and cannot
        // be used in a function that returns a value.
        EXPECT_TRUE(fx::Cxd_Lesen(g->Chargen_Datei, i));
        return i.saetze;
    }

    fs::path dir;
    std::unique_ptr<fx::Globale_Daten> g;
    fx::test::Kurve_Protokoll kurve;
};

std::string zeilen(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    std::string t;
    for (const auto* z : {&a, &b, &c, &d}) {
        std::string x = *z;
        // Pads short lines and cuts long ones, so the result is always 4 x 40 = 160 characters.
        x.resize(40, ' ');
        t += x;
    }
    return t;
}

}  // namespace

TEST_F(Chargeninfo, BoxShowsIdentificationNonEmptyLinesAndSummary) {
    g->Info_Text = zeilen("Erste Zeile", "", "   \x01", "Vierte");
    const std::string t = fx::Chargeninfo_Text(*g, "Segmente: 3");
    // The first line is Info_Kopf[0] and Info_Kopf[1], each padded to 20, then the name padded to
    // 16 ("Los 4711" plus 8 spaces). Each non-empty info line follows as 40 characters with CRLF,
    // then a blank line and the summary. The third line, holding only spaces and a control byte,
    // counts as empty.
    EXPECT_EQ(t, std::string("V5.5 -  2.12.2015   ") + std::string(20, ' ') + "Los 4711        \r\n" +
                     zeilen("Erste Zeile", "", "", "").substr(0, 40) + "\r\n" +
                     zeilen("Vierte", "", "", "").substr(0, 40) + "\r\n\r\nSegmente: 3");
    EXPECT_EQ(fx::Chargeninfo_Zeile(*g, 2), "");
    EXPECT_EQ(fx::Chargeninfo_Zeile(*g, 0), "Erste Zeile");
}

TEST_F(Chargeninfo, FirstSaveAppendsSixteenRecordsAndLaterSavesRewriteThem) {
    datei(500);
    g->Info_Text = zeilen("Kunde Meier", "Los 7", "", "");
    ASSERT_TRUE(fx::Chargeninfo_Sichern(*g, &kurve));
    auto s = lesen();
    ASSERT_EQ(s.size(), 516u);
    // The file holds 500 data records plus 16 info records coded 9001..9016 at records 501..516.
    // The second save keeps the count at 516, so it rewrites those records in place.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(s[500 + k].code, 9001 + k);
    EXPECT_EQ(fx::Info_Text_Aus(s), std::string(g->Info_Text.view()));
    ASSERT_EQ(kurve.info_texte.size(), 1u);

    g->Info_Text = zeilen("Kunde Schulze", "", "", "ganz unten");
    ASSERT_TRUE(fx::Chargeninfo_Sichern(*g, &kurve));
    s = lesen();
    ASSERT_EQ(s.size(), 516u);
    EXPECT_EQ(fx::Info_Text_Aus(s), std::string(g->Info_Text.view()));
    EXPECT_EQ(s[499].v[0], 500);  // data untouched
}

TEST_F(Chargeninfo, TheControllersPairFollowedByDataIsNeverOverwritten) {
    fx::Chargen_Satz i1, i2;
    i1.code = 9001;
    i2.code = 9002;
    fx::Info_Teil_Packen(i1, "vom Regler");
    // Records 41 and 42 hold a 9001/9002 pair followed by data records 43..60. The save therefore
    // appends its 16 records at 61..76 instead of reusing the pair.
    datei(60, {{41, i1}, {42, i2}});
    g->Info_Text = zeilen("neu", "", "", "");
    ASSERT_TRUE(fx::Chargeninfo_Sichern(*g, nullptr));
    auto s = lesen();
    ASSERT_EQ(s.size(), 76u);
    EXPECT_EQ(s[40], i1);
    EXPECT_EQ(s[42].code, 17);
    EXPECT_EQ(s[60].code, 9001);
    // Readers take the later records: the stored text wins.
    EXPECT_EQ(fx::Info_Text_Aus(s).substr(0, 10), "neu       ");
}

TEST_F(Chargeninfo, EditorOkStoresOnlyIntoAnExistingFile) {
    g->Info_Text = zeilen("alt", "", "", "");
    // The 45-character first input is cut to 40. With no file yet, the call succeeds but changes
    // neither the model nor the disk.
    const std::array<std::string, 4> eingabe = {std::string(45, 'x'), "kurz", "", "Ende"};
    ASSERT_TRUE(fx::Chargeninfo_Uebernehmen(*g, eingabe, &kurve));
    EXPECT_EQ(std::string(g->Info_Text.view()), zeilen("alt", "", "", ""));
    EXPECT_FALSE(fs::exists(g->Chargen_Datei));

    // With 39 records in the file, the 16 info records start at record 40, giving 55 in all.
    datei(39);  // a file that holds only its header
    ASSERT_TRUE(fx::Chargeninfo_Uebernehmen(*g, eingabe, &kurve));
    EXPECT_EQ(std::string(g->Info_Text.view()), zeilen(std::string(40, 'x'), "kurz", "", "Ende"));
    auto s = lesen();
    ASSERT_EQ(s.size(), 55u);
    EXPECT_EQ(s[39].code, 9001);
}
