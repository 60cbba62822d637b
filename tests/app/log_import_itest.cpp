// The log-file import in the program as main() builds it (fx::Anwendung), started by the start-up sequence
// from a prepared data folder and switched on with the settings window's import button:
//  - three logs become batch files of the log book, are removed, and the button shows the progress;
//  - with the overview closed the import still runs;
//  - a log with records of a batch whose existing file the operator did not let be replaced stays where it
//    is, the existing file stays as it was, and the reason is reported once; records outside any batch hold
//    no log back; a log without a serial stays with "wrong serial"; switched on again, the import asks again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/anwendung.h"
#include "formats/batch_file.h"
#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "overview/log_bau.h"
#include "overview/log_import.h"
#include "support/eventually.h"

namespace fx {
namespace {

namespace fs = std::filesystem;
using logbau::datum;
using logbau::Log;
using logbau::uhrzeit;

// Every file of a folder with its bytes.
std::map<std::string, std::string> inhalt(const fs::path& ordner) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(ordner)) out[e.path().filename().string()] = logbau::lesen(e.path());
    return out;
}

// An 80-byte log of the controller with serial `serie`: one 154 record per entry of `chargen` (its batch
// number), a minute apart on 5 March 2014, each group's values from its minute.
Log log80(const std::string& serie, const std::vector<int>& chargen) {
    Log log(80);
    log.kopf(serie, "Kammer 7");
    std::size_t r = 19;
    for (int c : chargen) {
        log.satz(r, 154, datum(5, 3, 14), uhrzeit(8, static_cast<int>(r), 0), {1, 2, 3, c});
        log.wort(r, 36, 0x0101);
        ++r;
    }
    return log;
}

struct ImportImProgramm : ::testing::Test {
    QTemporaryDir heim;
    QByteArray altes_heim = qgetenv("HOME");
    test::FakeDialoge dialoge;
    std::unique_ptr<Anwendung> programm;
    fs::path usb, jahr;

    void SetUp() override {
        ASSERT_TRUE(heim.isValid());
        qputenv("HOME", heim.path().toLocal8Bit());
        // Nobody listens at this port offset: the furnaces stay offline.
        programm = std::make_unique<Anwendung>(
            Anwendung_Optionen{.dialoge = &dialoge, .port_versatz = 39000, .signale = false});
        ASSERT_TRUE(programm->starten());
        dialoge.meldungen.clear();  // the first start's notice of the missing configuration
        dialoge.fragen.clear();
        Globale_Daten& g = programm->g();
        ASSERT_FALSE(g.Pfad[2].empty());
        ASSERT_FALSE(g.Jahres_Pfad[0].empty());
        usb = g.Pfad[2];
        jahr = g.Jahres_Pfad[0];
        fs::create_directories(usb);
        fs::create_directories(jahr);
        programm->usb_takt()->setInterval(20);
    }
    void TearDown() override {
        programm.reset();
        qputenv("HOME", altes_heim);
    }

    FX_MDI& mdi() { return programm->fenster(); }
    // The settings window's import button, once the window is open and the button shows files to import;
    // nullptr if it does not come to that.
    QPushButton* import_knopf() {
        programm->rahmen().zeige_aus_menue(Menue::mnuEinstellungen);
        QPushButton* knopf = nullptr;
        const bool bereit = fxtest::waitUntil([&] {
            QWidget* w = mdi().fenster(Fenster::Parameter);
            knopf = w ? w->findChild<QPushButton*>(QStringLiteral("USB_Button")) : nullptr;
            return knopf && knopf->isEnabled() && knopf->isVisible();
        });
        return bereit ? knopf : nullptr;
    }
    void klicken(QPushButton* knopf) { QTest::mouseClick(knopf, Qt::LeftButton); }
};

