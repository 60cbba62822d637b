// Conversion of UTF-8 text into the system's CP-1252 byte strings. The built-in UI texts are written in
// UTF-8 source and converted once at start-up; everything after that works on CP-1252 bytes, one byte per
// character, exactly as files and controllers hold them.
#pragma once

#include <string>
#include <string_view>

namespace fx {

// Every character that CP-1252 holds becomes its byte. A character without a CP-1252 byte and every
// malformed UTF-8 sequence (stray continuation byte, cut-off or overlong sequence, surrogate, code point
// above U+10FFFF) becomes one '?'. The C1 code points U+0081, U+008D, U+008F, U+0090 and U+009D map to the
// bytes of the same value, as the widget codec maps those bytes back.
std::string utf8_zu_cp1252(std::string_view utf8);

}  // namespace fx
