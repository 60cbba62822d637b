#include "link/online_trend.h"

#include <stdexcept>
#include <vector>

#include "frame/globale_daten.h"
#include "link/sps_daten.h"

namespace fx {

namespace {

// Where a track value comes from in the fixed tables.
struct Quelle {
    enum Art : std::uint8_t { Bleibt, Null, Wort } art = Bleibt;
    std::int16_t wort = 0;
    std::int16_t teiler = 1;
};
constexpr Quelle K{Quelle::Bleibt};
constexpr Quelle Z{Quelle::Null};
constexpr Quelle W(std::int16_t wort, std::int16_t teiler = 1) { return {Quelle::Wort, wort, teiler}; }

struct Tabelle {
    std::array<Quelle, 11> soll;
    std::array<Quelle, 12> daten;
    std::array<Quelle, 11> stell;
};

constexpr Tabelle kArt1{
    {W(43, 10), Z, W(293, 100), K, Z, W(243, 10), W(253), Z, Z, Z, Z},
    {W(44, 10), W(68, 10), W(294, 100), K, W(85), W(244, 10), W(254), W(77, 10), W(78, 100), Z, Z, W(68, 10)},
    {W(45), Z, Z, K, Z, W(250), W(260), Z, Z, Z, Z},
};
constexpr Tabelle kArt2{
    {W(43, 10), W(243, 10), W(253, 10), K, Z, Z, W(263), W(273), Z, Z, W(283)},
    {W(44, 10), W(244, 10), W(254, 10), K, W(294), W(67), W(264), W(274), W(77, 10), W(78, 10), W(284), W(68, 10)},
    {W(45), W(250), W(260), K, Z, Z, W(270), W(280), Z, Z, W(290)},
};

// Reads the image words of one sample and notes whether each had been reported by the controller: a word
// that never was holds the image's initial 0, and a sample built from one shows nothing real.
struct Bild_Leser {
    std::span<const std::int16_t> w;
    const std::bitset<SPS_Wortanzahl>* gelesen = nullptr;  // null: every word counts as reported
    bool vollstaendig = true;

