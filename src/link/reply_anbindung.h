// How the reply processing, the message text upload and the supervision pass reach the rest of the program:
// the message window through the main window's registry, the batch recorder, and the configuration with
// everything that follows from a furnace's layout word. The app builds these once and hands them over.
#pragma once

#include "frame/konfig_meldung.h"
#include "link/meldetext_upload.h"
#include "link/meldungen.h"
#include "link/reply_processing.h"

namespace fx {

class Rahmen;
class Chargen_Aufzeichnung;
class Dialoge;
struct Link_Daten;
struct Ueberwachungs_Werte;

// Every value that follows from the layout word Ofen_Art(n) and the link kind of furnace number n (1..8):
// the layout values, message count, program flag, mailbox word, kind text and channel table. Run whenever
// either changes, so that no word is ever addressed through a value of the old layout.
void Ofen_Ableitungen_Erneuern(Globale_Daten& g, int n);

// What a configuration change means for the link: a furnace whose layout word or link kind changed gets its
// derived values made anew at once, before any reply is addressed through them (above all the mailbox that
// gets acknowledged); a furnace whose address, server byte or link kind changed has its socket set up anew
// by the scheduler's next visit (Adresse_Neu).
void Konfig_Aenderung_Uebernehmen(Globale_Daten& g, const Konfig_Aenderung& aenderung);

// The message window, open while the main window's registry says so.
class Meldefenster_Anbindung : public Meldefenster {
public:
    explicit Meldefenster_Anbindung(Rahmen& rahmen) : rahmen_(rahmen) {}
    bool offen() const override;
    void CODE_Akt() override;
    void Meld_Akt() override;

private:
    Rahmen& rahmen_;
};

class Recorder_Anbindung : public Chargen_Schreiber {
public:
    Recorder_Anbindung(Chargen_Aufzeichnung& recorder, const Link_Daten& d) : recorder_(recorder), d_(d) {}
    bool Charge_Aufzeichnen(int n, const DateTime& status_zeit) override;

private:
    Chargen_Aufzeichnung& recorder_;
    const Link_Daten& d_;
};

// The configuration file with the take-over of the identity the controllers reported. A reported layout word
// whose channel table would lie outside the data words is not taken over (the stored one stays, with a line
// in the error list); the rest of that furnace's identity is.
class Konfig_Anbindung : public Konfig_Speicher {
public:
    // uhr dates the error-list lines.
    Konfig_Anbindung(Globale_Daten& g, const Link_Daten& d, Ueberwachungs_Werte& u, const Uhr& uhr)
        : g_(g), d_(d), u_(u), uhr_(uhr) {}
    void Konfig_Sichern_Uebernahme() override;
    void Kanaltabelle_Erneuern(int f) override;

private:
    Globale_Daten& g_;
    const Link_Daten& d_;
    Ueberwachungs_Werte& u_;
    const Uhr& uhr_;
};

}  // namespace fx
