// The controller card preparation window as the main window runs it: opened from its menu entry, with a
// temporary folder standing in for the card volume, and once as the program builds it, with a file system
// mounted for the card where the test may mount one. Operated as an operator does: mouse clicks, typed
// keys, Tab, Enter and Escape, the arrow keys in the lists, and a screen reader's actions.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../frame/fake_dialoge.h"
#include "app/anwendung.h"
#include "base/record_file.h"
#include "frame/FX_MDI.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "frame/texte.h"
#include "platform/cp1252.h"
#include "settings/FX_System.h"
#include "settings/datentraeger.h"
#include "settings/datentraeger_qt.h"
#include "support/eventually.h"
#include "support/zugang_pruefung.h"

namespace {

namespace fs = std::filesystem;

// A volume port whose volumes are folders of the test; ready unless told otherwise.
class OrdnerVolume : public fx::Datentraeger {
public:
    std::vector<std::string> volumes() override {
        std::vector<std::string> v = {wurzel};
        v.insert(v.end(), weitere.begin(), weitere.end());
        return v;
    }
    bool bereit(const std::string& w, std::string& fehler) override {
        ++proben;
        const bool bekannt = w == wurzel || std::find(weitere.begin(), weitere.end(), w) != weitere.end();
        if (!bekannt || !da) {
            fehler = "Disk " + w + " not found!";
            return false;
        }
        return true;
    }
    std::string wurzel;
    std::vector<std::string> weitere;
    bool da = true;
    int proben = 0;
};

// A tmpfs mounted for the length of a test, standing for a card in a reader; only where the test may
// mount (as root). Unmounted lazily at the end, so nothing is left behind if a file is still open.
class Karte_Eingehaengt {
public:
    explicit Karte_Eingehaengt(const fs::path& ort) : ort_(ort) {
        fs::create_directories(ort_);
        if (::mount("fx-karte", ort_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") == 0) {
            da_ = true;
        } else {
            fehler_ = std::strerror(errno);
        }
    }
    ~Karte_Eingehaengt() { aushaengen(); }
    void aushaengen() {
        if (da_) ::umount2(ort_.c_str(), MNT_DETACH);
        da_ = false;
    }
    bool da() const { return da_; }
    const std::string& fehler() const { return fehler_; }

private:
    fs::path ort_;
    bool da_ = false;
    std::string fehler_;
};

struct HeimZurueck {
    QByteArray alt = qgetenv("HOME");
    ~HeimZurueck() { qputenv("HOME", alt); }
};

// A key as the keyboard sends it: to whatever has the focus.
void taste(int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QWidget* ziel = QApplication::focusWidget();
    ASSERT_NE(ziel, nullptr);
    QTest::keyClick(ziel, static_cast<Qt::Key>(key), mod);
    QApplication::processEvents();
}
void schreiben(const QString& text) {
    QWidget* ziel = QApplication::focusWidget();
    ASSERT_NE(ziel, nullptr);
    QTest::keyClicks(ziel, text);
    QApplication::processEvents();
}

// A screen reader's action on a control (press, toggle).
void aktion(QWidget* w, const QString& name) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    ASSERT_TRUE(i && i->actionInterface()) << w->objectName().toStdString();
    i->actionInterface()->doAction(name);
    QApplication::processEvents();
}
// A screen reader selecting one row of a list.
void zeile_waehlen(QListWidget* liste, int row) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(liste);
    ASSERT_TRUE(i && i->tableInterface());
    QAccessibleInterface* zelle = i->tableInterface()->cellAt(row, 0);
    ASSERT_TRUE(zelle && zelle->actionInterface());
    zelle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QApplication::processEvents();
}

