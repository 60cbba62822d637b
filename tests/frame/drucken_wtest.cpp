#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

#include "frame/FX_MDI.h"
#include "frame/fake_dialoge.h"
#include "frame/hauptmenue.h"
#include "frame/rahmen.h"

namespace fx {
namespace {

// A curve window as far as printing needs it: an information box and the header captions.
class DruckKurve : public QWidget, public KurvenDienste {
public:
    // Registers itself as the frame's curve service on construction, so the print command finds
    // its `InfoTEXT` and `Druckkopf`.
    DruckKurve(Rahmen& r, std::string text) : r_(r), text_(std::move(text)) {
        setObjectName(QStringLiteral("FX_Kurve"));
        auto* box = new QPlainTextEdit(this);
        box->setObjectName(QStringLiteral("InfoTEXT"));
        (new QVBoxLayout(this))->addWidget(box);
        resize(800, 500);
        r_.dienste().kurve = this;
    }
    ~DruckKurve() override {
        // Unregisters only if still the registered service, so a newer curve window is not
        // cleared.
        if (r_.dienste().kurve == this) r_.dienste().kurve = nullptr;
    }
    void Charge_geladen() override {}
    void Charge_Online() override {}
    std::string InfoTEXT() const override { return text_; }
    void InfoTEXT_setzen(const std::string& t) override { text_ = t; }
    std::string Info_Meldetext() const override { return {}; }
    DruckKopf Druckkopf() const override {
        DruckKopf k;
        k.label3_0 = "Charge 4711";
        k.label3_12 = "Ofen 2";
        k.label2 = {"Start", "Ende", "Dauer", "Programm", "Schritte", "Meldungen"};
        return k;
    }

private:
    Rahmen& r_;
    std::string text_;
};

std::string info_zeilen(int n) {
    std::string t;
    // Numbers below 10 are zero-padded so that every line matches `Zeile \d\d Segment` in
    // `zeilen_auf`. For example, `n = 3` gives "Zeile 01 Segment" to "Zeile 03 Segment", each
    // ending in CRLF.
    for (int i = 1; i <= n; ++i) t += "Zeile " + std::string(i < 10 ? "0" : "") + std::to_string(i) + " Segment\r\n";
    return t;
}

// The members depend on their declaration order: `rahmen` needs `g` and `menue`, `w` needs all
// three, and `pdf` needs `ordner`.
struct DruckUmgebung {
    std::unique_ptr<Globale_Daten> g = std::make_unique<Globale_Daten>();
    Hauptmenue menue;
    Rahmen rahmen{*g, menue};
    test::FakeDialoge dialoge;
    FX_MDI w{*g, rahmen, dialoge};
    QTemporaryDir ordner;
    QString pdf = ordner.filePath(QStringLiteral("ansicht.pdf"));
    int gewaehlt = 0;

    DruckUmgebung(int kopien, int info_zeilen_anzahl) {
        g->Druck_Zeilen_Fehler = 20;
        g->Druck_Zoom = 100;
        w.fenster_anmelden(Fenster::Kurve, [this, info_zeilen_anzahl](FX_MDI&) {
            return new DruckKurve(rahmen, info_zeilen(info_zeilen_anzahl));
        });
        // Captures `this`, not the path, so a later change to `pdf` (as in the last test) takes
        // effect at the next print.
        w.set_drucker_wahl([this, kopien](QPrinter& p) {
            ++gewaehlt;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setCopyCount(kopien);
            return true;
        });
        w.show();
    }

