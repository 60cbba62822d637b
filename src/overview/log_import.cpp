#include "overview/log_import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/zahl_text.h"
#include "frame/ui_text.h"
#include "overview/uebersicht.h"

namespace fx {

namespace {

std::int64_t mtime_ns(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Reads up to n bytes at offset o; fewer at the end of the file. False on an I/O error.
bool lies(int fd, std::uint64_t o, std::size_t n, std::vector<std::uint8_t>& out) {
    out.resize(n);
    std::size_t gelesen = 0;
    while (gelesen < n) {
        const ssize_t r = ::pread(fd, out.data() + gelesen, n - gelesen, static_cast<off_t>(o + gelesen));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) break;
        gelesen += static_cast<std::size_t>(r);
    }
    out.resize(gelesen);
    return true;
}

}  // namespace

std::string Nicht_Ersetzt_Text(const std::vector<std::int32_t>& chargen) {
    std::string nummern;
    for (std::int32_t c : chargen) nummern += (nummern.empty() ? "" : ",") + zahl::str(c);
    return (chargen.size() == 1 ? "batch" : "batches") + nummern + " not imported (file not replaced): log kept";
}

USB_Knopf USB_Knopf_Zustand(const Fenster_Uebergabe& u) {
    USB_Knopf k;
    k.frei = u.USB_Anzahl >= 1;
    const bool an = k.frei && u.USB_Import;
    k.gruen = an;
    k.text =
        an ? "USB_Import, " + zahl::str(u.USB_Anzahl) + " Files" + ",  Satz:" + zahl::str(u.USB_Satz) : "USB_Import";
    return k;
}

Log_Import::Log_Import(Globale_Daten& g, Dialoge& dialoge)
    : g_(g),
      dialoge_(dialoge),
      wandlung_(
          g.Jahres_Pfad[0],
          [this](const std::string& pfad) {
              const std::string datei = Text_Nr(g_, 20), ersetzen = Text_Nr(g_, 80), vorhanden = Text_Nr(g_, 81);
              const Antwort a = dialoge_.frage(datei + " " + vorhanden + "!",
                                               {pfad, vorhanden + "!", "", datei + " " + ersetzen + "? "}, 3);
              return a == Antwort::Ja;
          },
          [this] {
              if (piepen_) piepen_();
          }) {}

Log_Import::~Log_Import() { schliessen(); }

void Log_Import::schliessen() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    pfad_.clear();
}

void Log_Import::melden(const std::string& pfad, const std::string& wort) {
    dialoge_.meldung("USB-Import \r\n" + pfad + "\r\n\r\n" + wort);
}

void Log_Import::Takt(bool einstellungen_offen) {
    // A message or question of this tick runs its own event loop; the timer's next tick must wait.
    if (laeuft_) return;
    if (g_.USB_Anzahl < 1) g_.USB_Import = false;
    if (!g_.USB_Import) {
        eingeschaltet_ = false;
        // The settings window's import button shows whether there is anything to import.
        if (einstellungen_offen) {
            g_.USB_Anzahl =
                static_cast<std::int16_t>(std::min<std::size_t>(Quell_Liste_Lesen(g_.Pfad[2]).size(), 32767));
        }
        return;
    }
    // Switched on anew (off at the last tick, or the button put the file position back to the start, which
    // the import itself does only at the end of a log): every log is looked at again, what keeps one back
    // is reported again, and a batch whose file was not to be replaced is asked for again.
    if (!eingeschaltet_ || (g_.USB_Datei < 0 && datei_danach_ >= 0)) {
        eingeschaltet_ = true;
        gemeldet_.clear();
        laenge_gemeldet_.clear();
        wandlung_.Ablehnung_Vergessen();
    }
    laeuft_ = true;
    struct Ende {
        bool& b;
        std::int32_t& datei_danach;
        const decltype(g_.USB_Datei)& datei;
        ~Ende() {
            b = false;
            datei_danach = datei;
        }
    } ende_{laeuft_, datei_danach_, g_.USB_Datei};

    if (g_.USB_Datei < 0) {
        g_.USB_Datei = 1;
        liste_ = Quell_Liste_Lesen(g_.Pfad[2]);
    }
    if (g_.USB_Datei < 1 || static_cast<std::size_t>(g_.USB_Datei) > liste_.size()) return;
    const std::string& name = liste_[static_cast<std::size_t>(g_.USB_Datei - 1)];
    if (!Log_Name_Gueltig(name)) {
        ++g_.USB_Datei;
        return;
    }
    const std::string pfad = (std::filesystem::path(g_.Pfad[2]) / name).string();
    if (!g_.USB_Header || fd_ < 0 || pfad_ != pfad) {
        kopf_pruefen(pfad);
    } else {
        lesen();
    }
}

