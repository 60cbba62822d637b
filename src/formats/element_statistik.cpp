/*
 * Turns heating-element samples into the per-furnace EL and RX record files, and reads RX images
 * back. Elementwerte_Aufzeichnen fills a ten-sample block in the Element_Werte work record. It
 * averages each full block column by column into the EL file, where the Nummer of record 1 counts
 * the stored averages. Once that count is two, the next full block folds the two stored averages
 * into one entry at the next RX ring position, points RX record 1 at it and resets the EL count to
 * zero. Both files share the little-endian layout of Element_Satz::bytes and aus_bytes.
 */
#include "formats/element_statistik.h"

#include <algorithm>
#include <cstring>

#include "base/record_file.h"

namespace fx {

namespace {

// a / b rounded to the nearest integer, halves to the even neighbour (b > 0).
std::int64_t teilen_gerade(std::int64_t a, std::int64_t b) {
    // Truncating division leaves r with the sign of a, so rounding moves q away from zero by vz.
    // With b = 10: 25 gives q 2, doubled remainder 10 equals b and q is even, result 2; 35 gives
    // 4; -35 gives q -3, which is odd, result -4.
    std::int64_t q = a / b;
    std::int64_t r = a % b;
    const std::int64_t vz = a < 0 ? -1 : 1;
    const std::int64_t doppelt = 2 * (r < 0 ? -r : r);
    if (doppelt > b || (doppelt == b && q % 2 != 0)) q += vz;
    return q;
}

// "dd.mm.yyyy hh:mm:ss" -> "yyyymmddhhmmss", or "" when the text is not such a time stamp.
std::string sortier_schluessel(const std::string& z) {
    // Any other length, or a non-digit at a picked position, gives the empty key that RX_Eintraege
    // uses to drop the record; the separator characters are not checked.
    if (z.size() != 19) return {};
    // Picks year digits first, then month, day, hour, minute and second, so keys of equal length
    // compare in time order as plain strings.
    static constexpr int stellen[] = {6, 7, 8, 9, 3, 4, 0, 1, 11, 12, 14, 15, 17, 18};
    std::string k;
    for (int i : stellen) {
        if (z[i] < '0' || z[i] > '9') return {};
        k.push_back(z[i]);
    }
    return k;
}

// Always returns false, so callers can return its result directly. The file's own error text wins
// over the fixed label, and a null fehler gets no message.
bool fehler_setzen(std::string* fehler, const RecordFile& f, const char* was) {
    if (fehler) *fehler = f.error().empty() ? std::string(was) : f.error();
    return false;
}

// On a failed read, out is left unchanged.
bool satz_lesen(const RecordFile& f, std::uint64_t r, Element_Satz& out) {
    std::vector<std::uint8_t> roh;
    if (!f.read(r, roh)) return false;
    out = Element_Satz::aus_bytes(roh);
    return true;
}

bool satz_schreiben(RecordFile& f, std::uint64_t r, const Element_Satz& s) {
    const Element_Satz::Bytes b = s.bytes();
    return f.write(r, std::span<const std::uint8_t>(b));
}

}  // namespace

// Nummer goes little-endian into bytes 0..1 and the 19 time characters into 2..20, blank padded
// and cut if longer. Each float's bit pattern then goes little-endian at 21 + 4k, so the 18 floats
// end exactly at byte 92.
Element_Satz::Bytes Element_Satz::bytes() const {
    Bytes out{};
    const auto n = static_cast<std::uint16_t>(Nummer);
    out[0] = static_cast<std::uint8_t>(n & 0xFF);
    out[1] = static_cast<std::uint8_t>(n >> 8);
    for (std::size_t i = 0; i < 19; ++i) out[2 + i] = i < Zeit.size() ? static_cast<std::uint8_t>(Zeit[i]) : ' ';
    for (std::size_t k = 0; k < Wert.size(); ++k) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &Wert[k], sizeof bits);
        for (int j = 0; j < 4; ++j) out[21 + 4 * k + j] = static_cast<std::uint8_t>(bits >> (8 * j));
    }
    return out;
}

