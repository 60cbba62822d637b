/*
 * These tests cover the request of a controller memory area for the program view, together with
 * its status messages and key captions. The fixture uses the image and the global data from
 * test::Prog_Welt, and a fake word sender that records what it sends unless senden_gelingt is
 * false. Speicher_Anfragen checks the situation in Anfrage_Lage, sends one word and writes it into
 * the image. Anfrage_Schritt is then called with the job word read back from the controller, and
 * returns true for as long as the request is pending.
 */
#include "programs/prog_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "programs/prog_fixture.h"

namespace fx {
namespace {

// One word as the fake sender received it: furnace number, word address and value.
struct Gesendet {
    int ofen_nr, wort;
    std::int16_t wert;
};

class SpeicherAnfrage : public ::testing::Test, protected test::Prog_Welt {
protected:
    Anfrage_Zustand z;
    std::vector<Gesendet> gesendet;
    bool senden_gelingt = true;
    // When senden_gelingt is false, the fake sender records nothing and returns false, the way a
    // failed send would.
    Wort_Senden senden = [this](int n, int w, std::int16_t v) {
        if (senden_gelingt) gesendet.push_back({n, w, v});
        return senden_gelingt;
    };
    // A situation in which a request is allowed: furnace 3, and the load, online and empty-outbox
    // flags all set.
    Anfrage_Lage lage() const {
        Anfrage_Lage l;
        l.f = 2;
        l.ofen_nr = 3;
        l.lade_frei = l.online = l.outbox_leer = true;
        return l;
    }
};

TEST_F(SpeicherAnfrage, RefusedRequestsSendNothingAndLeaveImageAndStateAlone) {
    struct Fall {
        const char* name;
        // Each case spoils one condition of the allowed situation, or makes the send fail through
        // the bool reference.
        void (*aendern)(Anfrage_Lage&, bool&);
        Anfrage_Ergebnis erwartet;
        const char* meldung;
    };
    const std::vector<Fall> faelle = {
        {"job in progress", [](Anfrage_Lage& l, bool&) { l.lade_frei = false; }, Anfrage_Ergebnis::Nicht_Frei, ""},
        {"offline", [](Anfrage_Lage& l, bool&) { l.online = false; }, Anfrage_Ergebnis::Nicht_Verbunden,
         "Ofen 3: Offline"},
        {"selection cleared", [](Anfrage_Lage& l, bool&) { l.ofen_nr = 0; }, Anfrage_Ergebnis::Nicht_Verbunden,
         "Ofen 0: Offline"},
        {"block queued", [](Anfrage_Lage& l, bool&) { l.outbox_leer = false; }, Anfrage_Ergebnis::Auftrag_Wartet,
         "Ofen 3: \xDC"
         "bertrage"},
        {"word not sent", [](Anfrage_Lage&, bool& ok) { ok = false; }, Anfrage_Ergebnis::Nicht_Verbunden,
         "Ofen 3: Offline"},
    };
    for (const Fall& fall : faelle) {
        Anfrage_Zustand zustand;
        // A fresh state per case with memory 2 shown, so that an unchanged View_Speicher proves
        // the refusal left the state alone.
        zustand.View_Speicher = 2;
        Anfrage_Lage l = lage();
        senden_gelingt = true;
        fall.aendern(l, senden_gelingt);
        gesendet.clear();
        // The image word is preset so that any write by a refused request would show.
        bild(2, 388) = 1102;
        const Anfrage_Ergebnis e = Speicher_Anfragen(zustand, 3, l, bild, senden);
        EXPECT_EQ(e, fall.erwartet) << fall.name;
        EXPECT_TRUE(gesendet.empty()) << fall.name;
        EXPECT_EQ(bild(2, 388), 1102) << fall.name;
        EXPECT_EQ(zustand.View_Speicher_Neu, 0) << fall.name;
        EXPECT_EQ(zustand.View_Speicher, 2) << fall.name;
        // The message takes the furnace number from the changed situation, so clearing the
        // selection reports furnace 0. A job in progress gives an empty message.
        EXPECT_EQ(Anfrage_Meldung(g, e, l.ofen_nr), fall.meldung) << fall.name;
    }
}

TEST_F(SpeicherAnfrage, RequestBlinksUntilItsOwnAnswer) {
    // Key 3 sends 103 to word 388 of furnace 3 and mirrors that value in the image.
    ASSERT_EQ(Speicher_Anfragen(z, 3, lage(), bild, senden), Anfrage_Ergebnis::Gesendet);
    ASSERT_EQ(gesendet.size(), 1u);
    EXPECT_EQ(gesendet[0].ofen_nr, 3);
    EXPECT_EQ(gesendet[0].wort, 388);
    EXPECT_EQ(gesendet[0].wert, 103);
    EXPECT_EQ(bild(2, 388), 103);

    // F2 replaces the request before the controller took it; a late answer to F3 does not complete it.
    ASSERT_EQ(Speicher_Anfragen(z, 2, lage(), bild, senden), Anfrage_Ergebnis::Gesendet);
    // The arguments after the state are the job word read back, whether the area is large, and a
    // read counter of the name block.
    EXPECT_TRUE(Anfrage_Schritt(z, 102, false, 0));
    EXPECT_TRUE(z.rot);
    // 1103 answers the replaced F3 request, so F2 stays pending. The red flag toggles on each
    // step, which makes the key blink.
    EXPECT_TRUE(Anfrage_Schritt(z, 1103, false, 0));
    EXPECT_FALSE(z.rot) << "the key blinks";
    // 1102 answers F2, which ends the request: View_Speicher takes 2 and View_Speicher_Neu is
    // cleared.
    EXPECT_FALSE(Anfrage_Schritt(z, 1102, false, 0));
    EXPECT_EQ(z.View_Speicher, 2);
    EXPECT_EQ(z.View_Speicher_Neu, 0);

    // A controller that clears the word completes at once; F7 abandons a pending request.
    ASSERT_EQ(Speicher_Anfragen(z, 5, lage(), bild, senden), Anfrage_Ergebnis::Gesendet);
    // A job word of 0 also completes the request at once.
    EXPECT_FALSE(Anfrage_Schritt(z, 0, false, 0));
    EXPECT_EQ(z.View_Speicher, 5);
    ASSERT_EQ(Speicher_Anfragen(z, 1, lage(), bild, senden), Anfrage_Ergebnis::Gesendet);
    // After Aktuell_Zeigen nothing is pending, so the late answer 1101 changes nothing and memory
    // 0 stays shown.
    Aktuell_Zeigen(z);
    EXPECT_FALSE(Anfrage_Schritt(z, 1101, false, 0));
    EXPECT_EQ(z.View_Speicher, 0);
}

TEST_F(SpeicherAnfrage, LargeAreaWaitsForTheNameBlockReadAfterTheAnswer) {
    Anfrage_Lage l = lage();
    // A load address of 1088 marks a large area. The request word goes to that address instead of
    // 388.
    l.lade_adresse = 1088;
    ASSERT_EQ(Speicher_Anfragen(z, 4, l, bild, senden), Anfrage_Ergebnis::Gesendet);
    EXPECT_EQ(bild(2, 1088), 104);
    EXPECT_TRUE(Anfrage_Schritt(z, 104, true, 7));
    EXPECT_TRUE(Anfrage_Schritt(z, 1104, true, 7)) << "the name block was last read before the answer";
    EXPECT_TRUE(Anfrage_Schritt(z, 1104, true, 7));
    // The large request completes only once the name-block counter moves past the value it had
    // when the answer arrived, here from 7 to 8.
    EXPECT_FALSE(Anfrage_Schritt(z, 1104, true, 8));
    EXPECT_EQ(z.View_Speicher, 4);
}

// The link gives up a job left unanswered: a request pending then ends and the page keeps what it showed;
// a job given up before the request was sent does not end it.
TEST_F(SpeicherAnfrage, ARequestEndsWhenTheLinkGivesItsJobUp) {
    struct Fall {
        const char* name;
        bool gross;
        std::int16_t job_danach;  // what the image's job word holds when the time-out comes
    };
    const Fall faelle[] = {{"small area, never taken", false, 103},
                           {"large area, never taken", true, 103},
                           {"large area, answered but the name block never read", true, 1103}};
    for (const Fall& fall : faelle) {
        Anfrage_Zustand zustand;
        zustand.View_Speicher = 2;
        Anfrage_Lage l = lage();
        l.lade_adresse = fall.gross ? 1088 : 388;
        l.aufgegeben = 4;  // jobs given up earlier
        ASSERT_EQ(Speicher_Anfragen(zustand, 3, l, bild, senden), Anfrage_Ergebnis::Gesendet) << fall.name;
        // The fifth argument counts the jobs the link has given up. While it stays at 4, the
        // request remains pending.
        EXPECT_TRUE(Anfrage_Schritt(zustand, 103, fall.gross, 7, 4)) << fall.name;
        EXPECT_TRUE(Anfrage_Schritt(zustand, fall.job_danach, fall.gross, 7, 4)) << fall.name;
        // A rise from 4 to 5 ends the pending request without taking the new memory, whether or
        // not the controller had answered.
        EXPECT_FALSE(Anfrage_Schritt(zustand, fall.job_danach, fall.gross, 7, 5)) << fall.name;
        EXPECT_EQ(zustand.View_Speicher_Neu, 0) << fall.name;
        EXPECT_EQ(zustand.View_Speicher, 2) << fall.name << ": the page keeps what it showed";
        EXPECT_FALSE(zustand.rot) << fall.name;
        // Nothing pending: a later refresh has nothing to do.
        EXPECT_FALSE(Anfrage_Schritt(zustand, 1103, fall.gross, 8, 5)) << fall.name;
        EXPECT_EQ(zustand.View_Speicher, 2) << fall.name;
    }
}

TEST_F(SpeicherAnfrage, CaptionsFollowTheJobWord) {
    // Passing true captions keys 1 to 6 with program numbers; passing false blanks those six. Key
    // 7 keeps its caption in both cases.
    const auto frei = ProgView_Tasten(g, true);
    EXPECT_EQ(frei[0], "Programm 1");
    EXPECT_EQ(frei[5], "Programm 6");
    EXPECT_EQ(frei[6], "aktuell");
    EXPECT_EQ(frei[7],
              "zur\xFC"
              "ck");
    const auto belegt = ProgView_Tasten(g, false);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(belegt[static_cast<std::size_t>(k)], "") << k;
    EXPECT_EQ(belegt[6], "aktuell");
    // Language 1 switches the captions to English.
    g.Sprache = 1;
    EXPECT_EQ(ProgView_Tasten(g, true)[2], "program 3");
}

}  // namespace
}  // namespace fx