void Log_Import::kopf_pruefen(const std::string& pfad) {
    schliessen();
    kopf_ = {};
    g_.USB_Header = false;
    // Only a regular file of the folder itself is read: no link, device or pipe (O_NONBLOCK keeps a pipe
    // from blocking the open).
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        ++g_.USB_Datei;
        return;
    }
    fd_ = fd;
    pfad_ = pfad;
    kennung_ = Kennung{pfad, st.st_dev, st.st_ino, st.st_size, mtime_ns(st)};
    if (gemeldet_.contains(kennung_)) {
        schliessen();
        ++g_.USB_Datei;
        return;
    }

    const auto groesse = static_cast<std::uint64_t>(st.st_size);
    if (!lies(fd_, 0, static_cast<std::size_t>(std::min<std::uint64_t>(groesse, kLogKopfBytes)), puffer_)) {
        aufgeben(std::string("cannot read: ") + std::strerror(errno));
        return;
    }
    kopf_ = Log_Kopf_Pruefen(puffer_, groesse);
    g_.USB_Satz = 2;
    if (kopf_.fehler != Log_Kopf_Fehler::Keiner) {
        const std::string wort = Log_Kopf_Fehlertext(kopf_.fehler, kopf_.satzanzahl, kopf_.erwartet);
        kopf_ = {};
        aufgeben(wort);
        return;
    }
    if (kopf_.laenge_gemeldet && laenge_gemeldet_.insert(kennung_).second) {
        melden(pfad_, Log_Kopf_Fehlertext(Log_Kopf_Fehler::Laenge, kopf_.satzanzahl, kopf_.erwartet));
    }
    wandlung_.Kopf_Setzen(kopf_);
    g_.USB_Satz = static_cast<std::int32_t>(kopf_.erster_datensatz);
    g_.USB_Header = true;
}

void Log_Import::lesen() {
    const auto l = static_cast<std::size_t>(kopf_.satz_laenge);
    const auto satz = static_cast<std::uint32_t>(std::max<std::int32_t>(g_.USB_Satz, 1));
    if (satz > kopf_.satzanzahl) {
        ende();
        return;
    }
    // This tick's records in one read; a partial last record reads as zero bytes.
    const std::uint32_t anzahl = std::min<std::uint32_t>(kLogSaetzeProTakt, kopf_.satzanzahl - satz + 1);
    if (!lies(fd_, static_cast<std::uint64_t>(satz - 1) * l, anzahl * l, puffer_)) {
        aufgeben(std::string("cannot read: ") + std::strerror(errno));
        return;
    }
    puffer_.resize(anzahl * l, 0);
    for (std::uint32_t i = 0; i < anzahl; ++i) {
        std::array<std::int16_t, 40> w = Log_Worte(std::span<const std::uint8_t>(puffer_).subspan(i * l, l));
        if (l == 80 && w[0] == 0) w[0] = kLogTyp154;
        const Log_Zeit z = Log_Zeit_Lesen(w[1], w[2]);
        bool ok = true;
        if (w[0] != 0 && Log_Zeit_Plausibel(z)) {
            const bool typ80 = w[0] == kLogTyp154 || w[0] == kLogTyp131;
            if (l == 80 && typ80) {
                ok = wandlung_.Charge80(w);
            } else if (l == 20 && !typ80) {
                ok = wandlung_.Charge20(w, z);
            }
        }
        if (!ok) {
            aufgeben(wandlung_.fehler(), true);
            return;
        }
        ++g_.USB_Satz;
    }
    // The records are synced once, at the end of the log, before it is removed: a log cut off before then
    // stays and is read again, and what was already written is recognised and not written twice.
}

bool Log_Import::unveraendert() const {
    struct stat jetzt {};
    struct stat pfad {};
    if (::fstat(fd_, &jetzt) != 0 || ::lstat(pfad_.c_str(), &pfad) != 0) return false;
    return Kennung{pfad_, pfad.st_dev, pfad.st_ino, jetzt.st_size, mtime_ns(jetzt)} == kennung_;
}

void Log_Import::ende() {
    if (!wandlung_.Sichern()) {
        aufgeben(wandlung_.fehler(), true);
        return;
    }
    // Records of a batch whose existing file was not to be replaced are stored nowhere: the log stays.
    // The batch stays the current one, so that a following log that continues it is kept as well.
    if (!wandlung_.abgelehnt().empty()) {
        aufgeben(Nicht_Ersetzt_Text(wandlung_.abgelehnt()));
        return;
    }
    // The name must still lead to the file that was read, unchanged since it was opened.
    if (!unveraendert()) {
        aufgeben("file changed while it was read");
        return;
    }
    if (::unlink(pfad_.c_str()) != 0) {
        aufgeben(std::string("cannot delete: ") + std::strerror(errno));
        return;
    }
    schliessen();
    kopf_ = {};
    g_.USB_Satz = 1;
    g_.USB_Datei = -1;
    g_.USB_Header = false;
    liste_ = Quell_Liste_Lesen(g_.Pfad[2]);
    g_.USB_Anzahl = static_cast<std::int16_t>(std::min<std::size_t>(liste_.size(), 32767));
}

void Log_Import::aufgeben(const std::string& grund, bool wandlung_zuruecksetzen) {
    // Reported once; the log stays and is passed over until it changes. After a failed write the batch
    // being written is forgotten, so that a later import of the same log starts it afresh; a refused header
    // leaves the batch that the previous logs were continuing.
    if (gemeldet_.insert(kennung_).second) melden(pfad_.empty() ? std::get<0>(kennung_) : pfad_, grund);
    if (wandlung_zuruecksetzen) wandlung_.Zuruecksetzen();
    schliessen();
    kopf_ = {};
    g_.USB_Header = false;
    ++g_.USB_Datei;
}

}  // namespace fx