void warten() {
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// A window closed from outside the event loop is deleted by the deferred deletes, which only an explicit
// send delivers there: they are sent at every look until the window is gone.
::testing::AssertionResult geloescht(const QPointer<QWidget>& w) {
    return fxtest::eventually(
        [&] {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return w.isNull();
        },
        "the closed window is deleted");
}

// Types into a field as an operator does: into the field, its text selected, the keys, Enter.
void tippen(QLineEdit* e, const QString& text) {
    e->setFocus();
    ASSERT_TRUE(fxtest::eventually([e] { return e->hasFocus(); }, "the field has the focus"))
        << e->objectName().toStdString();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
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
        // The focus and the keys of the tests go to the active window.
        ASSERT_EVENTUALLY(mdi->isActiveWindow());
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

// The type box takes any text an operator types or pastes: "HT 16/17" and "Öfen" as they stand (the type
// is written into the card and the log, never into a path), with control characters and trailing blanks
// removed when the box is left. The card gets it pair-swapped in record 7 of Prog.txt, the copy log as it
// was taken, in CP-1252. The serial number box still takes only the characters of an identity.
TEST_F(KartenFenster, TheTypeTakesAnyTextAndReachesTheCardAndTheLog) {
    fx::FX_System* w = oeffnen();
    ASSERT_NE(w, nullptr);
    tippen(w->feld(1), QStringLiteral("12/01-005-ABC"));
    EXPECT_EQ(w->feld(1)->text(), QStringLiteral("1201-005-ABC"));
    EXPECT_TRUE(dialoge.meldungen.empty());

    struct Fall {
        QString getippt;
        bool einfuegen;  // pasted from the clipboard rather than typed
        QString gezeigt;
        std::string typ;    // CP-1252, as the log holds it
        std::string satz7;  // record 7 of Prog.txt, before its padding
    };
    const std::vector<Fall> faelle = {
        {QStringLiteral("HT 16/17"), false, QStringLiteral("HT 16/17"), "HT 16/17", "TH1 /671"},
        {QString::fromUtf8("Öfen"), false, QString::fromUtf8("Öfen"), "\xD6" "fen", "f\xD6" "ne"},
        {QStringLiteral("Typ 7   "), false, QStringLiteral("Typ 7"), "Typ 7", "yT p 7"},
        {QString::fromUtf8("\x01Ö \tB\x1F" "C  "), true, QString::fromUtf8("Ö BC"), "\xD6" " BC", " \xD6" "CB"},
    };
    std::size_t log_saetze = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.typ);
        QLineEdit* typ = w->feld(0);
        typ->setFocus();
        ASSERT_EVENTUALLY(typ->hasFocus());
        QTest::keyClick(typ, Qt::Key_A, Qt::ControlModifier);
        if (f.einfuegen) {
            QGuiApplication::clipboard()->setText(f.getippt);
            QTest::keyClick(typ, Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(typ->text(), f.getippt) << "the box took the control characters";
        } else {
            QTest::keyClicks(typ, f.getippt);
            ASSERT_EQ(typ->text(), f.getippt);
        }
        QTest::keyClick(typ, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(typ->text(), f.gezeigt);
        EXPECT_EQ(w->werte().typ, f.typ + std::string(16 - f.typ.size(), ' '));

        w->Timer1_Timer();
        ASSERT_TRUE(w->knopf(1)->isEnabled());
        QTest::mouseClick(w->knopf(1), Qt::LeftButton);
        QApplication::processEvents();
        const std::string prog = lesen(ordner / "card" / "DATEN" / "Prog.txt");
        ASSERT_EQ(prog.size(), 160u);
        EXPECT_EQ(prog.substr(6 * 16, 16), f.satz7 + std::string(16 - f.satz7.size(), ' '));
        std::string log;
        for (const auto& e : fs::directory_iterator(ordner / "MEM_CARD")) {
            if (e.path().filename().string().rfind("PROG", 0) == 0) log = lesen(e.path());
        }
        ASSERT_EQ(log.size(), (2 + log_saetze) * 100) << "one log record per card written";
        EXPECT_EQ(log.substr((1 + log_saetze) * 100 + 19, 16), f.typ + std::string(16 - f.typ.size(), ' '));
        ++log_saetze;
    }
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
    EXPECT_EVENTUALLY_EQ(mdi->fenster(fx::Fenster::System), nullptr);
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
    QPointer<QWidget> fenster = w;
    mdi->schliessen(fx::Fenster::System);
    ASSERT_TRUE(geloescht(fenster));  // the target is taken when the window goes
    EXPECT_EQ(g->MemCard_Pfad[1], vorher);
    ASSERT_FALSE(dialoge.meldungen.empty());

    // A short one is kept in the configuration file.
    const fs::path stick = fs::temp_directory_path() / ("fxs" + std::to_string(::getpid()));
    fs::create_directories(stick);
    w = oeffnen();
    ASSERT_NE(w, nullptr);
    volume->wurzel = stick.string();
    w->Laufwerk_Waehlen(volume->wurzel);
    fenster = w;
    mdi->schliessen(fx::Fenster::System);
    ASSERT_TRUE(geloescht(fenster));
    EXPECT_EQ(g->MemCard_Pfad[1], stick.string());
    const std::string konfig = lesen(g->Konfig_Datei);
    EXPECT_NE(konfig.find(stick.string().substr(0, 20)), std::string::npos);
    fs::remove_all(stick);
}

std::int16_t grenze(const fx::FX_System* w, int feld) {
    return feld == 3 ? w->werte().max_temp : feld == 4 ? w->werte().tuer : w->werte().steigung;
}

// A limit box shows the value it holds in its five characters, never a cut text, and entering and leaving
// it without typing (a click, then Enter, Tab or a click elsewhere) never changes that value; typing does.
TEST_F(KartenFenster, LimitBoxesShowTheirValueInTheirWidthAndKeepItUntilTyped) {
    fx::FX_System* w = oeffnen();
    ASSERT_NE(w, nullptr);
    struct Fall {
        int feld;
        const char* getippt;
        int wert;
        const char* zeigt;
    };
    const std::vector<Fall> faelle = {
        // The box takes five characters: "123.2"; shown as such, not as " 123.", which read back is 123.0.
        {4, "123.25", 1232, "123.2"}, {5, "999.9", 9999, "999.9"}, {3, "1e3", 10000, " 1000"},
        {3, "456.7", 4567, "456.7"},  {4, "4000", 5000, " 500"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        QLineEdit* e = w->feld(f.feld);
        QTest::mouseClick(e, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), e);
        taste(Qt::Key_A, Qt::ControlModifier);
        schreiben(QString::fromLatin1(f.getippt));
        taste(Qt::Key_Return);
        EXPECT_EQ(grenze(w, f.feld), f.wert);
        EXPECT_EQ(e->text(), QString::fromLatin1(f.zeigt));
        EXPECT_LE(e->text().size(), e->maxLength());

        // In and out again without a key typed: with Enter, with Tab, by a click into another box.
        QTest::mouseClick(e, Qt::LeftButton);
        taste(Qt::Key_Return);
        QTest::mouseClick(e, Qt::LeftButton);
        taste(Qt::Key_Tab);
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::mouseClick(w->feld(0), Qt::LeftButton);
        EXPECT_EQ(grenze(w, f.feld), f.wert);
        EXPECT_EQ(e->text(), QString::fromLatin1(f.zeigt));
    }
    // Typed keys are an entry: deleting the tenths gives the whole degree.
    tippen(w->feld(4), QStringLiteral("123.2"));
    QTest::mouseClick(w->feld(4), Qt::LeftButton);
    taste(Qt::Key_End);
    taste(Qt::Key_Backspace);
    taste(Qt::Key_Backspace);
    taste(Qt::Key_Tab);
    EXPECT_EQ(w->werte().tuer, 1230);
    EXPECT_EQ(w->feld(4)->text(), QStringLiteral(" 123"));
}

// The option word is built from the boxes as they stand, whether a box was clicked, ticked with the space
// bar, toggled or pressed by a screen reader, or set by the program; the card gets that word.
TEST_F(KartenFenster, OptionWordFollowsTheBoxesHoweverTheyAreTicked) {
    fx::FX_System* w = oeffnen();
    ASSERT_NE(w, nullptr);
    tippen(w->feld(1), QStringLiteral("1201-005-ABC"));
    using Wie = void (*)(QCheckBox*);
    struct Schritt {
        const char* wie;
        Wie tun;
        int box;
        const char* wort;
        std::array<bool, 6> boxen;
    };
    const Wie klick = [](QCheckBox* c) {
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
        QApplication::processEvents();
    };
    const Wie leertaste = [](QCheckBox* c) {
        c->setFocus();
        ASSERT_TRUE(fxtest::eventually([c] { return c->hasFocus(); }, "the box has the keyboard"));
        QTest::keyClick(c, Qt::Key_Space);
        QApplication::processEvents();
    };
    const Wie umschalten = [](QCheckBox* c) { aktion(c, QAccessibleActionInterface::toggleAction()); };
    const Wie druecken = [](QCheckBox* c) {
        aktion(c, QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(fxtest::eventually([c] { return !c->isDown(); }, "the animated press ends"));
    };
    const Wie programm = [](QCheckBox* c) { c->setChecked(!c->isChecked()); };
    const std::vector<Schritt> schritte = {
        {"click", klick, 0, "01", {true, false, false, false, false, false}},
        {"space bar", leertaste, 1, "03", {true, true, false, false, false, false}},
        {"toggle action", umschalten, 2, "07", {true, true, true, false, false, false}},
        {"press action", druecken, 4, "17", {true, true, true, false, true, false}},
        // "P1 6 Programme" wins over "P1 4 Programme" and unticks it.
        {"toggle action", umschalten, 5, "37", {true, true, true, false, false, true}},
        {"toggle action off", umschalten, 0, "36", {false, true, true, false, false, true}},
        {"program", programm, 3, "3>", {false, true, true, true, false, true}},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.wie);
        s.tun(w->option(s.box));
        EXPECT_EQ(w->werte().freigabe, s.wort);
        EXPECT_EQ(w->feld(2)->text(), QString::fromLatin1(s.wort));
        for (int i = 0; i < 6; ++i) EXPECT_EQ(w->option(i)->isChecked(), s.boxen[static_cast<std::size_t>(i)]) << i;
    }
    w->Timer1_Timer();
    ASSERT_TRUE(w->knopf(1)->isEnabled());
    aktion(w->knopf(1), QAccessibleActionInterface::pressAction());
    // The press is animated: the card is written when it ends.
    ASSERT_TRUE(fxtest::eventually([&] { return !dialoge.meldungen.empty(); }, "the card is written"));
    const std::string prog = lesen(ordner / "card" / "DATEN" / "Prog.txt");
    ASSERT_EQ(prog.size(), 160u);
    EXPECT_EQ(prog.substr(7 * 16 + 12, 2), ">3");  // record 8, pair-swapped
}

// The message rows are edited from the keyboard and by a screen reader as with the mouse: the arrow keys
// choose a row and show it in the edit box while the keyboard stays in the list; Tab or Enter goes into
// the box, Enter takes the text over, Escape leaves it unchanged; a screen reader's selection of a row
// opens it the same way.
TEST_F(KartenFenster, MessageRowsAreEditedFromTheKeyboardAndByAScreenReader) {
    fx::FX_System* w = oeffnen();
    ASSERT_NE(w, nullptr);
    w->knopf(2)->setFocus();
    ASSERT_EVENTUALLY(QApplication::focusWidget() == w->knopf(2));
    taste(Qt::Key_Space);  // "Meldtext"
    ASSERT_EQ(w->seiten()->currentIndex(), 1);
    ASSERT_EQ(QApplication::focusWidget(), w->liste());
    // Entering the list shows its first row in the box.
    EXPECT_FALSE(w->mtxt()->isHidden());
    EXPECT_EQ(w->mtxt()->text(), QStringLiteral("Meld 1"));

    taste(Qt::Key_Down);
    taste(Qt::Key_Down);
    EXPECT_EQ(w->liste()->currentRow(), 2);
    EXPECT_FALSE(w->mtxt()->isHidden());
    EXPECT_EQ(w->m_nr()->text(), QStringLiteral(" 3:"));
    EXPECT_EQ(w->mtxt()->text(), QStringLiteral("Meld 3"));
    EXPECT_EQ(QApplication::focusWidget(), w->liste());

    taste(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->mtxt());
    taste(Qt::Key_A, Qt::ControlModifier);
    schreiben(QStringLiteral("Tuer offen"));
    taste(Qt::Key_Return);
    EXPECT_EQ(w->liste()->item(2)->text(), QStringLiteral("03:Tuer offen"));
    EXPECT_TRUE(w->mtxt()->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w->liste());

    // Enter on the row opens it again with the keyboard in the box; Escape leaves the row as it was.
    taste(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->mtxt());
    EXPECT_EQ(w->mtxt()->text(), QStringLiteral("Tuer offen"));
    schreiben(QStringLiteral("xyz"));
    taste(Qt::Key_Escape);
    // The box closes once the event loop has seen the keyboard leave it.
    EXPECT_EVENTUALLY(w->mtxt()->isHidden());
    EXPECT_EQ(w->liste()->item(2)->text(), QStringLiteral("03:Tuer offen"));

    // A screen reader selects the row of item 51: the box opens with its width and says which item it is.
    zeile_waehlen(w->liste(), 34);
    EXPECT_FALSE(w->mtxt()->isHidden());
    EXPECT_EQ(w->m_nr()->text(), QStringLiteral("51:"));
    EXPECT_EQ(w->mtxt()->maxLength(), 8);
    EXPECT_EQ(w->mtxt()->accessibleName(), QStringLiteral("Text von Eintrag 51"));
    w->liste()->setFocus();
    ASSERT_EVENTUALLY(QApplication::focusWidget() == w->liste());
    taste(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->mtxt());
    taste(Qt::Key_A, Qt::ControlModifier);
    schreiben(QStringLiteral("Zuluft-Klappe"));  // the box takes 8 characters
    taste(Qt::Key_Return);
    EXPECT_EQ(w->liste()->item(34)->text(), QStringLiteral("51:Zuluft-K"));

    aktion(w->knopf(4), QAccessibleActionInterface::pressAction());  // "MLD_XXX.TXT speichern"
    // The press is animated: the file is saved when it ends.
    ASSERT_TRUE(
        fxtest::eventually([&] { return fs::exists(ordner / "MEM_CARD" / "MLD_XXX.TXT"); }, "MLD_XXX.TXT is saved"));
    const std::string datei = lesen(ordner / "MEM_CARD" / "MLD_XXX.TXT");
    ASSERT_EQ(datei.size(), 55u * 40u);
    EXPECT_EQ(datei.substr(3 * 40, 40), fx::MLD_XXX_Satz("Tuer offen", 22));
    EXPECT_EQ(datei.substr(51 * 40, 40), fx::MLD_XXX_Satz("Zuluft-K", 8));
}

// Every control of both pages is named in the chosen language, and a language change renames them at
// once; the pictures of both pages in both languages are kept for a person to look at.
TEST_F(KartenFenster, EveryControlIsNamedInTheChosenLanguageAndFollowsALanguageChange) {
    fx::FX_System* w = oeffnen();
    ASSERT_NE(w, nullptr);
    struct Sprache {
        std::uint8_t nr;
        const char* liste;
        const char* tuer;
        const char* ziel;
        const char* zahl;
        const char* laufwerk;
    };
    for (const Sprache& s :
         {Sprache{1, "message texts", "door release \u00B0C", "card target folder (CF card / USB)",
                  "32 Meldungen (number of messages, press to switch)", "card drive"},
          Sprache{0, "Meldetexte", "Freigabe T\u00FCr \u00B0C", "Zielverzeichnis (CF-CARD / USB)", "32 Meldungen",
                  "Laufwerk der Karte"}}) {
        g->Sprache = s.nr;
        rahmen->Sprachumschalt();
        // At once, without waiting for the event loop.
        EXPECT_EQ(w->liste()->accessibleName(), QString::fromUtf8(s.liste));
        EXPECT_EQ(w->feld(4)->accessibleName(), QString::fromUtf8(s.tuer));
        EXPECT_EQ(w->ziel_ordner()->accessibleName(), QString::fromUtf8(s.ziel));
        EXPECT_EQ(w->knopf(7)->accessibleName(), QString::fromUtf8(s.zahl));
        // The drive box is read by what it is for, then the drive it shows, whole however long.
        const fx::test::Auswahl_Lesung laufwerk = fx::test::auswahl_lesen(w->drive());
        EXPECT_TRUE(laufwerk.fehler.isEmpty()) << laufwerk.fehler.join(u'\n').toStdString();
        EXPECT_EQ(laufwerk.name, QString::fromUtf8(s.laufwerk) + QStringLiteral(": ") + QString::fromStdString(volume->wurzel));
        EXPECT_EQ(laufwerk.eintraege, QStringList{QString::fromStdString(volume->wurzel)});

        // Looked at again until the page is laid out: a control lies inside the window only then.
        w->Seite(0);
        fx::test::Zugangs_Befund b;
        EXPECT_TRUE(fxtest::eventually([&] { return (b = fx::test::zugang_pruefen(w)).sauber(); }, "a clean page"))
            << "System page, language " << int(s.nr) << ":\n"
            << b.bericht().toStdString();
        bild(w, QStringLiteral("FX_System_system_%1.png").arg(s.nr));
        w->Seite(1);
        w->Zeile_Bearbeiten(4);
        EXPECT_TRUE(fxtest::eventually([&] { return (b = fx::test::zugang_pruefen(w)).sauber(); }, "a clean page"))
            << "message page, language " << int(s.nr) << ":\n"
            << b.bericht().toStdString();
        EXPECT_GT(b.namen.value(w->mtxt()->accessibleName()), 0);
        bild(w, QStringLiteral("FX_System_meldetexte_%1.png").arg(s.nr));
    }
    // Smaller than its design size (the main window smaller too), nothing of the window is squeezed or cut:
    // the pages keep the room their controls need and scroll, and long paths are shortened in the middle.
    mdi->resize(800, 560);
    w->parentWidget()->resize(420, 300);
    const auto seiten = [w] { return w->seiten()->size(); };
    const auto bedarf = [w] { return w->seiten()->minimumSizeHint(); };
    EXPECT_TRUE(fxtest::eventually([&] { return seiten().width() >= bedarf().width(); }, "the pages keep their width"))
        << seiten().width() << " < " << bedarf().width();
    EXPECT_TRUE(
        fxtest::eventually([&] { return seiten().height() >= bedarf().height(); }, "the pages keep their height"))
        << seiten().height() << " < " << bedarf().height();
    EXPECT_TRUE(fxtest::eventually([&] { return w->width() < seiten().width(); }, "the window scrolls its pages"))
        << w->width() << " >= " << seiten().width();
    for (int seite : {0, 1}) {
        w->Seite(seite);
        QApplication::processEvents();
        bild(w, QStringLiteral("FX_System_klein_%1.png").arg(seite));
    }
}

// The drive list offers the volumes and switches between them with the arrow keys; each choice is probed,
// and a screen reader reads the drive now chosen after the box's name.
TEST_F(KartenFenster, DriveListIsOperatedWithTheArrowKeys) {
    fs::create_directories(ordner / "stick");
    volume->weitere = {(ordner / "stick").string()};
    fx::FX_System* w = oeffnen();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->drive()->count(), 2);
    EXPECT_EQ(w->ziel(), volume->wurzel);
    EXPECT_EQ(fx::test::auswahl_lesen(w->drive()).name,
              QStringLiteral("Laufwerk der Karte: ") + QString::fromStdString(volume->wurzel));
    w->drive()->setFocus();
    ASSERT_EVENTUALLY(QApplication::focusWidget() == w->drive());
    taste(Qt::Key_Down);
    EXPECT_EQ(w->ziel(), (ordner / "stick").string());
    EXPECT_EQ(fx::test::auswahl_lesen(w->drive()).name,
              QStringLiteral("Laufwerk der Karte: ") + QString::fromStdString((ordner / "stick").string()));
    EXPECT_TRUE(w->laufwerk_bereit());
    volume->da = false;
    taste(Qt::Key_Up);
    EXPECT_FALSE(w->laufwerk_bereit());
    ASSERT_FALSE(dialoge.meldungen.empty());
    EXPECT_NE(dialoge.meldungen.back().find("not found"), std::string::npos);
}

// This machine's drive list: never the root, never a pseudo or system mount; neither of them answers as
// a card when named.
TEST(KartenLaufwerke, TheMachinesDriveListHoldsNoRootNorSystemMount) {
    fx::DatentraegerQt d;
    for (const std::string& v : d.volumes()) {
        SCOPED_TRACE(v);
        EXPECT_NE(v, "/");
        const QStorageInfo s(QString::fromStdString(v));
        EXPECT_FALSE(fx::pseudo_file_system(s.fileSystemType().toStdString()));
        for (const char* system : {"/proc", "/sys", "/dev", "/run/user", "/boot", "/usr", "/var", "/etc"}) {
            EXPECT_NE(v.rfind(system, 0), 0u) << system;
        }
    }
    for (const char* kein : {"/", "/proc", "/sys"}) {
        std::string fehler;
        EXPECT_FALSE(d.bereit(kein, fehler)) << kein;
        EXPECT_FALSE(fehler.empty());
    }
}

// A file system mounted in the user's folder, as a desktop mounts a card: offered in the drive list, it
// answers as ready, and is gone from the list and no longer ready once it is unmounted.
TEST(KartenLaufwerke, AMountedVolumeIsOfferedUntilItIsUnmounted) {
    QTemporaryDir heim;
    ASSERT_TRUE(heim.isValid());
    HeimZurueck zurueck;
    qputenv("HOME", heim.path().toLocal8Bit());
    const fs::path ort = fs::path(heim.path().toStdString()) / "karte";
    Karte_Eingehaengt karte(ort);
    if (!karte.da()) GTEST_SKIP() << "no file system can be mounted here: " << karte.fehler();
    fx::DatentraegerQt d;
    auto v = d.volumes();
    EXPECT_NE(std::find(v.begin(), v.end(), ort.string()), v.end());
    std::string fehler;
    EXPECT_TRUE(d.bereit(ort.string(), fehler)) << fehler;
    fs::create_directories(ort / "DATEN");
    EXPECT_FALSE(d.bereit((ort / "DATEN").string(), fehler));  // a folder on the card is not its root
    karte.aushaengen();
    v = d.volumes();
    EXPECT_EQ(std::find(v.begin(), v.end(), ort.string()), v.end());
    EXPECT_FALSE(d.bereit(ort.string(), fehler));
}

// The program as main() builds it: the card window from its menu entry, with the system's volumes.
class KartenProgramm : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(heim.isValid());
        qputenv("HOME", heim.path().toLocal8Bit());
        quelle = fs::path(heim.path().toStdString()) / "Furnalytix" / "MEM_CARD";
        fs::create_directories(quelle);
    }
    fx::FX_System* starten_und_oeffnen() {
        // Nobody listens at this port offset: the furnaces stay offline.
        programm = std::make_unique<fx::Anwendung>(
            fx::Anwendung_Optionen{.dialoge = &dialoge, .port_versatz = 39000, .signale = false});
        if (!programm->starten()) return nullptr;
        QApplication::setActiveWindow(&programm->fenster());
        EXPECT_TRUE(
            fxtest::eventually([this] { return programm->fenster().isActiveWindow(); }, "the main window is active"));
        programm->rahmen().zeige_aus_menue(fx::Menue::mnuSYSTEM);
        warten();
        return qobject_cast<fx::FX_System*>(programm->fenster().fenster(fx::Fenster::System));
    }
    void TearDown() override { programm.reset(); }

    QTemporaryDir heim;
    HeimZurueck zurueck;
    fs::path quelle;
    fx::test::FakeDialoge dialoge;
    std::unique_ptr<fx::Anwendung> programm;
};

