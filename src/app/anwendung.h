// The whole program as one object: the global data model, the frame, the main window with every window
// registered, the controller link with its assembly of reply processing and recorders, the log-file import
// and the start-up. main() builds one and runs Qt's event loop; tests build the same, so that what they
// drive is wired exactly as the program is.
#pragma once

#include <memory>
#include <optional>

#include "base/regionalformat.h"
#include "frame/fensterumgebung.h"

class QTimer;

namespace fx {

class Dialoge;
class DialogeQt;
class FX_MDI;
class Hauptmenue;
class Konfig_Meldung;
class Link_Aufbau;
class Log_Import;
class Meldefenster_Anbindung;
class KurvenFensterHaken;
class UebersichtTrendHaken;
class Rahmen;
class SystemUhr;
struct Globale_Daten;
struct Link_Daten;
struct Prog_Puffer;
namespace platform {
class LinkRunner;
class SignalEnde;
}  // namespace platform

struct Anwendung_Optionen {
    // The boxes and questions; null: the program's own modal boxes over the main window.
    Dialoge* dialoge = nullptr;
    // The port offset of the controllers (a simulator's); unset: FX_PORT_OFFSET.
    std::optional<int> port_versatz{};
    // SIGTERM and SIGINT end the program as "Beenden" does; only one such handler may exist at a time.
    bool signale = true;
    // The system's number and date form; unset: read from the user's locale.
    std::optional<Regionalformat> regional{};
};

class Anwendung {
public:
    // Needs a QApplication. Builds everything; nothing runs before starten().
    explicit Anwendung(Anwendung_Optionen optionen = {});
    ~Anwendung();
    Anwendung(const Anwendung&) = delete;
    Anwendung& operator=(const Anwendung&) = delete;

    // Shows the main window and runs the start-up sequence, which shows the overview and starts the link's
    // timers. False: a step before the configuration was loaded failed and was reported, or the program was
    // ended while the start-up waited for a box; the program ends.
    bool starten();
    // The shutdown has run ("Beenden", the main window closed, a termination signal): main() ends.
    bool beendet() const;

    Globale_Daten& g() { return *g_; }
    Link_Daten& link_daten() { return *link_daten_; }
    Hauptmenue& menue() { return *menue_; }
    Rahmen& rahmen() { return *rahmen_; }
    FX_MDI& fenster() { return *fenster_; }
    Dialoge& dialoge() { return *dialoge_; }
    platform::LinkRunner& link() { return *link_; }
    Link_Aufbau& aufbau() { return *aufbau_; }
    Log_Import& usb_import() { return *usb_import_; }
    // The import's one-second timer.
    QTimer* usb_takt() const { return usb_takt_; }
    Prog_Puffer& puffer() { return *puffer_; }
    const Fensterumgebung& umgebung() const { return umgebung_; }

private:
    std::unique_ptr<Globale_Daten> g_;
    std::unique_ptr<Link_Daten> link_daten_;
    std::unique_ptr<Hauptmenue> menue_;
    std::unique_ptr<Rahmen> rahmen_;
    std::unique_ptr<SystemUhr> uhr_;
    std::unique_ptr<DialogeQt> eigene_dialoge_;
    Dialoge* dialoge_ = nullptr;
    std::unique_ptr<FX_MDI> fenster_;
    std::unique_ptr<Prog_Puffer> puffer_;
    std::unique_ptr<Konfig_Meldung> konfig_meldung_;
    std::unique_ptr<platform::LinkRunner> link_;
    std::unique_ptr<Meldefenster_Anbindung> meldefenster_;
    std::unique_ptr<KurvenFensterHaken> kurven_haken_;
    std::unique_ptr<UebersichtTrendHaken> trend_haken_;
    std::unique_ptr<Link_Aufbau> aufbau_;
    std::unique_ptr<Log_Import> usb_import_;
    QTimer* usb_takt_ = nullptr;  // owned by the main window
    Fensterumgebung umgebung_;
    std::unique_ptr<platform::SignalEnde> signal_ende_;
};

}  // namespace fx
