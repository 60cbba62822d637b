// The label that keeps its laid-out texts paints pixel for pixel what a QLabel with the same settings
// paints, also after its text, font or colour changed; on the screen too, where it copies the pictures it
// kept of texts shown again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <functional>
#include <string>
#include <utility>

#include "platform/text_label_qt.h"
#include "support/eventually.h"

namespace fx {
namespace {

struct Einstellung {
    const char* name;
    Qt::Alignment ausrichtung;
    int rahmen;       // QFrame style
    const char* stil; // style sheet, may be empty
    QSize groesse;
};

void einrichten(QLabel& l, const Einstellung& e) {
    l.setTextFormat(Qt::PlainText);
    l.setAlignment(e.ausrichtung);
    l.setFrameStyle(e.rahmen);
    l.setAutoFillBackground(true);
    if (*e.stil) l.setStyleSheet(QString::fromLatin1(e.stil));
    l.setFixedSize(e.groesse);
}

QImage bild(QLabel& l) { return l.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// Empty when both labels paint the same pixels, else where they differ.
std::string unterschied(QLabel& a, QLabel& b) {
    const QImage x = bild(a), y = bild(b);
    if (x.size() != y.size()) return "sizes differ";
    QRect r;
    int n = 0;
    for (int j = 0; j < x.height(); ++j) {
        for (int i = 0; i < x.width(); ++i) {
            if (x.pixel(i, j) != y.pixel(i, j)) {
                ++n;
                r |= QRect(i, j, 1, 1);
            }
        }
    }
    if (n == 0) return {};
    return std::to_string(n) + " pixels differ in x " + std::to_string(r.left()) + ".." + std::to_string(r.right()) +
           ", y " + std::to_string(r.top()) + ".." + std::to_string(r.bottom());
}

TEST(TextLabel, PaintsAsQLabel) {
    const Einstellung einstellungen[] = {
        {"status panel", Qt::AlignLeft | Qt::AlignVCenter, QFrame::Panel | QFrame::Sunken, "", {120, 20}},
        {"table value", Qt::AlignCenter, QFrame::Panel | QFrame::Sunken, "", {96, 19}},
        {"coloured", Qt::AlignCenter, QFrame::Panel | QFrame::Sunken, "QLabel { background-color: #80ff80; }",
         {96, 19}},
        {"right, no frame", Qt::AlignRight | Qt::AlignBottom, QFrame::NoFrame, "", {80, 30}},
        {"too narrow", Qt::AlignLeft | Qt::AlignVCenter, QFrame::Panel | QFrame::Sunken, "", {40, 12}},
        {"left, top", Qt::AlignLeft | Qt::AlignTop, QFrame::NoFrame, "", {110, 25}},
        {"left, bottom, coloured", Qt::AlignLeft | Qt::AlignBottom, QFrame::Box,
         "QLabel { background-color: #202020; color: #ffff00; }", {110, 25}},
        // Centred texts land on fractions of a pixel: odd and even free room, with and without a frame,
        // texts wider than the label (cut on both sides), a framed label's indent at the top.
        {"centred, odd width", Qt::AlignCenter, QFrame::Panel | QFrame::Sunken, "", {97, 20}},
        {"centred, no frame", Qt::AlignCenter, QFrame::NoFrame, "", {101, 21}},
        {"centred, too narrow", Qt::AlignCenter, QFrame::Panel | QFrame::Sunken, "", {33, 13}},
        {"centred, top", Qt::AlignHCenter | Qt::AlignTop, QFrame::Panel | QFrame::Sunken, "", {90, 28}},
        {"centred, top, no frame, coloured", Qt::AlignHCenter | Qt::AlignTop, QFrame::NoFrame,
         "QLabel { background-color: #ffff00; color: #0000c0; }", {75, 22}},
    };
    // The running mark cycles; a text seen before must be drawn as the text it is, not as the last one.
    const QString texte[] = {QStringLiteral("T:1online  \u25A0   "), QStringLiteral("T:1online   \u25A0  "),
                             QStringLiteral("14.12.26 09:59"), QStringLiteral("T:1online  \u25A0   "),
                             QString(), QStringLiteral("two\nlines"), QStringLiteral("850\u00B0C  300.0K/h"),
                             QStringLiteral("-12.3"), QStringLiteral("i"), QStringLiteral(" 7 "),
                             // Marks of other kinds after the words, a glyph taller than the line, a blank before the words.
                             QStringLiteral("M:2online S3 L   "), QStringLiteral("T:1online 4    "),
                             QStringLiteral(" P:3Fehler  \u2A0C "), QStringLiteral("AVAVA Ty \u00C9 "), QStringLiteral("\u2A0C online  \u25A0 "),
                             QStringLiteral("T:1online  \u25A0   ")};
    for (const Einstellung& e : einstellungen) {
        QLabel vorbild;
        platform::TextLabel label;
        einrichten(vorbild, e);
        einrichten(label, e);
        for (const QString& t : texte) {
            vorbild.setText(t);
            label.setText(t);
            EXPECT_EQ(unterschied(label, vorbild), "") << e.name << ": " << t.toStdString();
        }
        // A new font and a new colour take effect on the texts laid out before. 6.5 points is a
        // fractional pixel size, as the overview's fitted fonts have: its line is not whole pixels high.
        const QFont vorher = vorbild.font();
        for (const qreal punkte : {vorher.pointSizeF() * 0.75, 6.5}) {
            QFont f = vorher;
            f.setPointSizeF(punkte);
            vorbild.setFont(f);
            label.setFont(f);
            for (const QString& t : {texte[0], QStringLiteral("1 Haltezeit  (  8:30h)")}) {
                vorbild.setText(t);
                label.setText(t);
                EXPECT_EQ(unterschied(label, vorbild), "") << e.name << ": " << punkte << " points, " << t.toStdString();
            }
        }
        label.setEnabled(false);
        vorbild.setEnabled(false);
        EXPECT_EQ(unterschied(label, vorbild), "") << e.name << ": disabled";
    }
}

// What the window shows on the screen where the widget lies.
QImage auf_dem_schirm(QWidget& w) {
    QWidget* fenster = w.window();
    const QPoint wo = w.mapTo(fenster, QPoint(0, 0));
    return fenster->screen()
        ->grabWindow(fenster->winId(), wo.x(), wo.y(), w.width(), w.height())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

void zeichnen_lassen() {
    // One round paints the changed labels, the next draws the pictures ordered while painting.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Both widgets as the screen shows them, captured again while they differ (a paint still pending comes
// through the event loop) until the time is up: the last captures.
std::pair<QImage, QImage> beide_auf_dem_schirm(QWidget& a, QWidget& b) {
    std::pair<QImage, QImage> bilder;
    fxtest::waitUntil([&] {
        bilder = {auf_dem_schirm(a), auf_dem_schirm(b)};
        return bilder.first == bilder.second;
    });
    return bilder;
}

TEST(TextLabel, KeptPicturesShowWhatQLabelShows) {
    QWidget fenster;
    fenster.resize(300, 90);
    QLabel vorbild(&fenster);
    platform::TextLabel label(&fenster);
    const Einstellung panel{"status panel", Qt::AlignLeft | Qt::AlignVCenter, QFrame::Panel | QFrame::Sunken, "",
                            {130, 20}};
    einrichten(vorbild, panel);
    einrichten(label, panel);
    vorbild.move(5, 5);
    label.move(5, 45);
    fenster.show();
    zeichnen_lassen();

    // The running mark through its positions, three times: the third round is drawn from kept pictures.
    std::vector<QString> lauf;
    for (int i = 0; i < 12; ++i) {
        lauf.push_back(QStringLiteral("T:1online ") + QString(i, QLatin1Char(' ')) + QChar(0x25A0) +
                       QString(11 - i, QLatin1Char(' ')));
    }
    const auto vergleichen = [&](const std::string& wann) {
        for (int runde = 0; runde < 3; ++runde) {
            for (const QString& t : lauf) {
                vorbild.setText(t);
                label.setText(t);
                zeichnen_lassen();
                const auto [bild, vorbild_bild] = beide_auf_dem_schirm(label, vorbild);
                ASSERT_EQ(bild, vorbild_bild) << wann << ", round " << runde << ": " << t.toStdString();
            }
        }
        // The pictures are drawn once the event loop is back after the paint that showed their text.
        EXPECT_TRUE(fxtest::eventually([&] { return label.bilder() == lauf.size(); }, wann + ": every position kept"))
            << label.bilder() << " pictures kept";
        // A copy of the screen made by rendering shows the same, from the same pictures.
        EXPECT_EQ(unterschied(label, vorbild), "") << wann;
    };
    vergleichen("at first");

    // Every setting a picture depends on, changed after the pictures were made.
    struct Aenderung {
        const char* name;
        std::function<void(QLabel&)> machen;
    };
    const Aenderung aenderungen[] = {
        {"background colour",
         [](QLabel& l) {
             QPalette p = l.palette();
             p.setColor(QPalette::Window, QColor(0x80, 0xc0, 0xff));
             l.setPalette(p);
         }},
        {"text colour",
         [](QLabel& l) {
             QPalette p = l.palette();
             p.setColor(QPalette::WindowText, QColor(0xa0, 0x00, 0x00));
             l.setPalette(p);
         }},
        {"size", [](QLabel& l) { l.setFixedSize(150, 24); }},
        {"font",
         [](QLabel& l) {
             QFont f = l.font();
             f.setPointSizeF(6.5);
             l.setFont(f);
         }},
        {"frame", [](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); }},
        {"line width", [](QLabel& l) { l.setLineWidth(2); }},
        {"alignment", [](QLabel& l) { l.setAlignment(Qt::AlignCenter); }},
        {"margin", [](QLabel& l) { l.setMargin(3); }},
        {"indent", [](QLabel& l) { l.setIndent(9); }},
        {"contents margins", [](QLabel& l) { l.setContentsMargins(4, 1, 0, 0); }},
        {"disabled", [](QLabel& l) { l.setEnabled(false); }},
    };
    for (const Aenderung& a : aenderungen) {
        a.machen(vorbild);
        a.machen(label);
        vergleichen(a.name);
    }
}

// A label whose background is not its own (a style sheet paints it, or the parent's shows through) keeps
// no pictures and still paints as QLabel does.
TEST(TextLabel, KeepsNoPictureWithoutItsOwnPlainBackground) {
    QWidget fenster;
    fenster.resize(300, 90);
    const std::function<void(QLabel&)> arten[] = {
        [](QLabel& l) { l.setStyleSheet(QStringLiteral("QLabel { background-color: #80ff80; }")); },
        [](QLabel& l) { l.setAutoFillBackground(false); },
    };
    for (const auto& art : arten) {
        QLabel vorbild(&fenster);
        platform::TextLabel label(&fenster);
        for (QLabel* l : {static_cast<QLabel*>(&vorbild), static_cast<QLabel*>(&label)}) {
            einrichten(*l, {"", Qt::AlignLeft | Qt::AlignVCenter, QFrame::Panel | QFrame::Sunken, "", {130, 20}});
            art(*l);
        }
        vorbild.move(5, 5);
        label.move(5, 45);
        fenster.show();
        for (int runde = 0; runde < 3; ++runde) {
            for (const QString& t : {QStringLiteral("T:1online ■  "), QStringLiteral("T:1online  ■ ")}) {
                vorbild.setText(t);
                label.setText(t);
                zeichnen_lassen();
                const auto [bild, vorbild_bild] = beide_auf_dem_schirm(label, vorbild);
                ASSERT_EQ(bild, vorbild_bild) << t.toStdString();
            }
        }
        EXPECT_EQ(label.bilder(), 0u);
    }
}

}  // namespace
}  // namespace fx