TEST_F(KartenProgramm, NamesLimitsOptionsAndMessageTextsThroughTheProgramsOwnWiring) {
    fx::FX_System* w = starten_und_oeffnen();
    ASSERT_NE(w, nullptr);
    for (const std::uint8_t sprache : {std::uint8_t{1}, std::uint8_t{0}}) {
        programm->g().Sprache = sprache;
        programm->rahmen().Sprachumschalt();
        for (int seite : {0, 1}) {
            w->Seite(seite);
            fx::test::Zugangs_Befund b;
            EXPECT_TRUE(fxtest::eventually([&] { return (b = fx::test::zugang_pruefen(w)).sauber(); }, "a clean page"))
                << "page " << seite << ", language " << int(sprache) << ":\n"
                << b.bericht().toStdString();
        }
    }
    EXPECT_EQ(w->quelle_ordner()->accessibleName(), QStringLiteral("Quellverzeichnis"));
    EXPECT_EQ(w->drive()->findText(QStringLiteral("/")), -1);

    // A door release typed with the keys, then the box entered and left with Enter: the value stays.
    w->Seite(0);
    QTest::mouseClick(w->feld(4), Qt::LeftButton);
    schreiben(QStringLiteral("123.25"));
    taste(Qt::Key_Return);
    QTest::mouseClick(w->feld(4), Qt::LeftButton);
    taste(Qt::Key_Return);
    EXPECT_EQ(w->werte().tuer, 1232);
    EXPECT_EQ(w->feld(4)->text(), QStringLiteral("123.2"));
    // A screen reader ticks "Befehl Loop".
    aktion(w->option(1), QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(w->werte().freigabe, "02");

    // A message text edited from the keyboard and saved.
    w->knopf(2)->setFocus();
    ASSERT_EVENTUALLY(QApplication::focusWidget() == w->knopf(2));
    taste(Qt::Key_Space);
    taste(Qt::Key_Down);
    taste(Qt::Key_Tab);
    taste(Qt::Key_A, Qt::ControlModifier);
    schreiben(QStringLiteral("Kuehlung"));
    taste(Qt::Key_Return);
    EXPECT_EQ(w->liste()->item(1)->text(), QStringLiteral("02:Kuehlung"));
    w->knopf(4)->setFocus();
    ASSERT_EVENTUALLY(QApplication::focusWidget() == w->knopf(4));
    taste(Qt::Key_Space);
    const std::string datei = lesen(quelle / "MLD_XXX.TXT");
    ASSERT_EQ(datei.size(), 55u * 40u);
    EXPECT_EQ(datei.substr(2 * 40, 40), fx::MLD_XXX_Satz("Kuehlung", 22));
}

// A card on a file system mounted in the user's folder, configured as the card folder: the window finds it
// ready and writes it; unmounted, the window shows the card as not ready and will not write.
TEST_F(KartenProgramm, CardOnAMountedVolumeIsPreparedThroughTheProgramsOwnWiring) {
    const fs::path ort = fs::path(heim.path().toStdString()) / "karte";
    Karte_Eingehaengt karte(ort);
    if (!karte.da()) GTEST_SKIP() << "no file system can be mounted here: " << karte.fehler();
    fs::create_directories(ort / "DATEN");
    std::ofstream(ort / "DATEN" / "Prog.txt", std::ios::binary) << std::string(160, 'x');
    programm = std::make_unique<fx::Anwendung>(
        fx::Anwendung_Optionen{.dialoge = &dialoge, .port_versatz = 39000, .signale = false});
    ASSERT_TRUE(programm->starten());
    programm->g().MemCard_Pfad[1] = ort.string();
    QApplication::setActiveWindow(&programm->fenster());
    ASSERT_EVENTUALLY(programm->fenster().isActiveWindow());
    programm->rahmen().zeige_aus_menue(fx::Menue::mnuSYSTEM);
    warten();
    auto* w = qobject_cast<fx::FX_System*>(programm->fenster().fenster(fx::Fenster::System));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->laufwerk_bereit());
    EXPECT_GE(w->drive()->findText(QString::fromStdString(ort.string())), 0);
    EXPECT_EQ(w->drive()->findText(QStringLiteral("/")), -1);

    tippen(w->feld(0), QStringLiteral("Typ 7"));
    tippen(w->feld(1), QStringLiteral("1201-005-ABC"));
    tippen(w->feld(3), QStringLiteral("1200"));
    tippen(w->feld(4), QStringLiteral("123.25"));
    tippen(w->feld(5), QStringLiteral("1e3"));
    aktion(w->option(5), QAccessibleActionInterface::toggleAction());
    // The window's own probe of the card, every half second, enables the key.
    ASSERT_EVENTUALLY(w->knopf(1)->isEnabled());
    w->knopf(1)->setFocus();
    ASSERT_EVENTUALLY(QApplication::focusWidget() == w->knopf(1));
    taste(Qt::Key_Space);
    const std::string prog = lesen(ort / "DATEN" / "Prog.txt");
    ASSERT_EQ(prog.size(), 160u);
    EXPECT_EQ(prog.substr(6 * 16, 16), "yT p 7" + std::string(10, ' '));
    EXPECT_EQ(prog.substr(7 * 16, 14), "21100-50A-CB03");  // serial and option word "30", pair-swapped
    const unsigned char* r9 = reinterpret_cast<const unsigned char*>(prog.data()) + 8 * 16;
    EXPECT_EQ(r9[0] << 8 | r9[1], 12000);
    EXPECT_EQ(r9[2] << 8 | r9[3], 1232);
    EXPECT_EQ(r9[4] << 8 | r9[5], 10000);

    karte.aushaengen();
    ASSERT_EVENTUALLY(!w->laufwerk_bereit());  // the next probe finds the card gone
    EXPECT_FALSE(w->knopf(1)->isEnabled());
    EXPECT_FALSE(w->nicht_bereit()->isHidden());
}

}  // namespace
