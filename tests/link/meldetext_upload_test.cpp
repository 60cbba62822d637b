// The message text upload against a scripted controller that answers each job in the job word and fills
// the text window: the normal run, the order for controllers of type 50, stale and foreign answers, a
// controller that never answers, and what the end of an upload stores.
#include "link/meldetext_upload.h"

#include <gtest/gtest.h>

#include "reply_fakes.h"

namespace fx::test {
namespace {

class Upload : public ::testing::Test, public Antwort_Fixture {
protected:
    static constexpr int F = 2;  // furnace index; furnace number 3
    static constexpr std::size_t Fi = F;

    Upload() : Antwort_Fixture(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        fenster.ist_offen = false;
        g.SPS_Typ[Fi] = 400;
        g.Ofen_Art[Fi + 1] = static_cast<std::int16_t>(0x8190);
        g.Status_Wort[Fi] = 400;
    }

    static std::string meldung(int m) { return "Meldung " + std::to_string(m) + " vom Regler"; }
    // The text as the 22-character table holds it.
    static std::string meldung22(int m) {
        std::string t = meldung(m);
        t.resize(22, ' ');
        return t;
    }

    // The polling sends the outbox block; the controller takes the job and answers it.
    void senden_und_antworten(bool antworten = true) {
        if (g.Anforderung[Fi] > 0) {
            EXPECT_EQ(g.Anf_Code[Fi], 388);
            g.Anforderung[Fi] = 0;
            const int job = wort(F, 388);
            if (!antworten || job <= 0 || job > 200) return;
            if (job == 122) {
                text(F, 300, "Heizung ");
                text(F, 308, "Kuehlung");
                text(F, 316, "Gas     ");
                text(F, 324, "Argon   ");
                text(F, 332, "Soll Temp       ");
                text(F, 340, "Soll Druck      ");
                for (int k = 0; k <= 10; ++k) {
                    wort(F, 348 + 2 * k) = static_cast<std::int16_t>(0x100 + k);
                    wort(F, 349 + 2 * k) = static_cast<std::int16_t>(40 + k);
                }
            } else if (job >= 110 && job <= 121) {
                for (int q = 0; q < 4; ++q) {
                    std::string t = meldung((job - 110) * 4 + q + 1);
                    t.resize(22, ' ');
                    text(F, 300 + 20 * q, t);
                }
            }
            wort(F, 388) = static_cast<std::int16_t>(job + 1000);
        }
    }

