// Resampling of the decoded lists into the 361 time slots of the visible window.
//
// Each channel's entries are walked in list order from the first one at or after the window start
// (found by bisection over the running maximum of the entry times, so entries before the window are not
// visited); a slot is filled from the entry it reaches, held while the next entry lies more than one slot
// ahead, and the held slots are replaced by a straight line once the entry is reached. The walk state of
// every channel is kept, so when records are appended and the window did not move, the walk simply goes
// on with the new entries. Slots before a channel's first sample and after its last one hold no value and
// are marked empty, so that a trace ends at its last sample (a running batch at its newest one) instead of
// falling to 0. A final pass fades out a value that is followed by a 0 sample.
#include <algorithm>
#include <cmath>
#include <limits>

#include "curve/geladene_charge.h"
#include "base/kurven_zeit.h"
#include "base/zahl_text.h"

namespace fx {

namespace {

constexpr std::size_t kKeiner = std::numeric_limits<std::size_t>::max();

// CInt: nearest whole number, halves to even; a value outside the 16-bit range does not convert and
// the assignment is skipped.
bool cint(double v, std::int32_t& ziel) {
    double r = std::nearbyint(v);
    if (!(r >= -32768.0 && r <= 32767.0)) return false;
    ziel = static_cast<std::int32_t>(r);
    return true;
}

std::int64_t floor60(std::int64_t s) { return s >= 0 ? s / 60 * 60 : -((-s + 59) / 60) * 60; }

}  // namespace

void Geladene_Charge::Kurven_Zeichnen() {
    if (!zeit_gesetzt_) {
        roh_ = {};
        for (auto& l : roh_.Slot_Leer) l.fill(true);
        slots_ = roh_;
        slots_fortsetzbar_ = false;
        return;
    }
    int kanaele = std::clamp<int>(g_.Kanal_Anzahl[0], 0, kKurvenKanaele);
    std::int64_t z0 = kurvenzeit::sekunden(zeit_[0]);
    bool weiter = slots_fortsetzbar_ && z0 == slots_zeit0_ && skala_ == slots_skala_ && kanaele == slots_kanaele_;
    // A slot filled while its partner entry was missing must be filled again once the partner exists.
    for (int k = 0; weiter && k < kanaele; ++k) {
        if (partner_fehlte_[k] != kKeiner && sollliste_[k].size() > partner_fehlte_[k]) weiter = false;
    }
    if ((m3_fehlte_ != kKeiner && meldliste_[3].size() > m3_fehlte_) ||
        (m4_fehlte_ != kKeiner && meldliste_[4].size() > m4_fehlte_))
        weiter = false;
    // Entries decoded before the first time stamp take that stamp's time once it exists: a walk that had to
    // pass over them is done again.
    if (slots_ohne_stempel_ && !stempel_.empty()) weiter = false;
    if (weiter) {
        slots_weiter();
    } else {
        slots_voll();
    }
    leere_slots();
    slots_ohne_stempel_ = stempel_.empty();
    ausklingen();
}

void Geladene_Charge::slots_voll() {
    roh_ = {};
    drei_offen_ = false;
    drei_gesehen_ = false;
    partner_fehlte_.fill(kKeiner);
    m3_fehlte_ = m4_fehlte_ = kKeiner;
    int kanaele = std::clamp<int>(g_.Kanal_Anzahl[0], 0, kKurvenKanaele);
    std::int64_t z0 = kurvenzeit::sekunden(zeit_[0]);
    for (int k = 0; k < kKurvenKanaele; ++k) kanal_fertig_[k] = false;
    slots_zeit0_ = z0;
    slots_skala_ = skala_;
    slots_kanaele_ = kanaele;
    for (int k = 0; k < kanaele; ++k) {
        const auto mx = wertliste_[k].max_minute();
        Gang& gg = gang_[k];
        gg = {};
        gg.t = z0;
        gg.naechster = static_cast<std::size_t>(std::lower_bound(mx.begin(), mx.end(), floor60(z0)) - mx.begin());
        gg.vorher = gg.naechster > 0;
        kanal_gehen(k);
    }
    slots_fortsetzbar_ = !drei_gesehen_;
}

void Geladene_Charge::slots_weiter() {
    for (int k = 0; k < slots_kanaele_; ++k) kanal_gehen(k);
    if (drei_gesehen_) slots_fortsetzbar_ = false;
}

void Geladene_Charge::kanal_gehen(int k) {
    Gang& gg = gang_[k];
    const Kurven_Liste& liste = wertliste_[k];
    const bool status = g_.Kanal_Status[0][k];
    const bool drei_moeglich = status && liste.kann_drei();
    const std::int64_t z0_min = floor60(slots_zeit0_);
    const auto mx = liste.max_minute();
    for (; !gg.fertig && gg.naechster < liste.size(); ++gg.naechster) {
        std::size_t i = gg.naechster;
        // Once the first slot is filled, an entry earlier than the next slot's time changes nothing, and
        // neither does any entry up to the first one whose running maximum reaches that time: those are
        // passed over by bisection, so a window over a long batch costs its slots, not its entries. A status
        // channel whose entries may be 3 looks at every entry (an entry of value 3 marks the next slot).
        if (!drei_moeglich && gg.s >= 0 && i < mx.size() && mx[i] < gg.t) {
            i = static_cast<std::size_t>(std::lower_bound(mx.begin() + static_cast<std::ptrdiff_t>(i), mx.end(), gg.t) -
                                         mx.begin());
            gg.naechster = i;
            if (i >= liste.size()) break;
        }
        if (drei_moeglich && liste[i].wert == 3) {
            drei_offen_ = true;
            drei_gesehen_ = true;
        }
        const std::uint32_t zeit = liste.zeit(i);
        if (zeit >= stempel_.size()) continue;
        std::int64_t t_e = stempel_[zeit].minute_sek;
        if (t_e < z0_min) {  // before the window start (compared by minutes)
            gg.vorher = true;
            continue;
        }
        if (gg.s == -1) {
            gg.s = 0;
            slot_fuellen(k, 0, i, true);
            gg.t += skala_;
            endtest(k);
            // Slot 0 holds a value when the channel was sampled before the window or this sample falls
            // into the first slot; otherwise the trace begins where this sample's slot is filled.
            if (gg.vorher || t_e < gg.t) gg.von = 0;
        }
        std::int64_t r = t_e - gg.t;
        while (r >= 0) {
            ++gg.s;
            if (gg.s > 360) {
                gg.fertig = true;
                break;
            }
            if (r > skala_) {
                slot_halten(k, gg.s, i);
            } else {
                slot_fuellen(k, gg.s, i, false);
                luecke_schliessen(k, gg.s);
                if (gg.von < 0) gg.von = gg.s;
            }
            gg.t += skala_;
            endtest(k);
            r -= skala_;
        }
        if (gg.s >= 360) gg.fertig = true;
    }
}

void Geladene_Charge::slot_fuellen(int k, int s, std::size_t i, bool erster) {
    auto& r = roh_;
    const Listen_Eintrag e = wertliste_[k][i];
    const bool status = g_.Kanal_Status[0][k];
    auto fehlt = [&] { partner_fehlte_[k] = std::min(partner_fehlte_[k], i); };
    if (!erster && status && drei_offen_) {
        r.Slot_Ist[k][s] = 3;
        drei_offen_ = false;
    } else {
        r.Slot_Ist[k][s] = e.wert;
    }
    if (k == 0) {
        if (erster || !status) extra_werte(s, i, false);
        if (i < meldliste_[3].size()) {
            r.Slot_Merker[s] = meldliste_[3][i].wert;
        } else {
            m3_fehlte_ = std::min(m3_fehlte_, i);
        }
    }
    if (g_.Ofen_Art[0] != 0) {
        if (status) {
            if (erster) {
                r.Slot_Soll[k][0] = 0;
                r.Slot_Wert2[k][0] = 0;
            }
        } else if (i < sollliste_[k].size()) {
            const Listen_Eintrag sp = sollliste_[k][i];
            r.Slot_Soll[k][s] = sp.wert;
            cint(zahl::val(zahl::rechts(Rest(sp), 6)), r.Slot_Wert2[k][s]);
        } else {
            fehlt();
        }
    }
}

void Geladene_Charge::slot_halten(int k, int s, std::size_t i) {
    auto& r = roh_;
    r.Slot_Ist[k][s] = r.Slot_Ist[k][s - 1];
    r.Slot_Soll[k][s] = r.Slot_Soll[k][s - 1];
    if (i < sollliste_[k].size()) {
        cint(zahl::val(zahl::rechts(Rest(sollliste_[k][i]), 6)), r.Slot_Wert2[k][s]);
    } else {
        partner_fehlte_[k] = std::min(partner_fehlte_[k], i);
    }
    if (k == 0) {
        r.Slot_Merker[s] = r.Slot_Merker[s - 1];
        extra_werte(s, i, true);
    }
}

void Geladene_Charge::extra_werte(int s, std::size_t i, bool grenze) {
    if (i >= meldliste_[4].size()) {
        m4_fehlte_ = std::min(m4_fehlte_, i);
        return;
    }
    roh_.V16_Zeit[s] = Text(wertliste_[0][i]);
    std::string x = zahl::rechts(Text(meldliste_[4][i]), 90);
    x.resize(90, ' ');
    for (int j = 0; j < 18; ++j) {
        std::int64_t v = zahl::runden_gerade(zahl::val(std::string_view(x).substr(5 * static_cast<std::size_t>(j), 5)));
        if (grenze && v > 1000) v = 500;  // a held slot does not carry an implausible current
        roh_.V16_Werte[j][s] = static_cast<std::int32_t>(v);
    }
}

void Geladene_Charge::luecke_schliessen(int k, int s) {
    auto& ist = roh_.Slot_Ist[k];
    int p = gang_[k].pos;
    if (p >= 0 && p < s - 1) {
        if (g_.Kanal_Status[0][k]) {
            for (int j = p + 1; j < s; ++j) ist[j] = ist[p];
        } else {
            // A straight line from slot p to slot s, accumulated in single precision.
            float schritt = static_cast<float>(ist[s] - ist[p]) / static_cast<float>(s - p);
            float summe = schritt;
            for (int j = p + 1; j < s; ++j) {
                cint(static_cast<float>(ist[p]) + summe, ist[j]);
                summe += schritt;
            }
        }
        if (k == 0) {
            for (int j = p + 1; j < s; ++j) roh_.Slot_Merker[j] = roh_.Slot_Merker[p];
        }
    }
    gang_[k].pos = s;
}

void Geladene_Charge::endtest(int k) {
    if (kurvenzeit::tage_diff(kurvenzeit::sekunden(zeit_[4]), gang_[k].t) > 0) kanal_fertig_[k] = true;
}

void Geladene_Charge::leere_slots() {
    auto& r = roh_;
    for (int k = 0; k < kKurvenKanaele; ++k) {
        auto& leer = r.Slot_Leer[k];
        if (k >= slots_kanaele_) {
            leer.fill(true);
            continue;
        }
        const Gang& gg = gang_[k];
        const int bis = gg.fertig ? kSlots - 1 : gg.s;
        for (int s = 0; s < kSlots; ++s) {
            leer[s] = gg.von < 0 || s < gg.von || s > bis;
            if (!leer[s]) continue;
            // Slots before the first sample were held from it: they hold no value either.
            r.Slot_Ist[k][s] = 0;
            r.Slot_Soll[k][s] = 0;
            r.Slot_Wert2[k][s] = 0;
            if (k == 0) r.Slot_Merker[s] = 0;
        }
    }
}

void Geladene_Charge::ausklingen() {
    slots_ = roh_;
    // Only samples fade: a slot without a value is neither faded into nor makes its neighbour fade.
    for (int s = 1; s <= 359; ++s) {
        for (int k = 0; k < kKurvenKanaele; ++k) {
            auto& a = slots_.Slot_Ist[k];
            const auto& leer = slots_.Slot_Leer[k];
            if (leer[s]) continue;
            if (a[s] == 0) {
                if (!leer[s - 1] && a[s - 1] > 0) cint(a[s - 1] / 2.0, a[s]);
            } else if (!leer[s + 1] && a[s + 1] == 0) {
                cint(a[s] / 2.0, a[s]);
            }
        }
    }
}

}  // namespace fx
