// Reads the system's regional form of numbers and dates from a Qt locale (at start-up: QLocale::system()).
#pragma once

#include <QLocale>

#include "base/regionalformat.h"

namespace fx::platform {

// The decimal separator, the date separator and the field order of the locale's short date. A separator
// that is not a single printable ASCII character keeps the German default, since the system's texts are
// CP-1252 and the files must stay readable.
Regionalformat Regionalformat_Aus(const QLocale& locale);

}  // namespace fx::platform
