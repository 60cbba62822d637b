// Conversion between the system's CP-1252 byte strings and Qt's QString, used only where a text
// reaches or leaves a widget. All 256 byte values map both ways; the five bytes that Windows
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters of the same
// value, so no byte is ever lost in a round trip.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace fx::platform {

QString fromCp1252(std::string_view bytes);
// Characters without a CP-1252 byte become '?'.
std::string toCp1252(const QString& text);

}  // namespace fx::platform