// Copies into a zeroed buffer first, so a short span reads as zero bytes and anything past 93
// bytes is ignored. Zeit keeps all 19 characters, padding included.
Element_Satz Element_Satz::aus_bytes(std::span<const std::uint8_t> bytes) {
    Bytes roh{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), roh.size()), roh.begin());
    Element_Satz s;
    s.Nummer = static_cast<std::int16_t>(roh[0] | roh[1] << 8);
    s.Zeit.assign(reinterpret_cast<const char*>(roh.data() + 2), 19);
    for (std::size_t k = 0; k < s.Wert.size(); ++k) {
        std::uint32_t bits = 0;
        for (int j = 0; j < 4; ++j) bits |= static_cast<std::uint32_t>(roh[21 + 4 * k + j]) << (8 * j);
        std::memcpy(&s.Wert[k], &bits, sizeof bits);
    }
    return s;
}

std::filesystem::path Element_Datei(const std::filesystem::path& daten_ordner, int art, int ofen_nr) {
    // Any art other than 0 yields the RX name.
    return daten_ordner / ((art == 0 ? "FX_EL" : "FX_RX") + std::to_string(ofen_nr) + ".DAT");
}

bool Elementwerte_Aufzeichnen(Element_Werte& e, std::int16_t element_modus, const std::filesystem::path& daten_ordner,
                              std::string* fehler) {
    // Outside mode 4, every column ends up with group value 0, because column k reads group k / 4.
    if (element_modus != 4) e.Gruppenwert[1] = e.Gruppenwert[2] = e.Gruppenwert[3] = e.Gruppenwert[0];
    // A sample is taken only when all four group values are at least 10; otherwise the call
    // succeeds without recording anything.
    if (std::any_of(e.Gruppenwert.begin(), e.Gruppenwert.end(), [](std::uint8_t g) { return g < 10; })) return true;

    // Clamping keeps a damaged Probe from indexing outside the block.
    const int j = std::clamp<int>(e.Probe, 0, kElementProben - 1);
    for (int k = 0; k < kElementSpalten; ++k) {
        // Columns 0..3 use group 0, 4..7 group 1, and so on up to 12..15 with group 3. Only the
        // first 16 of the 18 currents are sampled.
        e.Gruppen_Proben[j][k] = e.Gruppenwert[k / 4];
        e.Strom_Proben[j][k] = e.Strom[k];
    }
    e.Probe = static_cast<std::int16_t>(j + 1);
    // Files are touched only when the tenth sample fills the block. Probe is back at 0 before any
    // file access, so a file failure loses this block rather than retrying it.
    if (e.Probe < kElementProben) return true;
    e.Probe = 0;

    RecordFile el;
    if (!el.open(Element_Datei(daten_ordner, 0, e.Ofen), kElementSatzLaenge))
        return fehler_setzen(fehler, el, "EL file");
    Element_Satz kopf;
    // Record 1 is the header, and its Nummer counts the averages stored at records 2 and 3; an
    // empty file counts as zero.
    if (el.record_count() >= 1 && !satz_lesen(el, 1, kopf)) return fehler_setzen(fehler, el, "EL file");
    const std::int16_t n = el.record_count() >= 1 ? kopf.Nummer : std::int16_t{0};

    if (n < 2) {
        Element_Satz mittel;
        for (int k = 0; k < kElementSpalten; ++k) {
            std::int64_t g = 0, s = 0;
            for (int p = 0; p < kElementProben; ++p) {
                g += e.Gruppen_Proben[p][k];
                s += e.Strom_Proben[p][k];
            }
            // Means are rounded half to even, and each column value is the group mean over
            // (current mean + 1). For example, group mean 50 and current mean 9 give 5.0.
            const std::int64_t gm = teilen_gerade(g, kElementProben);
            const std::int64_t sm = teilen_gerade(s, kElementProben);
            // A mean current of -1 would divide by zero; such a column carries no statistics value.
            mittel.Wert[k] = sm + 1 == 0 ? 0.0f : static_cast<float>(gm) / static_cast<float>(sm + 1);
        }
        mittel.Zeit = e.Zeit;
        mittel.Zeit.resize(19, ' ');
        // A negative count from a damaged header restarts at 1. The average goes to record neu + 1
        // (2 or 3) and also to record 1, which thereby carries the new count and the newest time
        // stamp.
        const std::int16_t neu = static_cast<std::int16_t>(n < 0 ? 1 : n + 1);
        mittel.Nummer = neu;
        if (!satz_schreiben(el, 1, mittel) || !satz_schreiben(el, static_cast<std::uint64_t>(neu) + 1, mittel))
            return fehler_setzen(fehler, el, "EL file");
        return true;
    }

    RecordFile rx;
    if (!rx.open(Element_Datei(daten_ordner, 1, e.Ofen), kElementSatzLaenge))
        return fehler_setzen(fehler, rx, "RX file");
    Element_Satz rx_kopf;
    // RX record 1 holds the last ring position written, and the next entry goes one after it. A
    // missing or out-of-range value restarts at 2, so positions cycle through 2..2200.
    int p = kRingErster;
    if (rx.record_count() >= 2) {
        if (!satz_lesen(rx, 1, rx_kopf)) return fehler_setzen(fehler, rx, "RX file");
        p = rx_kopf.Nummer + 1;
    }
    if (p < kRingErster || p > kRingLetzter) p = kRingErster;

    // The file holds at most two averages; a larger count in a damaged record 1 is taken as two.
    const int gemittelt = std::min<int>(n, 2);
    Element_Satz eintrag;
    std::array<float, kElementSpalten> summe{};
    // Only the two stored averages are summed; the samples of the block just completed do not
    // enter the RX entry.
    for (int i = 0; i < gemittelt; ++i) {
        Element_Satz a;
        if (!satz_lesen(el, static_cast<std::uint64_t>(i) + 2, a)) return fehler_setzen(fehler, el, "EL file");
        for (int k = 0; k < kElementSpalten; ++k) summe[k] += a.Wert[k];
    }
    for (int k = 0; k < kElementSpalten; ++k) eintrag.Wert[k] = summe[k] / static_cast<float>(gemittelt);
    // The entry takes the time stamp of the newest stored average, which record 1 carries.
    eintrag.Zeit = kopf.Zeit;
    eintrag.Nummer = rx_kopf.Nummer;  // the ring number record 1 held before this write (0 in a new file)
    // The entry is written at p before record 1 is rewritten with p as its Nummer, so a failure
    // between the two writes leaves the header on the previous position.
    if (!satz_schreiben(rx, static_cast<std::uint64_t>(p), eintrag)) return fehler_setzen(fehler, rx, "RX file");
    eintrag.Nummer = static_cast<std::int16_t>(p);
    if (!satz_schreiben(rx, 1, eintrag)) return fehler_setzen(fehler, rx, "RX file");

    // Setting the count to zero restarts accumulation; the next two blocks overwrite records 2 and
    // 3.
    kopf.Nummer = 0;
    if (!satz_schreiben(el, 1, kopf)) return fehler_setzen(fehler, el, "EL file");
    return true;
}

