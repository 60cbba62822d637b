// The controller card preparation window as the main window runs it: opened from its menu entry, with a
// temporary folder standing in for the card volume.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/record_file.h"
#include "frame/FX_MDI.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "frame/texte.h"
#include "platform/cp1252.h"
#include "settings/FX_System.h"
#include "settings/datentraeger.h"
#include "../frame/fake_dialoge.h"

namespace {

namespace fs = std::filesystem;

// A volume port whose only volume is a folder of the test; ready unless told otherwise.
class OrdnerVolume : public fx::Datentraeger {
public:
    std::vector<std::string> volumes() override { return {wurzel}; }
    bool bereit(const std::string& w, std::string& fehler) override {
        ++proben;
        if (w != wurzel || !da) {
            fehler = "Disk " + w + " not found!";
            return false;
        }
        return true;
    }
    std::string wurzel;
    bool da = true;
    int proben = 0;
};

void warten() {
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

void tippen(QLineEdit* e, const QString& text) {
    e->setFocus();
    QApplication::processEvents();
    e->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(e, &enter);
    QApplication::processEvents();
}

// Keeps a picture of the window beside the test program (artifacts/), for a person to look at.
void bild(QWidget* w, const QString& name) {
    const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(ordner);
    w->window()->grab().save(ordner + QLatin1Char('/') + name);
}

std::string lesen(const fs::path& p) {
    std::string s;
    fx::read_whole_file(p, s);
    return s;
}

class KartenFenster : public ::testing::Test {
protected:
    void SetUp() override {
        ordner = fs::temp_directory_path() / ("fx_wcard_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner / "MEM_CARD" / "alt");
        fs::create_directories(ordner / "card" / "DATEN");
        std::ofstream(ordner / "card" / "DATEN" / "Prog.txt", std::ios::binary) << std::string(160, 'x');
        g = std::make_unique<fx::Globale_Daten>();
        fx::Texte_Init(*g);
        g->MemCard_Pfad[0] = (ordner / "MEM_CARD").string();
        g->MemCard_Pfad[1] = (ordner / "card").string();
        g->MemCard_Da = true;
        volume = std::make_shared<OrdnerVolume>();
        volume->wurzel = g->MemCard_Pfad[1];
        rahmen = std::make_unique<fx::Rahmen>(*g, menue);
        mdi = std::make_unique<fx::FX_MDI>(*g, *rahmen, dialoge);
        fx::FX_System_Anmelden(*mdi, {.datentraeger = volume});
        mdi->resize(1024, 700);
        mdi->show();
        mdi->activateWindow();
        QApplication::setActiveWindow(mdi.get());
    }
    void TearDown() override {
        mdi.reset();
        fs::remove_all(ordner);
    }
    fx::FX_System* oeffnen() {
        rahmen->zeige_aus_menue(fx::Menue::mnuSYSTEM);
        warten();
        return qobject_cast<fx::FX_System*>(mdi->fenster(fx::Fenster::System));
    }

    fs::path ordner;
    std::unique_ptr<fx::Globale_Daten> g;
    fx::Hauptmenue menue;
    std::unique_ptr<fx::Rahmen> rahmen;
    fx::test::FakeDialoge dialoge;
    std::shared_ptr<OrdnerVolume> volume;
    std::unique_ptr<fx::FX_MDI> mdi;
};

TEST_F(KartenFenster, MenuEntryOpensTheWindowAndTypedValuesReachTheCard) {
    fx::FX_System* w = oeffnen();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(menue.enabled(fx::Menue::mnuSYSTEM));
    EXPECT_TRUE(w->laufwerk_bereit());

    // "Daten uebertragen" stays off until the serial number box has been left once.
    w->Timer1_Timer();
    EXPECT_FALSE(w->knopf(1)->isEnabled());
    tippen(w->feld(0), QStringLiteral("Typ 7"));
    tippen(w->feld(1), QStringLiteral("1201005ABC"));  // no dashes: the form message
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_NE(dialoge.meldungen[0].find("JJMM-NNN-TTT"), std::string::npos);
    tippen(w->feld(1), QStringLiteral("1201-005-ABC"));
    EXPECT_EQ(dialoge.meldungen.size(), 1u);
    tippen(w->feld(3), QStringLiteral("1200"));
    tippen(w->feld(4), QStringLiteral("4000"));
    EXPECT_EQ(w->feld(4)->text(), QStringLiteral(" 500"));
    tippen(w->feld(5), QStringLiteral("500"));
    w->feld(0)->setFocus();
    w->option(1)->click();  // Befehl Loop
    EXPECT_EQ(w->feld(2)->text(), QStringLiteral("02"));
    w->Timer1_Timer();
    ASSERT_TRUE(w->knopf(1)->isEnabled());
    bild(w, QStringLiteral("FX_System_system.png"));

    w->knopf(1)->click();
    ASSERT_EQ(dialoge.meldungen.size(), 2u);
    EXPECT_NE(dialoge.meldungen[1].find("Prog.txt"), std::string::npos);
    const std::string prog = lesen(ordner / "card" / "DATEN" / "Prog.txt");
    ASSERT_EQ(prog.size(), 160u);
    EXPECT_EQ(prog.substr(96, 16), "yT p 7" + std::string(10, ' '));
    EXPECT_EQ(static_cast<unsigned char>(prog[128]), 0x2Eu);
    EXPECT_EQ(static_cast<unsigned char>(prog[129]), 0xE0u);
    EXPECT_EQ(prog.substr(0, 96), std::string(96, 'x'));
    // One log record at record 2 of this month's log.
    int logs = 0;
    for (const auto& e : fs::directory_iterator(ordner / "MEM_CARD")) {
        if (e.path().filename().string().rfind("PROG", 0) == 0) {
            ++logs;
            EXPECT_EQ(fs::file_size(e.path()), 200u);
        }
    }
    EXPECT_EQ(logs, 1);
}

TEST_F(KartenFenster, CardThatGoesAwayBlinksAndBlocksWriting) {
    fx::FX_System* w = oeffnen();
    ASSERT_NE(w, nullptr);
    tippen(w->feld(1), QStringLiteral("1201-005-ABC"));
    w->Timer1_Timer();
    EXPECT_TRUE(w->knopf(1)->isEnabled());
    volume->da = false;
    w->Timer1_Timer();
    EXPECT_FALSE(w->knopf(1)->isEnabled());
    EXPECT_FALSE(w->nicht_bereit()->isHidden());
    EXPECT_TRUE(w->ziel_ordner()->isHidden());
    const QColor vorher = w->nicht_bereit()->palette().color(QPalette::Window);
    w->Timer1_Timer();
    EXPECT_NE(w->nicht_bereit()->palette().color(QPalette::Window), vorher);
    volume->da = true;
    w->Timer1_Timer();
    EXPECT_TRUE(w->nicht_bereit()->isHidden());
    EXPECT_TRUE(w->knopf(1)->isEnabled());
}

TEST_F(KartenFenster, MissingSourceFolderClosesTheWindow) {
    g->MemCard_Pfad[0] = (ordner / "fehlt").string();
    oeffnen();
    EXPECT_EQ(mdi->fenster(fx::Fenster::System), nullptr);
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_NE(dialoge.meldungen[0].find("nicht gefunden!"), std::string::npos);
    EXPECT_TRUE(menue.enabled(fx::Menue::mnuSYSTEM));
}

TEST_F(KartenFenster, MessageTextsAreEditedImportedAndSaved) {
    fx::FX_System* w = oeffnen();
    ASSERT_NE(w, nullptr);
    w->knopf(2)->click();
    EXPECT_EQ(w->seiten()->currentIndex(), 1);
    ASSERT_EQ(w->liste()->count(), 38);
    EXPECT_EQ(w->liste()->item(0)->text(), QStringLiteral("01:Meld 1"));

    // Missing files: a message, the list stays.
    w->MLD_Import_laden();
    EXPECT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_EQ(w->liste()->count(), 38);

    // Editing item 50 accepts at most 8 characters.
    w->Zeile_Bearbeiten(33);
    EXPECT_EQ(w->m_nr()->text(), QStringLiteral("50:"));
    EXPECT_EQ(w->mtxt()->maxLength(), 8);
    EXPECT_EQ(w->mtxt()->text(), QStringLiteral("Spur 2"));
    tippen(w->mtxt(), QStringLiteral("Abluft"));
    EXPECT_EQ(w->liste()->item(33)->text(), QStringLiteral("50:Abluft"));
    EXPECT_TRUE(w->mtxt()->isHidden());

    w->knopf(4)->click();  // save
    const std::string datei = lesen(ordner / "MEM_CARD" / "MLD_XXX.TXT");
    ASSERT_EQ(datei.size(), 55u * 40u);
    EXPECT_EQ(datei.substr(40, 40), fx::MLD_XXX_Satz("Meld 1", 22));
    EXPECT_EQ(datei.substr(50 * 40, 40), fx::MLD_XXX_Satz("Abluft", 8));

    // Switching to 48 keeps the list; loading then reads 48 messages and the names.
    w->knopf(7)->click();
    EXPECT_EQ(w->knopf(7)->text(), QStringLiteral("48 Meldungen"));
    EXPECT_EQ(w->liste()->count(), 38);
    w->MLD_XXX_laden();
    ASSERT_EQ(w->liste()->count(), 54);
    EXPECT_EQ(w->liste()->item(49)->text().trimmed(), QStringLiteral("50:Abluft"));
    // A save in 48-message mode keeps the track records.
    w->knopf(4)->click();
    EXPECT_EQ(lesen(ordner / "MEM_CARD" / "MLD_XXX.TXT").substr(49 * 40), datei.substr(49 * 40));

    // The import of a 40-line file in 32-message mode.
    w->knopf(7)->click();
    std::ofstream imp(ordner / "MEM_CARD" / "MLD_IMPORT.TXT", std::ios::binary);
    for (int i = 1; i <= 40; ++i) imp << "Text " << i << "\r\n";
    imp.close();
    w->knopf(5)->click();
    ASSERT_EQ(w->liste()->count(), 38);
    EXPECT_EQ(w->liste()->item(32)->text(), QStringLiteral("49:Text 33"));
    EXPECT_EQ(w->liste()->item(37)->text(), QStringLiteral("54:Text 38"));
    w->Zeile_Bearbeiten(2);
    bild(w, QStringLiteral("FX_System_meldetexte.png"));
}

TEST_F(KartenFenster, ChangedTargetIsSavedWhenTheWindowClosesOrRefusedWhenItDoesNotFit) {
    g->Pfad[0] = (ordner / "data").string();
    g->Konfig_Datei = (ordner / "data" / "CX_KONFIG.DAT").string();
    const std::string vorher = g->MemCard_Pfad[1];

    // A volume path longer than the configuration's room for it: refused with a message, nothing changed.
    fs::create_directories(ordner / "ein_sehr_langer_name_fuer_einen_stick");
    fx::FX_System* w = oeffnen();
    ASSERT_NE(w, nullptr);
    volume->wurzel = (ordner / "ein_sehr_langer_name_fuer_einen_stick").string();
    w->Laufwerk_Waehlen(volume->wurzel);
    EXPECT_EQ(w->ziel(), volume->wurzel);
    mdi->schliessen(fx::Fenster::System);
    warten();
    EXPECT_EQ(g->MemCard_Pfad[1], vorher);
    ASSERT_FALSE(dialoge.meldungen.empty());

    // A short one is kept in the configuration file.
    const fs::path stick = fs::temp_directory_path() / ("fxs" + std::to_string(::getpid()));
    fs::create_directories(stick);
    w = oeffnen();
    ASSERT_NE(w, nullptr);
    volume->wurzel = stick.string();
    w->Laufwerk_Waehlen(volume->wurzel);
    mdi->schliessen(fx::Fenster::System);
    warten();
    EXPECT_EQ(g->MemCard_Pfad[1], stick.string());
    const std::string konfig = lesen(g->Konfig_Datei);
    EXPECT_NE(konfig.find(stick.string().substr(0, 20)), std::string::npos);
    fs::remove_all(stick);
}

}  // namespace
