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
#include "frame/link_haken.h"
#include "frame/rahmen.h"
#include "frame/startup.h"
#include "frame/system_uhr.h"
#include "link/batch_recorder.h"
#include "link/link_daten.h"
#include "link/meldetext_upload.h"
#include "link/meldungen.h"
#include "link/online_trend.h"
#include "link/reply_anbindung.h"
#include "link/reply_processing.h"
#include "link/temp_protokoll.h"
#include "link/ueberwachung.h"
#include "overview/log_import.h"
#include "platform/ereignispfad.h"
#include "platform/link_runner.h"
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
    auto trend = std::make_unique<fx::Online_Trend>();
    fx::Hauptmenue menue;
    fx::Rahmen rahmen(*g, menue);
    fx::SystemUhr uhr;
    fx::DialogeQt dialoge(*g);
    fx::FX_MDI fenster(*g, rahmen, dialoge);
    dialoge.set_eltern(&fenster);
    // The one program clip buffer of the run: the controller-program view copies into it, the step editor
    // copies into it and pastes from it.
    auto puffer = std::make_unique<fx::Prog_Puffer>();
    // The reload after the settings window closes; the menus then follow the language in force.
    rahmen.haken().konfig_laden = [&] {
        fx::Konfig_laden(*g, dialoge, uhr);
        fenster.Sprachumschalt();
    };

    // The recorders and the processing of each reply. The message state file is the one the start-up
    // opens and the shutdown closes.
    auto empfang = std::make_unique<fx::Empfangs_Werte>();
    auto ueberwachungs_werte = std::make_unique<fx::Ueberwachungs_Werte>();
    fx::Meldefenster_Anbindung meldefenster(rahmen);
    fx::Meldungs_Datei meldungen(*g, rahmen.meldedatei(), uhr, &meldefenster);
    fx::Konfig_Anbindung konfig(*g, *link_daten, *ueberwachungs_werte, uhr);
    fx::Meldetext_Upload upload(*g, *link_daten, meldungen, konfig, uhr);
    fx::Chargen_Aufzeichnung recorder(*g, uhr, dialoge);
    fx::KurvenFensterHaken kurven_haken(menue, rahmen.dienste());
    recorder.Kurve_Setzen(&kurven_haken);
    recorder.Konfig_Ofen_Sichern_Setzen([&](int f) {
        fx::Dateifehler fehler;
        return fx::Konfig_Ofen_Sichern(*g, f, &fehler) ? std::string() : fehler.text;
    });
    fx::Recorder_Anbindung recorder_anbindung(recorder, *link_daten);
    fx::Antwort_Auswertung antwort(*g, *link_daten, *empfang, meldungen, upload, uhr, dialoge);
    antwort.set_recorder(&recorder_anbindung);
    antwort.set_fenster(&meldefenster);

    // The link's sockets and polling; its ticks come from the main window's Timer1, not from a timer of
    // its own, so that they start only after the start-up and stop first at shutdown.
    fx::platform::LinkRunner link(*g, *link_daten, &antwort, &fenster);
    // FX_PORT_OFFSET moves the controllers' ports (502, 1024) by the same offset as furnace-sim does, for a
    // simulator run by a user who may not bind ports below 1024.
    bool versatz_ok = false;
    const int versatz = qEnvironmentVariableIntValue("FX_PORT_OFFSET", &versatz_ok);
    if (versatz_ok && versatz > 0 && versatz <= 64000) {
        fx::Port_Plan plan;
        plan.versatz = versatz;
        link.set_port_plan(plan);
    }
    antwort.set_winsock_verbinden([&](int f) { link.link().Winsock_Verbinden(f); });
    link.link().set_bei_einrichtung([&](int f) { antwort.bei_einrichtung(f); });
    link.link().set_bei_verbinden([&](int s) { recorder.Quittung_Ungewiss(s); });
    link.scheduler().set_nicht_gesendet([&](int f, int start) {
        if (start == g->Status_Wort[static_cast<std::size_t>(f)]) recorder.Quittung_Ungewiss(f);
    });
    fx::Ueberwachung ueberwachung(*g, *link_daten, *empfang, *ueberwachungs_werte, konfig, uhr);
    link.scheduler().set_ueberwachung([&] { ueberwachung.Durchlauf(); });
    // The log-file import outlives the overview window: its current batch carries over from log to log.
    fx::Log_Import usb_import(*g, dialoge);
    usb_import.set_piepen([] { QApplication::beep(); });
    const auto sende_wort = [&](int ofen_nr, int wort, std::int16_t wert) {
        return link.link().SEND_BEF(ofen_nr, wort, wert);
    };
    fx::UebersichtTrendHaken trend_haken(menue, rahmen.dienste());
    link.scheduler().set_trend([&] { trend->Graph_Online(*g, link_daten->SPS_Daten, &trend_haken); });
    fx::Temperatur_Protokoll protokoll(*g, uhr, empfang->Phase);
    protokoll.Konfig_Sichern_Setzen([&] {
        fx::Dateifehler fehler;
        return fx::Konfig_Sichern(*g, &fehler) ? std::string() : fehler.text;
    });
    fenster.set_timer_handler([&] { link.scheduler().Timer1_Timer(); },
                              [&] { protokoll.Timer2(link_daten->SPS_Daten); });

    // Every window, with what it takes from the link and the recorders.
    fx::Fensterumgebung umgebung;
    umgebung.bild = &link_daten->SPS_Daten;
    umgebung.SEND_BEF = sende_wort;
    umgebung.puffer = puffer.get();
    umgebung.trend = trend.get();
    umgebung.USB_Takt = [&] { usb_import.Takt(); };
    umgebung.ueberwachung = ueberwachungs_werte.get();
    umgebung.reaktions_gueltig = &empfang->Reaktions_Gueltig;
    umgebung.lade_frei = &empfang->Lade_Frei;
    umgebung.wort999_gelesen = &empfang->Wort999_Gelesen;
    umgebung.meldungen = &meldungen;
    umgebung.datumsformat = &datumsformat;
    fx::Alle_Fenster_Anmelden(fenster, umgebung);

    fx::StartRoutinen routinen;
    routinen.winsock_verbinden = [&](int f) { link.link().Winsock_Verbinden(f); };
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
