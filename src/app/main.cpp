// Program entry: builds the global data model, the frame, the main window and the controller link, runs
// the start-up sequence and then Qt's event loop, the one thread of the program.
#include <QApplication>
#include <memory>

#include "frame/FX_MDI.h"
#include "frame/dialoge_qt.h"
#include "frame/globale_daten.h"
#include "frame/hauptmenue.h"
#include "frame/konfig.h"
#include "frame/link_haken.h"
#include "frame/rahmen.h"
#include "frame/startup.h"
#include "frame/system_uhr.h"
#include "link/FX_frmDaten.h"
#include "link/link_daten.h"
#include "link/online_trend.h"
#include "link/temp_protokoll.h"
#include "overview/FX_Menue.h"
#include "platform/link_runner.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Furnalytix"));

    // The model and the controller data image are large: they live on the heap.
    auto g = std::make_unique<fx::Globale_Daten>();
    auto link_daten = std::make_unique<fx::Link_Daten>();
    auto trend = std::make_unique<fx::Online_Trend>();
    fx::Hauptmenue menue;
    fx::Rahmen rahmen(*g, menue);
    fx::SystemUhr uhr;
    fx::DialogeQt dialoge(*g);
    fx::FX_MDI fenster(*g, rahmen, dialoge);
    dialoge.set_eltern(&fenster);
    fx::FX_frmDaten::anmelden(fenster);
    rahmen.haken().konfig_laden = [&] { fx::Konfig_laden(*g, dialoge, uhr); };

    // The link's sockets and polling; its ticks come from the main window's Timer1, not from a timer of
    // its own, so that they start only after the start-up and stop first at shutdown.
    fx::platform::LinkRunner link(*g, *link_daten, nullptr, &fenster);
    fx::FX_Menue_Anmelden(fenster, link_daten->SPS_Daten,
                          [&](int ofen_nr, int wort, std::int16_t wert) { link.link().SEND_BEF(ofen_nr, wort, wert); });
    fx::UebersichtTrendHaken trend_haken(menue, rahmen.dienste());
    link.scheduler().set_trend([&] { trend->Graph_Online(*g, link_daten->SPS_Daten, &trend_haken); });
    fx::Temperatur_Protokoll protokoll(*g, uhr);
    protokoll.Konfig_Sichern_Setzen([&] { fx::Konfig_Sichern(*g); });
    fenster.set_timer_handler([&] { link.scheduler().Timer1_Timer(); },
                              [&] { protokoll.Timer2(link_daten->SPS_Daten); });

    fx::StartRoutinen routinen;
    routinen.winsock_verbinden = [&](int f) { link.link().Winsock_Verbinden(f); };
    fx::Startablauf start(*g, rahmen, dialoge, uhr, routinen);
    fenster.show();
    // A failure before the configuration is loaded has been reported; the program ends.
    if (!fenster.MDIForm_Load(start)) return 1;
    return QApplication::exec();
}
