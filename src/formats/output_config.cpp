/*
 * Decodes the 370-byte output configuration record into names, an exclusion table and analog
 * conditions, and packs it back. It also builds the file path from a furnace serial and reads the
 * file. Every byte accessor reads missing bytes as zero, so a missing or short file yields a blank
 * configuration without interlocks rather than an error.
 */
#include "formats/output_config.h"

#include "base/record_file.h"

namespace fx {

namespace {

// Reading zero past the end is what lets a short record decode as having no interlock.
std::uint8_t at(std::span<const std::uint8_t> b, std::size_t i) { return i < b.size() ? b[i] : 0; }

// Little-endian 16-bit value; going through uint16_t keeps the sign of values above 0x7FFF.
std::int16_t wert(std::span<const std::uint8_t> b, std::size_t i) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at(b, i) | (at(b, i + 1) << 8)));
}

void setze(std::array<std::uint8_t, kAusgangKonfigLaenge>& r, std::size_t i, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    r[i] = static_cast<std::uint8_t>(u & 0xFF);
    r[i + 1] = static_cast<std::uint8_t>(u >> 8);
}

bool ident_zeichen(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
}

}  // namespace

Ausgang_Konfig ausgang_konfig_entpacken(std::span<const std::uint8_t> satz) {
    Ausgang_Konfig k;
    for (std::size_t n = 0; n < 5; ++n) {
        std::string t(60, ' ');
        for (std::size_t c = 0; c < 60; ++c) {
            const std::size_t i = 60 * n + c;
            if (i < satz.size()) t[c] = static_cast<char>(satz[i]);  // names of a short record stay blank
        }
        k.Ausgang_Text[n] = t;
    }
    for (std::size_t j = 0; j < 5; ++j) {
        // Values are grouped by j. Exclusion (i = 2, j = 1) sits at 300 + 2 * (2 + 5) = 314, and
        // analog (r = 1, j = 4) at 350 + 2 * (1 + 8) = 368, the last value.
        for (std::size_t i = 0; i < 5; ++i) k.Ausgang_Sperre[i][j] = wert(satz, 300 + 2 * (i + 5 * j));
        for (std::size_t r = 0; r < 2; ++r) k.Ausgang_SperreAnalog[r][j] = wert(satz, 350 + 2 * (r + 2 * j));
    }
    return k;
}

std::array<std::uint8_t, kAusgangKonfigLaenge> ausgang_konfig_packen(const Ausgang_Konfig& k) {
    std::array<std::uint8_t, kAusgangKonfigLaenge> r{};
    for (std::size_t n = 0; n < 5; ++n) {
        for (std::size_t c = 0; c < 60; ++c) {
            // Names are blank padded to 60 characters, and longer names are cut.
            r[60 * n + c] = c < k.Ausgang_Text[n].size() ? static_cast<std::uint8_t>(k.Ausgang_Text[n][c]) : ' ';
        }
    }
    for (std::size_t j = 0; j < 5; ++j) {
        for (std::size_t i = 0; i < 5; ++i) setze(r, 300 + 2 * (i + 5 * j), k.Ausgang_Sperre[i][j]);
        for (std::size_t q = 0; q < 2; ++q) setze(r, 350 + 2 * (q + 2 * j), k.Ausgang_SperreAnalog[q][j]);
    }
    return r;
}

bool serie_gueltig(std::string_view serie) {
    // Length and dash positions are checked first, then every other character. For example,
    // "ABCD-123-xyz" passes and "ABCD_123-xyz" fails.
    if (serie.size() != 12 || serie[4] != '-' || serie[8] != '-') return false;
    for (std::size_t i = 0; i < serie.size(); ++i) {
        if (i == 4 || i == 8) continue;
        if (!ident_zeichen(serie[i])) return false;
    }
    return true;
}

std::optional<std::filesystem::path> ausgang_konfig_datei(const std::filesystem::path& ordner, std::string_view serie) {
    if (!serie_gueltig(serie)) return std::nullopt;
    return ordner / ("CX_SP_" + std::string(serie) + ".INI");
}

Ausgang_Konfig ausgang_konfig_lesen(const std::filesystem::path& datei) {
    std::string bytes;
    // An unreadable file decodes like an empty record.
    if (!read_whole_file(datei, bytes)) return ausgang_konfig_entpacken({});
    // Bytes beyond the 370-byte record are ignored.
    if (bytes.size() > kAusgangKonfigLaenge) bytes.resize(kAusgangKonfigLaenge);
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return ausgang_konfig_entpacken(std::span<const std::uint8_t>(p, bytes.size()));
}

}  // namespace fx
