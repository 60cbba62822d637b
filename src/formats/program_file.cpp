/*
 * Lays out furnace programs in a .PRG file of 19-byte records, and lists, reads, writes, creates
 * and deletes them. Program p occupies a block of kProgSaetze records starting at
 * prog_kopf_satz(p): a header record whose byte 6 equals p, then step records that also carry the
 * program name two characters each. A header whose byte 6 is not p marks the program as absent,
 * which is how deletion works. The file functions wrap the pure packing routines and report
 * problems as text prefixed with the file path.
 */
#include "formats/program_file.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "base/record_file.h"

namespace fx {

namespace {

// Size in bytes of one program block.
constexpr std::size_t kBlock = kProgSatzLaenge * kProgSaetze;

void put16(std::uint8_t* r, std::size_t at, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    r[at] = static_cast<std::uint8_t>(u & 0xFF);
    r[at + 1] = static_cast<std::uint8_t>(u >> 8);
}

std::int16_t get16(const std::uint8_t* r, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(r[at] | (r[at + 1] << 8)));
}

// Byte i of the block, zero past its end.
std::uint8_t byte_at(std::span<const std::uint8_t> b, std::size_t i) { return i < b.size() ? b[i] : 0; }

// Zero fill past the end lets a truncated block still decode.
std::array<std::uint8_t, kProgSatzLaenge> satz(std::span<const std::uint8_t> b, std::size_t index) {
    std::array<std::uint8_t, kProgSatzLaenge> r{};
    for (std::size_t k = 0; k < kProgSatzLaenge; ++k) r[k] = byte_at(b, index * kProgSatzLaenge + k);
    return r;
}

// Name characters come in pairs from bytes 0 and 1 of successive step records, at most
// kProgSchritte pairs. An odd namenlaenge leaves its last character blank, so 5 reads two pairs
// followed by a blank.
std::string name_aus(std::span<const std::uint8_t> b, std::size_t erster_schritt_satz, int namenlaenge) {
    std::string name(static_cast<std::size_t>(std::max(namenlaenge, 0)), ' ');
    const auto paare = static_cast<std::size_t>(std::max(namenlaenge, 0) / 2);
    for (std::size_t s = 0; s < static_cast<std::size_t>(kProgSchritte) && s < paare; ++s) {
        const std::size_t at = (erster_schritt_satz + s) * kProgSatzLaenge;
        name[2 * s] = static_cast<char>(byte_at(b, at));
        name[2 * s + 1] = static_cast<char>(byte_at(b, at + 1));
    }
    return name;
}

std::string fehlertext(const std::filesystem::path& datei, const std::string& grund) {
    return datei.string() + ": " + grund;
}

}  // namespace

// The header starts from the saved bytes and gets p in byte 6. Bytes 2, 5 and 6 are never set per
// step, so every step record repeats them, and steps past the name keep the last name pair.
std::vector<std::uint8_t> prog_packen(const Prog_Daten& d, int p, int namenlaenge) {
    std::vector<std::uint8_t> out(kBlock, 0);
    std::array<std::uint8_t, kProgSatzLaenge> r{};
    std::copy(d.gesichert.begin(), d.gesichert.end(), r.begin());
    r[6] = static_cast<std::uint8_t>(p);
    std::copy(r.begin(), r.end(), out.begin());
    std::string name = d.name;
    // The name is cut or blank padded to namenlaenge, so every pair read below exists.
    name.resize(static_cast<std::size_t>(std::max(namenlaenge, 0)), ' ');
    // One record buffer for all 21 records: what a step does not set stays from the record before.
    for (int s = 0; s < kProgSchritte; ++s) {
        const auto& st = d.schritte[static_cast<std::size_t>(s)];
        if (s < namenlaenge / 2) {
            const auto i = 2 * static_cast<std::size_t>(s);
            r[0] = static_cast<std::uint8_t>(name[i]);
            r[1] = static_cast<std::uint8_t>(name[i + 1]);
        }
        // analog is stored big-endian in bytes 3 and 4, unlike the little-endian 16-bit fields.
        r[3] = static_cast<std::uint8_t>(st.analog >> 8);
        r[4] = static_cast<std::uint8_t>(st.analog & 0xFF);
        r[7] = st.befehl;
        put16(r.data(), 8, st.sollwert);
        put16(r.data(), 10, st.zeit);
        put16(r.data(), 13, st.gradient);
        r[15] = st.maxout;
        r[16] = st.ausgang;
        put16(r.data(), 17, st.zuluft);
        std::copy(r.begin(), r.end(), out.begin() + static_cast<std::ptrdiff_t>((s + 1) * kProgSatzLaenge));
    }
    return out;
}

