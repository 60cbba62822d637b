// Enters a simulated controller into a test's configuration as the furnace the program polls: its address
// on Modbus/TCP, switched on, and the identity it reports (name, serial, options, layout, limits), so the
// program takes it over without a reload notice.
#pragma once

#include <QHostAddress>
#include <cstddef>
#include <cstdint>

#include "base/codecs.h"
#include "frame/globale_daten.h"
#include "furnace-sim/process_model.h"

namespace test {

inline void Ofen_Eintragen(fx::Globale_Daten& g, std::size_t f, const QHostAddress& adresse,
                           const fxsim::Identity& id) {
    const quint32 a = adresse.toIPv4Address();
    g.IP_Adresse[f] = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                       static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
    g.IP_Modus[f] = false;
    g.Ofen_Aktiv_Option[f] = true;
    g.Ofen_Name[f] = id.name;
    g.Ofen_Name2[f] = g.Ofen_Name[f];
    g.Ofen_Serie[f] = id.serial;
    g.Ofen_Optionen[f] = fx::MKI(id.optionWord);
    g.Ofen_Art[f + 1] = id.layoutWord;
    g.Max_Temp[f] = id.maxTemperature;
    g.Tuer_Freigabe[f] = id.doorTemperature;
    g.Max_Steigung[f] = id.maxGradient;
}

}  // namespace test
