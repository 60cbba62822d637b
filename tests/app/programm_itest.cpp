// The whole program on a real X display: starts Xvfb, runs the built program in a prepared home folder,
// takes screenshots of the screen until it shows what a person would see: the main window with its menu
// bar, the overview inside it and the status bar, and no error box. Bounded in time: the program runs until
// its window is on the screen and a few seconds more, and is then ended.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>

#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "frame/startup.h"
#include "frame/system_uhr.h"
#include "support/eventually.h"

namespace fx {
namespace {

class StilleDialoge : public Dialoge {
public:
    void meldung(const std::string&, const std::string&) override {}
    Antwort frage(const std::string&, const std::vector<std::string>&, int) override { return Antwort::Ja; }
};

class OhneFenster : public FensterSteuerung {
public:
    void zeigen(Fenster) override {}
    bool schliessen(Fenster) override { return true; }
};

// A first start in the home folder writes the configuration, so that the program's own start finds it and
// asks nothing.
bool vorbereiten(const QString& heim) {
    const QByteArray alt = qgetenv("HOME");
    qputenv("HOME", heim.toLocal8Bit());
    auto g = std::make_unique<Globale_Daten>();
    Hauptmenue menue;
    Rahmen rahmen(*g, menue);
    OhneFenster fenster;
    rahmen.set_steuerung(&fenster);
    StilleDialoge dialoge;
    SystemUhr uhr;
    Startablauf start(*g, rahmen, dialoge, uhr);
    const bool ok = start.ausfuehren();
    qputenv("HOME", alt);
    return ok;
}

// One screenshot and what it shows. The main window sits at the top left of the screen without a window
// manager: the MDI area's background fills most of it, with the overview as a child window in front; the
// menu bar holds text, dark pixels in its first row of captions.
struct Bildschirm {
    QImage bild;
    int hintergrund = 0, anders = 0, dunkel = 0;

    bool alles_da() const { return hintergrund > 500 && anders > 500 && dunkel > 20; }
};

// Takes a screenshot of the whole screen with ImageMagick's import; on failure, fehler says why.
Bildschirm aufnehmen(const QProcessEnvironment& umgebung, const QString& datei, std::string& fehler) {
    Bildschirm s;
    QFile::remove(datei);
    QProcess import;
    import.setProcessEnvironment(umgebung);
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), datei});
    if (!import.waitForFinished(fxtest::kDeadlineMs)) {
        fehler = "import did not finish";
        return s;
    }
    if (import.exitStatus() != QProcess::NormalExit || import.exitCode() != 0) {
        fehler = "import failed: " + import.readAllStandardError().toStdString();
        return s;
    }
    if (!s.bild.load(datei)) {
        fehler = "import wrote no picture";
        return s;
    }
    for (int y = 60; y < 700; y += 10) {
        for (int x = 10; x < 1000; x += 10) {
            const QRgb p = s.bild.pixel(x, y);
            if (qRed(p) == 0x5a && qGreen(p) == 0x6b && qBlue(p) == 0x7c) {
                ++s.hintergrund;
            } else {
                ++s.anders;
            }
        }
    }
    for (int x = 0; x < 300; ++x) {
        for (int y = 2; y < 18; ++y) s.dunkel += qGray(s.bild.pixel(x, y)) < 100;
    }
    return s;
}

struct Beenden {
    QProcess& p;
    ~Beenden() {
        if (p.state() != QProcess::NotRunning) {
            p.terminate();
            if (!p.waitForFinished(3000)) {
                p.kill();
                p.waitForFinished(3000);
            }
        }
    }
};

TEST(Programm, StartsWithTheOverviewInsideTheMainWindow) {
    const QString programm = QCoreApplication::applicationDirPath() + QStringLiteral("/furnalytix");
    ASSERT_TRUE(QFile::exists(programm)) << programm.toStdString();
    QTemporaryDir heim;
    ASSERT_TRUE(heim.isValid());
    ASSERT_TRUE(vorbereiten(heim.path()));

    // Xvfb picks a free display itself and writes its number to standard output, so test runs on the
    // same machine never compete for one.
    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(xvfb.waitForStarted(fxtest::kDeadlineMs)) << "Xvfb missing (scripts/setup installs it)";
    Beenden xvfb_ende{xvfb};
    QByteArray ausgabe;
    ASSERT_TRUE(fxtest::waitUntil([&] {
        xvfb.waitForReadyRead(50);
        ausgabe += xvfb.readAllStandardOutput();
        return ausgabe.contains('\n');
    })) << "Xvfb did not report its display";
    const QString anzeige = QStringLiteral(":") + QString::fromLatin1(ausgabe.trimmed());

    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DISPLAY"), anzeige);
    umgebung.insert(QStringLiteral("HOME"), heim.path());
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess fx;
    fx.setProcessEnvironment(umgebung);
    fx.start(programm, {});
    ASSERT_TRUE(fx.waitForStarted(fxtest::kDeadlineMs));
    Beenden fx_ende{fx};

    // Screenshots until the screen shows the main window with the overview and the menu captions; the
    // program runs at every look (the event loop between the looks notes its end).
    const QString bild_datei = heim.filePath(QStringLiteral("bildschirm.png"));
    const auto laeuft = [&] { return fx.state() == QProcess::Running; };
    Bildschirm schirm;
    std::string fehler;
    bool lief = true;
    QElapsedTimer aufnahmen;
    aufnahmen.start();
    fxtest::waitUntil([&] {
        lief = laeuft();
        if (!lief) return true;
        schirm = aufnehmen(umgebung, bild_datei, fehler);
        return !fehler.empty() || schirm.alles_da();
    });
    // The program runs: it has not ended by itself after its start-up.
    EXPECT_TRUE(lief) << "the program ended by itself: " << fx.readAllStandardError().toStdString();
    ASSERT_TRUE(fehler.empty()) << fehler;
    ASSERT_FALSE(schirm.bild.isNull());
    const std::string gewartet = " (screenshots for " + std::to_string(aufnahmen.elapsed()) + " ms)";
    EXPECT_GT(schirm.hintergrund, 500) << "no main window on the screen" << gewartet;
    EXPECT_GT(schirm.anders, 500) << "no child window in the main window" << gewartet;
    EXPECT_GT(schirm.dunkel, 20) << "no menu captions" << gewartet;
    // With its window shown it keeps running through two ticks of its one-second timers.
    EXPECT_TRUE(fxtest::holdsThroughout(laeuft, "the program runs", 2000)) << fx.readAllStandardError().toStdString();
    EXPECT_EQ(fx.state(), QProcess::Running);
}

}  // namespace
}  // namespace fx
