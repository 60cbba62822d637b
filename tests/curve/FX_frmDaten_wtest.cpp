/*
 * Drives the batch information editor window through Qt. The tests check that it shows the model's
 * four 40-character info lines, stores edits into the batch file when OK is clicked, and closes
 * without storing when the window loses activation. The fixture gives each test its own temporary
 * folder and a model whose text table supplies the title and the button caption. The model also
 * holds a 160-character info text and a batch file path that does not exist until a test creates
 * it, and fakes record calls to the curve and to the dialogs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <memory>

#include "frame/globale_daten.h"
#include "curve/FX_frmDaten.h"
#include "formats/batch_file.h"
#include "link/recorder_fakes.h"

namespace fs = std::filesystem;

namespace {

class Editor : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep the folders of different runs and tests apart, and
        // any leftover folder is removed before it is created again.
        dir = fs::temp_directory_path() / ("fx_frm_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        g = std::make_unique<fx::Globale_Daten>();
        g->Sprache = 0;
        g->Texte[0][156] = "Info Charge";
        g->Texte[0][16] = "OK";
        std::string text = "Zeile eins\x02";
        text.resize(160, ' ');
        text.replace(120, 5, "vier ");
        g->Info_Text = text;
        g->Chargen_Datei = (dir / "D1206042XYZ000057021215.CXD").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    std::unique_ptr<fx::Globale_Daten> g;
    fx::test::Kurve_Protokoll kurve;
    fx::test::Dialog_Protokoll dlg;
};

}  // namespace

TEST_F(Editor, ShowsTheFourLinesInAFixedPitchFont) {
    fx::FX_frmDaten w(*g, &kurve, &dlg);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Info Charge");
    EXPECT_EQ(w.OKButton()->text(), "OK");
    EXPECT_EQ(w.Text1(0)->text(), "Zeile eins");  // control character removed
    EXPECT_EQ(w.Text1(1)->text(), "");
    EXPECT_EQ(w.Text1(3)->text(), "vier");
    for (int z = 0; z < 4; ++z) EXPECT_EQ(w.Text1(z)->maxLength(), 40);
    EXPECT_TRUE(w.Text1(0)->font().fixedPitch());
}

TEST_F(Editor, OkStoresIntoTheBatchFileAndCloses) {
    {
        // The block closes the file before the window opens it. Writing record 45 makes the file
        // 45 records long, so the 16 records of the save bring it to the 61 checked below.
        fx::CxdDatei d;
        ASSERT_TRUE(d.oeffnen(g->Chargen_Datei));
        fx::Chargen_Satz p;
        p.code = 17;
        ASSERT_TRUE(d.schreiben(45, p));
    }
    auto* w = new fx::FX_frmDaten(*g, &kurve, &dlg);
    // The window deletes itself when OK or deactivation closes it, so the test never deletes it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    bool geschlossen = false;
    QObject::connect(w, &fx::Oberfenster::geschlossen, [&] { geschlossen = true; });
    w->show();
    w->Text1(1)->setText(QStringLiteral("Kunde M\u00fcller"));
    w->OKButton()->click();
    EXPECT_TRUE(geschlossen);
    // The edit lands in characters 40..79 as CP-1252 bytes: the 12 characters of the name plus 28
    // spaces of padding.
    EXPECT_EQ(std::string(g->Info_Text.view()).substr(40, 40), std::string("Kunde M\xFCller") + std::string(28, ' '));
    fx::Cxd_Inhalt inhalt;
    ASSERT_TRUE(fx::Cxd_Lesen(g->Chargen_Datei, inhalt));
    ASSERT_EQ(inhalt.saetze.size(), 61u);
    EXPECT_EQ(fx::Info_Text_Aus(inhalt.saetze), std::string(g->Info_Text.view()));
    ASSERT_EQ(kurve.info_texte.size(), 1u);
    EXPECT_TRUE(dlg.meldungen.empty());
}

TEST_F(Editor, LosingTheFocusClosesWithoutStoring) {
    const std::string vorher(g->Info_Text.view());
    auto* w = new fx::FX_frmDaten(*g, &kurve, &dlg);
    w->setAttribute(Qt::WA_DeleteOnClose);
    bool geschlossen = false;
    QObject::connect(w, &fx::Oberfenster::geschlossen, [&] { geschlossen = true; });
    w->show();
    w->Text1(0)->setText(QStringLiteral("nicht gespeichert"));
    // Activation alone must not close the window. Only the deactivation that follows does, and the
    // edited line is then dropped.
    QEvent an(QEvent::WindowActivate);
    QApplication::sendEvent(w, &an);
    EXPECT_FALSE(geschlossen);
    QEvent weg(QEvent::WindowDeactivate);
    QApplication::sendEvent(w, &weg);
    EXPECT_TRUE(geschlossen);
    EXPECT_EQ(std::string(g->Info_Text.view()), vorher);
    EXPECT_FALSE(fs::exists(g->Chargen_Datei));
}
