// The link pipeline of one program run, assembled in one place: the reply processing with the message state
// file and the message-text upload, the batch recorder, the supervision pass, the online trend and the
// temperature protocol, wired to the controller link and its polling scheduler. The program and the
// integration tests build the same object; the program adds only the Qt parts (the sockets and timers of
// the link runner, the windows behind the hooks). What the link finds by itself goes to the overview's
// error list, never into a box that would take the keys; the one box it shows is the differing
// operator-panel servers' notice, which the system gives as a box of its own.
//
// Use:
//     platform::LinkRunner runner(g, d, nullptr, &anzeige);            // sockets, decoder, scheduler
//     Link_Aufbau aufbau(g, d, uhr, meldedatei, hooks, runner.link(), runner.scheduler(), &meldung);
//     fenster.set_timer_handler([&] { aufbau.Timer1(); }, [&] { aufbau.Timer2(); });
// The assembly must be destroyed before the link and the scheduler it was given (it unhooks itself).
#pragma once

#include <memory>
#include <string>

#include "frame/globale_daten.h"
#include "link/batch_recorder.h"
#include "link/link_daten.h"
#include "link/meldetext_upload.h"
#include "link/meldungen.h"
#include "link/online_trend.h"
#include "link/reply_anbindung.h"
#include "link/reply_processing.h"
#include "link/temp_protokoll.h"
#include "link/ueberwachung.h"

namespace fx {

class ControllerLink;
class PollScheduler;
class Konfig_Meldung;
class RecordFile;
class Uhr;
class Kurven_Fenster;

// The windows as the link reaches them; any may be null (no such window in this run or test).
struct Link_Fensterhaken {
    Meldefenster* meldefenster = nullptr;
    Kurven_Fenster* kurve = nullptr;
    Trend_Anzeige* trend = nullptr;
    Dialoge* server_meldung = nullptr;  // the box of differing operator-panel servers
};

class Link_Aufbau {
public:
    // meldedatei: the message state file that the start-up opens and the shutdown closes. meldung: the
    // configuration change notice to follow (null: none).
    Link_Aufbau(Globale_Daten& g, Link_Daten& d, const Uhr& uhr, RecordFile& meldedatei,
                Link_Fensterhaken fenster, ControllerLink& link, PollScheduler& scheduler,
                Konfig_Meldung* meldung = nullptr);
    ~Link_Aufbau();
    Link_Aufbau(const Link_Aufbau&) = delete;
    Link_Aufbau& operator=(const Link_Aufbau&) = delete;

    // The main window's two timers: the polling tick (100 ms) and the protocol tick (1 s).
    void Timer1();
    void Timer2();

    Empfangs_Werte& empfang() { return *empfang_; }
    Ueberwachungs_Werte& ueberwachungs_werte() { return *ueberwachungs_werte_; }
    Meldungs_Datei& meldungen() { return meldungen_; }
    Chargen_Aufzeichnung& recorder() { return recorder_; }
    Antwort_Auswertung& antwort() { return antwort_; }
    Online_Trend& trend() { return *trend_; }
    Temperatur_Protokoll& protokoll() { return protokoll_; }

private:
    Globale_Daten& g_;
    Link_Daten& d_;
    ControllerLink& link_;
    PollScheduler& scheduler_;
    Konfig_Meldung* meldung_;
    int abo_ = 0;
    Link_Fensterhaken fenster_;
    // The values the parts share are large: they live on the heap.
    std::unique_ptr<Empfangs_Werte> empfang_;
    std::unique_ptr<Ueberwachungs_Werte> ueberwachungs_werte_;
    std::unique_ptr<Online_Trend> trend_;
    Meldungs_Datei meldungen_;
    Konfig_Anbindung konfig_;
    Meldetext_Upload upload_;
    Chargen_Aufzeichnung recorder_;
    Recorder_Anbindung recorder_anbindung_;
    Antwort_Auswertung antwort_;
    Ueberwachung ueberwachung_;
    Temperatur_Protokoll protokoll_;
};

}  // namespace fx