TEST_F(ImportImProgramm, ThreeLogsBecomeBatchFilesAndTheButtonFollows) {
    // Two 20-byte logs of two controllers and an 80-byte log, each of a few ticks' worth of records.
    Log a(20);
    a.kopf("1405-123-456", "Ofen Nord");
    for (std::size_t r = 3; r < 123; ++r) {
        a.satz(r, r == 3 ? 205 : 1, datum(3, 3, 14), uhrzeit(10, static_cast<int>(r / 30), static_cast<int>(r % 30)),
               {static_cast<int>(r) * 10});
    }
    a.schreiben(usb / "A1");
    Log b(20);
    b.kopf("1406-001-002", "Ofen Sued");
    b.satz(3, 201, datum(4, 3, 14), uhrzeit(11, 0, 0), {100});
    b.satz(4, 1, datum(4, 3, 14), uhrzeit(11, 0, 5), {110});
    b.schreiben(usb / "B1.DAT");
    Log c(80);
    c.kopf("1405-123-457", "Kammer 7");
    for (std::size_t r = 19; r < 24; ++r) {
        c.satz(r, 154, datum(5, 3, 14), uhrzeit(8, static_cast<int>(r), 0), {1, 2, 3, 9});
        c.wort(r, 36, 0x0101);
    }
    c.schreiben(usb / "LOG1.usb");

    QPushButton* knopf = import_knopf();
    ASSERT_NE(knopf, nullptr) << "the import button is not enabled";
    std::set<std::string> texte;
    // What the button shows after each tick (it takes the text from the import state every half second).
    QObject::connect(programm->usb_takt(), &QTimer::timeout, knopf,
                     [&] { texte.insert(USB_Knopf_Zustand(programm->g()).text); });
    klicken(knopf);
    EXPECT_TRUE(programm->g().USB_Import);
    EXPECT_TRUE(fxtest::eventually([&] { return fs::is_empty(usb) && !programm->g().USB_Import; },
                                   "every log imported and the import off"));
    EXPECT_EVENTUALLY_EQ(knopf->text(), QStringLiteral("USB_Import"));
    EXPECT_FALSE(knopf->isEnabled());
    EXPECT_TRUE(texte.contains("USB_Import,  3 Files,  Satz: 3"));
    EXPECT_TRUE(texte.contains("USB_Import,  3 Files,  Satz: 53"));
    EXPECT_TRUE(texte.contains("USB_Import,  1 Files,  Satz: 19"));

    Cxd_Inhalt ia, ib, ic;
    ASSERT_TRUE(Cxd_Lesen(jahr / "US140512345600005030314.CXD", ia));
    ASSERT_TRUE(Cxd_Lesen(jahr / "US140600100200001040314.CXD", ib));
    ASSERT_TRUE(Cxd_Lesen(jahr / "US140512345700009050314.CXD", ic));
    EXPECT_EQ(ia.saetze.size(), 4u + 120u);
    EXPECT_EQ(ia.kopf.ofen_name, "Ofen Nord       ");
    EXPECT_EQ(ib.saetze.size(), 4u + 2u);
    EXPECT_EQ(ic.saetze.size(), 39u + 5u * 4u);
    EXPECT_TRUE(ic.kopf.vorhanden);
    EXPECT_TRUE(dialoge.meldungen.empty()) << dialoge.meldungen.front();
    EXPECT_TRUE(dialoge.fragen.empty());
}

