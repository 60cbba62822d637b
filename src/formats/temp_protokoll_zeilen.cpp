/*
 * Builds the text pieces of the temperature protocol (the title, one data line, the 20 step lines
 * and the column heading) from times and from numbers that are already formatted. Date parts go
 * through zwei and every number field goes through Wert6. The functions share no state and may be
 * called in any order.
 */
#include "formats/temp_protokoll_zeilen.h"

namespace fx {

namespace {

constexpr char kTab = '\t';

std::string zwei(int n) {
    // Folds any int into 0..99, negatives included: 2024 gives 24 and -1 gives ((-1 % 100) + 100)
    // % 100 = 99, so a year keeps only its last two digits.
    n = ((n % 100) + 100) % 100;
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// yyMMdd then hhmm of a point in time.
std::string jjmmtt(const DateTime& t) { return zwei(t.jahr) + zwei(t.monat) + zwei(t.tag); }
std::string hhmm(const DateTime& t) { return zwei(t.stunde) + zwei(t.minute); }

}  // namespace

std::string Wert6(const std::string& zahl) {
    return zahl.size() >= 6 ? zahl : std::string(6 - zahl.size(), ' ') + zahl;
}

std::string TXT_Titel(const DateTime& zeit, int f) {
    // f is zero-based, so furnace index 0 ends the title in "_X1.TXT".
    return jjmmtt(zeit) + "_" + hhmm(zeit) + "_X" + std::to_string(f + 1) + ".TXT";
}

std::string TXT_Datenzeile(const DateTime& zeit, const std::string& soll, const std::string& ist,
                           const std::string& differenz) {
    return jjmmtt(zeit) + hhmm(zeit) + kTab + Wert6(soll) + kTab + Wert6(ist) + kTab + Wert6(differenz) +
           kTXT_Zeilenende;
}

std::string TXT_Programmzeilen(std::span<const std::int16_t> w) {
    std::string t;
    bool ende = false;
    for (int i = 0; i < 20; ++i) {
        const std::string nr = zwei(i + 1);
        // The code is the low three bits of word 100+i. Codes 0, 6 and 7 set ende, and every later
        // step then prints only its number, even when its own code is valid.
        const int c = w[100 + static_cast<std::size_t>(i)] & 7;
        if (c < 1 || c > 5) ende = true;
        if (ende) {
            t += nr + kTXT_Zeilenende;
            continue;
        }
        static constexpr const char* codes[] = {"", "GR ", "TI ", "MN ", "SV ", "LP "};
        const std::string v1 = Wert6(std::to_string(w[120 + static_cast<std::size_t>(i)]));
        // Codes 3 and 4 leave the second column as six blanks. The third value keeps only the low
        // byte of word 160+i, so 300 prints as 44.
        const std::string v2 =
            (c == 3 || c == 4) ? std::string(6, ' ') : Wert6(std::to_string(w[140 + static_cast<std::size_t>(i)]));
        const std::string v3 = Wert6(std::to_string(w[160 + static_cast<std::size_t>(i)] & 0xFF));
        t += nr + codes[c] + kTab + v1 + kTab + v2 + kTab + v3 + kTXT_Zeilenende;
    }
    return t;
}

std::string TXT_Spaltenkopf() {
    // Byte 0xB0 is the degree sign in CP-1252. The literal is split so that the C is not read as
    // part of the hex escape.
    return std::string("Timestamp ") + kTab +
           "SP[\xB0"
           "C]" +
           kTab +
           "PV[\xB0"
           "C]" +
           kTab + "SP-PV[K]" + kTXT_Zeilenende;
}

}  // namespace fx
