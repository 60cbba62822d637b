/*
 * Tests the controller log reader. It checks which file names are accepted, how packed date and
 * time words are decoded and judged, and how the header is checked, with the error text each
 * failure gives. It also checks how records are counted from file size, what the 80-byte header
 * yields, and how a 131-form block maps into the 154 form. Logs are built in memory with
 * logbau::Log, and the bytes from fertig are handed to Log_Kopf_Pruefen.
 */
#include "formats/controller_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overview/log_bau.h"

using namespace fx;
using logbau::datum;
using logbau::Log;
using logbau::uhrzeit;

TEST(ControllerLog, FileNameRule) {
    // Mixed-case extensions such as .Dat or .Usb are refused, while all-upper and all-lower ones
    // pass.
    const std::vector<std::pair<std::string, bool>> faelle = {
        {"A1", true},         {"A1.DAT", true},     {"a1.dat", true},   {"A1.Dat", false},      {"A1.dAT", false},
        {"LOG1.usb", true},   {"LOG123.USB", true}, {"LOG.usb", false}, {"LOG1.Usb", false},    {"LOG12.usb", false},
        {"A", false},         {"ABC", false},       {"A1.TXT", false},  {"LOG1234.usb", false}, {"", false},
        {"LOGABC.USB", true}, {"..", true},
    };
    for (const auto& [name, gilt] : faelle) EXPECT_EQ(Log_Name_Gueltig(name), gilt) << name;
}

TEST(ControllerLog, DateAndTimeWordsAndTheirPlausibility) {
    struct Fall {
        std::uint16_t d, z;
        Log_Zeit zeit;
        bool gilt;
    };
    // The expected seconds are twice the value given to uhrzeit, so 15 reads as 30 and 29 as 58.
    // Year 5 fails while 6 passes. Day 0, month 0 or 13, hour 24 and minute 60 fail too.
    const std::vector<Fall> faelle = {
        {datum(3, 3, 14), uhrzeit(10, 20, 15), {3, 3, 14, 10, 20, 30}, true},
        {datum(31, 12, 127), uhrzeit(23, 59, 29), {31, 12, 127, 23, 59, 58}, true},
        {datum(1, 1, 6), uhrzeit(0, 0, 31), {1, 1, 6, 0, 0, 62}, true},  // seconds are not tested
        {datum(1, 1, 5), uhrzeit(0, 0, 0), {1, 1, 5, 0, 0, 0}, false},
        {datum(1, 13, 14), uhrzeit(0, 0, 0), {1, 13, 14, 0, 0, 0}, false},
        {datum(1, 0, 14), uhrzeit(0, 0, 0), {1, 0, 14, 0, 0, 0}, false},
        {datum(0, 1, 14), uhrzeit(0, 0, 0), {0, 1, 14, 0, 0, 0}, false},
        {datum(1, 1, 14), uhrzeit(24, 0, 0), {1, 1, 14, 24, 0, 0}, false},
        {datum(1, 1, 14), uhrzeit(0, 60, 0), {1, 1, 14, 0, 60, 0}, false},
    };
    for (const auto& f : faelle) {
        const Log_Zeit z = Log_Zeit_Lesen(static_cast<std::int16_t>(f.d), static_cast<std::int16_t>(f.z));
        EXPECT_EQ(z, f.zeit) << f.d << " " << f.z;
        EXPECT_EQ(Log_Zeit_Plausibel(z), f.gilt) << f.d << " " << f.z;
    }
}

namespace {

Log_Kopf pruefen(Log& log) {
    const auto b = log.fertig();
    // Only the first kLogKopfBytes, or the whole log if it is shorter, are passed as the header,
    // with the full length as file size.
    return Log_Kopf_Pruefen(std::span<const std::uint8_t>(b).first(std::min(b.size(), kLogKopfBytes)), b.size());
}

}  // namespace

