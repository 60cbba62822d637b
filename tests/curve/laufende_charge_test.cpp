// A running batch: records appended one at a time and taken in by Charge_Online must give exactly what
// loading the file whole gives (lists, summary, labels and slots), also when the time scale changes on
// the way and when the recorder rewrites its information records in place.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "charge_bau.h"
#include "curve/geladene_charge.h"
#include "base/datum.h"

using namespace testbau;
using fx::Chargen_Satz;
using fx::Geladene_Charge;

namespace {

// One batch shown twice: `laufend` follows a file that grows, `neu` loads a copy of it whole.
struct Zwei_Fenster {
    fs::path ordner, lauf, ganz;
    std::unique_ptr<fx::Globale_Daten> g = modell();
    std::unique_ptr<fx::Globale_Daten> g2 = modell();
    Geladene_Charge laufend{*g, routinen()};
    Geladene_Charge neu{*g2, routinen()};

    explicit Zwei_Fenster(const std::string& name)
        : ordner(frischer_ordner(name)),
          lauf(ordner / "D1206042XYZ000123050324.CXD"),
          ganz(ordner / "ganz" / "D1206042XYZ000123050324.CXD") {
        fs::create_directories(ganz.parent_path());
        g->Chargen_Datei = lauf.string();
        g2->Chargen_Datei = ganz.string();
    }
};

void schritt_fuer_schritt(const Datei& d, std::uint64_t ab, const std::string& name,
                          const std::map<std::uint64_t, std::pair<std::uint64_t, Chargen_Satz>>& umschreiben = {}) {
    Zwei_Fenster f(name);
    const auto& g = f.g;
    const auto& g2 = f.g2;
    Geladene_Charge& laufend = f.laufend;
    Geladene_Charge& neu = f.neu;
    const fs::path& lauf = f.lauf;
    const fs::path& ganz = f.ganz;

    Datei stand = d;
    stand.schreiben(lauf, ab - 1);
    laufend.Charge_geladen();
    for (std::uint64_t r = ab; r <= d.n(); ++r) {
        if (auto u = umschreiben.find(r); u != umschreiben.end()) stand.setze(u->second.first, u->second.second);
        stand.schreiben(lauf, r);
        laufend.Charge_Online();
        stand.schreiben(ganz, r);
        neu.Charge_geladen();
        ASSERT_TRUE(abbild(laufend) == abbild(neu)) << "after record " << r;
        ASSERT_EQ(g->Info_Text, g2->Info_Text) << r;
        ASSERT_EQ(laufend.Skala(), neu.Skala()) << r;
    }
}

}  // namespace

TEST(LaufendeCharge, FixedLayoutRecordByRecordEqualsWholeFile) {
    Datei d;
    Chargen_Satz s1;
    s1.zeit_setzen(zeit(2024, 3, 5, 6, 0, 0));
    fx::Ofen_Name_Packen(s1, "Ofen");
    d.setze(1, s1);
    for (int i = 0; i < 150; ++i) {
        auto t = fx::add_seconds(zeit(2024, 3, 5, 6, 0, 0), i * 97);
        std::int16_t status = static_cast<std::int16_t>(i < 100 ? 1 : 2);
        d.an(mess(110, t,
                  {static_cast<std::int16_t>(20 + 5 * i), static_cast<std::int16_t>(20 + 4 * i), 50, 120,
                   static_cast<std::int16_t>(200 + i), status, static_cast<std::int16_t>(i / 40)}));
    }
    // An old-form file is recognised by its first measurement record: the batch runs on from there.
    schritt_fuer_schritt(d, 6, "lauf_fest");
}

