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

// A tool tip that shows text exactly as it stands. Qt takes a tool tip that looks like markup as rich
// text, so a controller's or a file's text ("<b>Ofen</b>", "a < b & c") is escaped into a paragraph that
// keeps its blanks and line breaks. An empty text gives no tool tip.
QString klartext_tip(const QString& text);

}  // namespace fx::platform
