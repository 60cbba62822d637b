// Feeds arbitrary bytes as a program file (and the start of an output configuration) through the list
// reader, the program reader, the step rules with their interlocks and the encoder of every block layout:
// nothing may crash or read out of bounds, a read program packs back into what it was read from, and the
// rules leave every step inside its ranges.
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/output_config.h"
#include "formats/program_file.h"
#include "programs/programm.h"
#include "programs/programm_transfer.h"
#include "programs/schritt_regeln.h"

namespace {

void pruefen(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> datei(data, size);
    for (int laenge : {16, 30}) {
        const auto liste = fx::prog_auflisten(datei, 100, laenge);
        for (const auto& e : liste) pruefen(e.name.size() == static_cast<std::size_t>(laenge));
    }
    const fx::Ausgang_Konfig konfig = fx::ausgang_konfig_entpacken(datei.subspan(0, size < 370 ? size : 370));
    const std::size_t block = fx::kProgSatzLaenge * fx::kProgSaetze;
    for (int p = 1; p <= 100; ++p) {
        const std::size_t ab = static_cast<std::size_t>(fx::prog_kopf_satz(p) - 1) * fx::kProgSatzLaenge;
        if (ab >= size) break;
        const auto saetze = datei.subspan(ab, size - ab < block ? size - ab : block);
        const auto gelesen = fx::prog_entpacken(saetze, p, 30);
        if (!gelesen) continue;
        // Packing what was read and reading it again gives the same program.
        const auto wieder = fx::prog_entpacken(fx::prog_packen(*gelesen, p, 30), p, 30);
        pruefen(wieder && wieder->name == gelesen->name && wieder->schritte == gelesen->schritte);

        fx::Programm prog = fx::programm_aus_daten(*gelesen, 1720);
        fx::programm_reparieren(prog, konfig);
        for (std::size_t k = 0; k < prog.Schritte.size(); ++k) {
            const fx::Programm_Schritt& s = prog.Schritte[k];
            pruefen(s.Befehl <= fx::Zyklus && s.Sollwert >= 0 && s.Sollwert <= 1720);
            pruefen(s.Zuluft >= 0 && s.Zuluft <= 500 && s.Analog >= 0);
            if (s.Befehl == fx::Zyklus) pruefen(s.MaxOut >= 0 && s.MaxOut <= static_cast<int>(k));
            if (s.Befehl == fx::Befehl_Ende || s.Befehl == fx::Rampe || s.Befehl == fx::Sprung)
                pruefen(s.MaxOut >= 5 && s.MaxOut <= 100);
        }
        static constexpr int kLayouts[][2] = {{100, 0}, {90, 0}, {300, 4}, {990, 6}};
        for (const auto& l : kLayouts) {
            for (std::int16_t art : {std::int16_t{-28672}, std::int16_t{0}, std::int16_t{1}, std::int16_t{2}}) {
                fx::Transfer_Ofen ofen;
                ofen.Ofen_Art = art;
                ofen.optionen = static_cast<std::uint16_t>(p * 0x101);
                const std::vector<std::int16_t> vorher(110, 7);
                const fx::Transfer_Block b = fx::programm_kodieren(prog, ofen, l[0], l[1], vorher);
                pruefen(b.gueltig && b.woerter.size() == static_cast<std::size_t>(b.anzahl));
                // Supply air that is sent in a high byte was held to what the byte takes.
                if (art != 0 && art != 1) {
                    for (const auto& s : b.programm.Schritte) {
                        if (s.Befehl >= fx::Rampe && s.Befehl <= fx::Sprung) pruefen(s.Zuluft <= 250);
                    }
                }
            }
        }
    }
    return 0;
}