TEST(LaufendeCharge, GroupsAndMeasurementRecordsMixedRecordByRecordEqualsWholeFile) {
    // Measurement records between groups give lists with entries of both kinds; taken in one record at a
    // time they must come out as the whole file does, slots included.
    Datei d;
    std::array<std::int16_t, 12> code{}, adresse{};
    kopf(d, "Ofen", zeit(2024, 3, 5, 6, 0, 0), code, adresse);
    for (int i = 0; i < 30; ++i) {
        Gruppe gr;
        gr.t = fx::add_seconds(zeit(2024, 3, 5, 6, 0, 0), i * 600);
        gr.nr = static_cast<std::uint8_t>(1 + i / 10);
        gr.typ = 1;
        gr.status1 = 1;
        for (int k = 1; k <= 10; ++k) gr.zone_ist[k] = static_cast<std::int16_t>(90 * k + 2 * i);
        gr.an(d);
        if (i % 3 == 1) {
            d.an_ab40(mess(110, fx::add_seconds(gr.t, 300),
                           {static_cast<std::int16_t>(500 + i), static_cast<std::int16_t>(700 - i), 0, 0, 0,
                            static_cast<std::int16_t>(i % 2 ? 1 : 2), 0}));
        }
    }
    schritt_fuer_schritt(d, 41, "lauf_gemischt");
}

TEST(LaufendeCharge, CodedGroupsRecordByRecordEqualsWholeFile) {
    Datei d;
    std::array<std::int16_t, 12> code{}, adresse{};
    kopf(d, "Ofen", zeit(2024, 3, 5, 6, 0, 0), code, adresse);
    Chargen_Satz info;
    info.code = 9001;
    fx::Info_Teil_Packen(info, "Charge A  ");
    d.an_ab40(info);
    const std::uint64_t info_satz = d.n();
    for (int i = 0; i < 45; ++i) {
        Gruppe gr;
        gr.t = fx::add_seconds(zeit(2024, 3, 5, 6, 0, 0), i * 300);
        gr.nr = static_cast<std::uint8_t>(1 + i / 10);
        gr.typ = static_cast<std::uint8_t>(1 + i % 2);
        gr.status1 = static_cast<std::int16_t>(i % 7 == 0 ? 3 : 1);
        for (int k = 1; k <= 10; ++k) {
            gr.zone_soll[k] = static_cast<std::int16_t>(100 * k + i);
            gr.zone_ist[k] = static_cast<std::int16_t>(90 * k + 2 * i);
            gr.zone_stell[k] = static_cast<std::uint8_t>(k + i);
        }
        gr.an(d);
        if (i % 5 == 4) {
            Chargen_Satz x;
            x.code = 162;
            x.v = {static_cast<std::int16_t>(i * 40), 2, 3, 4, 0, 0, 0};
            d.an_ab40(x);
        }
    }
    // The recorder rewrites its information record in place while the batch runs.
    Chargen_Satz info2 = info;
    fx::Info_Teil_Packen(info2, "Charge B  ");
    Chargen_Satz info3 = info;
    fx::Info_Teil_Packen(info3, "Charge C  ");
    schritt_fuer_schritt(d, 41, "lauf_codiert", {{100, {info_satz, info2}}, {150, {info_satz, info3}}});
}

namespace {

// Bytes this process has read through read() calls so far.
std::uint64_t gelesene_bytes() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t wert = 0;
    while (io >> name >> wert)
        if (name == "rchar:") return wert;
    return 0;
}

// A coded batch whose first records carry no time stamp the curve accepts (samples of a kind the coded
// layout does not date), then dated groups.
Datei ohne_stempel_dann_gruppen(int ohne, int gruppen) {
    Datei d;
    std::array<std::int16_t, 12> code{}, adresse{};
    kopf(d, "Ofen", zeit(2024, 3, 5, 6, 0, 0), code, adresse);
    for (int i = 0; i < ohne; ++i)
        d.an_ab40(mess(17, fx::add_seconds(zeit(2024, 3, 5, 5, 0, 0), i), {static_cast<std::int16_t>(i), 0, 0, 0, 0, 0, 0}));
    for (int i = 0; i < gruppen; ++i) {
        Gruppe gr;
        gr.t = fx::add_seconds(zeit(2024, 3, 5, 6, 0, 0), i * 300);
        gr.nr = 1;
        gr.typ = 1;
        gr.status1 = 1;
        for (int k = 1; k <= 10; ++k) gr.zone_ist[k] = static_cast<std::int16_t>(90 * k + 2 * i);
        gr.an(d);
    }
    return d;
}

}  // namespace

