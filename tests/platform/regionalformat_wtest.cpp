// The system's number and date form as read from a locale, and the date texts written and read in it.
#include <gtest/gtest.h>

#include <QLocale>

#include "base/datum.h"
#include "platform/regionalformat_qt.h"

namespace fx {
namespace {

using Folge = Regionalformat::Folge;

TEST(Regionalformat, ReadFromTheLocale) {
    struct Fall {
        const char* locale;
        Regionalformat erwartet;
    };
    const Fall faelle[] = {
        {"de_DE", {',', '.', Folge::TMJ}},
        {"en_US", {'.', '/', Folge::MTJ}},
        {"en_GB", {'.', '/', Folge::TMJ}},
        {"de_CH", {'.', '.', Folge::TMJ}},  // a point for both: the fields stay apart
        {"sv_SE", {',', '-', Folge::JMT}},
    };
    for (const auto& f : faelle) {
        const Regionalformat r = platform::Regionalformat_Aus(QLocale(QString::fromLatin1(f.locale)));
        EXPECT_EQ(r.dezimal, f.erwartet.dezimal) << f.locale;
        EXPECT_EQ(r.datum, f.erwartet.datum) << f.locale;
        EXPECT_EQ(r.folge, f.erwartet.folge) << f.locale;
    }
}

TEST(Regionalformat, DateTextsAreWrittenAndReadBackInTheFormsOrder) {
    struct Fall {
        Regionalformat r;
        const char* text;
    };
    const DateTime t{2026, 3, 5, 14, 7, 9};
    const Fall faelle[] = {
        {{',', '.', Folge::TMJ}, "05.03.2026 14:07:09"},
        {{'.', '/', Folge::MTJ}, "03/05/2026 14:07:09"},
        {{',', '-', Folge::JMT}, "2026-03-05 14:07:09"},
    };
    for (const auto& f : faelle) {
        const Regionales_Datumsformat format(f.r);
        EXPECT_EQ(format.text(t), f.text);
        EXPECT_EQ(format.lesen(f.text), t) << f.text;
    }
    // Short fields and a missing time are read as the German reader reads them; a text with the wrong
    // separator or too few fields is no date.
    const Regionalformat us{'.', '/', Folge::MTJ};
    const Regionales_Datumsformat format(us);
    EXPECT_EQ(format.lesen(" 3/5/26 "), (DateTime{2026, 3, 5, 0, 0, 0}));
    EXPECT_EQ(format.lesen("05.03.2026 14:07:09"), std::nullopt);
    EXPECT_EQ(format.lesen("03/05"), std::nullopt);
    EXPECT_EQ(format.lesen("03/05/2026/1"), std::nullopt);
    EXPECT_EQ(format.lesen(""), std::nullopt);
}

}  // namespace
}  // namespace fx
