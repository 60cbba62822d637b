// Random controller data images through the program view's page decode and the clip-buffer copy: no image
// may crash them or read outside it, every page has its 20 columns and 21 labels, and the copy always gives
// commands 0..5 and a 30-character name; pasting that copy into the editor's program and copying it back
// gives the same records and name. Input: a settings byte (memory 0..6, large area, kind 1, argon),
// two bytes of maximum temperature, then image words of furnace 0 from word 0 on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "frame/globale_daten.h"
#include "frame/texte.h"
#include "programs/prog_puffer.h"
#include "programs/seite_act.h"

using namespace fx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t n) {
    if (n < 3) return 0;
    static auto* g = [] {
        auto* m = new Globale_Daten;
        Texte_Init(*m);
        (void)Sprachumschalt(*m);
        return m;
    }();
    static auto* bild = new SPS_Abbild;
    const std::uint8_t einstellung = daten[0];
    const bool gross = (einstellung & 0x08) != 0;
    g->Prog_Gross[0] = gross;
    g->Speicher_Basis[0] = gross ? 900 : 200;
    g->Ofen_Art[1] = (einstellung & 0x10) ? 1 : 0;
    g->Max_Temp[0] = static_cast<std::int16_t>(daten[1] | (daten[2] << 8));
    for (int w = 0; w < SPS_Wortanzahl; ++w) {
        const std::size_t i = 3 + 2 * static_cast<std::size_t>(w);
        (*bild)(0, w) = i + 1 < n ? static_cast<std::int16_t>(daten[i] | (daten[i + 1] << 8)) : 0;
    }
    const auto speicher = static_cast<std::uint8_t>((einstellung & 0x07) % 7);

    const Seite s = Seite_Act(*bild, Seite_Eingabe_Aus(*g, 0, speicher));
    if (s.ende < 0 || s.ende > kProgSchritte || s.skala_max < 400) std::abort();
    for (std::size_t b = 1; b < s.zeit_text.size(); ++b) {
        if (s.zeit_text[b].empty() || s.zeit_text[b].back() != 'h') std::abort();
    }
    if (s.name.size() != (gross ? 30U : 16U)) std::abort();

    static auto* puffer = new Prog_Puffer;
    if (!ProgCopy_aus_SPS(*puffer, *bild, 0, s.basis, gross, (einstellung & 0x10) != 0)) std::abort();
    for (std::size_t i = 1; i <= 20; ++i) {
        const Puffer_Satz& r = puffer->Satz[i];
        if (r.Befehl > 5 || r.Analog() > 0x7FF) std::abort();
        if (r.Befehl == 0 && !(r == Puffer_Satz{})) std::abort();
    }
    if (puffer->Prog_Puffer_Name.size() != 30) std::abort();

    Programm prog;
    Puffer_Einfuegen(*puffer, prog);
    static auto* zurueck = new Prog_Puffer;
    ProgCopy_aus_PC(*zurueck, prog);
    for (std::size_t i = 1; i <= 20; ++i) {
        if (!(zurueck->Satz[i] == puffer->Satz[i])) std::abort();
    }
    if (zurueck->Prog_Puffer_Name != puffer->Prog_Puffer_Name) std::abort();
    return 0;
}