TEST(LaufendeCharge, RecordsBeforeTheFirstTimeStampAreReadOnceAndDecodedWhenItArrives) {
    // Taken in record by record, the batch equals the whole file also across its first time stamp.
    schritt_fuer_schritt(ohne_stempel_dann_gruppen(60, 8), 41, "lauf_ohne_stempel");

    // While no stamp has come, each appended record costs its own bytes, not a read of the file from
    // record 40 on.
    const Datei d = ohne_stempel_dann_gruppen(3000, 0);
    fs::path datei = frischer_ordner("lauf_ohne_stempel_lesen") / "D1206042XYZ000123050324.CXD";
    auto g = modell();
    g->Chargen_Datei = datei.string();
    Geladene_Charge laufend(*g, routinen());
    const std::uint64_t anfang = d.n() - 100;
    d.schreiben(datei, anfang);
    laufend.Charge_geladen();
    const std::uint64_t vorher = gelesene_bytes();
    for (std::uint64_t r = anfang + 1; r <= d.n(); ++r) {
        d.schreiben(datei, r);
        laufend.Charge_Online();
    }
    const std::uint64_t gelesen = gelesene_bytes() - vorher;
    EXPECT_LT(gelesen, anfang * 22) << "100 appended records made the curve read " << gelesen << " bytes";
}