TEST_F(ImportImProgramm, NothingIsDeletedThatWasNotStoredWhateverWindowsAreOpen) {
    const std::string serie = "1405-123-457";
    // The batch file that batch 7 of the 80-byte log would replace.
    const fs::path alt = jahr / "US140512345700007050314.CXD";
    logbau::Cxd vorhanden;
    vorhanden.name(1, "alter Inhalt    ", {1, 1, 14, 0, 0, 0});
    std::ofstream(alt, std::ios::binary) << vorhanden.b;

    // A1: a 20-byte log whose first records come before any batch start, then batch 5.
    Log a(20);
    a.kopf("1405-123-456", "Ofen Nord");
    a.satz(3, 1, datum(3, 3, 14), uhrzeit(9, 0, 0), {10});
    a.satz(4, 205, datum(3, 3, 14), uhrzeit(10, 0, 0), {20});
    a.satz(5, 1, datum(3, 3, 14), uhrzeit(10, 0, 5), {30});
    a.schreiben(usb / "A1");
    // B1.DAT: batch 7 (its file exists; the replace is declined), then batch 8.
    log80(serie, {7, 7, 7, 8, 8}).schreiben(usb / "B1.DAT");
    // C1: an 80-byte log of another controller whose first records carry batch number 0, then batch 9.
    log80("1406-001-002", {0, 0, 9, 9}).schreiben(usb / "C1");
    // D1: a 20-byte log whose header carries no serial.
    Log d(20);
    d.kopf(std::string(12, '\0'), "Ofen");
    d.satz(3, 201, datum(3, 3, 14), uhrzeit(9, 0, 0), {10});
    d.schreiben(usb / "D1");
    const auto usb_vorher = inhalt(usb);

    // The overview is closed with its F8; the settings window's button switches the import on.
    QWidget* uebersicht = mdi().fenster(Fenster::Menue);
    ASSERT_NE(uebersicht, nullptr);
    QTest::keyClick(uebersicht, Qt::Key_F8);
    ASSERT_EVENTUALLY(mdi().fenster(Fenster::Menue) == nullptr);
    dialoge.antwort = Antwort::Nein;
    QPushButton* knopf = import_knopf();
    ASSERT_NE(knopf, nullptr) << "the import button is not enabled";
    klicken(knopf);
    ASSERT_TRUE(programm->g().USB_Import);
    const fs::path b1 = usb / "B1.DAT", d1 = usb / "D1";
    ASSERT_TRUE(fxtest::eventually(
        [&] { return dialoge.meldungen.size() >= 2 && !fs::exists(usb / "A1") && !fs::exists(usb / "C1"); },
        "two messages, A1 and C1 imported"))
        << dialoge.meldungen.size();
    // Many more ticks: nothing further happens and nothing is reported twice.
    const int ticks = 50;
    int gezaehlt = 0;
    QObject::connect(programm->usb_takt(), &QTimer::timeout, [&] { ++gezaehlt; });
    ASSERT_TRUE(fxtest::eventually([&] { return gezaehlt >= ticks; }, "50 ticks of the import"));

    // The kept logs, unchanged; the others are gone.
    std::map<std::string, std::string> erwartet_usb = {{"B1.DAT", usb_vorher.at("B1.DAT")}, {"D1", usb_vorher.at("D1")}};
    EXPECT_EQ(inhalt(usb), erwartet_usb);
    // The existing file of batch 7 is untouched; batch 8, batch 5 of A1 and batch 9 of C1 are stored.
    EXPECT_EQ(logbau::lesen(alt), vorhanden.b);
    const auto buch = inhalt(jahr);
    EXPECT_EQ(buch.size(), 4u);
    for (const char* datei : {"US140512345700008050314.CXD", "US140512345600005030314.CXD", "US140600100200009050314.CXD"}) {
        EXPECT_TRUE(buch.contains(datei)) << datei;
    }
    Cxd_Inhalt i8, i5, i9;
    ASSERT_TRUE(Cxd_Lesen(jahr / "US140512345700008050314.CXD", i8));
    EXPECT_EQ(i8.saetze.size(), 39u + 2u * 4u);
    // The record before the batch start is stored nowhere: batch 5 holds the name and its two records.
    ASSERT_TRUE(Cxd_Lesen(jahr / "US140512345600005030314.CXD", i5));
    EXPECT_EQ(i5.saetze.size(), 4u + 2u);
    ASSERT_TRUE(Cxd_Lesen(jahr / "US140600100200009050314.CXD", i9));
    EXPECT_EQ(i9.saetze.size(), 39u + 2u * 4u);

    // One question for batch 7; one message for each kept log, naming it and why.
    ASSERT_EQ(dialoge.fragen.size(), 1u);
    EXPECT_EQ(dialoge.fragen[0].zeilen.at(0), alt.string());
    ASSERT_EQ(dialoge.meldungen.size(), 2u);
    EXPECT_EQ(dialoge.meldungen[0],
              "USB-Import \r\n" + b1.string() + "\r\n\r\nbatch 7 not imported (file not replaced): log kept");
    EXPECT_EQ(dialoge.meldungen[1], "USB-Import \r\n" + d1.string() + "\r\n\r\nwrong serial");
    // The import stays on over the kept logs and the button says so.
    EXPECT_TRUE(programm->g().USB_Import);
    EXPECT_TRUE(
        fxtest::eventually([&] { return knopf->text().startsWith(QStringLiteral("USB_Import,  2 Files,  Satz:")); },
                           "the button shows two files"))
        << knopf->text().toStdString();

    // Switched off and on again, the operator is asked again; a yes stores batch 7 and the log goes.
    dialoge.antwort = Antwort::Ja;
    klicken(knopf);
    EXPECT_FALSE(programm->g().USB_Import);
    klicken(knopf);
    EXPECT_TRUE(programm->g().USB_Import);
    ASSERT_TRUE(fxtest::eventually([&] { return !fs::exists(b1) && dialoge.meldungen.size() >= 3; },
                                   "B1.DAT imported and a third message"));
    EXPECT_GE(dialoge.fragen.size(), 2u);
    EXPECT_EQ(dialoge.fragen[1].zeilen.at(0), alt.string());
    Cxd_Inhalt i7;
    ASSERT_TRUE(Cxd_Lesen(alt, i7));
    EXPECT_EQ(i7.saetze.size(), 39u + 3u * 4u);
    EXPECT_EQ(i7.kopf.ofen_name, "Kammer 7        ");
    EXPECT_EQ(dialoge.meldungen.back(), "USB-Import \r\n" + d1.string() + "\r\n\r\nwrong serial");
    EXPECT_EQ(inhalt(usb).size(), 1u);
}

}  // namespace
}  // namespace fx