std::vector<Element_Satz> Element_Saetze_Aus_Bytes(std::span<const std::uint8_t> bytes) {
    std::vector<Element_Satz> out;
    // Trailing bytes that do not fill a whole record are ignored, and an empty span gives an empty
    // vector.
    const std::size_t n = bytes.size() / kElementSatzLaenge;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(Element_Satz::aus_bytes(bytes.subspan(i * kElementSatzLaenge, kElementSatzLaenge)));
    return out;
}

std::vector<Element_Satz> RX_Eintraege(std::span<const std::uint8_t> bytes) {
    std::vector<std::pair<std::string, Element_Satz>> mit_schluessel;
    std::vector<Element_Satz> alle = Element_Saetze_Aus_Bytes(bytes);
    // Starting at 1 skips record 1, the ring header.
    for (std::size_t i = 1; i < alle.size(); ++i) {
        std::string k = sortier_schluessel(alle[i].Zeit);
        if (!k.empty()) mit_schluessel.emplace_back(std::move(k), std::move(alle[i]));
    }
    // A stable sort keeps entries with equal time stamps in their file order.
    std::stable_sort(mit_schluessel.begin(), mit_schluessel.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Element_Satz> out;
    out.reserve(mit_schluessel.size());
    for (auto& [k, s] : mit_schluessel) out.push_back(std::move(s));
    return out;
}

}  // namespace fx
