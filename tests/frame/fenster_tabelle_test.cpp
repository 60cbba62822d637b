// Each window's life cycle through the frame: what loading, activating, deactivating and closing it does
// to the menu, the shared words and the windows that close with it.
#include "frame/fenster_tabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frame/rahmen_fakes.h"

namespace fx {
namespace {

using test::RahmenUmgebung;
using M = Menue;

constexpr std::int16_t kFremderCode = 5;  // an Aktives_Fenster no window owns
constexpr std::int16_t kFremderPunkt = 1;

struct Fall {
    Fenster f;
    std::int16_t druck_code;             // 0: activation leaves Aktives_Fenster and the print entry alone
    std::vector<Menue> beim_laden_aus;   // entries switched off when it loads
    std::int16_t menuepunkt_geladen;     // Fenster_Menuepunkt after loading
    bool zeigt_charge;                   // Kurve_Aktiv and Chargen_Datei cleared
    std::vector<Menue> beim_schliessen_aus;
    bool verbirgt_chargendaten;          // closing hides the batch-data entry
    bool aktiv_null;                     // closing clears Aktives_Fenster
    bool menuepunkt_null;                // closing clears Fenster_Menuepunkt
    std::vector<Fenster> schliesst_mit;
};

bool enthaelt(const std::vector<Menue>& v, Menue m) { return std::find(v.begin(), v.end(), m) != v.end(); }
bool enthaelt(const std::vector<Fenster>& v, Fenster f) { return std::find(v.begin(), v.end(), f) != v.end(); }

const std::vector<Fall>& faelle() {
    static const std::vector<Fall> f = {
        {Fenster::Menue, 3, {}, kFremderPunkt, true, {M::mnuPrintForm}, false, true, true, {Fenster::TempDatei}},
        {Fenster::Kurve, 2, {}, kFremderPunkt, true, {M::mnuPrintForm, M::mnuChargendaten}, true, true, false,
         {Fenster::frmDaten, Fenster::TempDatei, Fenster::Liste}},
        {Fenster::Liste, 0, {}, kFremderPunkt, false, {}, false, false, false, {}},
        {Fenster::Logdaten, 0, {}, kFremderPunkt, false, {}, false, false, false, {}},
        {Fenster::Schritte, 1, {M::mnuform4}, kFremderPunkt, false, {M::mnuPrintForm, M::mnuform4, M::mnuform6}, false,
         true, false, {}},
        {Fenster::ProgWahl, 0, {M::mnuform4, M::mnuform6, M::mnuform7}, kFremderPunkt, false, {}, false, false, false,
         {}},
        {Fenster::ProgView, 4, {M::mnuform4, M::mnuform6, M::mnuform7}, 9, false,
         {M::mnuform4, M::mnuform6, M::mnuform7, M::mnuPrintForm}, false, true, true, {}},
        {Fenster::Parameter, 0, {}, kFremderPunkt, false, {}, false, false, false, {}},
        {Fenster::RegPar, 0, {}, kFremderPunkt, false, {}, false, false, false, {}},
        {Fenster::System, 0, {}, kFremderPunkt, false, {}, false, false, false, {}},
        {Fenster::Alarme, 0, {}, kFremderPunkt, false, {M::mnuPrintForm}, false, true, false, {}},
        {Fenster::frmDaten, 0, {}, kFremderPunkt, false, {}, false, false, false, {}},
        {Fenster::INFO, 0, {}, kFremderPunkt, false, {}, false, false, false, {}},
        {Fenster::List16, 0, {}, kFremderPunkt, false, {}, false, false, false, {}},
        {Fenster::View16, 7, {}, kFremderPunkt, false, {M::mnuPrintForm, M::mnuChargendaten}, true, true, false, {}},
        {Fenster::SNTStrom, 6, {}, 3, false, {M::mnuPrintForm}, false, true, false, {}},
        {Fenster::TempDatei, 0, {}, kFremderPunkt, false, {}, false, false, false, {}},
        {Fenster::COUNTER, 0, {}, kFremderPunkt, false, {}, false, false, false, {}},
    };
    return f;
}

// The entries the life cycle of some window switches; each case checks all of them.
constexpr Menue kGeschaltet[] = {M::mnuPrintForm, M::mnuform4, M::mnuform6, M::mnuform7, M::mnuChargendaten};
// The windows that close with another; each case opens them first, and the overview, which the message
// window shows again when it closes.
constexpr Fenster kBegleiter[] = {Fenster::TempDatei, Fenster::frmDaten, Fenster::Liste, Fenster::Menue};

TEST(Fensterzeilen, EveryWindowHasItsCase) {
    ASSERT_EQ(faelle().size(), kFensterAnzahl);
    for (std::size_t i = 0; i < kFensterAnzahl; ++i) EXPECT_EQ(static_cast<std::size_t>(faelle()[i].f), i);
}

TEST(Fensterzeilen, LoadActivateDeactivateAndCloseThroughTheFrame) {
    for (const Fall& c : faelle()) {
        SCOPED_TRACE(fenster_name(c.f));
        RahmenUmgebung u;
        Globale_Daten& g = *u.g;
        u.programme.gefuellt = true;
        for (Fenster b : kBegleiter) {
            if (b != c.f) u.steuerung.zeigen(b);
        }
        for (Menue m : kGeschaltet) u.menue.set_enabled(m, true);
        u.menue.set_enabled(M::mnuPrintForm, false);
        g.Aktives_Fenster = kFremderCode;
        g.Fenster_Menuepunkt = kFremderPunkt;
        g.Kurve_Aktiv = true;
        g.Chargen_Datei = "/x/1.CXD";

        // Loading and the activation that follows it.
        u.steuerung.zeigen(c.f);
        EXPECT_TRUE(u.menue.offen(c.f));
        EXPECT_EQ(g.Fenster_Menuepunkt, c.menuepunkt_geladen);
        EXPECT_EQ(g.Kurve_Aktiv, !c.zeigt_charge);
        EXPECT_EQ(g.Chargen_Datei, "/x/1.CXD");
        EXPECT_EQ(g.Aktives_Fenster, c.druck_code != 0 ? c.druck_code : kFremderCode);
        EXPECT_EQ(u.menue.enabled(M::mnuPrintForm), c.druck_code != 0);
        for (Menue m : c.beim_laden_aus) EXPECT_FALSE(u.menue.enabled(m)) << menue_eintrag(m).name;

        // Deactivation takes back what the activation set.
        u.rahmen.deaktiviert(c.f);
        EXPECT_EQ(g.Aktives_Fenster, c.druck_code != 0 ? 0 : kFremderCode);
        EXPECT_FALSE(u.menue.enabled(M::mnuPrintForm));

        // Closing, after it was active again.
        u.rahmen.aktiviert(c.f);
        for (Menue m : kGeschaltet) u.menue.set_enabled(m, true);
        u.menue.set_visible(M::mnuChargendaten, true);
        g.Fenster_Menuepunkt = kFremderPunkt;
        g.Kurve_Aktiv = true;
        const std::int16_t aktiv_vorher = g.Aktives_Fenster;
        u.steuerung.schliessen(c.f);
        EXPECT_FALSE(u.menue.offen(c.f));
        for (Menue m : kGeschaltet) {
            // The batch-data entry also reads disabled while its editor is open.
            const bool editor_offen = m == M::mnuChargendaten && u.menue.offen(Fenster::frmDaten);
            EXPECT_EQ(u.menue.enabled(m), !enthaelt(c.beim_schliessen_aus, m) && !editor_offen)
                << menue_eintrag(m).name;
        }
        EXPECT_EQ(u.menue.visible(M::mnuChargendaten), !c.verbirgt_chargendaten);
        EXPECT_EQ(g.Aktives_Fenster, c.aktiv_null ? 0 : aktiv_vorher);
        EXPECT_EQ(g.Fenster_Menuepunkt, c.menuepunkt_null ? 0 : kFremderPunkt);
        EXPECT_EQ(g.Kurve_Aktiv, !c.zeigt_charge);
        EXPECT_EQ(g.Chargen_Datei.empty(), c.zeigt_charge);
        for (Fenster b : kBegleiter) {
            if (b == c.f) continue;
            EXPECT_EQ(u.menue.offen(b), !enthaelt(c.schliesst_mit, b)) << fenster_name(b);
        }
    }
}

// The step editor clears the active view only while the view is still its own: a view activated after it
// keeps its code (and stays printable) when the editor closes behind it.
TEST(Fensterzeilen, StepEditorClosingBehindAnotherViewLeavesThatViewActive) {
    RahmenUmgebung u;
    u.steuerung.zeigen(Fenster::Schritte);
    u.rahmen.deaktiviert(Fenster::Schritte);
    u.steuerung.zeigen(Fenster::Kurve);
    ASSERT_EQ(u.g->Aktives_Fenster, 2);
    u.steuerung.schliessen(Fenster::Schritte);
    EXPECT_EQ(u.g->Aktives_Fenster, 2);
    EXPECT_EQ(u.g->Editor_Aktiv, 0);
    EXPECT_EQ(u.g->Einfuege_Modus, 0);
}

// Closing the overview closes the batch picker, whose own closing then runs: a chain of rows.
TEST(Fensterzeilen, ClosingTheOverviewLogsTheCompanionClose) {
    RahmenUmgebung u;
    u.steuerung.zeigen(Fenster::Menue);
    u.steuerung.zeigen(Fenster::TempDatei);
    u.steuerung.log.clear();
    u.steuerung.schliessen(Fenster::Menue);
    EXPECT_EQ(u.steuerung.log, (std::vector<std::string>{"schliessen FX_Menue", "schliessen FX_TempDatei"}));
}

TEST(Fensterzeilen, MenuEntriesThatOnlyShowTheirWindow) {
    struct Eintrag {
        Menue m;
        const char* fenster;  // null: the entry shows nothing this way
    };
    const Eintrag eintraege[] = {
        {M::mnuOeffnen, "FX_ProgWahl"}, {M::mnuEinstellungen, "FX_Parameter"}, {M::mnuRegler, "FX_RegPar"},
        {M::mnuSYSTEM, "FX_System"},    {M::mnuChargendaten, "FX_frmDaten"},   {M::mnuINFO, "FX_INFO"},
        {M::mnuDatei, nullptr},         {M::mnuform1, nullptr},                {M::mnuMeldConfig, nullptr},
        {M::mnuPrintForm, nullptr},
    };
    for (const Eintrag& e : eintraege) {
        SCOPED_TRACE(menue_eintrag(e.m).name);
        RahmenUmgebung u;
        u.rahmen.zeige_aus_menue(e.m);
        if (e.fenster) {
            EXPECT_EQ(u.steuerung.log, std::vector<std::string>{std::string("zeigen ") + e.fenster});
        } else {
            EXPECT_TRUE(u.steuerung.log.empty());
        }
    }
}

TEST(Fensterzeilen, PrintCodeNamesThePrintableWindow) {
    struct Code {
        int code;
        bool druckbar;
        Fenster f;
    };
    for (const Code& c : {Code{1, true, Fenster::Schritte}, Code{2, true, Fenster::Kurve}, Code{3, true, Fenster::Menue},
                          Code{4, true, Fenster::ProgView}, Code{6, true, Fenster::SNTStrom},
                          Code{7, true, Fenster::View16}, Code{0, false, Fenster::Menue},
                          Code{5, false, Fenster::Menue}, Code{8, false, Fenster::Menue},
                          Code{-1, false, Fenster::Menue}}) {
        SCOPED_TRACE(c.code);
        Fenster f = Fenster::COUNTER;
        ASSERT_EQ(fenster_mit_druck_code(c.code, f), c.druckbar);
        if (c.druckbar) {
            EXPECT_EQ(f, c.f);
        }
    }
}

TEST(Fensterzeilen, ClassNamesAndTopLevelWindows) {
    const std::vector<Fenster> eigene = {Fenster::Liste, Fenster::ProgWahl, Fenster::frmDaten,
                                         Fenster::INFO,  Fenster::List16,   Fenster::COUNTER};
    for (const Fensterzeile& z : fenster_tabelle()) {
        SCOPED_TRACE(z.name);
        EXPECT_EQ(std::string(fenster_name(z.fenster)).rfind("FX_", 0), 0U);
        EXPECT_EQ(z.im_mdi, !enthaelt(eigene, z.fenster));
    }
    EXPECT_STREQ(fenster_name(Fenster::SNTStrom), "FX_SNTStrom");
    EXPECT_STREQ(fenster_name(static_cast<Fenster>(kFensterAnzahl)), "");
}

}  // namespace
}  // namespace fx
