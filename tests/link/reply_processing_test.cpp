// Reply processing: what each received word range sets in motion, over a real image and message state file
// with recording fakes for the recorder, the message window and the configuration store. What the link finds
// by itself goes to the error list, never to the notice sink (a box would take the keys).
#include "link/reply_processing.h"

#include <gtest/gtest.h>

#include "base/datum.h"
#include "reply_fakes.h"

namespace fx::test {
namespace {

class Antwort : public ::testing::Test, public Antwort_Fixture {
protected:
    Antwort() : Antwort_Fixture(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

    // Furnaces 1 and 2 switched on: furnace 1 names operator-panel server byte 20 in its word 215, furnace 2
    // stands behind byte 21.
    void zwei_server() {
        for (std::size_t f : {0u, 1u}) {
            g.Ofen_Aktiv_Option[f] = true;
            g.IP_Adresse[f] = {192, 168, 0, static_cast<std::uint8_t>(10 + f)};
        }
        g.HMI_Oktett[1] = 21;
        g.Umschalt = 99;
        wort(0, 215) = 0x5014;  // "P", byte 20
    }

    void zeitstempel(int f, int b, const DateTime& t) {
        wort(f, b + 1) = Paketwort_Datum(t);
        wort(f, b + 2) = Paketwort_Zeit(t);
    }
};

// The texts of the error list's lines, without their date and time.
std::vector<std::string> fehlertexte(const Globale_Daten& g) {
    std::vector<std::string> t;
    for (const std::string& z : g.Fehlerliste) t.push_back(z.substr(z.find("   ") + 3));
    return t;
}

TEST_F(Antwort, BatchNumberFromTheWordsOfTheLinkKind) {
    struct Fall {
        bool telegramm;
        std::int16_t lo, hi;
        std::int32_t erwartet;
    };
    const Fall faelle[] = {
        {false, 5, 1, 65541}, {false, -1, 0, 65535},        {false, -1, -1, -1},
        {true, 5, 1, 65541},  {true, 0, -32768, INT32_MIN},
    };
    for (const auto& fall : faelle) {
        g.IP_Modus[2] = fall.telegramm;
        // The words of the other link kind hold something else and must be ignored.
        wort(2, fall.telegramm ? 67 : 7) = fall.lo;
        wort(2, fall.telegramm ? 68 : 8) = fall.hi;
        wort(2, fall.telegramm ? 7 : 67) = 77;
        wort(2, fall.telegramm ? 8 : 68) = 88;
        antwort(2, 0, 100);
        EXPECT_EQ(g.Charge_Nr[2], fall.erwartet) << fall.lo << " " << fall.hi << " " << fall.telegramm;
    }
}

TEST_F(Antwort, LayoutWordSetsTheLayoutValues) {
    struct Fall {
        std::uint16_t wort29;
        std::int16_t typ;
        bool gross;
        std::int16_t namen, lade, basis;
        bool kanaltabelle;
    };
    const Fall faelle[] = {
        {0x0000, 0, false, 16, 388, 200, true},
        {0x9190, 400, true, 30, 1088, 900, false},
        {0x8032, 50, false, 16, 388, 200, false},
        {0x7FFF, 0, false, 16, 388, 200, true},
    };
    for (const auto& fall : faelle) {
        e.Neu_Kanaltabelle[1] = false;
        g.SPS_Typ[1] = 999;  // no word of block 0..99 may look like the table start from before
        wort(1, 29) = static_cast<std::int16_t>(fall.wort29);
        antwort(1, 0, 100);
        EXPECT_EQ(g.SPS_Typ[1], fall.typ) << std::hex << fall.wort29;
        EXPECT_EQ(g.Prog_Gross[1], fall.gross) << std::hex << fall.wort29;
        EXPECT_EQ(g.Ofen_Namenlaenge[1], fall.namen);
        EXPECT_EQ(g.Lade_Adresse[1], fall.lade);
        EXPECT_EQ(g.Speicher_Basis[1], fall.basis);
        EXPECT_EQ(e.Neu_Kanaltabelle[1], fall.kanaltabelle) << std::hex << fall.wort29;
        EXPECT_TRUE(e.Neu_Wort99[1]);
        EXPECT_EQ(e.Phase[1], 1);
    }
    // The table start of 0x9190 arrives with a later reply that holds word 400.
    antwort(1, 400, 40);
    EXPECT_TRUE(e.Neu_Kanaltabelle[1]);
}

TEST_F(Antwort, ChannelTableOutsideTheImageIsRefusedOnceWithAnErrorLine) {
    wort(0, 29) = 0x9190;
    antwort(0, 0, 100);
    ASSERT_EQ(g.SPS_Typ[0], 400);
    wort(0, 29) = static_cast<std::int16_t>(0x9FFF);  // table at 4095
    antwort(0, 0, 100);
    antwort(0, 0, 100);
    EXPECT_EQ(g.SPS_Typ[0], 400);
    EXPECT_EQ(g.Lade_Adresse[0], 1088);
    ASSERT_EQ(g.Fehlerliste.size(), 1u);
    EXPECT_NE(g.Fehlerliste[0].find("9FFF"), std::string::npos);
    // The last table that fits (1119..1140) is taken.
    wort(0, 29) = static_cast<std::int16_t>(0x8000 | 1119);
    antwort(0, 0, 100);
    EXPECT_EQ(g.SPS_Typ[0], 1119);
    wort(0, 29) = static_cast<std::int16_t>(0x8000 | 1120);
    antwort(0, 0, 100);
    EXPECT_EQ(g.SPS_Typ[0], 1119);
    EXPECT_EQ(g.Fehlerliste.size(), 2u);
}

TEST_F(Antwort, ControllerClockAndPhase) {
    const DateTime t{2026, 3, 5, 10, 5, 30};
    wort(0, 80) = Paketwort_Datum(t);
    wort(0, 81) = Paketwort_Zeit(t);
    antwort(0, 0, 100);
    EXPECT_TRUE(e.Neu_Datum[0]);
    EXPECT_EQ(e.SPS_Zeit[0], t);
    EXPECT_EQ(e.SPS_Zeit_Text[0], "05.03.2026 10:05:30");
    antwort(0, 100, 100);
    EXPECT_EQ(e.Phase[0], 2);
    antwort(0, 100, 100);
    EXPECT_EQ(e.Phase[0], 0);

    // An implausible date leaves the flag as it was but still gives its text.
    e.Neu_Datum[0] = false;
    wort(0, 80) = 0;
    antwort(0, 0, 100);
    EXPECT_FALSE(e.Neu_Datum[0]);
    EXPECT_EQ(e.SPS_Zeit[0], t);  // the last valid controller time stays
}

TEST_F(Antwort, ServerCodeSelectsTheWindowAndServerByte) {
    struct Fall {
        int ofen;
        std::uint16_t wort215;
        std::int16_t basis;
        std::uint8_t oktett;  // expected afterwards; the start value is 7
        bool neu_verbinden;
    };
    const Fall faelle[] = {
        {0, 0x5114, 4000, 20, true}, {2, 0x4914, 5000, 20, true}, {7, 0x4914, 10000, 20, true},
        {0, 0x4807, 3000, 7, false}, {0, 0x5607, 9000, 7, false}, {0, 0x4114, 0, 7, false},
        {0, 0x0000, 0, 7, false},
    };
    for (const auto& fall : faelle) {
        const auto fi = static_cast<std::size_t>(fall.ofen);
        g.HMI_Oktett.fill(0);
        g.HMI_Oktett[fi] = 7;
        g.HMI_Basis[fi] = 1;
        e.Neu_Verbinden[fi] = false;
        winsock.clear();
        wort(fall.ofen, 215) = static_cast<std::int16_t>(fall.wort215);
        antwort(fall.ofen, 200, 100);
        EXPECT_EQ(g.HMI_Basis[fi], fall.basis) << std::hex << fall.wort215;
        EXPECT_EQ(g.HMI_Oktett[fi], fall.oktett) << std::hex << fall.wort215;
        if (fall.basis == 0) {
            EXPECT_FALSE(e.Neu_Verbinden[fi]);
            EXPECT_TRUE(winsock.empty());
        } else {
            // No furnace is switched on, so nothing disagrees and the channel is rebuilt when needed.
            EXPECT_EQ(winsock, std::vector<int>{fall.ofen}) << std::hex << fall.wort215;
            EXPECT_FALSE(e.Neu_Verbinden[fi]);
        }
    }
}

TEST_F(Antwort, IdentityBlockNeedsNameAndSerial) {
    const std::pair<std::int16_t, std::int16_t> faelle[] = {{0x4241, 0x3231}, {0, 0x3231}, {0x4241, 0}};
    for (const auto& [name, serie] : faelle) {
        wort(3, 200) = name;
        wort(3, 208) = serie;
        antwort(3, 200, 100);
        EXPECT_EQ(e.Neu_Wort299[3], name != 0 && serie != 0);
    }
}

TEST_F(Antwort, DifferingServerAddressesAreListedOnceWhileTheyDiffer) {
    zwei_server();
    // The notice's turn comes on the 1st and the 12th arrival; the error list has it once while they differ.
    for (int ankunft = 1; ankunft <= 12; ++ankunft) {
        antwort(0, 200, 100);
        EXPECT_EQ(e.Meldesperre[1], ankunft == 1 || ankunft == 12 ? 10 : 11 - ankunft) << ankunft;
    }

    const std::vector<std::string> eine_zeile = {
        "HMI Server, Kanal 2   IP 192 168 0 21   wrong IP-adress, Kanal 1   IP 192 168 0 20"};
    EXPECT_EQ(fehlertexte(g), eine_zeile);
    EXPECT_TRUE(dialoge.meldungen.empty());
    EXPECT_TRUE(winsock.empty());
    EXPECT_TRUE(e.Neu_Verbinden[0]);

    // Once the second furnace names the same server, the channel is rebuilt.
    g.HMI_Oktett[1] = 20;
    antwort(0, 200, 100);
    EXPECT_EQ(winsock, std::vector<int>{0});
    EXPECT_FALSE(e.Neu_Verbinden[0]);
    EXPECT_EQ(g.Umschalt, 0);  // the link's set-up records the byte it used
    EXPECT_EQ(fehlertexte(g), eine_zeile);

    // A new disagreement after they agreed is listed anew.
    g.HMI_Oktett[1] = 22;
    antwort(0, 200, 100);
    ASSERT_EQ(g.Fehlerliste.size(), 2u);
    EXPECT_NE(g.Fehlerliste[1].find("Kanal 2   IP 192 168 0 22   wrong IP-adress"), std::string::npos);
}

// With the program's boxes the difference is the system's own box, on its turns: the 1st and the 12th
// arrival of the identity block while the furnaces disagree.
TEST_F(Antwort, DifferingServerAddressesShowTheServerBoxOnItsTurns) {
    auswertung.set_server_meldung(&dialoge);
    zwei_server();
    for (int ankunft = 1; ankunft <= 12; ++ankunft) antwort(0, 200, 100);
    const std::string box = "HMI Server, Kanal 2\r\nIP 192 168 0 21  \r\n\r\nwrong IP-adress, Kanal 1\r\nIP 192 168 0 20  ";
    EXPECT_EQ(dialoge.meldungen, (std::vector<std::string>{box, box}));
    EXPECT_TRUE(g.Fehlerliste.empty());
    EXPECT_TRUE(winsock.empty());
}

TEST_F(Antwort, ServerAddressesAreComparedAsNumbersNotAsCutTexts) {
    // 192.168.100.200 and .201 cut to 15 characters give the same text; they are different servers.
    for (std::size_t f : {0u, 1u}) {
        g.Ofen_Aktiv_Option[f] = true;
        g.IP_Adresse[f] = {192, 168, 100, 1};
    }
    EXPECT_EQ(Server_Adress_Text(g, 0).size(), 15u);
    g.HMI_Oktett[1] = 201;
    wort(0, 215) = static_cast<std::int16_t>(0x50C8);  // byte 200
    antwort(0, 200, 100);
    g.HMI_Oktett[0] = 200;
    EXPECT_EQ(Server_Adress_Text(g, 0), Server_Adress_Text(g, 1));
    EXPECT_EQ(g.Fehlerliste.size(), 1u);
    EXPECT_TRUE(winsock.empty());

    // A furnace switched off or without a server byte is never compared.
    g.Fehlerliste.clear();
    g.Ofen_Aktiv_Option[1] = false;
    antwort(0, 200, 100);
    EXPECT_TRUE(g.Fehlerliste.empty());
    EXPECT_EQ(winsock, std::vector<int>{0});
}

TEST_F(Antwort, JobWordGivesLadeFrei) {
    const std::pair<std::int16_t, bool> faelle[] = {{122, false}, {1, false}, {1000, false}, {1122, true},
                                                    {1001, true}, {0, true},  {-5, true}};
    for (int gross = 0; gross < 2; ++gross) {
        g.Lade_Adresse[4] = gross ? 1088 : 388;
        for (const auto& [job, frei] : faelle) {
            wort(4, 388) = gross ? 0 : job;
            wort(4, 1088) = gross ? job : 0;
            antwort(4, 300, 100);
            EXPECT_EQ(e.Lade_Frei[4], frei) << job << " " << gross;
        }
    }
}

// A job the job word shows unanswered for 30 s is given up: one error-list line naming the furnace and the
// job (no box), and
// the job word counts as free again while the controller keeps showing that job. A job written anew (another,
// or the same again) is timed afresh, an answer ends the wait, and the job the message text upload waits for
// is left to the upload.
TEST_F(Antwort, AJobLeftUnansweredIsGivenUpOnceAfterItsTimeOut) {
    struct Schritt {
        std::int64_t ms;      // the clock at the arrival of block 300..399
        std::int16_t job;     // the job word as it arrives
        bool frei;            // Lade_Frei after it
        std::size_t notizen;  // error-list lines so far
        const char* wie;
        bool geschrieben = false;  // the program wrote the job word before this arrival
    };
    for (const bool gross : {false, true}) {
        Antwort_Fixture a("job_zeit");
        // The transfer texts as the start-up sets them.
        a.g.Lade_Status_Text[2] = "Upload Prog 2";
        a.g.Lade_Status_Text[103] = "Download Prog 3";
        a.g.Lade_Adresse[2] = gross ? 1088 : 388;
        const Schritt schritte[] = {
            {0, 2, false, 0, "a store job of memory 2 is written", true},
            {29'999, 2, false, 0, "still waited for"},
            {30'000, 2, true, 1, "given up: reported, the word is free"},
            {60'000, 2, true, 1, "the controller keeps showing it: no second line"},
            {61'000, 103, false, 1, "a new job is timed afresh", true},
            {90'999, 103, false, 1, ""},
            {91'000, 103, true, 2, "given up in its turn"},
            {91'500, 103, false, 2, "the same job written again is timed afresh", true},
            {121'499, 103, false, 2, ""},
            {121'500, 103, true, 3, ""},
            {122'000, 1103, true, 3, "answered late"},
            {123'000, 103, false, 3, "the same job waits anew"},
            {124'000, 0, true, 3, "a controller that clears the word"},
            {125'000, 2, false, 3, ""},
            {154'999, 2, false, 3, ""},
            {155'000, 2, true, 4, ""},
        };
        for (const Schritt& s : schritte) {
            SCOPED_TRACE(std::string(s.wie) + (gross ? ", large program area" : ""));
            a.uhr.ms = s.ms;
            if (s.geschrieben) a.auswertung.gesendet(2, a.g.Lade_Adresse[2], 1);
            a.wort(2, a.g.Lade_Adresse[2]) = s.job;
            a.antwort(2, 300, 100);
            EXPECT_EQ(a.e.Lade_Frei[2], s.frei) << s.ms;
            EXPECT_EQ(a.g.Fehlerliste.size(), s.notizen) << s.ms;
            EXPECT_EQ(a.e.Auftrag_Aufgegeben[2], s.notizen) << s.ms;
        }
        EXPECT_TRUE(a.dialoge.meldungen.empty());
        const std::vector<std::string> texte = fehlertexte(a.g);
        EXPECT_EQ(texte[0],
                  "Ofen 3: job 2 (Upload Prog 2) not answered by the controller within 30 s; the job word is taken as "
                  "free again.");
        EXPECT_NE(texte[1].find("job 103 (Download Prog 3)"), std::string::npos);
        // Dated by the program's clock in the system's form.
        EXPECT_EQ(a.g.Fehlerliste[0].rfind("05.03.2026 10:02:00   Ofen 3: job 2", 0), 0u) << a.g.Fehlerliste[0];
        for (int f = 0; f < kOefen; ++f)
            if (f != 2) {
                EXPECT_EQ(a.e.Auftrag_Aufgegeben[static_cast<std::size_t>(f)], 0u) << f;
            }
    }

    // The upload's own job is timed by the upload.
    g.Text_Status[1] = 13;
    uhr.ms = 0;
    antwort(1, 300, 100);  // the upload writes its first job, 122
    ASSERT_EQ(upload.erwarteter_job(1), 122);
    ASSERT_EQ(wort(1, 388), 122);
    for (std::int64_t ms : {1'000, 31'000, 61'000}) {
        uhr.ms = ms;
        g.Anforderung[1] = 0;
        antwort(1, 300, 100);
        EXPECT_FALSE(e.Lade_Frei[1]) << ms;
    }
    EXPECT_TRUE(g.Fehlerliste.empty());
    EXPECT_TRUE(dialoge.meldungen.empty());
}

TEST_F(Antwort, MailboxEntryIsRecordedAndAcknowledgedOnlyWhenItMayBe) {
    struct Fall {
        const char* name;
        bool aufzeichnung;
        bool gueltig;
        bool postfach_belegt;
        bool recorder_quittiert;
        bool aufgezeichnet;
        bool quittiert;
    };
    const Fall faelle[] = {
        {"recording on", true, true, false, true, true, true},
        {"recording off", false, true, false, true, false, false},
        {"invalid stamp", true, false, false, true, false, true},
        {"invalid stamp, outbox busy", true, false, true, true, false, false},
        {"valid, outbox busy", true, true, true, true, false, false},
        {"recorder could not write", true, true, false, false, true, false},
    };
    for (const auto& fall : faelle) {
        journal.clear();
        g.Log_Schreiben[0] = fall.aufzeichnung;
        g.Anforderung[0] = fall.postfach_belegt ? 5 : 0;
        g.Anf_Code[0] = fall.postfach_belegt ? 300 : 0;
        recorder.ergebnis = fall.recorder_quittiert;
        wort(0, 90) = 3;
        if (fall.gueltig)
            zeitstempel(0, 90, {2026, 3, 5, 9, 58, 0});
        else
            wort(0, 91) = wort(0, 92) = 0;
        // An event the recorder could not write ends the reply as a failure, which the decoder marks in
        // the furnace's status panel.
        bool fehler = false;
        try {
            antwort(0, 0, 100);
        } catch (const std::runtime_error&) {
            fehler = true;
        }
        EXPECT_EQ(fehler, fall.aufgezeichnet && !fall.recorder_quittiert) << fall.name;
        EXPECT_EQ(e.Charge_Status, 3) << fall.name;
        EXPECT_EQ(!journal.empty() && journal[0] == "Charge_Aufzeichnen 1", fall.aufgezeichnet) << fall.name;
        if (fall.quittiert) {
            EXPECT_EQ(wort(0, 90), 0) << fall.name;
            EXPECT_EQ(g.Anf_Code[0], 90) << fall.name;
            EXPECT_EQ(g.Anforderung[0], 1) << fall.name;
        } else {
            EXPECT_EQ(wort(0, 90), 3) << fall.name;
            EXPECT_EQ(g.Anforderung[0], fall.postfach_belegt ? 5 : 0) << fall.name;
        }
        EXPECT_FALSE(e.Neu_Status[0]) << fall.name;
    }
}

TEST_F(Antwort, MailboxFollowsTheStatusWordOfTheFurnace) {
    // Mailbox at 400 on Modbus/TCP: its time-stamp word is 402, in the block 400..499.
    g.Ofen_Art[6] = static_cast<std::int16_t>(0x8190);
    g.Status_Wort[5] = 400;
    g.Log_Schreiben[5] = true;
    wort(5, 400) = 131;
    zeitstempel(5, 400, {2026, 3, 5, 10, 1, 0});
    wort(5, 90) = 3;
    zeitstempel(5, 90, {2026, 3, 5, 10, 1, 0});
    antwort(5, 0, 100);
    EXPECT_TRUE(journal.empty());
    antwort(5, 400, 100);
    EXPECT_EQ(journal, Journal{"Charge_Aufzeichnen 6"});
    EXPECT_EQ(recorder.gesehen_zeit, (DateTime{2026, 3, 5, 10, 1, 0}));
    EXPECT_EQ(wort(5, 400), 0);
    EXPECT_EQ(g.Anf_Code[5], 400);
}

TEST_F(Antwort, RecorderSeesEveryWordOfTheReplyAndRunsBeforeTheMessageBits) {
    g.Log_Schreiben[0] = true;
    fenster.ist_offen = true;
    wort(0, 90) = 3;
    zeitstempel(0, 90, {2026, 3, 5, 9, 58, 0});
    wort(0, 7) = 12;
    wort(0, 29) = static_cast<std::int16_t>(0x8190);
    wort(0, 87) = 1;
    wort(0, 388) = 0;
    g.Text_Status[0] = 13;
    antwort(0, 0, 100);
    EXPECT_EQ(recorder.gesehen_charge, 12);
    EXPECT_EQ(recorder.gesehen_typ, 0x190);
    EXPECT_EQ(recorder.gesehen_postfach, 3);  // acknowledged only after the recorder returned
    EXPECT_EQ(journal, (Journal{"Charge_Aufzeichnen 1", "CODE_Akt", "Meld_Akt"}));
    EXPECT_FALSE(e.Neu_Meldebits);

    // The upload step comes first: a range that holds both the job word's block end and a mailbox entry
    // lets the upload take the empty outbox, so the recorder waits for a later read.
    journal.clear();
    g.Anforderung[0] = 0;
    wort(0, 90) = 3;
    antwort(0, 0, 400);
    EXPECT_EQ(wort(0, 388), 122);
    EXPECT_EQ(g.Anf_Code[0], 388);
    EXPECT_EQ(journal, (Journal{}));
    EXPECT_FALSE(e.Neu_Status[0]);
}

TEST_F(Antwort, OldMailboxEntryRaisesTheStatusPriority) {
    struct Fall {
        int minuten_alt;
        int zyklen;
        bool vorrang;
    };
    const Fall faelle[] = {{45, 3, true}, {45, 1, false}, {30, 3, false}, {31, 2, true}};
    for (const auto& fall : faelle) {
        d.Lese_Zyklen[0] = static_cast<std::uint8_t>(fall.zyklen);
        d.Status_Vorrang[0] = 0;
        wort(0, 90) = 3;
        zeitstempel(0, 90, add_seconds(uhr.zeit, -60LL * fall.minuten_alt));
        antwort(0, 90, 10);
        EXPECT_EQ(d.Status_Vorrang[0], fall.vorrang ? 20 : 0) << fall.minuten_alt << " " << fall.zyklen;
        EXPECT_EQ(d.Lese_Zyklen[0], fall.vorrang ? 0 : fall.zyklen);
    }
}

TEST_F(Antwort, ReactionBlockIsCopiedAndRefreshesTheOpenWindow) {
    wort(0, 699) = static_cast<std::int16_t>(0xAB05);
    antwort(0, 600, 100);
    EXPECT_TRUE(e.Reaktions_Gueltig[0]);
    EXPECT_EQ(e.Reaktions_Kopie[0][9], static_cast<std::int16_t>(0xAB05));
    EXPECT_EQ(journal, (Journal{"CODE_Akt", "Meld_Akt"}));

    journal.clear();
    antwort(0, 600, 100);
    EXPECT_EQ(journal, Journal{"CODE_Akt"});

    journal.clear();
    wort(0, 693) = 4;
    fenster.ist_offen = false;
    antwort(0, 600, 100);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(e.Reaktions_Kopie[0][3], 4);

    wort(0, 699) = 0x0005;
    antwort(0, 600, 100);
    EXPECT_FALSE(e.Reaktions_Gueltig[0]);

    e.Reaktions_Gueltig[0] = true;
    auswertung.bei_einrichtung(0);
    EXPECT_FALSE(e.Reaktions_Gueltig[0]);
}

// Which image words a controller has reported is kept per furnace from reply to reply, clipped to the
// image, until the furnace's socket is set up anew; the other furnaces keep theirs.
TEST_F(Antwort, RepliesMarkTheWordsTheyBroughtUntilTheSocketIsSetUpAnew) {
    EXPECT_TRUE(e.Gelesen[0].none());
    antwort(0, 0, 100);
    antwort(0, 300, 20);
    antwort(1, 1100, 100);  // runs past the image's end
    for (int w : {0, 37, 99, 300, 319}) EXPECT_TRUE(e.Gelesen[0].test(w)) << w;
    for (int w : {100, 299, 320, 1140}) EXPECT_FALSE(e.Gelesen[0].test(w)) << w;
    EXPECT_EQ(e.Gelesen[0].count(), 120U);
    EXPECT_EQ(e.Gelesen[1].count(), 41U);
    auswertung.bei_einrichtung(0);
    EXPECT_TRUE(e.Gelesen[0].none());
    EXPECT_EQ(e.Gelesen[1].count(), 41U);
}

TEST_F(Antwort, EmptyAndOutlandishRangesDoNothingHarmful) {
    wort(0, 99) = 1;
    wort(0, 87) = 1;
    antwort(0, 0, 0);
    antwort(0, 99, -3);
    antwort(9, 0, 100);
    antwort(-1, 0, 100);
    EXPECT_FALSE(e.Neu_Wort99[0]);
    EXPECT_TRUE(journal.empty());
    antwort(0, 1100, 32767);
    antwort(0, -32768, 32767);  // ends before word 0
    EXPECT_FALSE(e.Neu_Wort99[0]);
    antwort(0, -50, 200);  // walked only where it overlaps the image
    EXPECT_TRUE(e.Neu_Wort99[0]);
    EXPECT_EQ(g.Meldebits_Alt[0][0], 1);
}

TEST_F(Antwort, MessageBitsOfWord99AreEntered) {
    fenster.ist_offen = false;
    wort(6, 87) = 5;
    antwort(6, 0, 100);
    EXPECT_EQ(mld.lesen(mld_satznummer(6, 1)).aktiv, 1);
    EXPECT_EQ(mld.lesen(mld_satznummer(6, 3)).aktiv, 1);
    // Block 100..199 does not look at the message words.
    wort(6, 87) = 0;
    antwort(6, 100, 100);
    EXPECT_EQ(g.Meldebits_Alt[6][0], 5);
}

}  // namespace
}  // namespace fx::test
