// Program entry: builds the global data model, the frame, the main window and the controller link, runs
// the start-up sequence and then Qt's event loop, the one thread of the program.
#include <QApplication>
#include <QFont>
#include <memory>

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
#include "link/reply_anbindung.h"
#include "overview/log_import.h"
#include "platform/ereignispfad.h"
#include "link/link_runner_qt.h"
#include "platform/regionalformat_qt.h"
#include "programs/prog_puffer.h"
#include "platform/signal_ende.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Furnalytix"));
    // The windows are laid out in twips for an 8-point dialog font; the desktop's larger default font
    // would cut the furnace names and step texts of the overview's narrow columns.
    QFont schrift = QApplication::font();
    schrift.setPointSizeF(8.0);
    QApplication::setFont(schrift);

    // The model and the controller data image are large: they live on the heap.
    auto g = std::make_unique<fx::Globale_Daten>();
    // The system's number and date form is read once here; every formatter takes it from the model.
    g->Regional = fx::platform::Regionalformat_Aus(QLocale::system());
    const fx::Regionales_Datumsformat datumsformat(g->Regional);
    auto link_daten = std::make_unique<fx::Link_Daten>();
    fx::Hauptmenue menue;
    fx::Rahmen rahmen(*g, menue);
    fx::SystemUhr uhr;
    fx::DialogeQt dialoge(*g);
    fx::FX_MDI fenster(*g, rahmen, dialoge);
    dialoge.set_eltern(&fenster);
    // The one program clip buffer of the run: the controller-program view copies into it, the step editor
    // copies into it and pastes from it.
    auto puffer = std::make_unique<fx::Prog_Puffer>();
    // The reload after the settings window closes tells the link what changed; the menus then follow the
    // language in force.
    fx::Konfig_Meldung konfig_meldung;
    rahmen.haken().konfig_laden = [&] {
        fx::Konfig_Neu_Laden(*g, dialoge, uhr, konfig_meldung);
        fenster.Sprachumschalt();
    };

    // The link: sockets, decoder and polling on Qt, and the assembly of reply processing, recorders,
    // supervision, trend and protocol wired to it. Its ticks come from the main window's Timer1, not from a
    // timer of its own, so that they start only after the start-up and stop first at shutdown. The message
    // state file is the one the start-up opens and the shutdown closes.
    fx::platform::LinkRunner link(*g, *link_daten, nullptr, &fenster);
    link.set_port_plan(fx::port_plan_aus_umgebung());
    fx::Meldefenster_Anbindung meldefenster(rahmen);
    fx::KurvenFensterHaken kurven_haken(menue, rahmen.dienste());
    fx::UebersichtTrendHaken trend_haken(menue, rahmen.dienste());
    auto aufbau = std::make_unique<fx::Link_Aufbau>(*g, *link_daten, uhr, dialoge, rahmen.meldedatei(),
                                                    fx::Link_Fensterhaken{&meldefenster, &kurven_haken, &trend_haken},
                                                    link.link(), link.scheduler(), &konfig_meldung);
    // The log-file import outlives the overview window: its current batch carries over from log to log.
    fx::Log_Import usb_import(*g, dialoge);
    usb_import.set_piepen([] { QApplication::beep(); });
    const auto sende_wort = [&](int ofen_nr, int wort, std::int16_t wert) {
        return link.link().SEND_BEF(ofen_nr, wort, wert);
    };
    fenster.set_timer_handler([&] { aufbau->Timer1(); }, [&] { aufbau->Timer2(); });

    // Every window, with what it takes from the link and the recorders.
    fx::Fensterumgebung umgebung;
    umgebung.bild = &link_daten->SPS_Daten;
    umgebung.SEND_BEF = sende_wort;
    umgebung.puffer = puffer.get();
    umgebung.trend = &aufbau->trend();
    umgebung.USB_Takt = [&] { usb_import.Takt(); };
    umgebung.ueberwachung = &aufbau->ueberwachungs_werte();
    umgebung.reaktions_gueltig = &aufbau->empfang().Reaktions_Gueltig;
    umgebung.lade_frei = &aufbau->empfang().Lade_Frei;
    umgebung.wort999_gelesen = &aufbau->empfang().Wort999_Gelesen;
    umgebung.auftrag_aufgegeben = &aufbau->empfang().Auftrag_Aufgegeben;
    umgebung.meldungen = &aufbau->meldungen();
    umgebung.datumsformat = &datumsformat;
    fx::Alle_Fenster_Anmelden(fenster, umgebung);

    fx::StartRoutinen routinen;
    routinen.winsock_verbinden = [&](int f) { link.link().Winsock_Verbinden(f); };
    routinen.konfig_geladen = [&] { konfig_meldung.festhalten(*g); };
    fx::Startablauf start(*g, rahmen, dialoge, uhr, routinen);
    // SIGTERM and SIGINT end the program as "Beenden" does, without a question: no one is there to answer.
    fx::platform::SignalEnde signal_ende([&] {
        fx::platform::EreignisPfad pfad;
        rahmen.Programm_Beenden(true);
    });
    fenster.show();
    // A failure before the configuration is loaded has been reported; the program ends.
    if (!fenster.MDIForm_Load(start)) return 1;
    return QApplication::exec();
}
