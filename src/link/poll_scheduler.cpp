#include "link/poll_scheduler.h"

#include "base/codecs.h"
#include "base/zahl_text.h"
#include "frame/ui_text.h"

namespace fx {
namespace {

constexpr int Lauf_Laenge = 12;

}  // namespace

int fehler_nummer(const std::exception& e) {
    if (const auto* s = dynamic_cast<const Socket_Fehler*>(&e)) return s->nummer();
    if (const auto* t = dynamic_cast<const Tick_Fehler*>(&e)) return t->nummer();
    if (dynamic_cast<const std::out_of_range*>(&e) != nullptr) return 9;
    if (dynamic_cast<const std::overflow_error*>(&e) != nullptr) return 6;
    return 5;
}

PollScheduler::PollScheduler(Globale_Daten& g, Link_Daten& d, ControllerLink& link, Uhr& uhr, Zufall& zufall,
                             Link_Anzeige* anzeige)
    : g_(g),
      d_(d),
      link_(link),
      uhr_(uhr),
      zufall_(zufall),
      anzeige_(anzeige),
      fehlerliste_(g.Fehlerliste, uhr, g.Regional) {}

std::string PollScheduler::text(int n) const { return Text_Nr(g_, n); }

std::string PollScheduler::prefix(int f) const {
    const auto i = static_cast<std::size_t>(f);
    const char* buchstabe = g_.IP_Modus[i] ? "P:" : (g_.HMI_Oktett[i] != 0 ? "M:" : "T:");
    return buchstabe + std::to_string((f + 1) % 10);
}

void PollScheduler::panel_setzen(int f, const std::string& t) {
    panel_[static_cast<std::size_t>(f)] = t;
    if (anzeige_) anzeige_->panel_text(f, t);
}

int PollScheduler::postfach_schritt(int f) const {
    const int b = g_.Status_Wort[static_cast<std::size_t>(f)];
    if (b == 150) return 1;
    if (b == 220) return 2;
    if (b >= 400) return 5;
    return 0;
}

void PollScheduler::Timer1_Timer() {
    fehler_ofen_.reset();
    try {
        marke_ = 10;
        marke_ = 20;
        if (Abfrage_Ofen_ < 0 || Abfrage_Ofen_ >= Ofen_Anzahl) {
            // Start of a sweep over all furnaces.
            Abfrage_Ofen_ = 0;
            marke_ = 21;
            g_.Seite_Zaehler = static_cast<std::int16_t>(g_.Seite_Zaehler > 0 ? g_.Seite_Zaehler - 1 : 0);
            marke_ = 22;
            marke_ = 23;
            // The controller-parameter entry is enabled during a sweep exactly when some furnace was
            // found connected during the previous one.
            regler_menue_ = Regler_Menue_Ein_;
            Regler_Menue_Ein_ = false;
            marke_ = regler_menue_ ? 25 : 27;
            if (anzeige_) anzeige_->regler_menue(regler_menue_);
            marke_ = 29;
        }
        bedient_ = Abfrage_Ofen_;
        marke_ = 30;
        if (ofen_bedienen(bedient_) == Weiter::Naechster_Ofen) {
            marke_ = 150;
            naechster_ofen();
            marke_ = 160;
        }
        versuche_pruefen();
        marke_ = 170;
        if (ueberwachung_) ueberwachung_();
        marke_ = 310;
        if (trend_) trend_();
        marke_ = 320;
    } catch (const Tick_Fehler& e) {
        if (e.marke() != 0) marke_ = e.marke();
        fehler_behandeln(e.nummer());
    } catch (const std::exception& e) {
        fehler_behandeln(fehler_nummer(e));
    } catch (...) {
        fehler_behandeln(5);
    }
}

PollScheduler::Weiter PollScheduler::ofen_bedienen(int f) {
    const auto i = static_cast<std::size_t>(f);
    marke_ = 40;
    if (d_.Warte_Runden[i] > 0) {
        // Backing off after a failed connect: the visit sends nothing and leaves the panel alone.
        --d_.Warte_Runden[i];
        ++Abfrage_Ofen_;
        return Weiter::Ueberwachung;
    }

    marke_ = 70;
    Socket_Steuerung& socket = link_.socket(f);
    if (!g_.Ofen_Aktiv_Option[i] || g_.Adresse_Neu[i]) {
        frist_[i].reset();
        if (socket.zustand() != socket_zustand::Geschlossen) link_.schliessen(f);
        g_.Ofen_Online[i] = false;
        if (g_.Adresse_Neu[i]) {
            g_.Umschalt = 0;
            link_.Winsock_Verbinden(f);
            g_.Adresse_Neu[i] = false;
        }
        panel_setzen(f, prefix(f) + text(8));
        return Weiter::Naechster_Ofen;
    }

    if (frist_[i]) {
        // A visit during the furnace's connect attempt only looks at its outcome.
        versuch_pruefen(f);
        return Weiter::Naechster_Ofen;
    }

    const int zustand = socket.zustand();
    g_.Ofen_Online[i] = zustand == socket_zustand::Verbunden;
    if (g_.Ofen_Online[i]) {
        Regler_Menue_Ein_ = true;
        if (g_.Param_Seite - 1 != f) {  // the settings window's furnace page stops its traffic
            if (g_.Anforderung[i] > 0) {
                ausgang_senden(f);
            } else if (g_.Lese_Start[i] < 0) {
                lesen(f);
            } else if (d_.Antwort_Wartezeit[i] > 5) {
                g_.Lese_Start[i] = -3;  // abandoned; the next visit reads on
                d_.Antwort_Wartezeit[i] = 0;
            } else {
                ++d_.Antwort_Wartezeit[i];
            }
        }
        marke_ = 90;
        marke_ = 100;
        if (d_.Empfang_Fehler[i] != 0) {
            panel_setzen(f, prefix(f) + text(9) + " Fehler" + zahl::str(d_.Empfang_Fehler[i]));
            return Weiter::Naechster_Ofen;
        }
        marke_ = 110;
        int& pos = Lauf_Position_[i];
        if (++pos < 1 || pos > Lauf_Laenge) pos = 1;
        char mark = static_cast<char>(127);
        if (g_.Text_Status[i] > 0) {
            mark = 'L';
        } else if (d_.Konfig_Abweichung[i] > 0) {
            mark = static_cast<char>('0' + d_.Konfig_Abweichung[i] % 10);
        }
        std::string lauf(Lauf_Laenge, ' ');
        lauf[static_cast<std::size_t>(pos - 1)] = mark;
        if (g_.HMI_Oktett[i] == 0) {
            panel_setzen(f, prefix(f) + text(9) + " " + lauf);
        } else {
            panel_setzen(f, prefix(f) + text(9) + " S" + zahl::str(g_.HMI_Oktett[i]) + " " + lauf);
        }
        marke_ = 120;
        return Weiter::Naechster_Ofen;
    }

    marke_ = 130;
    if (zustand != socket_zustand::Geschlossen) link_.schliessen(f);
    link_.verbinden(f);
    frist_[i] = uhr_.millisekunden() + Verbindungsfrist_ms;
    // A failure of the start itself, or an outcome already known, is taken on this visit.
    versuch_pruefen(f);
    return Weiter::Naechster_Ofen;
}

void PollScheduler::versuche_pruefen() {
    for (int f = 0; f < Ofen_Anzahl; ++f) {
        const auto i = static_cast<std::size_t>(f);
        if (!frist_[i]) continue;
        if (!g_.Ofen_Aktiv_Option[i] || g_.Adresse_Neu[i]) {
            // Switched off or readdressed meanwhile: its next visit closes the socket and shows it off.
            frist_[i].reset();
            continue;
        }
        fehler_ofen_ = f;
        versuch_pruefen(f);
        fehler_ofen_.reset();
    }
}

void PollScheduler::versuch_pruefen(int f) {
    const auto i = static_cast<std::size_t>(f);
    marke_ = 130;
    Socket_Steuerung& socket = link_.socket(f);
    if (const int nummer = socket.fehler_abholen(); nummer != 0) {
        frist_[i].reset();
        throw Socket_Fehler(nummer);
    }
    const int zustand = socket.zustand();
    if (zustand == socket_zustand::Verbunden) {
        // Connected: the first request goes out on the next visit; the panel keeps its text.
        frist_[i].reset();
        return;
    }
    // Still connecting and within the deadline: looked at again on the next tick. A socket that is
    // closed again was refused: no need to wait for the deadline.
    if (zustand != socket_zustand::Geschlossen && uhr_.millisekunden() < *frist_[i]) return;
    frist_[i].reset();
    g_.Ofen_Online[i] = false;
    if (g_.Ofen_Nr == f + 1) g_.Ofen_Nr = 0;
    int runden = static_cast<int>(20.0 * zufall_.naechste() + 1.0);
    if (runden < 1) runden = 1;
    if (runden > 20) runden = 20;
    d_.Warte_Runden[i] = static_cast<std::int16_t>(runden);
    panel_setzen(f, prefix(f) + text(7));
    marke_ = 140;
}

void PollScheduler::naechster_ofen() {
    if (g_.Vorrang_Ofen >= 0 && g_.Vorrang_Ofen < Ofen_Anzahl) {
        Abfrage_Ofen_ = g_.Vorrang_Ofen;
        d_.Lese_Schritt[static_cast<std::size_t>(Abfrage_Ofen_)] = static_cast<std::uint8_t>(g_.Vorrang_Schritt);
        g_.Vorrang_Ofen = -1;
    } else {
        g_.Vorrang_Ofen = -1;
        ++Abfrage_Ofen_;
    }
}

void PollScheduler::ausgang_senden(int f) {
    const auto i = static_cast<std::size_t>(f);
    // The slot is emptied before the send: a block is sent once, and a block that cannot be sent must not
    // fail every later visit of the furnace.
    const int start = g_.Anf_Code[i];
    const int anzahl = g_.Anforderung[i];
    g_.Anforderung[i] = 0;
    const bool telegramm = g_.IP_Modus[i] || (g_.HMI_Oktett[i] > 0 && start >= 300 && start <= 499);
    bool gesendet = false;
    try {
        gesendet = telegramm ? link_.SEND_UDP(f, start, anzahl) : link_.SEND_IP(f, start, anzahl);
    } catch (...) {
        if (nicht_gesendet_) nicht_gesendet_(f, start);
        throw;
    }
    if (!gesendet && nicht_gesendet_) nicht_gesendet_(f, start);
}

bool PollScheduler::Ausgang_Senden(int f) {
    if (f < 0 || f >= Ofen_Anzahl) return false;
    const auto i = static_cast<std::size_t>(f);
    if (g_.Anforderung[i] <= 0) return true;
    // The conditions under which a visit of the furnace would send it (ofen_bedienen).
    if (d_.Warte_Runden[i] > 0 || !g_.Ofen_Aktiv_Option[i] || g_.Adresse_Neu[i] || frist_[i] ||
        link_.socket(f).zustand() != socket_zustand::Verbunden || g_.Param_Seite - 1 == f) {
        return false;
    }
    int nummer = 0;
    try {
        ausgang_senden(f);
    } catch (const std::exception& e) {
        nummer = fehler_nummer(e);
    } catch (...) {
        nummer = 5;
    }
    if (nummer != 0) {
        // Listed and charged to this furnace as a failing visit's outbox step would be.
        marke_ = 70;
        fehler_ofen_ = f;
        fehler_behandeln(nummer);
        fehler_ofen_.reset();
    }
    return true;
}

void PollScheduler::lesen(int f) {
    const auto i = static_cast<std::size_t>(f);
    if (!g_.Log_Schreiben[i]) d_.Status_Vorrang[i] = 0;
    if (d_.Status_Vorrang[i] > 0) {
        // On the counts 16 and 8 the step is neither forced nor advanced.
        if ((d_.Status_Vorrang[i] & 7) != 0) d_.Lese_Schritt[i] = static_cast<std::uint8_t>(postfach_schritt(f));
        --d_.Status_Vorrang[i];
    } else {
        ++d_.Lese_Schritt[i];
    }

    const bool kanaele = d_.SPS_Daten(f, wort::Typ_Wort) < 0;
    // Furnaces without channel words cycle through five read steps; channel furnaces through six, or three
    // on type 50. On the telegram link the sixth step is taken only for the large program area: its job word
    // 1088 and memory area lie in blocks 900 and 1000, which a memory job needs read on every link kind.
    const bool speicher_gross = g_.Prog_Gross[i] && g_.SPS_Typ[i] != 50;
    if (g_.IP_Modus[i]) {
        d_.Lese_Schritt_Max[i] = speicher_gross ? 6 : 5;
    } else if (!kanaele) {
        d_.Lese_Schritt_Max[i] = 5;
    } else if (g_.SPS_Typ[i] == 50) {
        d_.Lese_Schritt_Max[i] = 3;
    } else {
        d_.Lese_Schritt_Max[i] = 6;
    }
    if (d_.Lese_Schritt[i] > d_.Lese_Schritt_Max[i]) {
        d_.Lese_Schritt[i] = 0;
        if (d_.Lese_Zyklen[i] < 10) ++d_.Lese_Zyklen[i];
    }

    marke_ = 80;
    static constexpr int erstes_wort[] = {0, 100, 200, 300, 600, 400};
    const int schritt = d_.Lese_Schritt[i];
    if (schritt <= 5) {
        link_.FETCH_Ofen(f, erstes_wort[schritt], 100);
    } else if (g_.IP_Modus[i]) {
        // Blocks 900 and 1000 in turn, one per cycle, on the furnace's own telegram connection.
        auto& teil = d_.Lese_Teilschritt[i];
        if (teil < 1 || teil > 2) teil = 1;
        static constexpr int block[] = {500, 900, 1000};
        link_.FETCH_UDP(f, block[teil], 100);
        ++teil;
    } else {
        // Blocks 500, 900 and 1000 in turn, one per cycle, always over Modbus/TCP.
        d_.Antwort_Wartezeit[i] = 0;
        if (d_.Lese_Teilschritt[i] > 2) d_.Lese_Teilschritt[i] = 0;
        static constexpr int block[] = {500, 900, 1000};
        link_.FETCH_IP(f, block[d_.Lese_Teilschritt[i]], 100);
        ++d_.Lese_Teilschritt[i];
    }
}

void PollScheduler::fehler_behandeln(int nummer) {
    // The furnace the error is charged to: the one whose pending connect attempt failed, else the one
    // Abfrage_Ofen names, or, after the last furnace of a sweep has moved it past 7, the furnace this
    // tick served.
    int ofen = (Abfrage_Ofen_ >= 0 && Abfrage_Ofen_ < Ofen_Anzahl) ? Abfrage_Ofen_ : bedient_;
    if (fehler_ofen_) ofen = *fehler_ofen_;
    const auto i = static_cast<std::size_t>(ofen);
    if (nummer == 10048) g_.Ofen_Aktiv_Option[i] = false;  // in memory only, until the next configuration load

    const auto& a = g_.IP_Adresse[i];
    fehlerliste_.gesperrt(std::to_string(nummer),
                          "Line" + zahl::str(marke_) + "   Err:" + zahl::str(nummer) + "   " + zahl::str(a[0]) + "." + zahl::str(a[1]) +
                              "." + zahl::str(a[2]) + "." + zahl::str(a[3]),
                          Fehler_Wiederholung);
}

}  // namespace fx