std::optional<Prog_Daten> prog_entpacken(std::span<const std::uint8_t> b, int p, int namenlaenge) {
    const auto kopf = satz(b, 0);
    // A block whose header byte 6 is not p counts as absent, as does any p outside 1..255, which
    // one byte cannot hold.
    if (kopf[6] != static_cast<std::uint8_t>(p) || p < 1 || p > 255) return std::nullopt;
    Prog_Daten d;
    std::copy_n(kopf.begin(), 6, d.gesichert.begin());
    d.name = name_aus(b, 1, namenlaenge);
    for (int s = 0; s < kProgSchritte; ++s) {
        const auto r = satz(b, static_cast<std::size_t>(s) + 1);
        auto& st = d.schritte[static_cast<std::size_t>(s)];
        st.befehl = r[7];
        // Only the low 11 bits of analog are kept, so a stored 0xFFFF reads back as 2047.
        st.analog = static_cast<std::uint16_t>((r[3] * 256 + r[4]) & 0x7FF);
        st.zeit = get16(r.data(), 10);
        st.gradient = get16(r.data(), 13);
        st.sollwert = get16(r.data(), 8);
        st.maxout = r[15];
        st.zuluft = get16(r.data(), 17);
        st.ausgang = r[16];
    }
    return d;
}

std::vector<std::uint8_t> prog_datei_packen(const Prog_Zeitbytes& angelegt, int anzahl) {
    // One leading record plus anzahl empty blocks; every record starts with the creation bytes,
    // and a negative anzahl leaves only the leading record.
    const std::size_t saetze = static_cast<std::size_t>(std::max(anzahl, 0)) * kProgSaetze + 1;
    std::vector<std::uint8_t> out(saetze * kProgSatzLaenge, 0);
    for (std::size_t i = 0; i < saetze; ++i) {
        std::copy(angelegt.begin(), angelegt.end(), out.begin() + static_cast<std::ptrdiff_t>(i * kProgSatzLaenge));
    }
    // anzahl is kept as a single byte in the leading record.
    out[6] = static_cast<std::uint8_t>(anzahl);
    return out;
}

std::vector<Prog_Eintrag> prog_auflisten(std::span<const std::uint8_t> datei, int anzahl, int namenlaenge) {
    std::vector<Prog_Eintrag> liste;
    for (int p = 1; p <= anzahl; ++p) {
        // prog_kopf_satz is 1-based, while the image index is 0-based.
        const std::size_t kopf = static_cast<std::size_t>(prog_kopf_satz(p) - 1);
        if (kopf * kProgSatzLaenge >= datei.size()) break;  // beyond the end: absent, and so are the rest
        const auto r = satz(datei, kopf);
        // A header not marked with p is a deleted or never-written program and is skipped without
        // ending the scan.
        if (r[6] != static_cast<std::uint8_t>(p)) continue;
        Prog_Eintrag e;
        e.nummer = p;
        e.name = name_aus(datei, kopf + 1, namenlaenge);
        std::copy_n(r.begin(), 6, e.gesichert.begin());
        liste.push_back(std::move(e));
    }
    return liste;
}

Prog_Liste prog_datei_auflisten(const std::filesystem::path& datei, int anzahl, int namenlaenge) {
    Prog_Liste l;
    std::error_code ec;
    // A missing file gives an empty list with no error.
    if (!std::filesystem::exists(datei, ec)) return l;
    std::string bytes;
    if (!read_whole_file(datei, bytes)) {
        l.fehler = fehlertext(datei, "cannot be read");
        return l;
    }
    if (bytes.size() % kProgSatzLaenge != 0) {
        // Records would be read across their borders: nothing in it can be trusted.
        l.fehler = fehlertext(datei, "damaged (not a whole number of 19-byte records)");
        return l;
    }
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    l.eintraege = prog_auflisten(std::span<const std::uint8_t>(p, bytes.size()), anzahl, namenlaenge);
    return l;
}

