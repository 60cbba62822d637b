// Feeds arbitrary image contents and reply ranges to the reply processing (and the supervision pass that
// consumes what it leaves): no word number taken from the image may reach outside it, and nothing may
// crash. Input: furnace, first word and count of the reply, a few settings bytes, then image words.
#include "link/reply_processing.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/globale_daten.h"
#include "base/ports.h"
#include "base/record_file.h"
#include "link/link_daten.h"
#include "link/meldetext_upload.h"
#include "link/meldungen.h"
#include "link/ueberwachung.h"

namespace {

using namespace fx;

class Uhr_Fest : public Uhr {
public:
    DateTime jetzt() const override { return {2026, 3, 5, 10, 2, 0}; }
    std::int64_t millisekunden() const override { return 0; }
};
class Fenster : public Meldefenster {
public:
    bool offen() const override { return true; }
    void CODE_Akt() override {}
    void Meld_Akt() override {}
};
class Recorder : public Chargen_Schreiber {
public:
    bool Charge_Aufzeichnen(int, const DateTime&) override { return true; }
};
class Konfig : public Konfig_Speicher {
public:
    void Konfig_Sichern_Uebernahme() override {}
    void Kanaltabelle_Erneuern(int) override {}
};

struct Welt {
    std::unique_ptr<Globale_Daten> g = std::make_unique<Globale_Daten>();
    std::unique_ptr<Link_Daten> d = std::make_unique<Link_Daten>();
    Uhr_Fest uhr;
    Fenster fenster;
    Recorder recorder;
    Konfig konfig;
    Empfangs_Werte e;
    Ueberwachungs_Werte u;
    RecordFile datei;
    Meldungs_Datei mld{*g, datei, uhr, &fenster};
    Meldetext_Upload upload{*g, *d, mld, konfig, uhr};
    Antwort_Auswertung auswertung{*g, *d, e, mld, upload, uhr};
    Ueberwachung pass{*g, *d, e, u, konfig, uhr};

    Welt() {
        // On a memory file system when there is one: every come and go record is forced to disk.
        const std::filesystem::path ordner =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        const auto pfad = ordner / ("fx_fuzz_reply_" + std::to_string(::getpid()) + ".mld");
        std::filesystem::remove(pfad);
        mld.oeffnen(pfad);
        auswertung.set_recorder(&recorder);
        auswertung.set_fenster(&fenster);
        auswertung.set_winsock_verbinden([](int) {});
    }
};

std::int16_t lies16(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Welt w;
    if (size < 10) return 0;
    const int f = data[0] % 9;  // 8 is outside the furnaces on purpose
    const int first = lies16(data + 1);
    const int count = lies16(data + 3);
    const std::uint8_t bits = data[5];
    const std::size_t fi = static_cast<std::size_t>(f % 8);
    Globale_Daten& g = *w.g;
    g.IP_Modus[fi] = bits & 1;
    g.Log_Schreiben[fi] = bits & 2;
    g.Ofen_Aktiv_Option[fi] = bits & 4;
    g.Ofen_Online[fi] = bits & 8;
    g.Anforderung[fi] = (bits & 16) ? 1 : 0;
    g.Text_Status[fi] = static_cast<std::int16_t>(static_cast<std::int8_t>(data[6]) % 14);
    const std::int16_t status_woerter[] = {90, 220, 400, 0};
    g.Status_Wort[fi] = status_woerter[data[7] % 4];
    g.Ofen_Art[fi + 1] = lies16(data + 8);
    // The rest fills the image from word 0 on.
    std::size_t n = 0;
    for (std::size_t k = 10; k + 1 < size && n < static_cast<std::size_t>(SPS_Wortanzahl); k += 2, ++n)
        w.d->SPS_Daten(static_cast<int>(fi), static_cast<int>(n)) = lies16(data + k);
    try {
        w.auswertung.Empfang_Auswerten(f, first, count);
        w.pass.Durchlauf();
    } catch (const Meldedatei_Fehler&) {
        // A file failure ends the reply; that is the documented handling.
    }
    return 0;
}
