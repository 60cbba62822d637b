// The settings window inside the main window, on the offscreen platform: opening from the menu, tabs and
// the polling pause, typed entries corrected through real key presses, OK and its backup check, a folder
// that rewrites the configuration, the language and "Abbruch", the information pages with the job
// read-out, the pen colours, and pictures of the system page and a furnace page in German and English.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <fstream>
#include <iterator>

#include "../frame/datenordner_fixture.h"
#include "frame/FX_MDI.h"
#include "frame/hauptmenue.h"
#include "frame/konfig.h"
#include "frame/rahmen.h"
#include "link/link_daten.h"
#include "platform/cp1252.h"
#include "settings/FX_Parameter.h"
#include "support/eventually.h"

namespace {

using namespace fx;
namespace fs = std::filesystem;

// Reads a whole file as raw bytes. The tests compare the configuration file before and after an
// action to prove that nothing was written, or that a reload and a fresh save give back the same
// bytes.
std::vector<char> datei_bytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Five rounds of sending deferred deletes and processing events. A window closed by OK, Abbruch or
// Escape is deleted through deleteLater, so this runs before a test checks that mdi->fenster(...)
// is null. Repeating the round lets events posted by one round be handled in the next.
void warten() {
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// Keys go to whatever has the focus, as a keyboard delivers them.
void tippen(const QString& text) {
    // Each character goes out as its own KeyPress, with key code 0 and the character as text,
    // which a line edit inserts. The focus widget is looked up again for every character because a
    // key can move the focus. Without a focus widget, the ASSERT ends the helper at once.
    for (QChar c : text) {
        QWidget* ziel = QApplication::focusWidget();
        ASSERT_NE(ziel, nullptr);
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(ziel, &druck);
    }
}
// Unlike tippen, this sends a key code without text, as Return, Escape and Backspace need. It then
// processes events so that focus moves and corrections made by the key have landed before the test
// checks them.
void taste(Qt::Key key) {
    QWidget* ziel = QApplication::focusWidget();
    ASSERT_NE(ziel, nullptr);
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
    QApplication::processEvents();
}

// Stands in for the curve window's services. Every method is empty except Kurve_Farbe, which
// counts its calls, so the pen test can see that the open curve window is recoloured exactly once.
class KurveAttrappe : public KurvenDienste {
public:
    void Charge_geladen() override {}
    void Charge_Online() override {}
    std::string InfoTEXT() const override { return {}; }
    void InfoTEXT_setzen(const std::string&) override {}
    std::string Info_Meldetext() const override { return {}; }
    DruckKopf Druckkopf() const override { return {}; }
    void Kurve_Farbe() override { ++neu_gefaerbt; }
    int neu_gefaerbt = 0;
};

// Builds a known configuration in the data folder, writes it and loads it back. It then builds the
// frame and the main window with the settings window registered, and opens that window from the
// menu. Each test therefore starts on the system page with this state in g().
class FX_ParameterTest : public fxtest::DatenordnerTest {
protected:
    void SetUp() override {
        DatenordnerTest::SetUp();
        Globale_Daten& m = g();
        for (std::size_t f = 0; f < kOefen; ++f) {
            // Furnace f gets 127.0.0.(10+f). The tests rely on these values: furnace index 0 ends
            // in 10 and index 1 ends in 11.
            m.IP_Adresse[f] = {127, 0, 0, static_cast<std::uint8_t>(10 + f)};
            m.Ofen_Aktiv_Option[f] = f != 0;  // furnace 1 is switched off: its address can be edited
            m.Ofen_Name[f] = "Kammerofen " + std::to_string(f + 1);
            m.Ofen_Name2[f] = "Halle " + std::to_string(f + 1);
            m.Log_Intervall[f] = 60;
            m.Ofen_Typnummer[f] = static_cast<std::uint8_t>(f + 1);
            m.Ofen_Art[f + 1] = 0;
        }
        // Pot c holds 0x0A0B0C·(c+1). For example, pot 6 holds 0x0A0B0C·7 = 0x464D54, which the
        // pen test turns into an expected colour.
        for (std::size_t c = 0; c < kFarben; ++c) m.Farbtabelle[c] = 0x0A0B0Cu * static_cast<std::uint32_t>(c + 1);
        // Start values for the three print fields on the system page. The typed-number test
        // replaces them and checks the corrected results.
        m.Druck_Zoom = 80;
        m.Druck_Zeilen_Fehler = 50;
        m.Druck_Zeilen_Log = 60;
        // P1 to P3 exist as real folders, so the folder fields start valid.
        for (int i = 1; i <= 3; ++i) fs::create_directories(m.Pfad[static_cast<std::size_t>(i)] = (daten() / ("P" + std::to_string(i))).string());
        m.Pfad[4] = (daten() / "Backup").string();  // not created: backup folder missing
        // Writes the configuration, then loads it, so that Konfig_Datei exists for the byte
        // comparisons and g() holds what the file says.
        ASSERT_TRUE(Konfig_Sichern(m));
        Konfig_laden(m, dialoge_, uhr_);

        // The program's own font (main sets it): the window is laid out for it.
        QFont schrift = QApplication::font();
        schrift.setPointSizeF(8.0);
        QApplication::setFont(schrift);
        link = std::make_unique<Link_Daten>();
        rahmen = std::make_unique<Rahmen>(m, menue);
        mdi = std::make_unique<FX_MDI>(m, *rahmen, dialoge_);
        // This is the reload run on closing. It reads the saved file back into g() and renames the
        // main window's texts. The OK tests check values in g() that arrive only through this
        // reload.
        rahmen->haken().konfig_laden = [this] {
            Konfig_laden(g(), dialoge_, uhr_);
            mdi->Sprachumschalt();
        };
        // Gives the settings window the PLC image. The information-page test writes the job word
        // there and lets Timer1_Timer read it.
        FX_Parameter_Anmelden(*mdi, {.bild = &link->SPS_Daten});
        mdi->show();
        mdi->activateWindow();
        rahmen->zeige_aus_menue(Menue::mnuEinstellungen);
        warten();
        w = qobject_cast<FX_Parameter*>(mdi->fenster(Fenster::Parameter));
        ASSERT_NE(w, nullptr);
        // The platform activates the main window through the event loop; focus and keys need it active.
        ASSERT_EVENTUALLY(mdi->isActiveWindow());
    }
    // mdi goes first because it was built holding a reference to *rahmen.
    void TearDown() override {
        mdi.reset();
        rahmen.reset();
        DatenordnerTest::TearDown();
    }

    // The window's own picture, saved for looking at.
    void bild(const QString& name) {
        // Saves the window's offscreen rendering into artifacts/ beside the test program.
        const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(ordner);
        ASSERT_TRUE(w->grab().save(ordner + QLatin1Char('/') + name));
    }

    Hauptmenue menue;
    std::unique_ptr<Link_Daten> link;
    std::unique_ptr<Rahmen> rahmen;
    std::unique_ptr<FX_MDI> mdi;
    FX_Parameter* w = nullptr;
};

// Tab 0 is the system page, shown in rahmen(1). Tabs 1 to 8 each show a furnace in the shared page
// rahmen(0). Param_Seite follows the tab index, and 0 means no furnace is paused. PLC-Info
// (knopf(2)) is enabled only on a furnace tab.
TEST_F(FX_ParameterTest, TabsChooseThePageAndPauseOnlyTheFurnaceInFront) {
    EXPECT_FALSE(menue.enabled(Menue::mnuEinstellungen));
    EXPECT_FALSE(menue.enabled(Menue::mnuform5)) << "the overview counts import files while this is disabled";
    EXPECT_EQ(w->windowTitle(), "Einstellungen");
    EXPECT_EQ(w->vorne(), w->rahmen(1)) << "opens on the system page";
    EXPECT_EQ(g().Param_Seite, 0);
    EXPECT_FALSE(w->knopf(2)->isEnabled());
    // There are nine tabs: the system page plus eight furnaces. Tab n is labelled with the number
    // and the name of Ofen_Name[n-1].
    EXPECT_EQ(w->tabs()->count(), 9);
    EXPECT_EQ(w->tabs()->tabText(3), "3:Kammerofen 3");

    w->tabs()->setCurrentIndex(3);
    EXPECT_EQ(g().Param_Seite, 3);
    EXPECT_EQ(w->vorne(), w->rahmen(0));
    EXPECT_EQ(w->rahmen(0)->title(), "Kammerofen 3");
    EXPECT_EQ(w->pausiert()->text(), "Abfrage angehalten");
    EXPECT_TRUE(w->knopf(2)->isEnabled());

    w->knopf(2)->click();  // PLC-Info: the furnace shown is polled
    EXPECT_EQ(g().Param_Seite, 0);
    EXPECT_EQ(w->vorne(), w->rahmen(2));
    EXPECT_FALSE(w->knopf(2)->isEnabled());
    // The method is called directly because QTabBar emits no change signal when a tab is set to
    // the index it already has.
    w->TabStrip1_Click(3);  // the same tab again leaves the information pages
    EXPECT_EQ(g().Param_Seite, 3);
    EXPECT_EQ(w->vorne(), w->rahmen(0));
    w->tabs()->setCurrentIndex(0);
    EXPECT_EQ(g().Param_Seite, 0);
    EXPECT_EQ(w->vorne(), w->rahmen(1));

    // Enter in the hidden focus field hands its text over and empties it.
    w->fokus_park()->setFocus(Qt::OtherFocusReason);
    ASSERT_EVENTUALLY(QApplication::focusWidget() == w->fokus_park());
    tippen(QStringLiteral("abc"));
    taste(Qt::Key_Return);
    EXPECT_EQ(g().Fokus_Text, "abc");
    EXPECT_EQ(w->fokus_park()->text(), "");

    // Abbruch is pressed from a furnace tab, so closing must also bring Param_Seite from 5 back to
    // 0.
    w->tabs()->setCurrentIndex(5);
    w->knopf(1)->click();  // Abbruch
    warten();
    EXPECT_EQ(mdi->fenster(Fenster::Parameter), nullptr);
    EXPECT_EQ(g().Param_Seite, 0) << "closing resumes polling";
    EXPECT_TRUE(menue.enabled(Menue::mnuEinstellungen));
    EXPECT_TRUE(menue.enabled(Menue::mnuform5));
}

// Each case gives a tab, the page (system or furnace), a field, the typed text and the shown
// result. On tab 1 (furnace index 0), an address octet is limited to 0..255, so "300" becomes 255
// and "x" becomes 0. The interval is limited to 60..3600. The system page's print fields show
// three places with a leading blank; for example, "10" becomes " 25".
TEST_F(FX_ParameterTest, TypedNumbersAreCorrectedWhenEnterMovesOn) {
    struct Fall {
        int tab;
        bool system;
        int feld;
        const char* eingabe;
        const char* zeigt;
    };
    const Fall faelle[] = {
        {1, false, 0, "300", "255"}, {1, false, 1, "-4", "0"},     {1, false, 2, "x", "0"},
        {1, false, 11, "4", "60"},   {1, false, 11, "3601", "3600"}, {1, false, 13, "99999", "300"},
        {0, true, 5, "10", " 25"},   {0, true, 6, "99999", " 200"}, {0, true, 7, "5", " 10"},
    };
    // Selecting all first makes the typed text replace the old value. The yellow background shows
    // only while the field has the focus.
    for (const Fall& f : faelle) {
        w->tabs()->setCurrentIndex(f.tab);
        QLineEdit* feld = f.system ? w->text2(f.feld) : w->text1(f.feld);
        feld->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(fxtest::eventually([&] { return feld->hasFocus(); }, "the field has the focus")) << f.feld;
        EXPECT_EQ(feld->styleSheet(), "background-color: #ffffc0;") << "an entry field with the focus is light yellow";
        feld->selectAll();
        tippen(QString::fromLatin1(f.eingabe));
        taste(Qt::Key_Return);
        EXPECT_FALSE(feld->hasFocus()) << "Enter moves the focus on";
        EXPECT_EQ(feld->text(), QString::fromLatin1(f.zeigt)) << f.feld << " " << f.eingabe;
        EXPECT_EQ(feld->styleSheet(), "");
    }
    // Furnace values land in kopie(), the window's working copy, and reach g() only on OK. The
    // print values already stand in g().
    EXPECT_EQ(w->kopie().P_IP_Adresse[0], (std::array<std::uint8_t, 4>{255, 0, 0, 10}));
    EXPECT_EQ(w->kopie().P_Intervall[0], 3600);
    EXPECT_EQ(w->kopie().P_Nachlauf_Temp[0], 300);
    EXPECT_EQ(g().IP_Adresse[0][0], 127) << "the address waits for OK";
    EXPECT_EQ(g().Druck_Zoom, 25);
    EXPECT_EQ(g().Druck_Zeilen_Fehler, 200);
    EXPECT_EQ(g().Druck_Zeilen_Log, 10);
    // Online locks the address fields.
    w->tabs()->setCurrentIndex(2);
    EXPECT_FALSE(w->text1(0)->isEnabled());
    w->online()->click();
    EXPECT_TRUE(w->text1(0)->isEnabled());
    EXPECT_FALSE(w->kopie().P_Aktiv[1]);
}

// Typed text is taken by the page it was typed on even when the tab change comes before any Enter.
// Furnace index 0 gets 77, while tab 2 shows furnace index 1's own 11.
TEST_F(FX_ParameterTest, AnEntryBelongsToThePageItWasTypedOnWhenTheTabOrOkChangesIt) {
    w->tabs()->setCurrentIndex(1);
    w->text1(3)->setFocus(Qt::OtherFocusReason);
    ASSERT_EVENTUALLY(w->text1(3)->hasFocus());
    w->text1(3)->selectAll();
    tippen(QStringLiteral("77"));
    w->tabs()->setCurrentIndex(2);  // no Enter: the tab change itself takes the entry
    EXPECT_EQ(w->kopie().P_IP_Adresse[0][3], 77);
    EXPECT_EQ(w->kopie().P_IP_Adresse[1][3], 11);
    EXPECT_EQ(w->text1(3)->text(), "11");

    w->tabs()->setCurrentIndex(1);
    w->text1(11)->setFocus(Qt::OtherFocusReason);
    ASSERT_EVENTUALLY(w->text1(11)->hasFocus());
    w->text1(11)->selectAll();
    tippen(QStringLiteral("3601"));
    // OK must first take the pending entry: "3601" is limited to 3600 and reaches g() together
    // with the 77 from before.
    w->Command1_Click(0);  // OK as a key would press it, with the focus still in the field
    warten();
    EXPECT_EQ(mdi->fenster(Fenster::Parameter), nullptr);
    EXPECT_EQ(g().Log_Intervall[0], 3600);
    EXPECT_EQ(g().IP_Adresse[0][3], 77);
}

// Adresse_Neu is cleared first, so any true value afterwards can only come from this OK.
TEST_F(FX_ParameterTest, OkWithoutChangesReconnectsNothingAndSaves) {
    g().Adresse_Neu.fill(false);
    w->knopf(0)->click();
    warten();
    EXPECT_EQ(mdi->fenster(Fenster::Parameter), nullptr);
    EXPECT_EQ(g().Adresse_Neu, ProOfen<bool>{});
    EXPECT_TRUE(dialoge_.meldungen.empty());
}

// Prepares three changes: furnace index 0's last octet becomes 99, logging is switched on for tab
// 4 (index 3), and backup is switched on while Pfad[4] does not exist.
TEST_F(FX_ParameterTest, ARefusedBackupFolderChangesNothingThenOkAppliesEverything) {
    const auto datei_vorher = datei_bytes(g().Konfig_Datei);
    w->tabs()->setCurrentIndex(1);
    w->text1(3)->setFocus();
    ASSERT_EVENTUALLY(w->text1(3)->hasFocus());
    w->text1(3)->selectAll();
    tippen(QStringLiteral("99"));
    taste(Qt::Key_Return);
    w->tabs()->setCurrentIndex(4);
    w->log()->click();
    w->tabs()->setCurrentIndex(0);
    w->check4(0)->click();  // backup on, but its folder does not exist
    ASSERT_TRUE(w->kopie().P_Backup);

    // The refused OK applies nothing. g() keeps 10, no reconnect is flagged, logging stays off and
    // the file bytes are unchanged.
    w->knopf(0)->click();
    warten();
    ASSERT_EQ(dialoge_.meldungen.size(), 1u);
    EXPECT_NE(dialoge_.meldungen[0].find("select a real FOLDER!"), std::string::npos);
    EXPECT_EQ(mdi->fenster(Fenster::Parameter), w) << "the window stays open";
    EXPECT_EQ(g().IP_Adresse[0][3], 10);
    EXPECT_FALSE(g().Adresse_Neu[0]) << "no reconnect to an address that was not saved";
    EXPECT_EQ(g().Log_Schreiben[3], false);
    EXPECT_EQ(datei_bytes(g().Konfig_Datei), datei_vorher);

    // With backup off, OK saves and reloads. Only furnace index 0, whose address changed, is
    // flagged for a reconnect.
    w->check4(0)->click();  // backup off: OK saves and closes
    w->knopf(0)->click();
    warten();
    EXPECT_EQ(mdi->fenster(Fenster::Parameter), nullptr);
    EXPECT_EQ(g().IP_Adresse[0][3], 99) << "reloaded from the saved file";
    EXPECT_TRUE(g().Log_Schreiben[3]);
    for (std::size_t f = 0; f < kOefen; ++f) EXPECT_EQ(g().Adresse_Neu[f], f == 0) << f;
}

// A folder typed into text2(1) and confirmed with Enter is applied to g().Pfad[1] and written to
// the configuration file at once, without OK.
TEST_F(FX_ParameterTest, AnAcceptedFolderRewritesTheConfigurationAndARefusedOneIsPutBack) {
    const fs::path neu = home_ / "Chargen";
    fs::create_directories(neu);
    const auto vorher = datei_bytes(g().Konfig_Datei);
    w->text1(0);  // the furnace page is not involved
    w->text2(1)->setFocus();
    ASSERT_EVENTUALLY(w->text2(1)->hasFocus());
    w->text2(1)->selectAll();
    tippen(QString::fromStdString(neu.string()));
    taste(Qt::Key_Return);
    EXPECT_TRUE(dialoge_.meldungen.empty()) << dialoge_.meldungen.front();
    EXPECT_EQ(g().Pfad[1], neu.string());
    const auto nachher = datei_bytes(g().Konfig_Datei);
    EXPECT_NE(nachher, vorher);
    // A fresh data set loads the file and saves it again. Identical bytes show that the file reads
    // back without loss.
    auto frisch = std::make_unique<Globale_Daten>();
    Texte_Init(*frisch);
    ASSERT_TRUE(Pfade_INIT(*frisch));
    Konfig_laden(*frisch, dialoge_, uhr_);
    EXPECT_EQ(frisch->Pfad[1], neu.string());
    ASSERT_TRUE(Konfig_Sichern(*frisch));
    EXPECT_EQ(datei_bytes(g().Konfig_Datei), nachher) << "read back and written again, byte for byte";

    w->text2(2)->setFocus();
    ASSERT_EVENTUALLY(w->text2(2)->hasFocus());
    w->text2(2)->selectAll();
    // A missing folder brings a message. The field returns to g().Pfad[2] and the file keeps the
    // bytes it had after the accepted folder.
    tippen(QString::fromStdString((home_ / "fehlt").string()));
    taste(Qt::Key_Return);
    ASSERT_EQ(dialoge_.meldungen.size(), 1u);
    EXPECT_EQ(dialoge_.meldungen[0].rfind("Folder " + (home_ / "fehlt").string() + " not found!", 0), 0u);
    EXPECT_EQ(w->text2(2)->text().toStdString(), g().Pfad[2]);
    EXPECT_EQ(datei_bytes(g().Konfig_Datei), nachher);
}

// The language button sets g().Sprache at once, marks itself green and renames the menus and the
// window. Abbruch restores the language the window opened with.
TEST_F(FX_ParameterTest, LanguageSwitchesAtOnceAndAbbruchRestoresIt) {
    w->sprache(1)->click();
    EXPECT_EQ(g().Sprache, 1);
    EXPECT_EQ(w->sprache_name()->text(), "English");
    EXPECT_EQ(w->sprache(1)->styleSheet(), "background-color: #00ff00;");
    EXPECT_EQ(w->sprache(0)->styleSheet(), "");
    EXPECT_EQ(menue.caption(Menue::mnuEinstellungen), "settings") << "the menus follow at once";
    EXPECT_EQ(w->windowTitle(), "settings") << "the window follows at once";
    EXPECT_EQ(w->knopf(1)->text(), "cancel");
    w->knopf(1)->click();
    warten();
    EXPECT_EQ(g().Sprache, 0);
    EXPECT_EQ(menue.caption(Menue::mnuEinstellungen), "Einstellungen");
}

// Escape is "Abbruch" as the keyboard gives it, from a field with a typed, unconfirmed value: the window
// closes, the language chosen meanwhile goes back and the configuration file stays as it was.
TEST_F(FX_ParameterTest, EscapeFromAFieldIsAbbruch) {
    const std::vector<char> vorher = datei_bytes(g().Konfig_Datei);
    w->sprache(1)->click();
    ASSERT_EQ(g().Sprache, 1);
    w->tabs()->setCurrentIndex(1);
    // The main window is made active explicitly because the keys go to the focus widget of the
    // active window.
    QApplication::setActiveWindow(mdi.get());
    w->text1(0)->setFocus(Qt::TabFocusReason);
    ASSERT_EVENTUALLY_EQ(QApplication::focusWidget(), w->text1(0));
    taste(Qt::Key_Backspace);
    tippen(QStringLiteral("99"));
    taste(Qt::Key_Escape);
    warten();
    EXPECT_EQ(mdi->fenster(Fenster::Parameter), nullptr);
    EXPECT_EQ(g().Sprache, 0);
    EXPECT_EQ(menue.caption(Menue::mnuEinstellungen), "Einstellungen");
    EXPECT_TRUE(menue.enabled(Menue::mnuEinstellungen));
    EXPECT_EQ(datei_bytes(g().Konfig_Datei), vorher);
    EXPECT_TRUE(dialoge_.meldungen.empty());
}

// Job-word state for the information pages: 32 messages, a card present, furnace index 1 online
// and every Text_Status at -1, the value the simulator test waits for when an upload ends.
TEST_F(FX_ParameterTest, InformationPagesPageAndShowTheJobWord) {
    g().MLD_Anzahl[2] = 32;
    g().MemCard_Da = true;
    g().Ofen_Online[1] = true;
    g().Text_Status.fill(-1);
    w->tabs()->setCurrentIndex(2);
    w->knopf(2)->click();
    EXPECT_EQ(w->mtxt_label(0)->text(), "MSG 01");
    std::vector<int> seiten;
    for (int i = 0; i < 4; ++i) {
        w->mtxt_button(1)->click();
        seiten.push_back(w->info_seite());
    }
    // The paging button cycles pages 1, 3, 4, 0. Page 1 starts at MSG 17, so a page holds 16
    // messages.
    EXPECT_EQ(seiten, (std::vector<int>{1, 3, 4, 0}));
    w->mtxt_button(1)->click();
    EXPECT_EQ(w->mtxt_label(0)->text(), "MSG 17");
    // Leaving and coming back shows the page last seen.
    w->tabs()->setCurrentIndex(0);
    w->tabs()->setCurrentIndex(2);
    w->knopf(2)->click();
    EXPECT_EQ(w->info_seite(), 1);
    EXPECT_EQ(w->mtxt_label(0)->text(), "MSG 17");

    // The job word is read from furnace index 1's PLC image. The value 1122 is shown ending in "
    // OK" and enables the import, while -5 is shown as "-5 ?".
    link->SPS_Daten(1, kJob_Wort) = 1122;
    w->Timer1_Timer();
    EXPECT_TRUE(w->load_stat()->isVisibleTo(w));
    EXPECT_TRUE(w->load_stat()->text().endsWith(QStringLiteral(" OK")));
    EXPECT_TRUE(w->mtxt_button(2)->isEnabled());
    link->SPS_Daten(1, kJob_Wort) = -5;
    w->Timer1_Timer();
    EXPECT_TRUE(w->load_stat()->text().contains(QStringLiteral("-5 ?")));

    // Import starts the upload: Text_Status[1] becomes 13, Vorrang_Ofen points at furnace 1, and
    // the button stays disabled through the next refresh.
    w->mtxt_button(2)->click();
    EXPECT_EQ(g().Text_Status[1], 13);
    EXPECT_EQ(g().Vorrang_Ofen, 1);
    EXPECT_FALSE(w->mtxt_button(2)->isEnabled());
    w->Timer1_Timer();
    EXPECT_FALSE(w->mtxt_button(2)->isEnabled()) << "disabled while the upload runs";
    // On the system page the job read-out is hidden.
    w->tabs()->setCurrentIndex(0);
    w->Timer1_Timer();
    EXPECT_FALSE(w->load_stat()->isVisibleTo(w));
}

// Pen 4 of tab 3 starts with colour 99, outside the pots, so it shows "?". Pot 6 is then chosen
// and given to pen 4. Both Kanal_Farbe[3][4] and Kanal_Farbe[0][4] take 6, and the curve window is
// recoloured once.
TEST_F(FX_ParameterTest, APenTakesThePotAndTheOpenCurveWindowRecolours) {
    KurveAttrappe kurve;
    rahmen->dienste().kurve = &kurve;
    g().Kanal_Farbe[3][4] = 99;
    w->tabs()->setCurrentIndex(3);
    EXPECT_EQ(w->stift(4)->text(), "?") << "a colour outside the pots shows a neutral swatch";
    w->FarbTopf_Click(6);
    w->FarbSift_Click(4);
    EXPECT_EQ(g().Kanal_Farbe[3][4], 6);
    EXPECT_EQ(g().Kanal_Farbe[0][4], 6);
    EXPECT_EQ(kurve.neu_gefaerbt, 1);
    // Pot 6 is 0x464D54, and its low byte is read as red. The expected colour is therefore red
    // 0x54, green 0x4D, blue 0x46.
    const QColor erwartet(0x0C * 7 & 0xFF, 0x0B * 7, 0x0A * 7);
    EXPECT_EQ(w->stift(4)->palette().color(QPalette::Window), erwartet);
    EXPECT_EQ(w->stift(4)->text(), "");
    rahmen->dienste().kurve = nullptr;
}

// Fills the pages with telling values for the pictures, including pen 17 outside the pots to show
// a neutral swatch. Timer1_Timer refreshes the window once before the first picture.
TEST_F(FX_ParameterTest, PicturesOfTheSystemAndFurnacePageInGermanAndEnglish) {
    g().Ofen_Serie[2] = "2401-017-KAM";
    g().Max_Temp[2] = 12005;
    g().USB_Anzahl = 3;
    for (std::size_t k = 0; k < kStifte; ++k) g().Kanal_Farbe[3][k] = static_cast<std::uint8_t>(k + 5);
    g().Kanal_Farbe[3][17] = 99;
    w->Timer1_Timer();
    for (int sprache : {0, 1}) {
        w->Command2_Click(sprache);
        w->tabs()->setCurrentIndex(0);
        QApplication::processEvents();
        bild(QStringLiteral("settings_system_%1.png").arg(sprache == 0 ? "de" : "en"));
        w->tabs()->setCurrentIndex(3);
        QApplication::processEvents();
        bild(QStringLiteral("settings_furnace_%1.png").arg(sprache == 0 ? "de" : "en"));
        // Index 8 is the last tab. Its right edge must lie inside the bar, so no caption is cut.
        EXPECT_TRUE(fxtest::eventually([&] { return w->tabs()->tabRect(8).right() <= w->tabs()->width(); },
                                       "every tab caption is visible"))
            << "last tab ends at " << w->tabs()->tabRect(8).right() << ", the bar is " << w->tabs()->width() << " wide";
        w->knopf(2)->click();
        QApplication::processEvents();
        bild(QStringLiteral("settings_info_%1.png").arg(sprache == 0 ? "de" : "en"));
        // No caption is cut: every visible label, box and button is at least as wide as its text needs.
        for (QWidget* page : {static_cast<QWidget*>(w->rahmen(0)), static_cast<QWidget*>(w->rahmen(1))}) {
            w->tabs()->setCurrentIndex(page == w->rahmen(0) ? 3 : 0);
            // The captions narrower than their text needs; the page in front is laid out through the event loop.
            const auto zu_schmal = [&] {
                std::string s;
                const auto pruefen = [&](QWidget* c, const QString& text) {
                    if (c->width() >= c->minimumSizeHint().width()) return;
                    s += "\n" + text.toStdString() + ": " + std::to_string(c->width()) + " < " +
                         std::to_string(c->minimumSizeHint().width());
                };
                for (auto* c : page->findChildren<QAbstractButton*>()) {
                    if (c->isVisibleTo(w)) pruefen(c, c->text());
                }
                for (auto* l : page->findChildren<QLabel*>()) {
                    if (l->isVisibleTo(w) && !l->text().isEmpty()) pruefen(l, l->text());
                }
                return s;
            };
            EXPECT_TRUE(fxtest::eventually([&] { return zu_schmal().empty(); }, "every caption of the page is whole"))
                << zu_schmal();
        }
    }
    // The window fits into the main window's work area.
    EXPECT_LE(w->parentWidget()->width(), mdi->mdiArea()->width());
    EXPECT_LE(w->parentWidget()->height(), mdi->mdiArea()->height());
}

}  // namespace
