// Feeds arbitrary bytes to what the message window and the controller-parameter window take from outside:
// a record of the message state file (its come time becomes a date text), controller words in the image
// (message and reaction words, the message count, channel word numbers and divisors) and a typed parameter
// text. Every line must keep its fixed layout and a written parameter must stay within 0..32767.
#include "settings/meldungs_fenster.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "settings/regler_parameter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto g = std::make_unique<fx::Globale_Daten>();
    static auto bild = std::make_unique<fx::SPS_Abbild>();
    if (size < fx::MLD_Satz::kLaenge + 34) return 0;
    const fx::MLD_Satz satz = fx::MLD_Satz::aus_bytes(std::span<const std::uint8_t>(data, fx::MLD_Satz::kLaenge));
    data += fx::MLD_Satz::kLaenge;
    size -= fx::MLD_Satz::kLaenge;
    auto wort = [&](std::size_t i) { return static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8)); };
    const int f = data[0] % fx::kOefen;
    const auto fi = static_cast<std::size_t>(f);
    for (int w = 0; w < 3; ++w) {
        (*bild)(f, 87 + w) = wort(1 + static_cast<std::size_t>(w));
        (*bild)(f, 690 + w) = wort(4 + static_cast<std::size_t>(w));
        (*bild)(f, 696 + w) = wort(7 + static_cast<std::size_t>(w));
    }
    (*bild)(f, 699) = wort(10);
    g->MLD_Anzahl[fi + 1] = wort(11);
    g->Ofen_Art[fi + 1] = wort(12);
    g->Regler_Kanal[fi][0] = wort(13);
    const std::size_t k = static_cast<std::uint16_t>(wort(13)) % fx::kKanaele;
    g->Kanal_Wort_Tn[fi + 1][k] = wort(14);
    g->Kanal_Wort_SP[fi + 1][k] = wort(15);
    g->Kanal_Teiler[fi + 1][k] = wort(16);
    g->Ofen_Online[fi] = true;
    g->Meld_Config = data[1] & 1;

    fx::ProOfen<bool> gueltig{};
    gueltig[fi] = true;
    fx::ProOfen<bool> wahl{};
    wahl[fi] = true;
    const fx::Melde_Quelle q{*bild, gueltig, [&](int) { return satz; }};
    fx::Meldefenster_Anzeige a;
    fx::Meld_Akt(a, *g, q, wahl);
    for (const auto& z : a.zeilen) {
        if (g->Meld_Config && z.text.size() != 101) __builtin_trap();
        if (!g->Meld_Config && z.text.size() != 19 + 66) __builtin_trap();
    }
    if (a.zeilen.size() > fx::kMeldungen) __builtin_trap();

    fx::RegPar_Anzeige r;
    std::uint8_t ofen = static_cast<std::uint8_t>(f + 1);
    fx::Regler_Umwahl(r, *g, ofen);
    fx::Reglerwerte_akt(r, *g, *bild, ofen, 3000);
    fx::Reglerwerte_akt(r, *g, *bild, ofen, 3000);
    const std::string_view text(reinterpret_cast<const char*>(data + 34), size - 34);
    if (const auto p = fx::Eingabe_Enter(r, ofen, data[2] % 4, text)) {
        if (p->wert < 0 || p->ofen_nr != f + 1 || !fx::SPS_Abbild::gueltig(f, p->wort)) __builtin_trap();
    }
    return 0;
}