    std::int16_t operator()(int nr) {
        if (nr < 0 || static_cast<std::size_t>(nr) >= w.size()) throw std::out_of_range("trend word outside the image");
        if (gelesen && !gelesen->test(static_cast<std::size_t>(nr))) vollstaendig = false;
        return w[static_cast<std::size_t>(nr)];
    }
};

template <std::size_t N>
void anwenden(const std::array<Quelle, N>& tabelle, Bild_Leser& lesen,
              std::array<std::array<std::int16_t, kKurvePunkte>, N>& ringe, int p) {
    for (std::size_t k = 0; k < N; ++k) {
        const Quelle& q = tabelle[k];
        if (q.art == Quelle::Bleibt) continue;
        ringe[k][static_cast<std::size_t>(p)] =
            q.art == Quelle::Null ? 0 : static_cast<std::int16_t>(Runden_Gerade(lesen(q.wort), q.teiler));
    }
}

}  // namespace

std::int32_t Runden_Gerade(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    const std::int64_t r = a % b;
    const std::int64_t doppelt = 2 * (r < 0 ? -r : r);
    if (doppelt > b || (doppelt == b && q % 2 != 0)) q += a < 0 ? -1 : 1;
    return static_cast<std::int32_t>(q);
}

void Online_Trend::ofen_abtasten(const Globale_Daten& g, int f, std::span<const std::int16_t> w, int p) {
    const auto fi = static_cast<std::size_t>(f);
    const auto pi = static_cast<std::size_t>(p);
    const int n = f + 1;
    Belegt[fi][pi] = false;
    if (!g.Ofen_Online[fi]) {
        for (int k = 0; k <= 10; ++k) Kurve_Daten[fi][k][pi] = 0;
        for (int k = 0; k <= 9; ++k) Kurve_Soll[fi][k][pi] = 0;
        return;
    }
    Bild_Leser bild_wort{w, gelesen ? &(*gelesen)[fi] : nullptr};
    const std::int16_t art = g.Ofen_Art[n];
    // A status channel holds the program state as a level: 10 running, 6 halted, 2 off, as a recorded batch
    // marks it (on, halt, off) from the same word; 0 while the controller has not reported it.
    const auto status_pegel = [&] {
        const std::int16_t betrieb = bild_wort(37);
        if (gelesen && !(*gelesen)[fi].test(37)) return std::int16_t{0};
        return static_cast<std::int16_t>((betrieb & 1) ? 10 : (betrieb & 2) ? 6 : 2);
    };
    if (art >= 0) {
        // The fixed tables leave some tracks as they are; a status channel among them (the status channel 3
        // of the fixed layout) is given its level, else its read-out could never tell the state.
        std::array<bool, 11> bleibt{};
        if (art == 1 || art == 2) {
            const Tabelle& t = art == 1 ? kArt1 : kArt2;
            anwenden(t.soll, bild_wort, Kurve_Soll[fi], p);
            anwenden(t.daten, bild_wort, Kurve_Daten[fi], p);
            anwenden(t.stell, bild_wort, Kurve_Stell[fi], p);
            for (std::size_t k = 0; k < bleibt.size(); ++k) bleibt[k] = t.daten[k].art == Quelle::Bleibt;
        } else {
            auto& d = Kurve_Daten[fi];
            d[0][pi] = static_cast<std::int16_t>(Runden_Gerade(bild_wort(43), 10));
            d[1][pi] = static_cast<std::int16_t>(Runden_Gerade(bild_wort(44), 10));
            d[2][pi] = static_cast<std::int16_t>(Runden_Gerade(bild_wort(45), 100));
            const std::int16_t w85 = bild_wort(85);
            const std::int16_t w86 = bild_wort(86);
            d[4][pi] = w85;
            d[5][pi] = w86;
            std::int16_t q6 = 0;
            if (w85 > 0) {
                const std::int32_t q = Runden_Gerade(static_cast<std::int64_t>(w86) * 1000, w85);
                q6 = static_cast<std::int16_t>(q >= 1 && q <= 32000 ? q : 0);
            }
            d[6][pi] = q6;
            for (int k : {3, 7, 8, 9, 10}) bleibt[static_cast<std::size_t>(k)] = true;
        }
        for (std::size_t k = 0; k < bleibt.size(); ++k) {
            if (!bleibt[k] || !g.Kanal_Status[n][k]) continue;
            Kurve_Daten[fi][k][pi] = status_pegel();
            Kurve_Soll[fi][k][pi] = 0;
            Kurve_Stell[fi][k][pi] = 0;
        }
    } else {
        for (int k = 0; k <= 10; ++k) {
            SP_akt[fi][k] = bild_wort(g.Kanal_Wort_SP[n][k]);
            PV_akt[fi][k] = bild_wort(g.Kanal_Wort_PV[n][k]);
            const std::int16_t y = bild_wort(g.Kanal_Wort_Y[n][k]);
            Y_akt[fi][k] = g.IP_Modus[fi] ? y : static_cast<std::int16_t>(Runden_Gerade(y, 100));
            if (g.Kanal_Status[n][k]) {
                Kurve_Soll[fi][k][pi] = 0;
                Kurve_Stell[fi][k][pi] = 0;
                Kurve_Daten[fi][k][pi] = status_pegel();
            } else {
                Kurve_Soll[fi][k][pi] = SP_akt[fi][k];
                Kurve_Daten[fi][k][pi] = PV_akt[fi][k];
                Kurve_Stell[fi][k][pi] = g.Kanal_Wort_Y[n][k] != 0 ? Y_akt[fi][k] : std::int16_t{0};
            }
        }
    }
    // The position holds a sample only when every word it was taken from had been reported.
    Belegt[fi][pi] = bild_wort.vollstaendig;
}

bool Online_Trend::Graph_Online(const Globale_Daten& g, const Trend_Woerter& woerter, Trend_Anzeige* anzeige) {
    ++Kurve_Zaehler;
    if (Kurve_Zaehler < g.Kurve_Takt * 10) return false;
    Kurve_Zaehler = 0;
    if (Kurve_Index > 360) Kurve_Index = 0;
    const int p = Kurve_Index;
    for (int f = 0; f < 8; ++f) ofen_abtasten(g, f, woerter[static_cast<std::size_t>(f)], p);
    // The sample is complete before the trend is drawn: a drawing now and one after a click between two
    // samples see the same index and so the same newest point.
    ++Kurve_Index;
    if (anzeige && anzeige->offen() && g.Ofen_Nr != 0) anzeige->Kurve_Online(g.Ofen_Nr);
    return true;
}

bool Online_Trend::Graph_Online(const Globale_Daten& g, const SPS_Abbild& sps, Trend_Anzeige* anzeige) {
    if (Kurve_Zaehler + 1 < g.Kurve_Takt * 10) {
        ++Kurve_Zaehler;
        return false;
    }
    std::vector<std::int16_t> kopie(static_cast<std::size_t>(8 * SPS_Wortanzahl));
    Trend_Woerter woerter;
    for (int f = 0; f < 8; ++f) {
        const auto basis = static_cast<std::size_t>(f) * static_cast<std::size_t>(SPS_Wortanzahl);
        for (int w = 0; w < SPS_Wortanzahl; ++w) kopie[basis + static_cast<std::size_t>(w)] = sps(f, w);
        woerter[static_cast<std::size_t>(f)] = std::span<const std::int16_t>(kopie).subspan(basis, SPS_Wortanzahl);
    }
    return Graph_Online(g, woerter, anzeige);
}

}  // namespace fx
