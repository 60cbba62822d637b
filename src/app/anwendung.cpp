#include "app/anwendung.h"

#include <QApplication>
#include <QFont>
#include <QTimer>

#include "app/alle_fenster.h"
#include "frame/FX_MDI.h"
#include "frame/dialoge_qt.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/konfig.h"
#include "frame/konfig_meldung.h"
#include "frame/link_haken.h"
#include "frame/rahmen.h"
#include "frame/startup.h"
#include "frame/system_uhr.h"
#include "link/link_aufbau.h"
#include "link/link_daten.h"
#include "link/link_runner_qt.h"
#include "link/reply_anbindung.h"
#include "overview/log_import.h"
#include "platform/ereignispfad.h"
#include "platform/regionalformat_qt.h"
#include "platform/signal_ende.h"
#include "programs/prog_puffer.h"

namespace fx {

Anwendung::Anwendung(Anwendung_Optionen optionen) {
    // The windows are laid out in twips for an 8-point dialog font; the desktop's larger default font
    // would cut the furnace names and step texts of the overview's narrow columns.
    QFont schrift = QApplication::font();
    schrift.setPointSizeF(8.0);
    QApplication::setFont(schrift);

    // The model and the controller data image are large: they live on the heap.
    g_ = std::make_unique<Globale_Daten>();
    // The system's number and date form is read once here; every window, export and start-up step takes it
    // from the model.
    g_->Regional = optionen.regional ? *optionen.regional : platform::Regionalformat_Aus(QLocale::system());
    link_daten_ = std::make_unique<Link_Daten>();
    menue_ = std::make_unique<Hauptmenue>();
    rahmen_ = std::make_unique<Rahmen>(*g_, *menue_);
    uhr_ = std::make_unique<SystemUhr>();
    if (optionen.dialoge) {
        dialoge_ = optionen.dialoge;
    } else {
        eigene_dialoge_ = std::make_unique<DialogeQt>(*g_);
        dialoge_ = eigene_dialoge_.get();
    }
    fenster_ = std::make_unique<FX_MDI>(*g_, *rahmen_, *dialoge_);
    if (eigene_dialoge_) eigene_dialoge_->set_eltern(fenster_.get());
    // The one program clip buffer of the run: the controller-program view copies into it, the step editor
    // copies into it and pastes from it.
    puffer_ = std::make_unique<Prog_Puffer>();
    // The reload after the settings window closes tells the link what changed; the menus then follow the
    // language in force.
    konfig_meldung_ = std::make_unique<Konfig_Meldung>();
    rahmen_->haken().konfig_laden = [this] {
        Konfig_Neu_Laden(*g_, *dialoge_, *uhr_, *konfig_meldung_);
        fenster_->Sprachumschalt();
    };

    // The link: sockets, decoder and polling on Qt, and the assembly of reply processing, recorders,
    // supervision, trend and protocol wired to it. Its ticks come from the main window's Timer1, not from a
    // timer of its own, so that they start only after the start-up and stop first at shutdown. The message
    // state file is the one the start-up opens and the shutdown closes.
    link_ = std::make_unique<platform::LinkRunner>(*g_, *link_daten_, nullptr, fenster_.get());
    Port_Plan plan = port_plan_aus_umgebung();
    if (optionen.port_versatz) plan.versatz = *optionen.port_versatz;
    link_->set_port_plan(plan);
    meldefenster_ = std::make_unique<Meldefenster_Anbindung>(*rahmen_);
    kurven_haken_ = std::make_unique<KurvenFensterHaken>(*menue_, rahmen_->dienste());
    trend_haken_ = std::make_unique<UebersichtTrendHaken>(*menue_, rahmen_->dienste());
    aufbau_ =
        std::make_unique<Link_Aufbau>(*g_, *link_daten_, *uhr_, rahmen_->meldedatei(),
                                      Link_Fensterhaken{meldefenster_.get(), kurven_haken_.get(), trend_haken_.get(),
                                                        dialoge_},
                                      link_->link(), link_->scheduler(), konfig_meldung_.get());
    // The log-file import outlives the overview window: its current batch carries over from log to log. It
    // runs on a timer of its own once a second, whichever windows are open, from the end of the start-up to
    // the shutdown, and stops and starts again with the link's timers. Not a timer path: its messages and its
    // replace question are modal boxes, and a tick that comes while one is open does nothing.
    usb_import_ = std::make_unique<Log_Import>(*g_, *dialoge_);
    usb_import_->set_piepen([] { QApplication::beep(); });
    usb_takt_ = new QTimer(fenster_.get());
    usb_takt_->setObjectName(QStringLiteral("USB_Takt"));
    usb_takt_->setInterval(1000);
    QObject::connect(usb_takt_, &QTimer::timeout, usb_takt_,
                     [this] { usb_import_->Takt(!menue_->enabled(Menue::mnuform5)); });
    RahmenHaken& haken = rahmen_->haken();
    haken.timer_stoppen = [this, stoppen = std::move(haken.timer_stoppen)] {
        usb_takt_->stop();
        if (stoppen) stoppen();
    };
    haken.timer_starten = [this, starten = std::move(haken.timer_starten)] {
        if (starten) starten();
        usb_takt_->start();
    };
    fenster_->set_timer_handler([this] { aufbau_->Timer1(); }, [this] { aufbau_->Timer2(); });

    // Every window, with what it takes from the link and the recorders.
    umgebung_.bild = &link_daten_->SPS_Daten;
    umgebung_.SEND_BEF = [this](int ofen_nr, int wort, std::int16_t wert) {
        return link_->link().SEND_BEF(ofen_nr, wort, wert);
    };
    umgebung_.Ausgang_Senden = [this](int ofen_nr) { return link_->scheduler().Ausgang_Senden(ofen_nr - 1); };
    umgebung_.puffer = puffer_.get();
    umgebung_.trend = &aufbau_->trend();
    umgebung_.ueberwachung = &aufbau_->ueberwachungs_werte();
    umgebung_.reaktions_gueltig = &aufbau_->empfang().Reaktions_Gueltig;
    umgebung_.lade_frei = &aufbau_->empfang().Lade_Frei;
    umgebung_.wort999_gelesen = &aufbau_->empfang().Wort999_Gelesen;
    umgebung_.auftrag_aufgegeben = &aufbau_->empfang().Auftrag_Aufgegeben;
    umgebung_.gelesen = [this](int ofen, int wort) {
        return SPS_Abbild::gueltig(ofen, wort) &&
               aufbau_->empfang().Gelesen[static_cast<std::size_t>(ofen)].test(static_cast<std::size_t>(wort));
    };
    umgebung_.vor_befehl = [this](int ofen, int wort) {
        return SPS_Abbild::gueltig(ofen, wort) &&
               link_daten_->Vor_Befehl[static_cast<std::size_t>(ofen)].test(static_cast<std::size_t>(wort));
    };
    umgebung_.meldungen = &aufbau_->meldungen();
    Alle_Fenster_Anmelden(*fenster_, umgebung_);

    if (optionen.signale) {
        // SIGTERM and SIGINT end the program as "Beenden" does, without a question: no one is there to
        // answer.
        signal_ende_ = std::make_unique<platform::SignalEnde>([this] {
            platform::EreignisPfad pfad;
            rahmen_->Programm_Beenden(true);
        });
    }
}

// Parts go in the reverse order of their making, as the locals of a main() would: the link and its
// assembly before the main window whose panels they write to.
Anwendung::~Anwendung() = default;

bool Anwendung::beendet() const { return rahmen_->beendet(); }

bool Anwendung::starten() {
    StartRoutinen routinen;
    routinen.winsock_verbinden = [this](int f) { link_->link().Winsock_Verbinden(f); };
    routinen.konfig_geladen = [this] { konfig_meldung_->festhalten(*g_); };
    Startablauf start(*g_, *rahmen_, *dialoge_, *uhr_, routinen);
    fenster_->show();
    // A failure before the configuration is loaded has been reported; the program ends.
    if (!fenster_->MDIForm_Load(start)) return false;
    usb_takt_->start();
    return true;
}

}  // namespace fx
