/*
 * Moves one program between the clip buffer and either a controller's image or an editor program.
 * Both copy functions fill records 1..20 and the 30-character name and set the fill flag. The
 * paste reverses the editor copy field by field, with record k + 1 holding step index k
 * throughout.
 */
#include "programs/prog_puffer.h"

#include "programs/seite_act.h"

#include <algorithm>

namespace fx {

bool ProgCopy_aus_SPS(Prog_Puffer& p, const SPS_Abbild& bild, int f, int basis, bool prog_gross, bool art1) {
    // The 110 words from basis+90 to basis+199 cover both name areas and the 100 step words, so
    // one check guards every read below.
    if (!SPS_Abbild::bereich_gueltig(f, basis + 90, 110)) return false;
    // Prog_Worte: the 100 words of the program area, taken once so every step reads the same state.
    std::array<std::int16_t, 100> w{};
    for (int j = 0; j < 100; ++j) w[static_cast<std::size_t>(j)] = bild(f, basis + 100 + j);

    for (std::size_t k = 0; k < 20; ++k) {
        Puffer_Satz& s = p.Satz[k + 1];
        s = Puffer_Satz{};
        const std::int16_t c = w[k];
        const int befehl = Befehl_aus_Wort(c);
        s.Befehl = static_cast<std::uint8_t>(befehl);
        // A zero command leaves the record as cleared just above, which makes it an end step.
        if (befehl == 0) continue;
        const std::int16_t soll = w[k + 20];
        const std::int16_t g = w[k + 40];
        const auto m = static_cast<std::uint16_t>(w[k + 60]);
        // Outputs pack two steps per word: step k reads word 90 + k/2, in the low nibble for an
        // even k and in bits 4..7 for an odd one. For example, k = 3 reads bits 4..7 of word 91.
        const auto aus = static_cast<std::uint16_t>(w[90 + k / 2]);
        s.Ausgang = static_cast<std::uint8_t>(k % 2 == 0 ? (aus & 0x0F) : ((aus >> 4) & 0x0F));
        s.MaxOut = static_cast<std::uint8_t>(m & 0xFF);
        switch (befehl) {
            case 1:
                s.Sollwert = soll;
                s.Gradient = g;
                break;
            case 2:
                s.Sollwert = soll;
                s.Zeit = g;
                break;
            case 3:
            case 4:
                s.Sollwert = soll;
                break;
            default:  // 5, cycle: repetitions and (in MaxOut) the target step
                s.Gradient = g;
                break;
        }
        // The command word also carries the 11-bit analog value in bits 4..14. For example, c =
        // 0x1231 gives 0x123, which splits into a high byte of 0x01 and a low byte of 0x23.
        const auto analog = static_cast<std::uint16_t>((static_cast<std::uint16_t>(c) >> 4) & 0x7FF);
        s.Analog_Hoch = static_cast<std::uint8_t>(analog >> 8);
        s.Analog_Tief = static_cast<std::uint8_t>(analog & 0xFF);
        // The high byte of word m is the supply air and its low byte is MaxOut. For example, m =
        // 0x6432 gives MaxOut 50 and supply air 100, or 200 when art1 is set.
        s.Zuluft = static_cast<std::int16_t>((m >> 8) * (art1 ? 2 : 1));
        s.Prog_Nr = 0;
    }

    std::string name;
    auto anhaengen = [&](int von, int n) {
        for (int j = 0; j < n; ++j) {
            // Each word yields two name characters, low byte first: 8 words give 16 characters,
            // and the large area's 7 more give 30.
            const std::uint16_t b = bild.bits(f, von + j);
            name += static_cast<char>(b & 0xFF);
            name += static_cast<char>(b >> 8);
        }
    };
    anhaengen(basis + 180, 8);
    if (prog_gross) anhaengen(basis + 90, 7);
    // This pads a 16-character name with spaces to 30; on the large area the name is already
    // exactly 30.
    name.resize(kPufferNamenlaenge, ' ');
    p.Prog_Puffer_Name = name;
    p.Puffer_Gefuellt = true;
    return true;
}

void ProgCopy_aus_PC(Prog_Puffer& p, const Programm& prog) {
    for (std::size_t k = 0; k < prog.Schritte.size(); ++k) {
        const Programm_Schritt& s = prog.Schritte[k];
        Puffer_Satz& r = p.Satz[k + 1];
        const auto analog = static_cast<std::uint16_t>(s.Analog);
        r.Analog_Hoch = static_cast<std::uint8_t>(analog >> 8);
        r.Analog_Tief = static_cast<std::uint8_t>(analog & 0xFF);
        r.Befehl = s.Befehl;
        r.Zeit = s.Zeit;
        r.Gradient = s.Gradient;
        r.Sollwert = s.Sollwert;
        r.MaxOut = static_cast<std::uint8_t>(s.MaxOut & 0xFF);
        r.Zuluft = s.Zuluft;
        r.Ausgang = s.Ausgang;
    }
    // The name is cut to 30 characters before padding, so a longer name loses its tail.
    std::string name = prog.Name.substr(0, std::min<std::size_t>(prog.Name.size(), kPufferNamenlaenge));
    name.resize(kPufferNamenlaenge, ' ');
    p.Prog_Puffer_Name = name;
    p.Puffer_Gefuellt = true;
}

void Puffer_Einfuegen(const Prog_Puffer& p, Programm& prog) {
    for (std::size_t k = 0; k < prog.Schritte.size(); ++k) {
        const Puffer_Satz& r = p.Satz[k + 1];
        Programm_Schritt& s = prog.Schritte[k];
        s.Befehl = r.Befehl;
        s.Analog = r.Analog();
        s.Zeit = r.Zeit;
        s.Gradient = r.Gradient;
        s.Sollwert = r.Sollwert;
        s.MaxOut = r.MaxOut;
        s.Zuluft = r.Zuluft;
        s.Ausgang = r.Ausgang;
    }
    prog.Name = p.Prog_Puffer_Name;
    // Buffer names from either copy are already 30 characters, so this resize only guards a buffer
    // filled some other way.
    prog.Name.resize(kPufferNamenlaenge, ' ');
}

}  // namespace fx
