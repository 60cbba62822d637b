// Feeds arbitrary typed text to the readers of the settings pages: every numeric field must give a value
// inside its limits, a display name exactly 16 characters, and the job read-out any job word without
// reading outside the status text table.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "settings/einstellungen.h"
#include "settings/plc_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static auto g = std::make_unique<fx::Globale_Daten>();
    static fx::Einstellungen_Kopie k;
    const int a = fx::Zahl_Begrenzt(text, 0, 255);
    if (a < 0 || a > 255) __builtin_trap();
    const std::int16_t i = fx::Intervall_Eingabe(text);
    if (i < 5 || i > 3600) __builtin_trap();
    (void)fx::Adresse_Verlassen(k, 0, 3, text);
    (void)fx::Nachlauf_Verlassen(k, 0, text);
    if (k.P_Nachlauf_Temp[0] < 0 || k.P_Nachlauf_Temp[0] > 300) __builtin_trap();
    fx::Druckwerte_Verlassen(*g, text, text.substr(size / 2), text.substr(size / 3));
    if (g->Druck_Zoom < 25 || g->Druck_Zoom > 100 || g->Druck_Zeilen_Log < 10 || g->Druck_Zeilen_Log > 200) {
        __builtin_trap();
    }
    (void)fx::Name2_Verlassen(*g, 0, text);
    if (g->Ofen_Name2[0].view().size() != 16) __builtin_trap();
    if (size >= 4) {
        const auto wort = static_cast<std::int16_t>(data[0] | (data[1] << 8));
        const auto status = static_cast<std::int16_t>(data[2] | (data[3] << 8));
        (void)fx::Job_Anzeige(status, wort, g->Lade_Status_Text);
    }
    return 0;
}