Prog_Lesen prog_datei_lesen(const std::filesystem::path& datei, int p, int namenlaenge) {
    Prog_Lesen out;
    std::error_code ec;
    // A p below 1 or a missing file gives no program and no error.
    if (p < 1 || !std::filesystem::exists(datei, ec)) return out;
    RecordFile f;
    if (!f.open(datei, kProgSatzLaenge, true)) {
        out.fehler = fehlertext(datei, f.error());
        return out;
    }
    std::vector<std::uint8_t> block;
    block.reserve(kBlock);
    std::vector<std::uint8_t> r;
    for (int k = 0; k < kProgSaetze; ++k) {
        // Each record of the block is read separately, and the first failed read ends the call
        // with the file's error and no program.
        if (!f.read(prog_kopf_satz(p) + static_cast<std::uint64_t>(k), r)) {
            out.fehler = fehlertext(datei, f.error());
            return out;
        }
        block.insert(block.end(), r.begin(), r.end());
    }
    // prog_entpacken still yields nullopt when the header does not carry p.
    out.programm = prog_entpacken(block, p, namenlaenge);
    return out;
}

bool prog_datei_schreiben(const std::filesystem::path& datei, int p, const Prog_Daten& d, int namenlaenge,
                          std::string& fehler) {
    if (p < 1 || p > 255) {
        fehler = fehlertext(datei, "program number " + std::to_string(p) + " outside the file");
        return false;
    }
    RecordFile f;
    if (!f.open(datei, kProgSatzLaenge)) {
        fehler = fehlertext(datei, f.error());
        return false;
    }
    const std::vector<std::uint8_t> block = prog_packen(d, p, namenlaenge);
    // The whole block is written in one call at the header record and then flushed; a failure in
    // either sets fehler.
    if (!f.write_records(prog_kopf_satz(p), block) || !f.flush_to_disk()) {
        fehler = fehlertext(datei, f.error());
        return false;
    }
    return true;
}

bool prog_datei_anlegen(const std::filesystem::path& datei, const Prog_Zeitbytes& angelegt, int anzahl,
                        std::string& fehler) {
    std::error_code ec;
    // An existing file is never overwritten.
    if (std::filesystem::exists(datei, ec)) {
        fehler = fehlertext(datei, "exists already");
        return false;
    }
    const std::vector<std::uint8_t> bytes = prog_datei_packen(angelegt, anzahl);
    std::string grund;
    if (!save_atomically(datei, bytes, &grund)) {
        fehler = fehlertext(datei, grund);
        return false;
    }
    return true;
}

bool prog_datei_loeschen(const std::filesystem::path& datei, int p, int anzahl, std::string& fehler) {
    // The range check here is against anzahl, while writing checks against 255.
    if (p < 1 || p > anzahl) {
        fehler = fehlertext(datei, "program number " + std::to_string(p) + " outside 1.." + std::to_string(anzahl));
        return false;
    }
    std::error_code ec;
    // A missing file has nothing to delete and counts as success.
    if (!std::filesystem::exists(datei, ec)) return true;
    RecordFile f;
    if (!f.open(datei, kProgSatzLaenge)) {
        fehler = fehlertext(datei, f.error());
        return false;
    }
    // Zeroing the header clears byte 6, so listing and reading treat the program as absent, while
    // its step records stay in the file.
    const std::array<std::uint8_t, kProgSatzLaenge> null{};
    if (!f.write(prog_kopf_satz(p), null) || !f.flush_to_disk()) {
        fehler = fehlertext(datei, f.error());
        return false;
    }
    return true;
}

bool prog_typcode_gueltig(std::string_view code) {
    // The code must be 1 to 5 characters of letters, digits, blank, underscore or dash.
    if (code.empty() || code.size() > 5) return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '_' ||
               c == '-';
    });
}

std::optional<std::filesystem::path> prog_datei_fuer(const std::filesystem::path& ordner, std::string_view code) {
    if (!prog_typcode_gueltig(code)) return std::nullopt;
    const std::string name = "CX_" + std::string(code) + ".PRG";
    auto gross = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string gesucht = gross(name);
    std::error_code ec;
    const std::filesystem::path genau = ordner / name;
    // The exact name is preferred. Otherwise the folder is scanned for a regular file whose name
    // matches ignoring case, such as "cx_ab.prg" for code "AB". With no match, or when the folder
    // cannot be listed, the exact path is returned.
    if (std::filesystem::is_regular_file(genau, ec)) return genau;
    for (std::filesystem::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
        if (gross(it->path().filename().string()) == gesucht && it->is_regular_file(ec)) return it->path();
    }
    return genau;
}

}  // namespace fx
