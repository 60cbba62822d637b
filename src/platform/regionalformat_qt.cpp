#include "platform/regionalformat_qt.h"

#include <QString>

namespace fx::platform {

namespace {

bool ascii_zeichen(QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F && !c.isLetterOrNumber(); }

}  // namespace

Regionalformat Regionalformat_Aus(const QLocale& locale) {
    Regionalformat r;
    const QString punkt = locale.decimalPoint();
    if (punkt.size() == 1 && ascii_zeichen(punkt[0])) r.dezimal = punkt[0].toLatin1();

    // The short date pattern, e.g. "dd.MM.yy", "M/d/yy" or "yyyy-MM-dd": the separator is the first
    // character after the first field, the order that of the first 'd', 'M' and 'y'.
    const QString muster = locale.dateFormat(QLocale::ShortFormat);
    for (qsizetype i = 1; i < muster.size(); ++i) {
        if (muster[i - 1].isLetter() && !muster[i].isLetter()) {
            if (ascii_zeichen(muster[i]) && muster[i] != QLatin1Char('\'')) r.datum = muster[i].toLatin1();
            break;
        }
    }
    const qsizetype t = muster.indexOf(QLatin1Char('d'));
    const qsizetype m = muster.indexOf(QLatin1Char('M'));
    const qsizetype j = muster.indexOf(QLatin1Char('y'));
    if (t >= 0 && m >= 0 && j >= 0) {
        if (j < m && m < t) {
            r.folge = Regionalformat::Folge::JMT;
        } else if (m < t && t < j) {
            r.folge = Regionalformat::Folge::MTJ;
        }
    }
    return r;
}

}  // namespace fx::platform
