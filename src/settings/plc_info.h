// The controller information pages of the settings window, without Qt: five pages about one furnace's
// controller (three pages of message texts, track and set-point names with three identity words, the log
// channels), paging with "<" and ">", the state of the button that fetches the message texts from the
// controller, the request of that fetch, and the read-out of the controller's job word.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frame/globale_daten.h"
#include "link/sps_daten.h"

namespace fx {

inline constexpr int kInfo_Seiten = 5;
inline constexpr int kInfo_Zeilen = 16;
inline constexpr int kJob_Wort = 388;

// The next and previous page; a furnace with 32 messages or fewer skips the third message page.
int Info_Weiter(int seite, int mld_anzahl);
int Info_Zurueck(int seite, int mld_anzahl);

struct Info_Zeile {
    bool sichtbar = false;
    std::string label, tip, wert;
    std::string name;  // what assistive technology reads for the row's field, in the current language
};
struct Info_Seite_Bild {
    std::string titel;
    std::array<Info_Zeile, kInfo_Zeilen> zeilen;
};
// Page `seite` (0..4) of furnace number p (1..8). The log-channel page cleans the channel units of control
// characters in the model.
Info_Seite_Bild PLC_Info_Seite(Globale_Daten& g, const SPS_Abbild& bild, int p, int seite);

// The job read-out: upload state, job word, the status text of the job code and "OK" once the controller
// answered. A code outside the status text table shows its number and "?".
std::string Job_Anzeige(std::int16_t text_status, std::int16_t job_wort,
                        const std::array<FixText<16>, kLadeStatus>& status_texte);

// The fetch button of furnace number p: shown only when the controller-card folder exists, enabled only
// while the furnace is online and no upload runs.
struct Import_Knopf {
    bool sichtbar = false;
    bool frei = false;
};
Import_Knopf Import_Zustand(const Globale_Daten& g, int p);
// Requests the upload of furnace number p: the poller serves it next and the link carries the upload out.
void Import_Anfordern(Globale_Daten& g, int p);

}  // namespace fx
