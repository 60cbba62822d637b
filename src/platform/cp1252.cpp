/*
 * Converts between CP-1252 bytes and QString one unit per byte. Bytes below 0x80 and from 0xA0 up
 * keep their value as code point, and the 32 bytes 0x80..0x9F go through kHigh. The reverse
 * direction uses a map built from the same table, so both directions agree.
 */
#include "platform/cp1252.h"

#include <array>
#include <unordered_map>

namespace fx::platform {

namespace {

// Unicode code points of the bytes 0x80..0x9F; the rest of CP-1252 equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Built on first use, mapping each code point in kHigh back to byte 0x80 plus its index; the five
// C1 entries map to themselves.
const std::unordered_map<char16_t, unsigned char>& reverseHigh() {
    static const std::unordered_map<char16_t, unsigned char> map = [] {
        std::unordered_map<char16_t, unsigned char> m;
        for (int i = 0; i < 32; ++i) m.emplace(kHigh[static_cast<std::size_t>(i)], static_cast<unsigned char>(0x80 + i));
        return m;
    }();
    return map;
}

}  // namespace

// Each byte gives exactly one UTF-16 unit, so the string is sized uninitialised and every slot is
// written; byte 0x80 becomes U+20AC, byte 0xE4 stays U+00E4.
QString fromCp1252(std::string_view bytes) {
    // Written in place: the status panels and the overview convert every text they show, on every poll.
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* ziel = out.data();
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        *ziel++ = QChar(b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

std::string toCp1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    const auto& rev = reverseHigh();
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        // Code points 0x80..0x9F go to the map, which holds only the five C1 characters among
        // them, so any other C1 character becomes '?'. Each surrogate half of a character above
        // U+FFFF also becomes '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(static_cast<char>(u));
        } else if (auto it = rev.find(u); it != rev.end()) {
            out.push_back(static_cast<char>(it->second));
        } else {
            out.push_back('?');
        }
    }
    return out;
}

QString klartext_tip(const QString& text) {
    if (text.isEmpty()) return {};
    // toHtmlEscaped turns <, >, & and quotes into entities, and white-space:pre keeps blanks and
    // line breaks.
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace fx::platform
