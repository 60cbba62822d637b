/*
 * Builds the reply processing, recorder, supervision, trend and protocol around shared heap-held
 * values and wires them into the controller link and the polling scheduler through callbacks that
 * capture this. The destructor cancels the configuration subscription and clears every hook it set
 * on the link and the scheduler, so that neither calls into a destroyed assembly. Timer1 drives
 * the scheduler's polling tick, Timer2 the protocol tick with the data image.
 */
#include "link/link_aufbau.h"

#include "frame/konfig.h"
#include "frame/konfig_meldung.h"
#include "link/controller_link.h"
#include "link/poll_scheduler.h"

namespace fx {

// Members are built in declaration order, and the three heap-held values are declared before the
// parts that take them, so *empfang_ and *ueberwachungs_werte_ already exist when those parts are
// constructed.
Link_Aufbau::Link_Aufbau(Globale_Daten& g, Link_Daten& d, const Uhr& uhr, RecordFile& meldedatei,
                         Link_Fensterhaken fenster, ControllerLink& link, PollScheduler& scheduler,
                         Konfig_Meldung* meldung)
    : g_(g),
      d_(d),
      link_(link),
      scheduler_(scheduler),
      meldung_(meldung),
      fenster_(fenster),
      empfang_(std::make_unique<Empfangs_Werte>()),
      ueberwachungs_werte_(std::make_unique<Ueberwachungs_Werte>()),
      trend_(std::make_unique<Online_Trend>()),
      meldungen_(g, meldedatei, uhr, fenster.meldefenster),
      konfig_(g, d, *ueberwachungs_werte_, uhr),
      upload_(g, d, meldungen_, konfig_, uhr),
      recorder_(g, uhr),
      recorder_anbindung_(recorder_, d),
      antwort_(g, d, *empfang_, meldungen_, upload_, uhr),
      ueberwachung_(g, d, *empfang_, *ueberwachungs_werte_, konfig_, uhr),
      protokoll_(g, uhr, empfang_->Phase) {
    recorder_.Kurve_Setzen(fenster.kurve);
    // A batch's configuration record is saved when it starts, the protocols' batch numbers with each header.
    recorder_.Konfig_Ofen_Sichern_Setzen([this](int f) {
        Dateifehler fehler;
        return Konfig_Ofen_Sichern(g_, f, &fehler) ? std::string() : fehler.text;
    });
    protokoll_.Konfig_Sichern_Setzen([this] {
        Dateifehler fehler;
        return Konfig_Sichern(g_, &fehler) ? std::string() : fehler.text;
    });
    antwort_.set_recorder(&recorder_anbindung_);
    antwort_.set_fenster(fenster.meldefenster);
    antwort_.set_server_meldung(fenster.server_meldung);
    // Lets the reply processing set up a furnace's socket anew through the link.
    antwort_.set_winsock_verbinden([this](int f) { link_.Winsock_Verbinden(f); });

    link_.set_verarbeitung(&antwort_);
    link_.set_bei_einrichtung([this](int f) { antwort_.bei_einrichtung(f); });
    link_.set_bei_senden([this](int f, int start, int anzahl) { antwort_.gesendet(f, start, anzahl); });
    // What was told to a controller on a connection that ended may not have reached it.
    link_.set_bei_verbinden([this](int s) { recorder_.Quittung_Ungewiss(s); });
    // Only an unsent block that starts at the furnace's status word makes the recorder's
    // acknowledgement uncertain; other unsent blocks are ignored.
    scheduler_.set_nicht_gesendet([this](int f, int start) {
        if (start == g_.Status_Wort[static_cast<std::size_t>(f)]) recorder_.Quittung_Ungewiss(f);
    });
    scheduler_.set_ueberwachung([this] { ueberwachung_.Durchlauf(); });
    // The trend reads empfang_->Gelesen through this pointer, so both see the same values.
    trend_->gelesen = &empfang_->Gelesen;
    scheduler_.set_trend([this] { trend_->Graph_Online(g_, d_.SPS_Daten, fenster_.trend); });

    if (meldung_) {
        // abo_ keeps the subscription so that the destructor can cancel it.
        abo_ = meldung_->abonnieren([this](const Konfig_Aenderung& a) { Konfig_Aenderung_Uebernehmen(g_, a); });
    }
}

Link_Aufbau::~Link_Aufbau() {
    if (meldung_) meldung_->abbestellen(abo_);
    scheduler_.set_trend({});
    scheduler_.set_ueberwachung({});
    scheduler_.set_nicht_gesendet({});
    link_.set_bei_senden({});
    link_.set_bei_verbinden({});
    link_.set_bei_einrichtung({});
    link_.set_verarbeitung(nullptr);
}

void Link_Aufbau::Timer1() { scheduler_.Timer1_Timer(); }

void Link_Aufbau::Timer2() { protokoll_.Timer2(d_.SPS_Daten); }

}  // namespace fx