TEST(ControllerLog, HeaderChecksNameTheirErrors) {
    struct Fall {
        const char* was;
        int l;
        std::size_t saetze;
        int marke, laenge, zaehler;
        std::string erwartet;
        std::string serie = "1405-123-456";
    };
    // The marker 999 goes in the first word of record 1 and the record length two further on. A
    // counter c is reported as c+1, so 3 shows as "10/ 4" and -2 as "20/-1". In the short case the
    // counter of 16 matches 17 records, so the failure is the header length.
    const std::vector<Fall> faelle = {
        {"marker", 20, 10, 998, 20, Log::kZaehlen, "wrong Header"},
        {"index", 20, 10, 999, 40, Log::kZaehlen, "wrong Index"},
        {"60 count", 60, 10, 999, 60, 3, "wrong Len 10/ 4"},
        {"80 count", 80, 20, 999, 80, 30, "wrong Len 20/ 31"},
        {"80 short", 80, 17, 999, 80, 16, "wrong header-len"},
        {"80 negative", 80, 20, 999, 80, -2, "wrong Len 20/-1"},
        // A serial that cannot name a batch file has a word of its own, apart from a missing marker.
        {"80 serial", 80, 20, 999, 80, Log::kZaehlen, "wrong serial", "1405-123-45/"},
        {"60 serial", 60, 10, 999, 60, Log::kZaehlen, "wrong serial", "14.5-123-456"},
        {"20 without serial", 20, 10, 999, 20, Log::kZaehlen, "wrong serial", std::string(12, '\0')},
        {"20 blank serial", 20, 10, 999, 20, Log::kZaehlen, "wrong serial", std::string(12, ' ')},
    };
    for (const auto& f : faelle) {
        Log log(f.l);
        log.kopf(f.serie, "Ofen", f.zaehler);
        log.wort(1, 0, static_cast<std::uint16_t>(f.marke));
        log.wort(1, 2, static_cast<std::uint16_t>(f.laenge));
        log.satz(f.saetze, 1, datum(1, 1, 14), 0, {});
        const Log_Kopf k = pruefen(log);
        EXPECT_NE(k.fehler, Log_Kopf_Fehler::Keiner) << f.was;
        EXPECT_EQ(Log_Kopf_Fehlertext(k.fehler, k.satzanzahl, k.erwartet), f.erwartet) << f.was;
    }
}

TEST(ControllerLog, TwentyByteCountMismatchIsReportedAndRead) {
    Log log(20);
    log.kopf("1405-123-456", "Ofen Nord", 150);
    log.satz(120, 1, datum(1, 1, 14), 0, {});
    const Log_Kopf k = pruefen(log);
    EXPECT_EQ(k.fehler, Log_Kopf_Fehler::Keiner);
    EXPECT_TRUE(k.laenge_gemeldet);
    // In the 20-byte form a count mismatch is only flagged in laenge_gemeldet, not made an error,
    // so the log is still read; the header's 150 is expected as 151.
    EXPECT_EQ(Log_Kopf_Fehlertext(Log_Kopf_Fehler::Laenge, k.satzanzahl, k.erwartet), "wrong Len 120/ 151");
    // Data start at record 3; serie10 is the serial without dashes, and the name is blank-padded
    // to 16.
    EXPECT_EQ(k.erster_datensatz, 3u);
    EXPECT_EQ(k.serie10, "1405123456");
    EXPECT_EQ(k.name, "Ofen Nord       ");
}

TEST(ControllerLog, CountIsTheRoundedLengthCappedByTheFile) {
    // 20-byte records: 2409 bytes are 120.45 records (120), 2410 are 120.5 (120, the even one), 2430 are
    // 121.5 (122).
    for (const auto& [groesse, n] : std::vector<std::pair<std::uint64_t, std::uint32_t>>{
             {2409, 120}, {2410, 120}, {2430, 122}, {40, 2}, {1ull << 40, 2147483647u}}) {
        Log log(20);
        log.kopf("1405-123-456", "Ofen");
        log.satz(2, 0, 0, 0, {});
        const auto b = log.fertig();
        // The header's own count is ignored here; the size alone decides satzanzahl, and 2^40
        // bytes hit the int32 maximum.
        EXPECT_EQ(Log_Kopf_Pruefen(b, groesse).satzanzahl, n) << groesse;
    }
}

