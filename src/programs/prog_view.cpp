#include "programs/prog_view.h"

#include "frame/ui_text.h"

namespace fx {

Anfrage_Ergebnis Speicher_Anfragen(Anfrage_Zustand& z, int k, const Anfrage_Lage& lage, SPS_Abbild& bild,
                                   const Wort_Senden& senden) {
    if (!lage.lade_frei) return Anfrage_Ergebnis::Nicht_Frei;
    if (lage.ofen_nr < 1 || lage.ofen_nr > kOefen || !lage.online || !SPS_Abbild::gueltig(lage.f, lage.lade_adresse))
        return Anfrage_Ergebnis::Nicht_Verbunden;
    if (!lage.outbox_leer) return Anfrage_Ergebnis::Auftrag_Wartet;
    const auto code = static_cast<std::int16_t>(100 + k);
    if (!senden || !senden(lage.ofen_nr, lage.lade_adresse, code)) return Anfrage_Ergebnis::Nicht_Verbunden;
    // Written after the send, in the same event: no reply can come in between.
    bild(lage.f, lage.lade_adresse) = code;
    z.View_Speicher_Neu = static_cast<std::uint8_t>(k);
    z.antwort_gelesen = false;
    z.aufgegeben_marke = lage.aufgegeben;
    return Anfrage_Ergebnis::Gesendet;
}

bool Anfrage_Schritt(Anfrage_Zustand& z, std::int16_t job_wort, bool prog_gross, std::uint32_t namen_gelesen,
                     std::uint32_t aufgegeben) {
    const int k = z.View_Speicher_Neu;
    if (k == 0) return false;
    if (aufgegeben != z.aufgegeben_marke) {
        // The controller left the job word unanswered past the link's time-out: the request ends here.
        z.View_Speicher_Neu = 0;
        z.antwort_gelesen = false;
        z.rot = false;
        return false;
    }
    z.rot = !z.rot;
    if (!z.antwort_gelesen && (job_wort == 1100 + k || job_wort == 0)) {
        z.antwort_gelesen = true;
        z.namen_marke = namen_gelesen;
    }
    // The name block is read in its own turn; only a read that started after the answer holds memory k's
    // name. Counting a further read after the one seen here is enough: it began after the answer arrived.
    if (z.antwort_gelesen && (!prog_gross || namen_gelesen != z.namen_marke)) {
        z.View_Speicher = static_cast<std::uint8_t>(k);
        z.View_Speicher_Neu = 0;
        z.antwort_gelesen = false;
        z.rot = false;
        return false;
    }
    return true;
}

std::array<std::string, 8> ProgView_Tasten(const Globale_Daten& g, bool lade_frei) {
    std::array<std::string, 8> t;
    for (int k = 0; k < 6; ++k)
        t[static_cast<std::size_t>(k)] = lade_frei ? ui_text(g, 51) + " " + std::to_string(k + 1) : "";
    t[6] = ui_text(g, 52);
    t[7] = ui_text(g, 49);
    return t;
}

std::string Anfrage_Meldung(const Globale_Daten& g, Anfrage_Ergebnis e, int ofen_nr) {
    switch (e) {
        case Anfrage_Ergebnis::Nicht_Verbunden:
            return ui_text(g, 0) + " " + std::to_string(ofen_nr) + ": " + ui_text(g, 8);
        case Anfrage_Ergebnis::Auftrag_Wartet:
            return ui_text(g, 0) + " " + std::to_string(ofen_nr) + ": " + ui_text(g, 93);
        default:
            return {};
    }
}

}  // namespace fx
