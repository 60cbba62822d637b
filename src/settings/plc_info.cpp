/*
 * Builds the controller information pages of one furnace and the controls that belong to them.
 * Info_Weiter and Info_Zurueck walk five pages in a ring and skip the third message page for
 * furnaces with 32 messages or fewer. PLC_Info_Seite fills up to 16 rows from the model's text
 * tables and a few image words, leaving unused rows hidden. Job_Anzeige formats the job word.
 * Import_Zustand and Import_Anfordern work through the shared Text_Status, where a negative value
 * lets the fetch button be pressed and a request sets it non-negative.
 */
#include "settings/plc_info.h"

#include <cstdio>

#include "base/codecs.h"
#include "base/zahl_text.h"
#include "frame/accessible_names.h"
#include "frame/ui_text.h"
#include "settings/einstellungen.h"
#include "settings/zugangs_namen.h"

namespace fx {

namespace {

std::string hex4(std::int16_t w) {
    char puffer[8];
    // The cast through uint16_t gives four digits for negative words too: -1 becomes "FFFF" and 42
    // becomes "002A".
    std::snprintf(puffer, sizeof puffer, "%04X", static_cast<unsigned>(static_cast<std::uint16_t>(w)));
    return puffer;
}

// Control characters shown as blanks (texts not fetched yet hold code 0).
std::string sichtbar(std::string_view t) {
    std::string s(t);
    for (char& c : s) {
        // Only bytes below 32 change; the cast keeps CP-1252 letters above 127 unchanged.
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    }
    return s;
}

std::string zweistellig(int v) {
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%02d", v);
    return puffer;
}

std::string rechts(const std::string& t, std::size_t breite) {
    // Right-aligns; a text already as wide or wider is returned untouched, not cut.
    return t.size() >= breite ? t : std::string(breite - t.size(), ' ') + t;
}

std::string ofen_name(const Globale_Daten& g, int f) {
    std::string s = sichtbar(g.Ofen_Name[static_cast<std::size_t>(f)].view());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

int Info_Weiter(int seite, int mld_anzahl) {
    // Pages wrap: page 4 and any page out of range lead to 0. From page 1 with 32 messages the
    // next page is 3.
    if (seite >= kInfo_Seiten - 1 || seite < 0) return 0;
    ++seite;
    if (seite == 2 && mld_anzahl <= 32) seite = 3;
    return seite;
}

int Info_Zurueck(int seite, int mld_anzahl) {
    // Page 0 and any page out of range lead back to page 4; from page 3 with 32 messages the
    // previous page is 1.
    if (seite <= 0 || seite >= kInfo_Seiten) return kInfo_Seiten - 1;
    --seite;
    if (seite == 2 && mld_anzahl <= 32) seite = 1;
    return seite;
}

Info_Seite_Bild PLC_Info_Seite(Globale_Daten& g, const SPS_Abbild& bild, int p, int seite) {
    Info_Seite_Bild b;
    // A furnace number out of range returns a page with no title and every row hidden.
    if (p < 1 || p > kOefen) return b;
    const int f = p - 1;
    // n, the furnace number, indexes the model's text and channel tables; f indexes the image and
    // Ofen_Name.
    const auto n = static_cast<std::size_t>(p);
    auto zeige = [&](int zeile, std::string label, std::string wert, std::string name) {
        auto& z = b.zeilen[static_cast<std::size_t>(zeile)];
        z.sichtbar = true;
        z.label = std::move(label);
        z.wert = std::move(wert);
        z.name = std::move(name);
    };
    if (seite >= 0 && seite <= 2) {
        b.titel = ui_text(g, 48) + " " + ofen_name(g, f);
        // Page 1 starts at 16, so its rows read "MSG 17" to "MSG 32"; page 2 covers 33 to 48.
        const int start = seite * 16;
        for (int i = 0; i < kInfo_Zeilen; ++i) {
            const int meldung = start + i;
            zeige(i, "MSG " + zweistellig(meldung + 1),
                  sichtbar(g.MLD_Text_SPS[n][static_cast<std::size_t>(meldung)].view()),
                  Zugangs_Text(g, Zugangs_Wort::Meldung) + " " + zweistellig(meldung + 1));
        }
    } else if (seite == 3) {
        b.titel = "PLC-Info " + ofen_name(g, f);
        for (int s = 0; s < 4; ++s) {
            zeige(s, "Spur " + std::to_string(s + 1), sichtbar(g.Spur_Name[n][static_cast<std::size_t>(s)].view()),
                  Zugangs_Text(g, Zugangs_Wort::Spur) + " " + std::to_string(s + 1));
        }
        // Rows 4 and 7 stay hidden as gaps between the groups, and rows 11..15 stay hidden on this
        // page.
        for (int s = 0; s < 2; ++s) {
            zeige(5 + s, "Soll " + std::to_string(s + 1),
                  sichtbar(g.Spur_Zusatz[n][static_cast<std::size_t>(s)].view()),
                  accessible_text(ui_text(g, 41)) + " " + std::to_string(s + 1));
        }
        zeige(8, "FRG", hex4(bild(f, 214)), "FRG, " + accessible_text(ui_text(g, 89)));
        zeige(9, "CW15", hex4(bild(f, 215)), "CW15");
        zeige(10, "MW29", hex4(bild(f, 29)), "MW29");
    } else if (seite == 4) {
        b.titel = "Log-Dat " + ofen_name(g, f);
        for (int k = 0; k < 11; ++k) {
            const auto ki = static_cast<std::size_t>(k);
            std::string name = sichtbar(g.Kanal_Name[n][ki]);
            // Pads or cuts the name to 12 characters so the format column lines up.
            name.resize(12, ' ');
            Text_Bereinigen(g.Kanal_Einheit[n][ki]);
            std::string format = Text_Bereinigt(Faktor_Format(g.Kanal_Teiler[n][ki]));
            zeige(k, "Kanal" + rechts(std::to_string(k + 1), 2),
                  name + format + sichtbar(g.Kanal_Einheit[n][ki].view()) + zahl::str(g.Kanal_Wort_SP[n][ki]),
                  Zugangs_Text(g, Zugangs_Wort::Kanal) + " " + std::to_string(k + 1));
            // The row's tooltip shows the channel's code and address words in hex.
            b.zeilen[ki].tip = hex4(g.Kanal_Code[n][ki]) + " " + hex4(g.Kanal_Adresse[n][ki]);
        }
    }
    return b;
}

std::string Job_Anzeige(std::int16_t text_status, std::int16_t job_wort,
                        const std::array<FixText<16>, kLadeStatus>& status_texte) {
    const int w = job_wort;
    // "OK" appears only above 1000; exactly 1000 gets no mark and reduces to code 0.
    const std::string marke = w > 1000 ? "OK" : "  ";
    int r = w;
    while (r >= 1000) r -= 1000;
    std::string status;
    if (r >= 0 && r < kLadeStatus) {
        status = sichtbar(status_texte[static_cast<std::size_t>(r)].view());
    } else {
        status = std::to_string(r) + " ?";
        status.resize(16, ' ');
    }
    return rechts(zahl::str(text_status), 6) + " " + rechts(zahl::str(w), 7) + " " + status + " " + marke;
}

Import_Knopf Import_Zustand(const Globale_Daten& g, int p) {
    Import_Knopf k;
    if (p < 1 || p > kOefen || !g.MemCard_Da) return k;
    const auto f = static_cast<std::size_t>(p - 1);
    k.sichtbar = true;
    // An online furnace with a Text_Status of 0 or more counts as uploading, so the button stays
    // disabled.
    k.frei = g.Ofen_Online[f] && g.Text_Status[f] < 0;
    return k;
}

void Import_Anfordern(Globale_Daten& g, int p) {
    if (p < 1 || p > kOefen) return;
    const auto f = static_cast<std::size_t>(p - 1);
    g.Vorrang_Ofen = static_cast<std::int16_t>(f);
    // Setting Text_Status non-negative makes Import_Zustand disable the button until the status
    // goes negative again.
    g.Text_Status[f] = 13;
    g.Vorrang_Schritt = 2;
}

}  // namespace fx
