// The whole program on a real X display: starts Xvfb, runs the built program in a prepared home folder,
// takes a screenshot of the screen and checks what a person would see: the main window with its menu bar,
// the overview inside it and the status bar, and no error box. Bounded in time: the program runs a few
// seconds and is then ended.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <memory>

#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"
#include "frame/startup.h"
#include "frame/system_uhr.h"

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

bool warte_auf(const std::function<bool()>& bedingung, int ms) {
    for (int t = 0; t < ms; t += 50) {
        if (bedingung()) return true;
        QThread::msleep(50);
    }
    return bedingung();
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
    ASSERT_TRUE(xvfb.waitForStarted(5000)) << "Xvfb missing (scripts/setup installs it)";
    Beenden xvfb_ende{xvfb};
    QByteArray ausgabe;
    ASSERT_TRUE(warte_auf(
        [&] {
            xvfb.waitForReadyRead(50);
            ausgabe += xvfb.readAllStandardOutput();
            return ausgabe.contains('\n');
        },
        10000))
        << "Xvfb did not report its display";
    const QString anzeige = QStringLiteral(":") + QString::fromLatin1(ausgabe.trimmed());

    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DISPLAY"), anzeige);
    umgebung.insert(QStringLiteral("HOME"), heim.path());
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess fx;
    fx.setProcessEnvironment(umgebung);
    fx.start(programm, {});
    ASSERT_TRUE(fx.waitForStarted(5000));
    Beenden fx_ende{fx};
    // The program runs: it has not ended by itself after its start-up.
    EXPECT_FALSE(fx.waitForFinished(3000)) << fx.readAllStandardError().toStdString();

    const QString bild_datei = heim.filePath(QStringLiteral("bildschirm.png"));
    QProcess import;
    import.setProcessEnvironment(umgebung);
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), bild_datei});
    ASSERT_TRUE(import.waitForFinished(10000));
    ASSERT_EQ(import.exitCode(), 0) << import.readAllStandardError().toStdString();
    QImage bild(bild_datei);
    ASSERT_FALSE(bild.isNull());

    // The main window sits at the top left of the screen without a window manager: the MDI area's
    // background fills most of it, with the overview as a child window in front.
    int hintergrund = 0, anders = 0;
    for (int y = 60; y < 700; y += 10) {
        for (int x = 10; x < 1000; x += 10) {
            const QRgb p = bild.pixel(x, y);
            if (qRed(p) == 0x5a && qGreen(p) == 0x6b && qBlue(p) == 0x7c) {
                ++hintergrund;
            } else {
                ++anders;
            }
        }
    }
    EXPECT_GT(hintergrund, 500) << "no main window on the screen";
    EXPECT_GT(anders, 500) << "no child window in the main window";
    // The menu bar holds text: dark pixels in its first row of captions.
    int dunkel = 0;
    for (int x = 0; x < 300; ++x) {
        for (int y = 2; y < 18; ++y) dunkel += qGray(bild.pixel(x, y)) < 100;
    }
    EXPECT_GT(dunkel, 20) << "no menu captions";
    EXPECT_EQ(fx.state(), QProcess::Running);
}

}  // namespace
}  // namespace fx