    // One arrival of block 300..399.
    void schritt() { antwort(F, 300, 100); }
};

TEST_F(Upload, NormalRunFetchesNamesTableAnd32TextsThenSaves) {
    g.Text_Status[Fi] = 13;
    wort(F, 388) = 0;
    struct Zeile {
        std::int16_t status_nach;
        std::int16_t job_nach;  // word 388 after the step
        bool job_geschrieben;
    };
    std::vector<Zeile> erwartet = {{13, 122, true}, {8, 117, true}};
    for (int s = 7; s >= 1; --s)
        erwartet.push_back({static_cast<std::int16_t>(s), static_cast<std::int16_t>(s + 109), true});
    erwartet.push_back({0, 1110, false});
    erwartet.push_back({-1, 0, true});

    // The first row again while the controller has not answered yet: nothing changes.
    schritt();
    EXPECT_EQ(g.Text_Status[Fi], 13);
    g.Anforderung[Fi] = 0;
    schritt();
    EXPECT_EQ(g.Text_Status[Fi], 13);
    EXPECT_EQ(g.Anforderung[Fi], 0);
    wort(F, 388) = 0;

    for (std::size_t r = 0; r < erwartet.size(); ++r) {
        schritt();
        EXPECT_EQ(g.Text_Status[Fi], erwartet[r].status_nach) << "row " << r;
        EXPECT_EQ(wort(F, 388), erwartet[r].job_nach) << "row " << r;
        EXPECT_EQ(g.Anforderung[Fi] > 0, erwartet[r].job_geschrieben) << "row " << r;
        senden_und_antworten();
    }

    EXPECT_EQ(g.Spur_Name[3][1], "Kuehlung");
    EXPECT_EQ(g.Spur_Zusatz[3][1], "Soll Druck      ");
    EXPECT_EQ(g.Kanal_Code[3][10], 0x10A);
    EXPECT_EQ(g.Kanal_Adresse[3][0], 40);
    EXPECT_EQ(g.MLD_Text_SPS[3][31], meldung22(32));
    // The text tables of every language carry the controller's texts, so a language switch keeps them.
    for (std::size_t l = 0; l < kSprachen; ++l) EXPECT_EQ(g.MLD_Text[Fi][l][0], meldung(1)) << l;
    EXPECT_EQ(journal, (Journal{"Kanaltabelle 2", "Konfig_Sichern"}));

    // Stored: 48 texts (SPS_Typ 400), names in records 97 and 98; the reply processing stops calling.
    EXPECT_EQ(mld.lesen(mld_satznummer(F, 5)).text_str().substr(0, 22), meldung22(5));
    EXPECT_EQ(mld.lesen(mld_satznummer(F, 97)).text_str().substr(0, 16), "Heizung Kuehlung");
    EXPECT_EQ(mld.lesen(mld_satznummer(F, 98)).text_str().substr(16, 16), "Soll Druck      ");
    wort(F, 388) = 5;
    g.Anforderung[Fi] = 0;
    schritt();
    EXPECT_EQ(wort(F, 388), 5);
    EXPECT_EQ(g.Anforderung[Fi], 0);
}

TEST_F(Upload, TypeFiftyFetchesAll48TextsAndLeavesTheNames) {
    g.SPS_Typ[Fi] = 50;
    g.Spur_Name[3][0] = "Alt";
    g.Text_Status[Fi] = 13;
    std::vector<int> jobs;
    for (int i = 0; i < 20 && g.Text_Status[Fi] >= 0; ++i) {
        schritt();
        if (g.Anforderung[Fi] > 0) jobs.push_back(wort(F, 388));
        senden_und_antworten();
    }
    std::vector<int> erwartet = {122};
    for (int j = 121; j >= 110; --j) erwartet.push_back(j);
    erwartet.push_back(0);
    EXPECT_EQ(jobs, erwartet);
    EXPECT_EQ(g.Spur_Name[3][0], "Alt     ");
    EXPECT_EQ(g.Kanal_Code[3][0], 0x100);
    EXPECT_EQ(g.MLD_Text_SPS[3][47], meldung22(48));
    EXPECT_EQ(mld.lesen(mld_satznummer(F, 48)).text_str().substr(0, 22), meldung22(48));
}

TEST_F(Upload, StoredTextCountFollowsTheControllerType) {
    // 32 texts are fetched from these controllers; types 500 and 240 store 32, the others all 48, texts
    // 33..48 being those the table already held.
    const std::pair<std::int16_t, bool> faelle[] = {{0, true}, {500, false}, {240, false}};
    for (const auto& [typ, text48_gespeichert] : faelle) {
        mld.schreiben(mld_satznummer(F, 48), MLD_Satz{});
        g.SPS_Typ[Fi] = typ;
        g.MLD_Text_SPS[3][47] = "Alarm48 alt";
        g.Text_Status[Fi] = 13;
        wort(F, 388) = 0;
        for (int i = 0; i < 40 && g.Text_Status[Fi] >= 0; ++i) {
            schritt();
            senden_und_antworten();
        }
        ASSERT_EQ(g.Text_Status[Fi], -1) << typ;
        EXPECT_EQ(g.MLD_Text_SPS[3][31], meldung22(32)) << typ;
        EXPECT_EQ(mld.lesen(mld_satznummer(F, 32)).text_str().substr(0, 22), meldung22(32)) << typ;
        EXPECT_EQ(mld.lesen(mld_satznummer(F, 48)).text_str().substr(0, 11),
                  text48_gespeichert ? "Alarm48 alt" : std::string(11, '\0'))
            << typ;
    }
}

TEST_F(Upload, StaleAnswerOfAnEarlierRunIsOverwrittenNotTaken) {
    g.Text_Status[Fi] = 13;
    wort(F, 388) = 1115;
    text(F, 300, "Alter Text im Fenster ");
    schritt();
    EXPECT_EQ(g.Text_Status[Fi], 13);
    EXPECT_EQ(wort(F, 388), 122);
    EXPECT_EQ(g.Anforderung[Fi], 1);
    EXPECT_NE(g.MLD_Text_SPS[3][20], "Alter Text im Fenster ");
    senden_und_antworten();
    schritt();
    EXPECT_EQ(g.Text_Status[Fi], 8);
    EXPECT_EQ(wort(F, 388), 117);
}

TEST_F(Upload, AnotherUsersPendingJobIsWaitedForThenReplaced) {
    g.Text_Status[Fi] = 13;
    wort(F, 388) = 3;
    schritt();
    schritt();
    EXPECT_EQ(wort(F, 388), 3);
    EXPECT_EQ(g.Anforderung[Fi], 0);
    wort(F, 388) = 1003;
    schritt();
    EXPECT_EQ(wort(F, 388), 122);
    EXPECT_EQ(g.Text_Status[Fi], 13);
}

TEST_F(Upload, NegativeJobWordIsCleared) {
    g.Text_Status[Fi] = 13;
    wort(F, 388) = -4;
    schritt();
    EXPECT_EQ(wort(F, 388), 0);
    EXPECT_EQ(g.Anf_Code[Fi], 388);
    EXPECT_EQ(g.Text_Status[Fi], 13);
}

// An upload the controller never answers gives up with a line in the error list. The supervision starts it
// again at once while the identity differs: the line is listed once until an upload of the furnace completes.
TEST_F(Upload, UnansweredUploadGivesUpWithAnErrorLineListedOnceUntilAnUploadCompletes) {
    // Runs an upload from its start to its end; the number of steps it took.
    auto hochladen = [&](bool antworten) {
        g.Anforderung[Fi] = 0;
        g.Text_Status[Fi] = 13;
        int schritte = 0;
        while (g.Text_Status[Fi] >= 0 && schritte < 100) {
            senden_und_antworten(antworten);
            schritt();
            ++schritte;
        }
        return schritte;
    };
    EXPECT_EQ(hochladen(false), Meldetext_Upload::kMax_Schritte_ohne_Antwort + 1);
    EXPECT_EQ(g.Text_Status[Fi], -1);
    ASSERT_EQ(g.Fehlerliste.size(), 1u);
    EXPECT_NE(g.Fehlerliste[0].find("Ofen 3: message text upload from the controller abandoned, job 122 unanswered"),
              std::string::npos)
        << g.Fehlerliste[0];
    EXPECT_EQ(wort(F, 388), 0);  // our unanswered job is withdrawn
    EXPECT_EQ(g.Anforderung[Fi], 1);
    EXPECT_TRUE(journal.empty());

    // Started again and abandoned again: nothing new in the list.
    EXPECT_EQ(hochladen(false), Meldetext_Upload::kMax_Schritte_ohne_Antwort + 1);
    EXPECT_EQ(g.Fehlerliste.size(), 1u);

    // A controller that answers late still lets a new upload run from the start, to its end.
    hochladen(true);
    EXPECT_EQ(g.MLD_Text_SPS[Fi + 1][0], meldung22(1));
    EXPECT_EQ(g.Fehlerliste.size(), 1u);

    // After an upload completed, one that fails is listed again.
    hochladen(false);
    EXPECT_EQ(g.Fehlerliste.size(), 2u);
}

}  // namespace
}  // namespace fx::test