// A long batch is read in runs of a few thousand records. After an undated measurement record that marks
// the fixed layout, its first 5,000 records carry no time stamp (they are decoded when the first stamp
// arrives, from runs read before it), the rest are dated, and the status words change every 700 and 3,000
// records. Loaded whole and taken in in steps that end inside, at and across the runs' borders, it gives
// every record once and in order.
TEST(LaufendeCharge, LongBatchReadInRunsGivesEveryRecordOnce) {
    const fx::DateTime t0 = zeit(2024, 3, 5, 6, 0, 0);
    Datei d;
    Chargen_Satz s1;
    s1.zeit_setzen(t0);
    fx::Ofen_Name_Packen(s1, "Ofen");
    d.setze(1, s1);
    Chargen_Satz art = mess(110, t0, {1, 1, 1, 1, 1, 1, 1});
    art.b = {};
    d.an(art);
    constexpr int kOhne = 5000, kAlle = 9000;
    std::vector<std::int32_t> erwartet, status;
    for (int i = 0; i < kAlle; ++i) {
        const auto wert = static_cast<std::int16_t>(i - 4000);
        const auto st = static_cast<std::int16_t>((i / 700) % 2 == 0 ? 1 : 2);
        // Undated records of a code that needs no stamp; then dated measurement records.
        Chargen_Satz s = mess(i < kOhne ? 155 : 110, fx::add_seconds(t0, std::int64_t{i} * 10),
                              {wert, 0, 0, 0, 0, st, static_cast<std::int16_t>(i / 3000)});
        if (i < kOhne) s.b = {};
        d.an(s);
        erwartet.push_back(wert);
        status.push_back(st);
    }
    Zwei_Fenster f("lauf_laeufe");
    Geladene_Charge& laufend = f.laufend;
    Geladene_Charge& neu = f.neu;

    d.schreiben(f.lauf, 4000);
    laufend.Charge_geladen();
    EXPECT_TRUE(laufend.Wertliste(0).empty());  // no stamp yet
    for (std::uint64_t bis : {4099u, 4100u, 4101u, 5100u, 8192u, 8193u, 9005u}) {
        SCOPED_TRACE(bis);
        d.schreiben(f.lauf, bis);
        laufend.Charge_Online();
        d.schreiben(f.ganz, bis);
        neu.Charge_geladen();
        ASSERT_TRUE(abbild(laufend) == abbild(neu));
        const auto n = static_cast<std::size_t>(bis - 5 <= kOhne ? 0 : bis - 5);
        EXPECT_EQ(werte(neu.Wertliste(0)), std::vector<std::int32_t>(erwartet.begin(), erwartet.begin() + n));
        EXPECT_EQ(werte(neu.Meldliste(0)), std::vector<std::int32_t>(status.begin(), status.begin() + n));
    }
    EXPECT_EQ(neu.Label_Start(), "05.03.24 19:53");  // the first dated record, 5,000 x 10 s after 06:00
    EXPECT_EQ(neu.Label_Ende(), "06.03.24 06:59");
    // Twelve changes of the first status word (each one message comes, one goes) and two of the second
    // (message 17 comes, then goes as 18 comes) all show in the summary.
    auto zeilen = [&](const std::string& wort) {
        const std::string& t = neu.Info_Meldetext();
        std::size_t n = 0;
        for (std::size_t p = t.find(wort); p != std::string::npos; p = t.find(wort, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(zeilen("kommt"), 14u);
    EXPECT_EQ(zeilen("geht"), 13u);
}

// Undated records of a fixed-layout batch (codes 160..163) before its first decoded time stamp take that
// stamp's time. Here a record of hour 24 opens the time window (read as 00:00) without being decoded, so
// the undated records are decoded while no stamp exists; the stamp follows later. The first of them fills
// the window's first slot, whether the batch is loaded whole or followed while the stamp arrives.
TEST(LaufendeCharge, UndatedRecordsBeforeTheFirstStampTakeItsTimeLoadedOrFollowed) {
    Datei d;
    Chargen_Satz s1;
    s1.zeit_setzen(zeit(2024, 3, 5, 0, 0, 0));
    fx::Ofen_Name_Packen(s1, "Ofen");
    d.setze(1, s1);
    Chargen_Satz vierundzwanzig = mess(110, zeit(2024, 3, 5, 0, 0, 0), {999, 0, 0, 0, 0, 1, 0});
    vierundzwanzig.b[3] = 24;
    d.an(vierundzwanzig);
    auto undatiert = [](std::int16_t code, std::int16_t v) {
        Chargen_Satz s;
        s.code = code;
        s.v = {v, 0, 0, 0, 0, 1, 0};
        return s;
    };
    d.an(undatiert(160, 100));
    d.an(undatiert(161, 800));
    d.an(undatiert(162, 200));
    d.an(mess(110, zeit(2024, 3, 5, 0, 0, 0), {300, 0, 0, 0, 0, 1, 0}));
    d.an(mess(110, zeit(2024, 3, 5, 0, 1, 0), {400, 0, 0, 0, 0, 1, 0}));

    Zwei_Fenster f("lauf_undatiert");
    d.schreiben(f.lauf, 7);  // the undated records so far, no stamp yet
    f.laufend.Charge_geladen();
    d.schreiben(f.lauf);
    f.laufend.Charge_Online();
    d.schreiben(f.ganz);
    f.neu.Charge_geladen();
    ASSERT_EQ(werte(f.neu.Wertliste(0)), (std::vector<std::int32_t>{100, 800, 200, 300, 400}));
    EXPECT_EQ(f.neu.Text(f.neu.Wertliste(0)[0]).substr(0, 15), "240305 00:00:00");
    EXPECT_TRUE(abbild(f.laufend) == abbild(f.neu));
    for (const Geladene_Charge* c : {&f.laufend, &f.neu}) {
        const auto& a = c->Slots().Slot_Ist[0];
        EXPECT_EQ(std::vector<std::int32_t>(a.begin(), a.begin() + 4), (std::vector<std::int32_t>{100, 250, 400, 400}));
    }
}
