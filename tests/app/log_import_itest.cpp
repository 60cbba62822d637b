// The log-file import in the assembled program: frame, main window, overview and link wired as main() wires
// them, started by the start-up sequence from a prepared data folder. Three controller logs in the import
// folder, the import switched on through the shared flags as the import button does it: the overview's
// timer turns all three into batch files of the log book, removes the logs and the button text follows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "frame/FX_MDI.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/konfig.h"
#include "frame/rahmen.h"
#include "frame/startup.h"
#include "frame/system_uhr.h"
#include "formats/batch_file.h"
#include "link/link_daten.h"
#include "overview/FX_Menue.h"
#include "overview/log_bau.h"
#include "overview/log_import.h"
#include "link/link_runner_qt.h"
#include "support/programm_link.h"

namespace fx {
namespace {

namespace fs = std::filesystem;
using logbau::datum;
using logbau::Log;
using logbau::uhrzeit;

class MerkendeDialoge : public Dialoge {
public:
    void meldung(const std::string& text, const std::string&) override { gesehen.push_back(text); }
    Antwort frage(const std::string& titel, const std::vector<std::string>&, int) override {
        gesehen.push_back(titel);
        return Antwort::Ja;
    }
    std::vector<std::string> gesehen;
};

class OhneFenster : public FensterSteuerung {
public:
    void zeigen(Fenster) override {}
    bool schliessen(Fenster) override { return true; }
};

bool warte_auf(const std::function<bool()>& bedingung, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        if (bedingung()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return bedingung();
}

TEST(LogImport, ThreeLogsBecomeBatchFilesInTheRunningProgram) {
    QTemporaryDir heim;
    ASSERT_TRUE(heim.isValid());
    const QByteArray altes_heim = qgetenv("HOME");
    qputenv("HOME", heim.path().toLocal8Bit());
    struct HeimZurueck {
        QByteArray wert;
        ~HeimZurueck() { qputenv("HOME", wert); }
    } zurueck{altes_heim};

    // A first start writes the configuration, so that the program's own start asks nothing.
    {
        auto g0 = std::make_unique<Globale_Daten>();
        Hauptmenue menue0;
        Rahmen rahmen0(*g0, menue0);
        OhneFenster ohne;
        rahmen0.set_steuerung(&ohne);
        MerkendeDialoge still;
        SystemUhr uhr0;
        Startablauf start0(*g0, rahmen0, still, uhr0);
        ASSERT_TRUE(start0.ausfuehren());
    }

    auto g = std::make_unique<Globale_Daten>();
    auto d = std::make_unique<Link_Daten>();
    Hauptmenue menue;
    Rahmen rahmen(*g, menue);
    SystemUhr uhr;
    MerkendeDialoge dialoge;
    FX_MDI fenster(*g, rahmen, dialoge);
    Konfig_Meldung konfig_meldung;
    rahmen.haken().konfig_laden = [&] { Konfig_Neu_Laden(*g, dialoge, uhr, konfig_meldung); };
    // No controller answers here: the link runs at the standard ports.
    test::Programm_Link link(*g, *d, rahmen, fenster, uhr, dialoge, 0, &konfig_meldung);
    Log_Import usb_import(*g, dialoge);
    // What the import button shows after each tick.
    std::set<std::string> knopf;
    FX_Menue_Anmelden(fenster, {.bild = &d->SPS_Daten,
                                .SEND_BEF = [&](int ofen_nr, int wort,
                                                std::int16_t wert) { return link.SEND_BEF(ofen_nr, wort, wert); },
                                .USB_Takt =
                                    [&] {
                                        usb_import.Takt();
                                        knopf.insert(USB_Knopf_Zustand(*g).text);
                                    }});
    Startablauf start(*g, rahmen, dialoge, uhr, link.routinen(*g, &konfig_meldung));
    fenster.show();
    ASSERT_TRUE(fenster.MDIForm_Load(start));
    auto* menue_fenster = qobject_cast<FX_Menue*>(fenster.fenster(Fenster::Menue));
    ASSERT_NE(menue_fenster, nullptr) << "the overview is not open";
    ASSERT_FALSE(g->Pfad[2].empty());
    ASSERT_FALSE(g->Jahres_Pfad[0].empty());
    const fs::path usb = g->Pfad[2], jahr = g->Jahres_Pfad[0];
    fs::create_directories(usb);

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

    // The import button's switch-on, through the shared flags.
    g->USB_Anzahl = 3;
    g->USB_Header = false;
    g->USB_Import = true;
    g->USB_Datei = -1;
    menue_fenster->timer1()->setInterval(20);
    const bool fertig = warte_auf([&] { return fs::is_empty(usb) && !g->USB_Import; }, 20000);
    EXPECT_TRUE(fertig);
    EXPECT_TRUE(fs::is_empty(usb));
    EXPECT_EQ(USB_Knopf_Zustand(*g).text, "USB_Import");
    EXPECT_TRUE(knopf.contains("USB_Import,  3 Files,  Satz: 3")) << *knopf.begin();
    EXPECT_TRUE(knopf.contains("USB_Import,  3 Files,  Satz: 53"));
    EXPECT_TRUE(knopf.contains("USB_Import,  1 Files,  Satz: 19"));

    Cxd_Inhalt ia, ib, ic;
    ASSERT_TRUE(Cxd_Lesen(jahr / "US140512345600005030314.CXD", ia));
    ASSERT_TRUE(Cxd_Lesen(jahr / "US140600100200001040314.CXD", ib));
    ASSERT_TRUE(Cxd_Lesen(jahr / "US140512345700009050314.CXD", ic));
    EXPECT_EQ(ia.saetze.size(), 4u + 120u);
    EXPECT_EQ(ia.kopf.ofen_name, "Ofen Nord       ");
    EXPECT_EQ(ib.saetze.size(), 4u + 2u);
    EXPECT_EQ(ic.saetze.size(), 39u + 5u * 4u);
    EXPECT_TRUE(ic.kopf.vorhanden);
    EXPECT_TRUE(dialoge.gesehen.empty()) << dialoge.gesehen.front();
    fenster.timer_stoppen();
}

}  // namespace
}  // namespace fx