TEST(ControllerLog, EightyByteHeaderGivesChannelsAndCleanedTexts) {
    Log log(80);
    log.kopf(
        "14\x01"
        "05-123-456",
        "Kammer\x02 7");
    // Eleven channels, code in word 18+2c and address in word 19+2c of record 1; the twelfth
    // channel stays zero.
    for (std::size_t c = 0; c < 11; ++c) {
        log.wort(1, 18 + 2 * c, static_cast<std::uint16_t>(100 + c));
        log.wort(1, 19 + 2 * c, static_cast<std::uint16_t>(600 + c));
    }
    // Texts come two per record from record 3, so record 3 gives texts 1 and 2 and record 18 gives
    // text 32. Control bytes are dropped, and each text is blank-padded or cut to 22.
    log.text(3, 0, "Tuer\x07 offen");
    log.text(3, 20, "Luefter");
    log.text(18, 20, "letzte Meldung Nr. 32 x");
    log.satz(19, 154, datum(1, 1, 14), 0, {});
    const Log_Kopf k = pruefen(log);
    // The serial lost its control character and is one character short: refused.
    EXPECT_EQ(k.fehler, Log_Kopf_Fehler::Serie);

    // Rewriting the serial in record 1 makes the same header pass.
    log.text(1, 4, "1405-123-456");
    const Log_Kopf ok = pruefen(log);
    ASSERT_EQ(ok.fehler, Log_Kopf_Fehler::Keiner);
    EXPECT_EQ(ok.erster_datensatz, 19u);
    EXPECT_EQ(ok.name, "Kammer 7        ");
    EXPECT_EQ(ok.kanal_code[0], 100);
    EXPECT_EQ(ok.kanal_adresse[10], 610);
    EXPECT_EQ(ok.kanal_code[11], 0);
    EXPECT_EQ(ok.texte[0], "Tuer offen            ");
    EXPECT_EQ(ok.texte[1], "Luefter               ");
    EXPECT_EQ(ok.texte[2], std::string(22, ' '));  // zero bytes are control characters too
    EXPECT_EQ(ok.texte[31], "letzte Meldung Nr. 32 ");
}

TEST(ControllerLog, HostileSerialsAreRefused) {
    // Path separators, dots, blanks, newlines and zero bytes in the serial are refused in every
    // record size; 80-byte logs get 19 records so the header is long enough.
    for (const std::string& serie :
         std::vector<std::string>{"../../x/abcd", "1405-123-45/", "1405-123-45 ", "1405-12\n-456",
                                  std::string("1405-123-45\0", 12), "14.5-123-456"}) {
        for (int l : {20, 60, 80}) {
            Log log(l);
            log.kopf(serie, "Ofen");
            log.satz(l == 80 ? 19 : 3, 1, datum(1, 1, 14), 0, {});
            EXPECT_EQ(pruefen(log).fehler, Log_Kopf_Fehler::Serie) << serie << " " << l;
        }
    }
}

TEST(ControllerLog, Block131InThe154Form) {
    // s1..s15 chosen so that every byte tells its source apart.
    std::array<std::int16_t, 20> s{};
    s[1] = 0x1111;
    s[2] = 0x2222;
    s[3] = 7;
    s[4] = 0x0404;
    s[5] = 0x0505;
    s[6] = 0x0606;
    s[7] = 0x0707;
    s[8] = 0x08A8;
    s[9] = 0x0909;
    s[11] = 0x0B0B;
    s[12] = 0x0C0C;
    s[13] = 0x63D3;  // bits 13 and 14 set, high byte bits 0..1 = 3
    s[14] = 0x0E1E;
    s[15] = 0x0F2F;
    // Word 0 holds the form number 154; s[11] appears at both 3 and 10, s[12] at 4 and 20, and
    // single bytes of s[8], s[13], s[14] and s[15] go to words of their own.
    std::array<std::int16_t, 40> erwartet{};
    erwartet[0] = 154;
    erwartet[1] = 0x1111;
    erwartet[2] = 0x2222;
    erwartet[3] = 0x0B0B;
    erwartet[4] = 0x0C0C;
    erwartet[5] = 0xD3;
    erwartet[6] = 7;
    erwartet[7] = 0x0404;
    erwartet[8] = 0x0505;
    erwartet[9] = 0x0606;
    erwartet[10] = 0x0B0B;
    erwartet[14] = 0x0F;
    erwartet[20] = 0x0C0C;
    // Bits 0..1 of the high byte of s[13]: 0x63 & 3 = 3.
    erwartet[21] = 3;
    // With bits 13 and 14 of s[13] set, 256 is added to both bytes of s[14]: low byte 0x1E goes to
    // word 22, high byte 0x0E to word 23.
    erwartet[22] = 0x1E + 256;
    erwartet[23] = 0x0E + 256;
    erwartet[24] = 0x2F;
    erwartet[30] = 0x08A8;
    erwartet[36] = 0x0707;
    erwartet[37] = 0x0909;
    erwartet[38] = 0xA8;
    EXPECT_EQ(Block131_Als_154(s), erwartet);

    s[13] = 0x0012;  // neither bit: the byte values stand alone
    const auto w = Block131_Als_154(s);
    EXPECT_EQ(w[22], 0x1E);
    EXPECT_EQ(w[23], 0x0E);
    EXPECT_EQ(w[21], 0);
    EXPECT_EQ(w[5], 0x12);
}
