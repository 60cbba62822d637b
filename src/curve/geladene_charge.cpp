#include "curve/geladene_charge.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <mutex>
#include <optional>
#include <system_error>

#include "base/kurven_zeit.h"
#include "base/zahl_text.h"
#include "base/codecs.h"
#include "base/datum.h"
#include "frame/kanal_tabellen.h"
#include "frame/ui_text.h"

namespace fx {

namespace {

constexpr const char* kCrLf = "\r\n";

// Reads up to laenge bytes from offset ab with pread() straight into out (no stream buffer in between);
// out holds what could be read.
bool lies_bytes(const std::filesystem::path& p, std::uint64_t ab, std::uint64_t laenge,
                std::vector<std::uint8_t>& out) {
    out.clear();
    if (laenge == 0) return true;
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.resize(static_cast<std::size_t>(laenge));
    std::size_t n = 0;
    while (n < out.size()) {
        const ssize_t r = ::pread(fd, out.data() + n, out.size() - n, static_cast<off_t>(ab + n));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        n += static_cast<std::size_t>(r);
    }
    ::close(fd);
    out.resize(n);
    return true;
}

std::int64_t sek(const DateTime& d) { return kurvenzeit::sekunden(d); }

bool info_code(std::int16_t c) { return c >= 9001 && c <= 9020; }

}  // namespace

// ---- Rows and lists ----------------------------------------------------------------------------------

void Chargen_Zeilen::leeren(std::size_t saetze) {
    auto leer = [&](auto& v) {
        v.clear();
        if (v.capacity() > 2 * saetze + 1024) v.shrink_to_fit();
    };
    leer(messpunkte);
    leer(gruppen);
    leer(extras);
    leer(messpunkt_max);
    leer(gruppe_max);
}

Listen_Eintrag Ohm_Eintrag(const Chargen_Zeilen::Messpunkt& m) {
    const auto& v = m.v;
    if (v[3] <= 0) return Eintrag_Von(m.zeit, 0, Eintrag_Art::Leer);
    const std::int64_t r = zahl::runden_gerade(static_cast<double>(v[4]) * 1000.0 / static_cast<double>(v[3]));
    return Eintrag_Von(m.zeit, (r > 0 && r < 32000) ? static_cast<std::int32_t>(r) : 0, Eintrag_Art::Ohm,
                       static_cast<std::int32_t>(r));
}

void Kurven_Liste::leeren() {
    n_ = 0;
    gemischt_ = false;
    tabelle_ = Zeilen_Art::Messpunkt;
    verweise_ = {};
    max_minute_ = {};
}

void Kurven_Liste::anhaengen_gemischt(Zeilen_Art t, std::uint32_t zeile, std::int64_t minute) {
    if (!gemischt_) {
        if (n_ == 0) tabelle_ = t;
        // The entries no longer are rows 0..n-1 of one kind: from now on each entry names its row, and a
        // value list keeps its own running maximum, which starts as that of the rows it held so far (taken
        // while the list still reads it from the rows).
        if (art_ == Listen_Art::Wert) {
            const auto m = max_minute();
            max_minute_.assign(m.begin(), m.end());
        }
        gemischt_ = true;
        verweise_.reserve(n_ + 1);
        for (std::size_t i = 0; i < n_; ++i)
            verweise_.push_back((static_cast<std::uint32_t>(tabelle_) << 30) | static_cast<std::uint32_t>(i));
    }
    verweise_.push_back((static_cast<std::uint32_t>(t) << 30) | zeile);
    if (art_ == Listen_Art::Wert) max_minute_.push_back(max_minute_.empty() ? minute : std::max(max_minute_.back(), minute));
    ++n_;
}

std::span<const std::int64_t> Kurven_Liste::max_minute() const {
    if (gemischt_) return max_minute_;
    const auto& m = tabelle_ == Zeilen_Art::Gruppe ? zeilen_->gruppe_max : zeilen_->messpunkt_max;
    return {m.data(), std::min(n_, m.size())};
}


Kanal_Routinen Standard_Kanal_Routinen() {
    return {[](Globale_Daten& g, int n) { Kanal_Texte(g, n); },
            [](Globale_Daten& g, int n) { Ofen_Grundeinstellung(g, n); }};
}

Kurven_Texte Kurven_Texte_Aus(const Globale_Daten& g, char dezimal) {
    Kurven_Texte k;
    k.kommt = Text_Bereinigt(Text_Nr(g, 18));
    k.geht = Text_Bereinigt(Text_Nr(g, 19));
    k.datei = Text_Bereinigt(Text_Nr(g, 20));
    k.charge = Text_Bereinigt(Text_Nr(g, 59));
    k.loeschen = Text_Bereinigt(Text_Nr(g, 61));
    k.vorhanden = Text_Bereinigt(Text_Nr(g, 81));
    k.dezimal = dezimal;
    return k;
}

struct Geladene_Charge::Vorrat {
    std::mutex sperre;
    std::unique_ptr<Chargen_Zeilen> zeilen;
    std::vector<Stempel> stempel;
};

Geladene_Charge::Vorrat& Geladene_Charge::vorrat() {
    // Never destroyed: a window may outlive the end of main() in a test.
    static Vorrat* v = new Vorrat;
    return *v;
}

void Geladene_Charge::Vorrat_Freigeben() {
    Vorrat& v = vorrat();
    const std::lock_guard<std::mutex> l(v.sperre);
    v.zeilen.reset();
    v.stempel = {};
}

Geladene_Charge::Geladene_Charge(Globale_Daten& g, Kanal_Routinen routinen, Kurven_Texte texte)
    : g_(g), routinen_(std::move(routinen)), texte_(std::move(texte)) {
    {
        Vorrat& v = vorrat();
        const std::lock_guard<std::mutex> l(v.sperre);
        zeilen_ = v.zeilen ? std::move(v.zeilen) : std::make_unique<Chargen_Zeilen>();
        stempel_ = std::move(v.stempel);
        v.stempel = {};
    }
    for (int k = 0; k < kKurvenKanaele; ++k) {
        wertliste_[k] = Kurven_Liste(zeilen_.get(), Listen_Art::Wert, k);
        sollliste_[k] = Kurven_Liste(zeilen_.get(), Listen_Art::Soll, k);
    }
    for (int k = 0; k < 5; ++k) meldliste_[k] = Kurven_Liste(zeilen_.get(), Listen_Art::Meld, k);
    summary_zuruecksetzen();
}

Geladene_Charge::~Geladene_Charge() {
    // The rows are left emptied to the next window; of two sets the larger one is kept.
    auto kapazitaet = [](const Chargen_Zeilen& z) {
        return z.messpunkte.capacity() * sizeof(Chargen_Zeilen::Messpunkt) +
               z.gruppen.capacity() * sizeof(Chargen_Zeilen::Gruppe) + z.extras.capacity() * sizeof(Chargen_Zeilen::Extra);
    };
    Vorrat& v = vorrat();
    const std::lock_guard<std::mutex> l(v.sperre);
    if (v.zeilen && kapazitaet(*v.zeilen) >= kapazitaet(*zeilen_)) return;
    auto& z = *zeilen_;
    z.messpunkte.clear();
    z.gruppen.clear();
    z.extras.clear();
    z.messpunkt_max.clear();
    z.gruppe_max.clear();
    stempel_.clear();
    v.zeilen = std::move(zeilen_);
    v.stempel = std::move(stempel_);
}

// ---- File access -------------------------------------------------------------------------------------

// Records are read in runs of this many (about 90 KB): a run stays in the cache while it is scanned and
// decoded, and a long batch is never held whole in memory.
constexpr std::uint64_t kLauf = 4096;

// The batch file opened for one refresh; reads runs of records with pread() into a buffer the caller keeps.
class Geladene_Charge::Leser {
public:
    explicit Leser(const std::filesystem::path& p) : fd_(::open(p.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Leser() {
        if (fd_ >= 0) ::close(fd_);
    }
    Leser(const Leser&) = delete;
    Leser& operator=(const Leser&) = delete;
    bool offen() const { return fd_ >= 0; }

    // Reads records von..bis into the front of puffer (grown when too small, never shrunk, so a buffer
    // reused from run to run is not cleared again); returns the bytes read.
    std::size_t lesen(std::uint64_t von, std::uint64_t bis, std::vector<std::uint8_t>& puffer) const {
        const auto laenge = static_cast<std::size_t>((bis - von + 1) * 22);
        if (puffer.size() < laenge) puffer.resize(laenge);
        const std::uint64_t ab_byte = (von - 1) * 22;
        std::size_t n = 0;
        while (n < laenge) {
            const ssize_t r = ::pread(fd_, puffer.data() + n, laenge - n, static_cast<off_t>(ab_byte + n));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            n += static_cast<std::size_t>(r);
        }
        return n;
    }

private:
    int fd_;
};

namespace {

// The records of a run of `anzahl` records from its bytes: a record the bytes end inside reads with its
// missing bytes as zero, one past them as all zero. out is reused from run to run.
void saetze_aus(std::span<const std::uint8_t> bytes, std::uint64_t anzahl, std::vector<Chargen_Satz>& out) {
    out.resize(static_cast<std::size_t>(anzahl));
    const std::size_t ganz = std::min<std::size_t>(out.size(), bytes.size() / 22);
    for (std::size_t i = 0; i < ganz; ++i) out[i] = Chargen_Satz::aus_bytes(bytes.subspan(i * 22, 22));
    for (std::size_t i = ganz; i < out.size(); ++i)
        out[i] = i * 22 < bytes.size() ? Chargen_Satz::aus_bytes(bytes.subspan(i * 22)) : Chargen_Satz{};
}

}  // namespace

Chargen_Satz Geladene_Charge::satz_aus(std::span<const std::uint8_t> puffer, std::uint64_t puffer_ab,
                                       std::uint64_t r) {
    if (r < puffer_ab) return {};
    std::uint64_t o = (r - puffer_ab) * 22;
    if (o >= puffer.size()) return {};
    std::size_t n = std::min<std::size_t>(22, puffer.size() - o);
    return Chargen_Satz::aus_bytes(puffer.subspan(static_cast<std::size_t>(o), n));
}

// The batch's own file name decides the special serial's layout and the import mark, never its folder.
bool Geladene_Charge::sonderserie() const { return datei_.filename().string().find("0708001QLR") != std::string::npos; }

bool Geladene_Charge::usb_import() const {
    std::string n = datei_.filename().string();
    return !n.empty() && n[0] == 'U';
}

// ---- Loading -----------------------------------------------------------------------------------------

void Geladene_Charge::Charge_geladen() {
    datei_ = std::filesystem::path(g_.Chargen_Datei);
    ende_sichtbar_ = false;
    letzter_satz_ = 0;

    g_.Kurve_Ofen = 0;
    for (int i = 0; i < kOefen; ++i) {
        if (g_.Ofen_Serie[i] == g_.Charge_Serie) {
            g_.Kurve_Ofen = static_cast<std::uint8_t>(i + 1);
            break;
        }
    }

    Kurven_ART();

    for (int k = 0; k < kKurvenKanaele; ++k) {
        wertliste_[k].leeren();
        sollliste_[k].leeren();
        kanal_fertig_[k] = false;
    }
    for (auto& l : meldliste_) l.leeren();
    {
        // A window shows one batch after another: the row storage of the batch before is reused, unless it
        // is far larger than this file can fill.
        std::error_code ec;
        const auto laenge = std::filesystem::file_size(datei_, ec);
        const std::size_t saetze = ec ? 0 : static_cast<std::size_t>(Satz_Anzahl_Gerundet(laenge));
        zeilen_->leeren(saetze);
        stempel_.clear();
        if (stempel_.capacity() > 2 * saetze + 1024) stempel_.shrink_to_fit();
    }
    v16_kanaele_ = 0;
    decoder_zuruecksetzen();
    summary_zuruecksetzen();
    slots_fortsetzbar_ = false;

    charge_ofenname_ = charge_ofenname_.empty() ? std::string(16, ' ') : charge_ofenname_;
    ofen_titel_ = charge_ofenname_;
    if (usb_import()) ofen_titel_ += "  (USB-Import)";
    serie_ = g_.Charge_Serie.str();
    charge_nr_ = static_cast<std::int32_t>(g_.Charge_Nr_Datei);
    serien_titel_ = serie_ + ", " + texte_.charge + " " + zahl::str(charge_nr_);

    g_.Info_Name = std::string(16, ' ');
    info_saetze_.fill(0);
    gelesen_bis_ = 0;
    zeitstempel_ = 0;
    scan_ab_ = (g_.Ofen_Art[0] < 0 || sonderserie()) ? 40 : 5;
    dekodier_ab_ = g_.Ofen_Art[0] < 0 ? 40 : 5;
    dekodiert_bis_ = dekodier_ab_ - 1;
    satz_alt_ = {};
    satz_alt_gesetzt_ = false;
    // A new batch replaces every shown value, also when it holds too few records to give its own.
    label_start_.clear();
    label_ende_.clear();
    label_dauer_.clear();
    start_zeit_ = ende_zeit_ = DateTime{};
    zeit_gesetzt_ = false;
    achse_ = Zeitachse{};

    Kurvenwerte_NEU();
    g_.Kurve_Aktiv = true;
}

void Geladene_Charge::Texte_Anwenden() {
    if (datei_.empty()) return;
    serien_titel_ = serie_ + ", " + texte_.charge + " " + zahl::str(charge_nr_);
    // The summary lines carry the words of the texts ("kommt", "geht"): they are made again.
    summary_zuruecksetzen();
    Eintrag_Meldung();
}

void Geladene_Charge::Charge_Online() {
    if (datei_.empty()) return;
    Kurvenwerte_NEU();
}

void Geladene_Charge::Kurven_ART() {
    for (int k = 0; k < kMeldungen; ++k) g_.Chargen_Text[k] = "MELD " + zahl::zwei(k);
    g_.Info_Kopf[0] = "";
    g_.Info_Kopf[1] = "";
    g_.Ofen_Art[0] = 0;
    g_.MLD_Anzahl[0] = 32;
    g_.Kopf_Gelesen = false;
    charge_ofenname_.clear();

    std::error_code ec;
    if (datei_.empty() || !std::filesystem::is_regular_file(datei_, ec)) return;
    auto laenge = std::filesystem::file_size(datei_, ec);
    if (ec) return;
    std::uint64_t n = Satz_Anzahl_Gerundet(laenge);
    std::vector<std::uint8_t> kopf_bytes;
    lies_bytes(datei_, 0, std::min<std::uint64_t>(laenge, std::uint64_t{39} * 22), kopf_bytes);
    // A record the file ends inside reads with its missing bytes as zero, one it lacks as all zero.
    std::vector<Chargen_Satz> kopf_saetze;
    kopf_saetze.reserve(39);
    for (std::uint64_t r = 1; r <= 39; ++r) kopf_saetze.push_back(satz_aus(kopf_bytes, 1, r));
    const Chargen_Kopf kopf = Kopf_Lesen(kopf_saetze);

    charge_ofenname_ = kopf.ofen_name;
    if (kopf.schreiber) {
        g_.Info_Kopf[0] = "Furnalytix";
        g_.Info_Kopf[1] = *kopf.schreiber;
    }
    // A header cut short still names the channels of its records before the gap; the channels after it
    // keep what the model held.
    const Kopf_Kanaele kanaele = Kopf_Kanaele_Lesen(kopf_saetze);
    for (std::size_t k = 0; k < 4 * static_cast<std::size_t>(kanaele.saetze); ++k) {
        g_.Kanal_Code[0][k] = kanaele.code[k];
        g_.Kanal_Adresse[0][k] = kanaele.adresse[k];
    }
    if (kopf.vorhanden) {
        g_.Ofen_Art[0] = sonderserie() ? 0 : -10;
        g_.Kopf_Gelesen = true;
        if (routinen_.Kanal_Texte) routinen_.Kanal_Texte(g_, 0);
        for (std::size_t k = 0; k < 32; ++k) g_.Chargen_Text[k] = kopf.meldetexte[k];
        return;
    }
    if (n < 2) return;
    // Old form: a measurement record of code 110 marks the fixed layout with its default message names.
    bool gefunden = false;
    // Read in blocks: the first measurement record usually follows the header at once.
    std::vector<std::uint8_t> block;
    constexpr std::uint64_t kBlock = 4096;
    for (std::uint64_t ab = 5; ab <= n && !gefunden; ab += kBlock) {
        std::uint64_t bis = std::min(n, ab + kBlock - 1);
        lies_bytes(datei_, (ab - 1) * 22, (bis - ab + 1) * 22, block);
        for (std::uint64_t r = ab; r <= bis && !gefunden; ++r) gefunden = satz_aus(block, ab, r).code == 110;
    }
    if (gefunden) {
        g_.Ofen_Art[0] = 0;
        for (int k = 0; k < 32; ++k) g_.Chargen_Text[k] = g_.MLD_Name[k];
    }
    if (routinen_.Ofen_Grundeinstellung) routinen_.Ofen_Grundeinstellung(g_, 0);
}

// ---- Record scan -------------------------------------------------------------------------------------

void Geladene_Charge::Kurvenwerte_NEU() {
    std::error_code ec;
    bool da = !datei_.empty() && std::filesystem::is_regular_file(datei_, ec);
    std::uint64_t n = 0;
    std::optional<Leser> leser;
    if (da) {
        const auto laenge = std::filesystem::file_size(datei_, ec);
        leser.emplace(datei_);
        da = !ec && leser->offen();
        n = da ? Satz_Anzahl_Gerundet(laenge) : 0;
    }
    // Only the records not yet read whole are read; the first call reads from the first record. Until a
    // time stamp is accepted nothing is decoded, so the decoding does not hold the read position back: its
    // records are read again when the first stamp arrives.
    std::uint64_t ab = gelesen_bis_ == 0 ? 1 : gelesen_bis_ + 1;
    if (gelesen_bis_ != 0 && zeitstempel_ > 0) ab = std::min(ab, dekodiert_bis_ + 1);

    if (da && n >= 2) {
        if (gelesen_bis_ == 0) {
            start_sek_ = sek(Datum_aus_Teilen(1, 1, 2200, 1, 1, 0));
            ende_sek_ = sek(Datum_aus_Teilen(13, 10, 1958, 8, 15, 30));
        }
        // Each run is scanned for the records' times and then, once a time stamp has been accepted, decoded
        // while it is still in the cache. Records before the first stamp that lie in earlier runs are read
        // again when it is met. Past a run that came back short (the file ends there or shrank) records
        // read as zero.
        const std::uint64_t scan_von = std::max(scan_ab_, gelesen_bis_ + 1);
        std::vector<std::uint8_t> puffer;
        std::vector<Chargen_Satz> saetze;
        std::uint64_t gelesen = ab - 1;  // the last record read whole
        bool am_ende = false;
        for (std::uint64_t lauf_ab = ab; lauf_ab <= n; lauf_ab += kLauf) {
            const std::uint64_t lauf_bis = std::min(n, lauf_ab + kLauf - 1);
            std::size_t bytes = 0;
            if (!am_ende) {
                bytes = leser->lesen(lauf_ab, lauf_bis, puffer);
                gelesen = (lauf_ab - 1) + bytes / 22;
                am_ende = bytes < (lauf_bis - lauf_ab + 1) * 22;
            }
            saetze_aus({puffer.data(), bytes}, lauf_bis - lauf_ab + 1, saetze);
            for (std::uint64_t r = std::max(scan_von, lauf_ab); r <= lauf_bis; ++r)
                zeit_pruefen(saetze[static_cast<std::size_t>(r - lauf_ab)], r);
            if (zeitstempel_ == 0) continue;
            if (dekodiert_bis_ + 1 < lauf_ab) dekodieren_aus_datei(*leser, n, lauf_ab - 1);
            dekodieren(saetze, lauf_ab, n, lauf_bis);
        }
        if (zeitstempel_ > 0) dekodieren_aus_datei(*leser, n, n);
        // The information text is rebuilt from the last record of each code; the recorder rewrites those
        // records in place, so they are read again on every refresh (at most 20 of them).
        std::vector<std::pair<std::uint64_t, Chargen_Satz>> info;
        for (std::uint64_t r : info_saetze_) {
            if (r == 0) continue;
            const std::size_t bytes = leser->lesen(r, r, puffer);
            info.emplace_back(r, satz_aus({puffer.data(), bytes}, r, r));
        }
        std::sort(info.begin(), info.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::string info_text(160, ' ');
        for (const auto& [r, s] : info) {
            if (!info_code(s.code)) continue;
            std::size_t pos = static_cast<std::size_t>(s.code - 9001) * 10;
            // Codes whose ten characters would lie beyond the 160-character text add nothing.
            if (pos + 10 <= info_text.size()) info_text.replace(pos, 10, Info_Teil_Lesen(s));
        }
        g_.Info_Text = info_text;
        // A partial last record is read again next time, when it may have been completed.
        gelesen_bis_ = std::max(gelesen_bis_, std::min(n, gelesen));

        if (zeitstempel_ == 0) {
            label_start_.clear();
            label_ende_.clear();
            label_dauer_.clear();
        } else {
            start_zeit_ = kurvenzeit::aus_sekunden(start_sek_);
            ende_zeit_ = kurvenzeit::aus_sekunden(ende_sek_);
            label_start_ = Datum_Text(start_zeit_, "TTMMJJHHMM");
            label_ende_ = Datum_Text(ende_zeit_, "TTMMJJHHMM");
            zeit_[0] = start_zeit_;
            zeit_gesetzt_ = true;
            std::int64_t d = std::clamp<std::int64_t>(ende_sek_ - start_sek_, 0, 2400000);
            skala_max_ = std::max<std::int32_t>(static_cast<std::int32_t>(d / 360) + 1, 2);
            skala_ = skala_max_;
            Zeitachse_akt();
            label_dauer_ = zahl::format(d / 86400, "####0") + "," + zahl::format(d % 86400 / 3600, "00") + ":" +
                           zahl::format(d % 3600 / 60, "00");

        }
    }
    Eintrag_Meldung();
    Kurven_Zeichnen();
}

// The time scan of one record: the information records' places, the batch identification, and the start
// and end of the batch from every accepted time stamp.
void Geladene_Charge::zeit_pruefen(const Chargen_Satz& s, std::uint64_t r) {
    if (info_code(s.code)) {
        auto& letzter = info_saetze_[static_cast<std::size_t>(s.code - 9001)];
        letzter = std::max(letzter, r);
        return;
    }
    std::int16_t art = g_.Ofen_Art[0];
    if (art < 0 && !(s.code == 154 || s.code == 159 || s.code == 160 || (s.code == 110 && art == -10))) return;
    auto b = s.b;  // day, month, year, hour, minute, second
    if (b[3] == 24) b[3] = 0;
    if (s.code != 159 && (b[5] > 59 || b[4] > 59)) return;
    if (b[3] > 24 || b[0] < 1 || b[0] > 31 || b[1] < 1 || b[1] > 12 || b[2] < 6 || b[2] > 99) return;
    if (s.code == 159) {
        g_.Info_Name = Kennung_Lesen(s);
        return;
    }
    const std::int64_t t = minute_sekunden(b[0], b[1], static_cast<std::int16_t>(2000 + b[2]), b[3], b[4]) + b[5];
    if (kurvenzeit::minuten_diff(start_sek_, t) < 0) start_sek_ = t;
    if (kurvenzeit::minuten_diff(ende_sek_, t) > 0) {
        ende_sek_ = t;
        ++zeitstempel_;
    }
}

// Decodes the records after the last decoded one up to record bis from the run of records that starts at
// record saetze_ab (n: the file's record count).
void Geladene_Charge::dekodieren(std::span<const Chargen_Satz> saetze, std::uint64_t saetze_ab, std::uint64_t n,
                                 std::uint64_t bis) {
    if (dekodiert_bis_ >= bis) return;
    // The first decoding of a batch sizes the rows for the records it will decode, so they are not copied
    // while they grow.
    if (letzter_satz_ == 0 && n >= dekodier_ab_ && stempel_.empty()) {
        std::size_t est = static_cast<std::size_t>(n - dekodier_ab_ + 1);
        stempel_.reserve(est);
        auto& z = *zeilen_;
        if (g_.Ofen_Art[0] == 0) {
            z.messpunkte.reserve(est);
            z.messpunkt_max.reserve(est);
        } else if (g_.Ofen_Art[0] < 0) {
            z.gruppen.reserve(est / 4 + 1);
            z.gruppe_max.reserve(est / 4 + 1);
            z.extras.reserve(est / 4 + 1);
        }
    }
    // A fixed-layout batch feeds the same ten lists from every record: while they hold the measurement
    // rows in order, the rows are stored first and the lists counted on once at the end.
    const bool gesammelt = g_.Ofen_Art[0] == 0 && messpunkt_listen_folgen();
    static const Chargen_Satz kLeer{};
    for (std::uint64_t r = dekodiert_bis_ + 1; r <= bis; ++r) {
        // Taken by reference: a fresh copy of each record on the stack, read back at once, stalls the load.
        const Chargen_Satz& s = r >= saetze_ab && r - saetze_ab < saetze.size()
                                    ? saetze[static_cast<std::size_t>(r - saetze_ab)]
                                    : kLeer;
        if (!satz_alt_gesetzt_) {
            std::vector<std::uint8_t> b;
            lies_bytes(datei_, 0, 22, b);
            satz_alt_ = Chargen_Satz::aus_bytes(b);
            satz_alt_gesetzt_ = true;
        }
        bool neu = !(s == satz_alt_);
        satz_alt_ = s;
        dekodiert_bis_ = r;
        if (!neu || info_code(s.code)) continue;
        bool ungedated = (s.code >= 155 && s.code <= 157) || (s.code >= 160 && s.code <= 163);
        if (!ungedated) {
            const auto& b = s.b;
            if (b[2] < 5 || b[0] < 1 || b[0] > 31 || b[1] < 1 || b[1] > 12 || b[3] > 23 || b[4] > 59) continue;
            neu_stempel(s);
        }
        if (r <= letzter_satz_) continue;
        letzter_satz_ = r;
        std::int16_t art = g_.Ofen_Art[0];
        if (art < 0) {
            if (s.code >= 154 && s.code <= 163) {
                Eintrag_Codiert(s);
            } else if (art == -10) {
                Eintrag_Messpunkt(s);
            }
        } else if (art == 0) {
            if (gesammelt) {
                messpunkt_zeile(s);
            } else {
                Eintrag_Messpunkt(s);
            }
        }
    }
    if (gesammelt) messpunkt_listen_nachziehen();
}

// Decodes the records after the last decoded one up to record bis, reading them from the file run by run.
void Geladene_Charge::dekodieren_aus_datei(const Leser& leser, std::uint64_t n, std::uint64_t bis) {
    std::vector<std::uint8_t> puffer;
    std::vector<Chargen_Satz> saetze;
    while (dekodiert_bis_ < bis) {
        const std::uint64_t von = dekodiert_bis_ + 1;
        const std::uint64_t lauf_bis = std::min(bis, von + kLauf - 1);
        const std::size_t bytes = leser.lesen(von, lauf_bis, puffer);
        saetze_aus({puffer.data(), bytes}, lauf_bis - von + 1, saetze);
        dekodieren(saetze, von, n, lauf_bis);
    }
}

std::int64_t Geladene_Charge::minute_sekunden(std::uint8_t tag, std::uint8_t monat, std::int16_t jahr,
                                              std::uint8_t stunde, std::uint8_t minute) {
    // The date arithmetic runs once per calendar day: the callers pass hours below 24 and minutes below 60,
    // and the date routines keep the time of day whatever the day, month and year do.
    const std::int32_t schluessel = tag | (monat << 8) | (static_cast<std::int32_t>(jahr) << 16);
    if (schluessel != tag_schluessel_) {
        tag_schluessel_ = schluessel;
        tag_wert_ = sek(Datum_aus_Teilen(tag, monat, jahr, 0, 0, 0));
    }
    return tag_wert_ + std::int64_t{stunde} * 3600 + std::int64_t{minute} * 60;
}

void Geladene_Charge::neu_stempel(const Chargen_Satz& s) {
    const auto& b = s.b;
    // The stamp text shows each part with two digits, so parts equal below 100 give the same stamp.
    Stempel st;
    for (std::size_t i = 0; i < 6; ++i) st.teile[i] = static_cast<std::uint8_t>(b[i] % 100);
    if (!stempel_.empty()) {
        const auto& t = stempel_.back().teile;
        if (t[5] == st.teile[5] && t[4] == st.teile[4] && t[3] == st.teile[3] && t[0] == st.teile[0] &&
            t[1] == st.teile[1] && t[2] == st.teile[2])
            return;
    }
    // The resampling rebuilds the time from the stamp's day, month, year, hour and minute (second 0).
    st.minute_sek = minute_sekunden(b[0], b[1], static_cast<std::int16_t>(2000 + b[2] % 100), b[3], b[4]);
    const bool erster = stempel_.empty();
    stempel_.push_back(st);
    if (erster) erster_stempel(st.minute_sek);
}

void Geladene_Charge::erster_stempel(std::int64_t minute) {
    // Rows appended while there was no stamp carry stamp index 0 and the smallest key; their running
    // maximum is the first stamp's minute from now on, as their time is.
    auto setzen = [minute](std::vector<std::int64_t>& max) {
        for (auto& m : max) {
            if (m != INT64_MIN) break;
            m = minute;
        }
    };
    setzen(zeilen_->messpunkt_max);
    setzen(zeilen_->gruppe_max);
    for (auto& l : wertliste_) setzen(l.max_minute_);
}

std::string Geladene_Charge::stempel_text(std::uint32_t z) const {
    if (z >= stempel_.size()) return std::string(15, ' ');
    // "JJMMTT HH:MM:SS"
    const auto& t = stempel_[z].teile;
    std::string s(15, ' ');
    auto zwei = [&](std::size_t at, unsigned v) {
        s[at] = static_cast<char>('0' + v / 10);
        s[at + 1] = static_cast<char>('0' + v % 10);
    };
    zwei(0, t[2]);
    zwei(2, t[1]);
    zwei(4, t[0]);
    zwei(7, t[3]);
    s[9] = ':';
    zwei(10, t[4]);
    s[12] = ':';
    zwei(13, t[5]);
    return s;
}

std::string Geladene_Charge::Text(const Listen_Eintrag& e) const { return stempel_text(e.zeit) + Rest(e); }

std::string Geladene_Charge::Rest(const Listen_Eintrag& e) const {
    const std::string drei = "   ";
    const char gradc[] = "\xB0"
                         "C";
    switch (e.art) {
        case Eintrag_Art::Leer:
            return {};
        case Eintrag_Art::Grad:
            return drei + zahl::format(e.wert, "####0") + gradc;
        case Eintrag_Art::Prozent:
            return drei + zahl::format(e.wert, "####0") + "%";
        case Eintrag_Art::Marke:
            return e.wert == 10 ? g_.Marke_Ein : e.wert == 6 ? g_.Marke_Halt : g_.Marke_Aus;
        case Eintrag_Art::Ampere:
            return drei + zahl::format(e.wert, 1, "####0.0", texte_.dezimal) + "A";
        case Eintrag_Art::Volt:
            return drei + zahl::format(e.wert, 1, "####0.0", texte_.dezimal) + "V";
        case Eintrag_Art::Ohm:
            return drei + zahl::format(e.daten, 3, "#0.000", texte_.dezimal) + " Ohm";
        case Eintrag_Art::Hex:
            return drei + zahl::hex4(static_cast<std::int16_t>(e.wert));
        case Eintrag_Art::Blank45:
            return std::string(45, ' ');
        case Eintrag_Art::Stellwert:
            return drei + zahl::rechts(zahl::str(e.daten + 1000000), 6);
        case Eintrag_Art::Kanalwert: {
            const std::int32_t t = teiler(e.daten);
            const int dez = t == 10 ? 1 : t == 100 ? 2 : t == 1000 ? 3 : 0;
            static const char* kMuster[] = {"#0", "#0.0", "#0.00", "#0.000"};
            return drei + zahl::format(e.wert, dez, kMuster[dez], texte_.dezimal) +
                   g_.Kanal_Einheit[0][static_cast<std::size_t>(e.daten)].str();
        }
        case Eintrag_Art::Schritt: {
            const auto z = static_cast<std::size_t>(e.daten);
            if (z >= zeilen_->gruppen.size()) return {};
            const auto& f = zeilen_->gruppen[z].schritt;
            return zahl::rechts(zahl::str(f.Schritt_Nr), 2) + zahl::rechts(zahl::str(f.Schritt_Typ), 1) +
                   zahl::rechts("    " + zahl::str(f.Schritt_Soll), 5) +
                   zahl::rechts("    " + zahl::str(f.Schritt_Gradient), 5) +
                   zahl::rechts("    " + zahl::str(f.Schritt_MaxOut), 3) +
                   zahl::rechts("    " + zahl::str(f.Schritt_Gas), 3) +
                   zahl::rechts("    " + zahl::str(f.Schritt_Wert4), 4) +
                   zahl::rechts("    " + zahl::str(f.Schritt_Energie), 5);
        }
        case Eintrag_Art::Extrawerte: {
            const auto z = static_cast<std::size_t>(e.daten);
            if (z >= zeilen_->extras.size()) return {};
            std::string t;
            t.reserve(90);
            for (std::int16_t v : zeilen_->extras[z].werte) t += zahl::fest(zahl::rechts(zahl::str(v), 5), 5);
            return t;
        }
    }
    return {};
}

std::uint32_t Geladene_Charge::stempel_index() const {
    return stempel_.empty() ? 0 : static_cast<std::uint32_t>(stempel_.size() - 1);
}

std::int64_t Geladene_Charge::stempel_minute() const {
    return stempel_.empty() ? INT64_MIN : stempel_.back().minute_sek;
}

// ---- Decoders ----------------------------------------------------------------------------------------

void Geladene_Charge::Eintrag_Messpunkt(const Chargen_Satz& s) {
    const auto zeile = static_cast<std::uint32_t>(zeilen_->messpunkte.size());
    const std::int64_t m = stempel_minute();
    messpunkt_zeile(s);
    for (int k = 0; k <= 6; ++k) wertliste_[k].anhaengen(Zeilen_Art::Messpunkt, zeile, m);
    for (int k : {0, 1, 3}) meldliste_[k].anhaengen(Zeilen_Art::Messpunkt, zeile, m);
}

void Geladene_Charge::messpunkt_zeile(const Chargen_Satz& s) {
    auto& z = *zeilen_;
    const std::int64_t m = stempel_minute();
    z.messpunkte.push_back({stempel_index(), s.v});
    z.messpunkt_max.push_back(z.messpunkt_max.empty() ? m : std::max(z.messpunkt_max.back(), m));
}

// Whether every list fed by measurement rows holds exactly the rows stored so far, in order: then appending
// the next rows only raises its count (see Kurven_Liste::anhaengen).
bool Geladene_Charge::messpunkt_listen_folgen() const {
    const std::size_t k = zeilen_->messpunkte.size();
    auto folgt = [&](const Kurven_Liste& l) {
        return !l.gemischt_ && l.n_ == k && (k == 0 || l.tabelle_ == Zeilen_Art::Messpunkt);
    };
    for (int i = 0; i <= 6; ++i)
        if (!folgt(wertliste_[i])) return false;
    for (int i : {0, 1, 3})
        if (!folgt(meldliste_[i])) return false;
    return true;
}

void Geladene_Charge::messpunkt_listen_nachziehen() {
    const std::size_t k = zeilen_->messpunkte.size();
    auto ziehen = [&](Kurven_Liste& l) {
        if (l.n_ == k) return;
        l.tabelle_ = Zeilen_Art::Messpunkt;
        l.n_ = k;
    };
    for (int i = 0; i <= 6; ++i) ziehen(wertliste_[i]);
    for (int i : {0, 1, 3}) ziehen(meldliste_[i]);
}

void Geladene_Charge::decoder_zuruecksetzen() {
    code_abbild_.fill(0);
    code_letzter_ = 0;
    code_gruppe_ok_ = false;
    code_folge_ = 0;
    codiert_flag_ = false;
    zonen_soll_.fill(0);
    zonen_ist_.fill(0);
    zonen_stell_.fill(0);
    zonen_bits_.fill(0);
    zonen_extra_.fill(0);
    schritt_ = {};
}

std::int32_t Geladene_Charge::teiler(int k) const {
    std::int16_t t = g_.Kanal_Teiler[0][k];
    return (t == 10 || t == 100 || t == 1000) ? t : 1;
}

void Geladene_Charge::Eintrag_Codiert(const Chargen_Satz& s) {
    auto& pv = g_.Kanal_Wort_PV[0];
    if (pv[2] == 670) pv[2] = 611;
    if (pv[4] == 64) pv[4] = 613;
    if (pv[0] == 43 && pv[1] == 44 && pv[2] == 610 && pv[3] == 37 && pv[4] == 670 && pv[5] == 64 && pv[6] == 614) {
        pv[0] = 600;
        pv[5] = 613;
    }
    v16_kanaele_ = 18;
    codiert_flag_ = false;
    static constexpr std::array<std::int16_t, 11> kProzent = {44, 610, 611, 612, 613, 614, 615, 616, 617, 618, 619};
    bool layout = true;
    for (int k = 0; k < 11; ++k) layout = layout && pv[k] == kProzent[k];
    if (layout && g_.Kanal_Einheit[0][8] == g_.Kanal_Einheit[0][9] && g_.Kanal_Einheit[0][8] == " %   ") {
        codiert_flag_ = true;
        v16_kanaele_ = 16;
    }

    const auto& w = s.v;
    const auto& b = s.b;  // bytes 2..7
    auto setze = [&](int wort, std::int16_t v) { code_abbild_[wort] = v; };
    auto wort_lh = [](std::uint8_t lo, std::uint8_t hi) { return static_cast<std::int16_t>(lo | (hi << 8)); };
    auto folge = [&](std::int16_t vorher, std::int16_t code) {
        if (code_letzter_ == vorher) {
            code_letzter_ = code;
        } else {
            code_gruppe_ok_ = false;
        }
    };
    switch (s.code) {
        case 154:
            code_gruppe_ok_ = true;
            code_letzter_ = 154;
            setze(43, w[0]);
            setze(44, w[1]);
            setze(35, w[2]);
            setze(7, w[3]);
            setze(8, w[4]);
            setze(87, w[5]);
            setze(88, w[6]);
            schritt_.Schritt_Wert4 = w[2];
            zonen_bits_[0] = w[5];
            zonen_bits_[1] = w[6];
            break;
        case 155: {
            folge(154, 155);
            for (int i = 0; i < 7; ++i) {
                zonen_soll_[1 + i] = w[i];
                setze(600 + i, w[i]);
            }
            const std::array<std::uint8_t, 6> aus = {b[1], b[0], b[3], b[2], b[5], b[4]};
            for (int i = 0; i < 6; ++i) {
                zonen_stell_[1 + i] = aus[i];
                setze(620 + i, aus[i]);
                setze(670 + i, aus[i]);
            }
            break;
        }
        case 156: {
            folge(155, 156);
            for (int i = 0; i < 3; ++i) zonen_soll_[8 + i] = w[i];
            for (int i = 0; i < 4; ++i) zonen_ist_[1 + i] = w[3 + i];
            for (int i = 0; i < 7; ++i) setze(607 + i, w[i]);
            const std::array<std::uint8_t, 4> aus = {b[1], b[0], b[3], b[2]};
            for (int i = 0; i < 4; ++i) {
                zonen_stell_[7 + i] = aus[i];
                setze(626 + i, aus[i]);
                setze(676 + i, aus[i]);
            }
            schritt_.Schritt_Typ = b[4];
            schritt_.Schritt_Nr = b[5];
            if (schritt_.Schritt_Nr != code_folge_) {
                if (schritt_.Schritt_Nr > 0 && schritt_.Schritt_Nr > code_folge_ + 1) code_gruppe_ok_ = false;
                code_folge_ = schritt_.Schritt_Nr;
            }
            if (schritt_.Schritt_Typ > 6) {
                code_gruppe_ok_ = false;
                schritt_.Schritt_Typ = 0;
                schritt_.Schritt_Nr = 0;
            }
            break;
        }
        case 157:
            folge(156, 157);
            for (int i = 0; i < 6; ++i) {
                zonen_ist_[5 + i] = w[i];
                setze(614 + i, w[i]);
            }
            schritt_.Schritt_Soll = wort_lh(b[0], b[1]);
            schritt_.Schritt_Gas = b[3];
            schritt_.Schritt_MaxOut = b[2];
            schritt_.Schritt_Energie = wort_lh(b[4], b[5]);
            schritt_.Schritt_Gradient = w[6];
            if (code_gruppe_ok_) gruppe_eintragen();
            break;
        case 160:
            for (int i = 0; i < 7; ++i) zonen_extra_[i] = w[i];
            break;
        case 161:
            for (int i = 0; i < 7; ++i) zonen_extra_[7 + i] = w[i];
            break;
        case 162:
            for (int i = 0; i < 4; ++i) zonen_extra_[14 + i] = w[i];
            extra_eintragen();
            break;
        default:
            break;
    }
}

void Geladene_Charge::gruppe_eintragen() {
    auto& z = *zeilen_;
    Chargen_Zeilen::Gruppe gr;
    gr.zeit = stempel_index();
    for (int k = 1; k <= 10; ++k) {
        // A word number outside the image keeps the value stored directly from the records.
        auto bild = [&](std::int16_t wort, std::int16_t& ziel) {
            if (wort >= 0 && wort < static_cast<int>(code_abbild_.size())) ziel = code_abbild_[wort];
        };
        bild(g_.Kanal_Wort_SP[0][k], zonen_soll_[k]);
        bild(g_.Kanal_Wort_PV[0][k], zonen_ist_[k]);
        bild(g_.Kanal_Wort_Y[0][k], zonen_stell_[k]);
        if (codiert_flag_ && g_.Kanal_Einheit[0][k] == " %   ") {
            for (auto* v : {&zonen_soll_[k], &zonen_ist_[k], &zonen_stell_[k]})
                *v = std::clamp<std::int16_t>(*v, 0, 100);
        }
        const auto i = static_cast<std::size_t>(k - 1);
        gr.soll[i] = zonen_soll_[k];
        gr.stell[i] = zonen_stell_[k];
        if (g_.Kanal_Status[0][k]) {
            gr.wert[i] = Marke_Von(zonen_bits_[0]);
            gr.marke = static_cast<std::uint16_t>(gr.marke | (1u << i));
        } else {
            gr.wert[i] = zonen_ist_[k];
        }
    }
    gr.bits = zonen_bits_;
    gr.schritt = schritt_;
    const auto zeile = static_cast<std::uint32_t>(z.gruppen.size());
    const std::int64_t m = stempel_minute();
    z.gruppen.push_back(gr);
    z.gruppe_max.push_back(z.gruppe_max.empty() ? m : std::max(z.gruppe_max.back(), m));
    for (int k = 1; k <= 10; ++k) {
        sollliste_[k].anhaengen(Zeilen_Art::Gruppe, zeile, m);
        wertliste_[k].anhaengen(Zeilen_Art::Gruppe, zeile, m);
    }
    for (int k = 0; k <= 3; ++k) meldliste_[k].anhaengen(Zeilen_Art::Gruppe, zeile, m);
}

void Geladene_Charge::extra_eintragen() {
    auto& z = *zeilen_;
    Chargen_Zeilen::Extra x;
    x.zeit = stempel_index();
    x.schritt_nr = schritt_.Schritt_Nr;
    x.werte = zonen_extra_;
    const auto zeile = static_cast<std::uint32_t>(z.extras.size());
    z.extras.push_back(x);
    meldliste_[4].anhaengen(Zeilen_Art::Extra, zeile, stempel_minute());
}

// ---- Segment and message summary ---------------------------------------------------------------------

void Geladene_Charge::summary_zuruecksetzen() {
    meld_n_ = 0;
    seg_letzter_ = 0;
    ereignis_letzter_ = 0;
    meldewort_alt_.fill(0);
    for (int n = 0; n <= 20; ++n) segment_zeile_[n] = zahl::fest("S" + zahl::zwei(n), 59);
    segment_liste_.clear();
    ereignisse_.clear();
    summary_schritt_ = {};
    summary_gleich_ = true;
    summary_ohne_zeit_ = false;
    meldetext_gueltig_ = false;
}

// The gas-flow unit of the step lines follows the batch's serial and the unit of its channel 4.
SchrittEinstellung Geladene_Charge::schritt_einstellung() const {
    SchrittEinstellung e;
    e.Dezimal = texte_.dezimal;
    for (int t = 0; t < 7; ++t) e.Befehl_Text[t] = g_.Befehl_Text[t].str();
    e.Gas_Liter = false;
    if (g_.Charge_Serie.view().find("ZEQ") != std::string_view::npos) {
        e.Gas_Einheit = "%   ";
    } else if (g_.Kanal_Einheit[0][4] == "L/Min") {
        e.Gas_Einheit = " L/M";
        e.Gas_Liter = true;
    } else {
        e.Gas_Einheit = "m\xB3/h";
    }
    return e;
}

void Geladene_Charge::Eintrag_Meldung() {
    const auto& m0 = meldliste_[0];
    const auto& m1 = meldliste_[1];
    const auto& m3 = meldliste_[3];
    bool gleich = m0.size() == m3.size();
    if (summary_ohne_zeit_ && !stempel_.empty()) {
        // Lines built before the first time stamp showed blank times; a whole load shows that stamp's
        // time for them, so the summary is rebuilt once the stamp is known.
        summary_zuruecksetzen();
    }
    if (gleich != summary_gleich_ || !gleich) {
        // The step list and the status list went out of step: the summary is rebuilt whole.
        summary_zuruecksetzen();
        summary_gleich_ = gleich;
    }
    meldetext_gueltig_ = false;
    SchrittEinstellung e = schritt_einstellung();
    // Most entries change neither status word nor step and add nothing. While the three lists are the
    // measurement rows themselves (status words in values 5 and 6, no step), such entries are passed over
    // on the rows alone, without making the entries.
    auto nur_messpunkte = [](const Kurven_Liste& l) { return !l.gemischt_ && l.tabelle_ == Zeilen_Art::Messpunkt; };
    const Chargen_Zeilen::Messpunkt* direkt = nullptr;
    if (nur_messpunkte(m0) && nur_messpunkte(m1) && nur_messpunkte(m3) && m0.size() <= m1.size() &&
        m0.size() <= zeilen_->messpunkte.size())
        direkt = zeilen_->messpunkte.data();
    for (std::size_t i = meld_n_; i < m0.size(); ++i) {
        if (direkt != nullptr && direkt[i].v[5] == meldewort_alt_[0] && direkt[i].v[6] == meldewort_alt_[1] &&
            (!gleich || (seg_letzter_ == 0 && ereignis_letzter_ == 0)))
            continue;
        // The entry's time and the start of its text, made only for the lines that need it.
        std::string t;
        auto zeit = [&]() -> const std::string& {
            if (t.empty()) t = Text(m0[i]).substr(0, 17);
            return t;
        };
        const std::int32_t schritt = gleich ? m3[i].wert : 0;
        if (gleich) {
            int n = schritt & 0xFF;
            if (n != seg_letzter_) {
                if (n == 0 || n > 20) {
                    if (n == 0 && seg_letzter_ >= 1) ende_sichtbar_ = true;
                } else {
                    std::string zeile = Schritt_Formatieren(zahl::rechts(Text(m3[i]), 28), summary_schritt_, e);
                    segment_zeile_[n] = "S" + zahl::zwei(n) + " B" + zeile;
                    segment_liste_ += segment_zeile_[n] + kCrLf;
                }
                seg_letzter_ = n;
            }
        }
        const std::array<std::int32_t, 2> neu = {m0[i].wert, i < m1.size() ? m1[i].wert : 0};
        for (int w = 0; w < 2; ++w) {
            const unsigned nw = static_cast<std::uint16_t>(neu[w]);
            const unsigned aw = static_cast<std::uint16_t>(meldewort_alt_[w]);
            const unsigned wechsel = nw ^ aw;
            for (int b = 0; wechsel != 0 && b < 16; ++b) {
                if (((wechsel >> b) & 1u) == 0) continue;
                const bool kommt = ((nw >> b) & 1u) != 0;
                const int m = 16 * w + b + 1;
                std::string mitte;
                if (!kommt) {
                    mitte = Text_Rechtsbuendig(texte_.geht, 8);
                    if (m == 1) ende_sichtbar_ = true;
                } else if (i == 0) {
                    mitte = std::string(8, ' ');  // already active when the batch began
                } else {
                    mitte = Text_Rechtsbuendig(texte_.kommt, 8);
                }
                Ereignis e;
                e.text = zeit() + "  " + mitte + " " + zahl::zwei(m) + " " + g_.Chargen_Text[m - 1].str();
                ereignisse_.push_back(std::move(e));
            }
            meldewort_alt_[w] = neu[w];
        }
        if (gleich) {
            std::int32_t n = schritt;
            if (n != ereignis_letzter_ && n >= 0 && n <= 20) {
                ereignisse_.push_back({zeit() + std::string(7, ' '), static_cast<int>(n)});
                ereignis_letzter_ = n;
            }
        }
    }
    meld_n_ = m0.size();
    if (stempel_.empty() && meld_n_ > 0) summary_ohne_zeit_ = true;
}

const std::string& Geladene_Charge::Info_Meldetext() const {
    if (!meldetext_gueltig_) {
        std::string t = segment_liste_;
        if (summary_gleich_) t += kCrLf;
        for (const auto& e : ereignisse_) {
            t += e.text;
            if (e.segment >= 0) t += segment_zeile_[e.segment];
            t += kCrLf;
        }
        meldetext_ = std::move(t);
        meldetext_gueltig_ = true;
    }
    return meldetext_;
}

// ---- Time window -------------------------------------------------------------------------------------

void Geladene_Charge::Zeitachse_akt() {
    if (!zeit_gesetzt_) {
        achse_.zurueck = achse_.vor = achse_.zoom_ein = achse_.zoom_aus = false;
        return;
    }
    auto marken = [&] {
        for (int k = 1; k <= 4; ++k) zeit_[k] = kurvenzeit::plus_sekunden(zeit_[0], std::int64_t{k} * 90 * skala_);
    };
    marken();
    achse_.zurueck = kurvenzeit::minuten_diff(sek(start_zeit_), sek(zeit_[0])) > 0;
    achse_.vor = kurvenzeit::minuten_diff(sek(zeit_[4]), sek(ende_zeit_)) > 0;
    if (skala_ < skala_max_) {
        achse_.zoom_aus = true;
    } else {
        skala_ = skala_max_;
        achse_.zoom_aus = false;
    }
    if (skala_ > 20) {
        achse_.zoom_ein = true;
    } else {
        skala_ = 20;
        achse_.zoom_ein = false;
    }
    marken();
    for (int k = 0; k < 5; ++k) achse_.label[k] = Datum_Text(zeit_[k], "TTMMJJHHMM");
}

void Geladene_Charge::Zeit_Zurueck() {
    if (!achse_.zurueck) return;
    zeit_[0] = kurvenzeit::plus_sekunden(zeit_[0], std::int64_t{-150} * 60);
    if (kurvenzeit::minuten_diff(sek(start_zeit_), sek(zeit_[0])) < 0) zeit_[0] = start_zeit_;
    Zeitachse_akt();
    Kurven_Zeichnen();
}

void Geladene_Charge::Zeit_Vor() {
    if (!achse_.vor) return;
    zeit_[0] = kurvenzeit::plus_sekunden(zeit_[0], std::int64_t{150} * 60);
    Zeitachse_akt();
    Kurven_Zeichnen();
}

void Geladene_Charge::Zoom_Ein() {
    if (!achse_.zoom_ein) return;
    skala_ -= 60;
    Zeitachse_akt();
    Kurven_Zeichnen();
}

void Geladene_Charge::Zoom_Aus() {
    if (!achse_.zoom_aus) return;
    skala_ += 60;
    Zeitachse_akt();
    Kurven_Zeichnen();
}

void Geladene_Charge::Fenster_Setzen(const DateTime& zeit0, std::int32_t skala) {
    if (!zeit_gesetzt_) return;
    zeit_[0] = zeit0;
    skala_ = skala;
    Zeitachse_akt();
    Kurven_Zeichnen();
}

V16_Block Geladene_Charge::V16_Uebergeben() const {
    V16_Block b;
    for (std::size_t j = 0; j < b.Werte.size(); ++j) b.Werte[j] = slots_.V16_Werte[j];
    b.Zeit = slots_.V16_Zeit;
    b.Kanaele = v16_kanaele_;
    return b;
}

// ---- Colours -----------------------------------------------------------------------------------------

std::array<std::uint32_t, kKurvenKanaele> Geladene_Charge::Kurve_Farbe() const {
    std::array<std::uint32_t, kKurvenKanaele> f{};
    int ofen = g_.Kurve_Ofen <= kOefen ? g_.Kurve_Ofen : 0;
    for (int c = 0; c < kKurvenKanaele; ++c) {
        std::uint8_t idx = ofen >= 1 ? g_.Kanal_Farbe[ofen][c] : g_.Kanal_Farbe[0][c + 1];
        f[c] = g_.Farbtabelle[idx < kFarben ? idx : 0];
    }
    return f;
}

}  // namespace fx
