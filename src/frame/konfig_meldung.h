// The notice that the configuration in force changed. The settings window applies its values to the model
// and, when it closes, the configuration is reloaded through one routine (Konfig_Neu_Laden). That routine
// compares what the running parts depend on with the configuration announced last (held since the start-up
// loaded it) and tells every subscriber which furnaces changed, so that no part has to keep a copy of the
// configuration and compare it on every reply or tick.
//
// One thread: subscribers run inside Konfig_Neu_Laden, in the order they subscribed. A subscriber may not
// subscribe or unsubscribe while the notice runs.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "frame/globale_daten.h"

namespace fx {

class Dialoge;
class Uhr;
struct Dateifehler;

// What a reload changed, per furnace index.
struct Konfig_Aenderung {
    // The layout word or the link kind (Modbus/TCP or telegrams): every value derived from them (mailbox
    // word, channel table, message count, program flag) is to be made anew.
    ProOfen<bool> layout{};
    // Address, server byte or link kind, everything the socket set-up reads: the socket is to be set up anew.
    ProOfen<bool> adresse{};

    bool leer() const;
};

// The configuration values the running parts depend on, as they stand at one moment.
struct Konfig_Stand {
    ProSpalte<std::int16_t> Ofen_Art{};
    std::array<bool, kOefen + 1> IP_Modus{};
    ProOfen<std::array<std::uint8_t, 4>> IP_Adresse{};
    ProOfen<std::uint8_t> HMI_Oktett{};

    static Konfig_Stand aus(const Globale_Daten& g);
};

// The furnaces whose values differ between two states.
Konfig_Aenderung Konfig_Unterschied(const Konfig_Stand& vorher, const Konfig_Stand& nachher);

class Konfig_Meldung {
public:
    using Abonnent = std::function<void(const Konfig_Aenderung&)>;

    // Returns a number for abbestellen.
    int abonnieren(Abonnent abonnent);
    void abbestellen(int nummer);

    // Holds the configuration in force without a notice (after the start-up has loaded it).
    void festhalten(const Globale_Daten& g) { stand_ = Konfig_Stand::aus(g); }
    // Compares the model with the configuration held, holds the model's values and tells every subscriber
    // what changed; nobody is told of an empty change. Without a configuration held it only holds this one.
    Konfig_Aenderung anwenden(const Globale_Daten& g);

private:
    struct Eintrag {
        int nummer;
        Abonnent abonnent;
    };
    std::vector<Eintrag> abonnenten_;
    int naechste_ = 1;
    std::optional<Konfig_Stand> stand_;
};

// Reloads the configuration file into the model (Konfig_laden) and raises the notice for what changed
// since the configuration announced last. Returns Konfig_laden's result; the notice is raised whether or
// not the file could be written back, since the model holds the new values either way.
bool Konfig_Neu_Laden(Globale_Daten& g, Dialoge& dialoge, const Uhr& uhr, Konfig_Meldung& meldung,
                      Dateifehler* fehler = nullptr);

}  // namespace fx