    // The text of every page of the PDF, read back with pdftotext.
    QStringList seiten() const {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(20000) || p.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext failed (poppler-utils installed?)";
            return {};
        }
        // `pdftotext` ends each page with a form feed, so the last piece is empty and is dropped.
        QStringList s = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
        if (!s.isEmpty() && s.last().trimmed().isEmpty()) s.removeLast();
        return s;
    }
};

int zeilen_auf(const QString& seite) {
    return static_cast<int>(seite.count(QRegularExpression(QStringLiteral("Zeile \\d\\d Segment"))));
}

TEST(Drucken, CurveWindowPrintsItsImageAndThenTheInformationTextInPages) {
    DruckUmgebung u(1, 30);
    u.w.zeigen(Fenster::Kurve);
    ASSERT_EQ(u.g->Aktives_Fenster, 2);
    u.w.mnuPrintForm_Click();
    EXPECT_TRUE(u.dialoge.meldungen.empty());
    const QStringList s = u.seiten();
    // 30 lines give 11 + 14 + 5. The first text page holds fewer lines because the batch labels
    // take room there.
    ASSERT_EQ(s.size(), 4);  // the window image, then three text pages
    EXPECT_EQ(zeilen_auf(s[0]), 0);
    EXPECT_EQ(zeilen_auf(s[1]), 11);
    EXPECT_EQ(zeilen_auf(s[2]), 14);
    EXPECT_EQ(zeilen_auf(s[3]), 5);
    EXPECT_TRUE(s[1].contains("Seite1"));
    EXPECT_TRUE(s[2].contains("Seite2"));
    EXPECT_TRUE(s[3].contains("Seite3"));
    EXPECT_FALSE(s[2].contains("Seite 2"));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(s[i].contains("Charge 4711")) << i;
        EXPECT_TRUE(s[i].contains("Ofen 2")) << i;
    }
    // The batch labels stand on the first page only.
    EXPECT_TRUE(s[1].contains("Meldungen"));
    EXPECT_FALSE(s[2].contains("Meldungen"));
}

TEST(Drucken, EachCopyRepeatsTheWindowAndTheText) {
    DruckUmgebung u(3, 12);
    u.w.zeigen(Fenster::Kurve);
    u.w.mnuPrintForm_Click();
    const QStringList s = u.seiten();
    // Each copy gives 3 pages: the image, 11 lines and 1 line. Three copies give 9 pages, with
    // `Seite1` three times.
    ASSERT_EQ(s.size(), 9);
    int seite1 = 0;
    for (const QString& seite : s) seite1 += seite.contains("Seite1");
    EXPECT_EQ(seite1, 3);
}

TEST(Drucken, OtherViewsPrintTheirImageOnlyAndNoActiveViewPrintsNothing) {
    DruckUmgebung u(1, 30);
    u.w.zeigen(Fenster::Menue);
    ASSERT_EQ(u.g->Aktives_Fenster, 3);
    u.w.mnuPrintForm_Click();
    EXPECT_EQ(u.seiten().size(), 1);

    QFile::remove(u.pdf);
    u.g->Aktives_Fenster = 0;
    u.w.mnuPrintForm_Click();
    // With no active view (`Aktives_Fenster = 0`) the printer is still chosen, but no file is
    // written.
    EXPECT_EQ(u.gewaehlt, 2);  // the dialog is shown all the same
    EXPECT_FALSE(QFile::exists(u.pdf));
}

TEST(Drucken, APrinterThatFailsIsReportedPerCopyAndTheTextFailureEndsTheCommand) {
    DruckUmgebung u(2, 30);
    // A folder that does not exist makes every print fail. With 2 copies of an image-only view,
    // each copy reports one message.
    u.pdf = QStringLiteral("/nonexistent-folder/x/ansicht.pdf");
    u.w.zeigen(Fenster::Menue);
    u.w.mnuPrintForm_Click();
    ASSERT_EQ(u.dialoge.meldungen.size(), 2u);
    EXPECT_EQ(u.dialoge.meldungen[0],
              "Das Formular kann auf diesen Drucker\n/nonexistent-folder/x/ansicht.pdf nicht gedruckt werden!");

    u.dialoge.meldungen.clear();
    u.w.zeigen(Fenster::Kurve);
    u.w.mnuPrintForm_Click();
    // The first copy's window picture fails, then its text printout fails and ends the command.
    EXPECT_EQ(u.dialoge.meldungen.size(), 2u);
}

}  // namespace
}  // namespace fx
