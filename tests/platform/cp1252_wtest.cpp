/*
 * Checks conversion between Windows-1252 bytes and QString: each of the 256 byte values becomes
 * exactly one character and converts back unchanged, chosen bytes give known code points, and
 * characters outside the code page are written as '?'.
 */
#include <gtest/gtest.h>

#include "platform/cp1252.h"

TEST(Cp1252, AllBytesRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    QString text = fx::platform::fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(fx::platform::toCp1252(text), all);
}

TEST(Cp1252, KnownCharacters) {
    struct Case { unsigned char byte; char16_t unicode; };
    // Byte 0x81, which is not assigned in the code page, still maps to U+0081, so every byte has a
    // character to round-trip through.
    const Case cases[] = {{0x80, 0x20AC}, {0x96, 0x2013}, {0x9F, 0x0178}, {0xB0, 0x00B0},
                          {0xE4, 0x00E4}, {0xDF, 0x00DF}, {'A', 'A'}, {0x81, 0x0081}};
    for (const auto& c : cases) {
        QString s = fx::platform::fromCp1252(std::string(1, static_cast<char>(c.byte)));
        EXPECT_EQ(s.at(0).unicode(), c.unicode) << int(c.byte);
    }
    EXPECT_EQ(fx::platform::toCp1252(QString(QChar(0x4E2D))), "?");
    EXPECT_EQ(fx::platform::toCp1252(QStringLiteral("Tür °C")), "T\xFCr \xB0" "C");
}
