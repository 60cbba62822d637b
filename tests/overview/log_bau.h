// Test support for the log-file import: controller logs built byte by byte (big-endian words, texts with
// each pair of characters second first), and batch-file records built byte by byte (little-endian), so the
// expected files come from the layouts themselves and not from the code under test.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace logbau {

namespace fs = std::filesystem;

inline std::uint16_t datum(int tag, int monat, int jahr2) {
    return static_cast<std::uint16_t>(tag << 11 | monat << 7 | jahr2);
}
inline std::uint16_t uhrzeit(int h, int m, int s2) { return static_cast<std::uint16_t>(h << 11 | m << 5 | s2); }

// A log of records of l bytes.
struct Log {
    int l = 20;
    std::vector<std::uint8_t> b;

    explicit Log(int laenge) : l(laenge) {}
    void wort(std::size_t satz, std::size_t w, std::uint16_t v) {
        const std::size_t o = (satz - 1) * static_cast<std::size_t>(l) + 2 * w;
        // The header of a 20-byte log runs on into record 2: grow by whole records up to the word.
        const std::size_t ende = std::max(satz * static_cast<std::size_t>(l), o + 2);
        const std::size_t ganz = (ende + static_cast<std::size_t>(l) - 1) / static_cast<std::size_t>(l);
        if (b.size() < ganz * static_cast<std::size_t>(l)) b.resize(ganz * static_cast<std::size_t>(l), 0);
        b[o] = static_cast<std::uint8_t>(v >> 8);
        b[o + 1] = static_cast<std::uint8_t>(v & 0xFF);
    }
    // Characters 2i and 2i + 1 of t into word w + i: the first in the low byte.
    void text(std::size_t satz, std::size_t w, const std::string& t) {
        for (std::size_t i = 0; 2 * i < t.size(); ++i) {
            const auto c1 = static_cast<std::uint8_t>(t[2 * i]);
            const auto c2 = 2 * i + 1 < t.size() ? static_cast<std::uint8_t>(t[2 * i + 1]) : std::uint8_t{' '};
            wort(satz, w + i, static_cast<std::uint16_t>(c1 | c2 << 8));
        }
    }
    std::size_t saetze() const { return b.size() / static_cast<std::size_t>(l); }
    static constexpr int kZaehlen = -100000;
    // Header words 0..2 and serial and name (words 4..9, 10..17; the name padded with blanks as the
    // controller stores it); word 1 = records - 1 unless given.
    void kopf(const std::string& serie, std::string name, int zaehler = kZaehlen) {
        wort(1, 0, 999);
        wort(1, 2, static_cast<std::uint16_t>(l));
        text(1, 4, serie);
        name.resize(16, ' ');
        text(1, 10, name);
        zaehler_ = zaehler;
    }
    // A data record: type, date, time, then the values from word 3 on.
    void satz(std::size_t nr, std::uint16_t typ, std::uint16_t d, std::uint16_t z, const std::vector<int>& werte) {
        wort(nr, 0, typ);
        wort(nr, 1, d);
        wort(nr, 2, z);
        for (std::size_t i = 0; i < werte.size(); ++i) wort(nr, 3 + i, static_cast<std::uint16_t>(werte[i]));
        if (b.size() < nr * static_cast<std::size_t>(l)) b.resize(nr * static_cast<std::size_t>(l), 0);
    }
    std::vector<std::uint8_t> fertig() {
        const int n = zaehler_ != kZaehlen ? zaehler_ : static_cast<int>(saetze()) - 1;
        wort(1, 1, static_cast<std::uint16_t>(n));
        return b;
    }
    void schreiben(const fs::path& p) {
        const auto bytes = fertig();
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) throw std::runtime_error("cannot write " + p.string());
    }

private:
    int zaehler_ = kZaehlen;
};

// A batch file image, record by record, little-endian.
struct Cxd {
    std::string b;

    void roh(std::size_t satz, std::size_t o, std::uint8_t v) {
        if (b.size() < satz * 22) b.resize(satz * 22, '\0');
        b[(satz - 1) * 22 + o] = static_cast<char>(v);
    }
    void wort(std::size_t satz, std::size_t o, int v) {
        roh(satz, o, static_cast<std::uint8_t>(v & 0xFF));
        roh(satz, o + 1, static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    void zeit(std::size_t satz, std::array<int, 6> t) {
        for (std::size_t i = 0; i < 6; ++i) roh(satz, 2 + i, static_cast<std::uint8_t>(t[i]));
    }
    // Furnace name: characters 1..2 at bytes 0..1, 3..16 at bytes 8..21; the time in between.
    void name(std::size_t satz, const std::string& n16, std::array<int, 6> t) {
        roh(satz, 0, static_cast<std::uint8_t>(n16[0]));
        roh(satz, 1, static_cast<std::uint8_t>(n16[1]));
        zeit(satz, t);
        for (std::size_t i = 2; i < 16; ++i) roh(satz, 6 + i, static_cast<std::uint8_t>(n16[i]));
    }
    // Message text: characters 7..8 at bytes 0..1, 1..6 at bytes 2..7, 9..22 at bytes 8..21.
    void text(std::size_t satz, const std::string& t22) {
        roh(satz, 0, static_cast<std::uint8_t>(t22[6]));
        roh(satz, 1, static_cast<std::uint8_t>(t22[7]));
        for (std::size_t i = 0; i < 6; ++i) roh(satz, 2 + i, static_cast<std::uint8_t>(t22[i]));
        for (std::size_t i = 8; i < 22; ++i) roh(satz, i, static_cast<std::uint8_t>(t22[i]));
    }
    void werte(std::size_t satz, const std::array<int, 7>& v) {
        for (std::size_t i = 0; i < 7; ++i) wort(satz, 8 + 2 * i, v[i]);
    }
    void leer_bis(std::size_t satz) {
        if (b.size() < satz * 22) b.resize(satz * 22, '\0');
    }
};

inline std::string lesen(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline fs::path frischer_ordner(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("fx_import_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

}  // namespace logbau
