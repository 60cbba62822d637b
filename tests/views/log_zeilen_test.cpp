/*
 * Checks how single log records turn into fixed-width text lines and how a whole log file is read
 * into lines. The helper satz builds a 22-byte record: a little-endian 16-bit code, six date and
 * time bytes, then seven little-endian 16-bit words. The second test writes three whole records
 * plus part of a fourth, then reads an empty file and a missing one.
 */
#include "views/log_zeilen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> satz(std::uint8_t tag, std::uint8_t monat, std::uint8_t jahr, std::uint8_t h, std::uint8_t m,
                               std::uint8_t s, std::int16_t code, std::array<std::int16_t, 7> w) {
    std::vector<std::uint8_t> b;
    auto wort = [&](std::int16_t v) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        // Casting to unsigned before shifting keeps the high byte of a negative word well defined:
        // -1 gives the bytes FF FF.
        b.push_back(static_cast<std::uint8_t>((static_cast<std::uint16_t>(v) >> 8) & 0xFF));
    };
    wort(code);
    for (std::uint8_t x : {tag, monat, jahr, h, m, s}) b.push_back(x);
    for (std::int16_t v : w) wort(v);
    return b;
}

TEST(LogZeilen, LinesOfRecords) {
    struct Fall {
        std::vector<std::uint8_t> satz;
        char trenner;
        const char* zeile;
    };
    // In the first case the last two words appear in hexadecimal, 255 as FF and -1 as FFFF, and
    // the year byte 15 reads as 2015.
    const std::vector<Fall> faelle{
        {satz(24, 5, 15, 6, 5, 3, 110, {200, 195, 1234, 0, -5, 255, -1}), '.',
         "24.05.2015 06:05:03    110    200    195  1234     0    -5    FF  FFFF"},
        // Too wide for its field: the last characters stay, a sign too.
        {satz(1, 12, 26, 23, 59, 58, -32768, {12345, -32768, 12345, -1234, 9999, 0, 4096}), '/',
         "01/12/2026 23:59:58  32768  12345  32768  2345  1234  9999     0  1000"},
        // A date byte above 99 shows three digits and pushes the rest of the line right.
        {satz(123, 1, 0, 0, 0, 0, 0, {}), '.',
         "123.01.2000 00:00:00      0      0      0     0     0     0     0     0"},
    };
    for (const Fall& f : faelle) {
        const std::string z = fx::Logsatz_Zeile(f.satz, f.trenner);
        EXPECT_EQ(z, f.zeile);
    }
    // A line whose date fields all have two digits is 70 characters long.
    EXPECT_EQ(fx::Logsatz_Zeile(faelle[0].satz, '.').size(), 70u);
}

TEST(LogZeilen, ReadsTheWholeFileWithItsPartialLastRecord) {
    // The folder name carries the process id, so parallel test runs use separate folders.
    const fs::path d = fs::temp_directory_path() / ("fx_log_" + std::to_string(::getpid()));
    fs::create_directories(d);
    const fs::path p = d / "laufend.CXD";
    auto schreiben = [&](std::size_t rest) {
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        for (int r = 0; r < 3; ++r) {
            const auto s = satz(1, 2, 25, 3, 4, 5, static_cast<std::int16_t>(r + 1), {7, 7, 7, 7, 7, 7, 7});
            f.write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(s.size()));
        }
        const auto s = satz(9, 9, 25, 9, 9, 9, 42, {1, 2, 3, 4, 5, 6, 7});
        f.write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(rest));
    };
    // 3 whole records and 12 bytes more round up to 4 records: the last one reads its missing bytes as 0.
    schreiben(12);
    fx::Logdaten l = fx::Logdaten_Lesen(p.string(), '.');
    ASSERT_TRUE(l.vorhanden);
    ASSERT_EQ(l.zeilen.size(), 4u);
    EXPECT_EQ(l.zeilen[0].substr(0, 26), "01.02.2025 03:04:05      1");
    // Twelve of the fourth record's 22 bytes hold its code 42, the six date and time bytes and the
    // words 1 and 2; the other five words read as 0.
    EXPECT_EQ(l.zeilen[3], "09.09.2025 09:09:09     42      1      2     0     0     0     0     0");
    // 11 bytes more: half a record rounds to the even count (4); 10 bytes are dropped.
    schreiben(11);
    EXPECT_EQ(fx::Logdaten_Lesen(p.string(), '.').zeilen.size(), 4u);
    schreiben(10);
    EXPECT_EQ(fx::Logdaten_Lesen(p.string(), '.').zeilen.size(), 3u);
    schreiben(0);
    EXPECT_EQ(fx::Logdaten_Lesen(p.string(), '.').zeilen.size(), 3u);
    { std::ofstream(p, std::ios::trunc); }
    // The truncated, empty file still counts as present and yields no lines.
    l = fx::Logdaten_Lesen(p.string(), '.');
    EXPECT_TRUE(l.vorhanden);
    EXPECT_TRUE(l.zeilen.empty());

    // A missing file gives vorhanden false and a single message line that names its path.
    l = fx::Logdaten_Lesen((d / "fehlt.CXD").string(), '.');
    EXPECT_FALSE(l.vorhanden);
    EXPECT_EQ(l.zeilen, std::vector<std::string>{"Logdatei: " + (d / "fehlt.CXD").string() + " , nicht vorhanden!"});
    fs::remove_all(d);
}

}  // namespace
