/*
 * Checks the static menu tree (display order, captions, text numbers, parent entries and the
 * mnuform index lookup) and the Hauptmenue state built on it. An entry reads enabled only while
 * its own switch is on and no open window claims it, and visibility is a separate flag. The tests
 * drive that state through geoeffnet and geschlossen for windows and set_enabled, set_caption and
 * set_beobachter for the entries themselves.
 */
#include "frame/hauptmenue.h"

#include <gtest/gtest.h>

#include <string>

namespace fx {
namespace {

TEST(MenueBaum, EntriesInDisplayOrderWithCaptionsAndTextNumbers) {
    std::string reihe;
    for (const auto& e : menue_baum()) reihe += std::string(e.name) + " ";
    // The names come out in display order, with indexed entries shown as mnuform(n); there is no
    // mnuform(8).
    EXPECT_EQ(reihe,
              "mnuDatei mnuOeffnen mnuL1 mnuPrintForm mnuL2 mnuSchliessen mnuL3 mnuBeenden mnuAnsicht mnuform(1) "
              "mnuform(2) mnuform(3) mnuform(4) mnuform(5) mnuform(6) mnuform(7) mnuform(9) mnuform(10) mnuExtras "
              "mnuEinstellungen mnuRegler mnuSYSTEM mnuChargendaten mnuMeldConfig mnuFenster mnuUeberlappend "
              "mnuUntereinander mnuNebeneinander mnuINFO ");
    struct Fall {
        Menue m;
        const char* text;
        int nr;
        Menue ober;
    };
    // Top-level entries such as mnuDatei and mnuINFO name themselves as their obermenue; the
    // others name the top-level entry they sit under.
    const Fall faelle[] = {
        {Menue::mnuDatei, "&Datei", 20, Menue::mnuDatei},
        {Menue::mnuform1, "Men\xFC", 26, Menue::mnuAnsicht},
        {Menue::mnuform4, "Programm Edit", -1, Menue::mnuAnsicht},
        {Menue::mnuform7, "Programm einf\xFCgen", 97, Menue::mnuAnsicht},
        {Menue::mnuSYSTEM, "CF-Card-Copy", -1, Menue::mnuExtras},
        {Menue::mnuMeldConfig, "Meldungen", -1, Menue::mnuExtras},
        {Menue::mnuUeberlappend,
         "&\xDC"
         "berlappend",
         33, Menue::mnuFenster},
        {Menue::mnuINFO, "?", -1, Menue::mnuINFO},
    };
    for (const Fall& f : faelle) {
        const MenueEintrag& e = menue_eintrag(f.m);
        EXPECT_STREQ(e.beschriftung, f.text) << e.name;
        EXPECT_EQ(e.text_nr, f.nr) << e.name;
        EXPECT_EQ(e.obermenue, f.ober) << e.name;
    }
    // mnuform maps an index to its entry and returns false where there is none: 0 and 8 fail, and
    // 10 gives mnuform10.
    Menue m;
    EXPECT_FALSE(mnuform(8, m));
    EXPECT_FALSE(mnuform(0, m));
    ASSERT_TRUE(mnuform(10, m));
    EXPECT_EQ(m, Menue::mnuform10);
}

TEST(Hauptmenue, HiddenOpenFlagsStartAsClosed) {
    Hauptmenue menue;
    for (Menue m : {Menue::mnuform5, Menue::mnuform9, Menue::mnuform10}) {
        EXPECT_FALSE(menue.visible(m)) << menue_eintrag(m).name;
        // Not open yet: a reader testing the entry must not take the window for open.
        EXPECT_TRUE(menue.enabled(m)) << menue_eintrag(m).name;
    }
    // Ordinary entries start visible, unlike the three above.
    EXPECT_TRUE(menue.visible(Menue::mnuDatei));
}

TEST(Hauptmenue, AnOpenWindowDisablesItsEntriesUntilItCloses) {
    struct Fall {
        Fenster f;
        std::vector<Menue> eintraege;
    };
    // Some entries are claimed by two windows: mnuform3 by Logdaten and SNTStrom, mnuEinstellungen
    // by SNTStrom and Parameter. RegPar claims nothing.
    const Fall faelle[] = {
        {Fenster::Menue, {Menue::mnuform1}},
        {Fenster::Kurve, {Menue::mnuform2}},
        {Fenster::Logdaten, {Menue::mnuform3}},
        {Fenster::SNTStrom, {Menue::mnuform3, Menue::mnuEinstellungen}},
        {Fenster::Parameter, {Menue::mnuform5, Menue::mnuEinstellungen}},
        {Fenster::ProgView, {Menue::mnuform9}},
        {Fenster::View16, {Menue::mnuform10}},
        {Fenster::Schritte, {Menue::mnuOeffnen}},
        {Fenster::INFO, {Menue::mnuINFO}},
        {Fenster::Alarme, {Menue::mnuMeldConfig}},
        {Fenster::System, {Menue::mnuSYSTEM}},
        {Fenster::frmDaten, {Menue::mnuChargendaten}},
        {Fenster::RegPar, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(fenster_name(f.f));
        Hauptmenue menue;
        menue.geoeffnet(f.f);
        EXPECT_TRUE(menue.offen(f.f));
        int gesperrt = 0;
        // Walking the whole tree also fails on any entry disabled that is not listed; gesperrt
        // must then equal the list size, which catches listed entries that are absent from the
        // tree.
        for (const auto& e : menue_baum()) {
            const bool soll = std::find(f.eintraege.begin(), f.eintraege.end(), e.id) != f.eintraege.end();
            EXPECT_EQ(menue.enabled(e.id), !soll) << e.name;
            gesperrt += soll;
        }
        EXPECT_EQ(gesperrt, static_cast<int>(f.eintraege.size()));
        // Closing gives every listed entry back, since no entry's own switch was turned off.
        menue.geschlossen(f.f);
        for (Menue m : f.eintraege) EXPECT_TRUE(menue.enabled(m));
    }
}

TEST(Hauptmenue, SharedEntryStaysDisabledWhileEitherWindowIsOpen) {
    Hauptmenue menue;
    menue.geoeffnet(Fenster::Logdaten);
    menue.geoeffnet(Fenster::SNTStrom);
    // Closing one of two claimants does not re-enable the shared entry; only closing the last one
    // does.
    menue.geschlossen(Fenster::Logdaten);
    EXPECT_FALSE(menue.enabled(Menue::mnuform3));
    menue.geschlossen(Fenster::SNTStrom);
    EXPECT_TRUE(menue.enabled(Menue::mnuform3));
}

TEST(Hauptmenue, OwnSwitchAndOpenWindowBothDisable) {
    Hauptmenue menue;
    int meldungen = 0;
    menue.set_beobachter([&] { ++meldungen; });
    menue.set_enabled(Menue::mnuChargendaten, true);
    EXPECT_EQ(meldungen, 0);  // no change, no report
    menue.geoeffnet(Fenster::frmDaten);
    menue.set_enabled(Menue::mnuChargendaten, false);
    // Closing frmDaten removes only the window's claim; the switch turned off while it was open
    // still keeps the entry disabled.
    menue.geschlossen(Fenster::frmDaten);
    EXPECT_FALSE(menue.enabled(Menue::mnuChargendaten));
    menue.set_enabled(Menue::mnuChargendaten, true);
    EXPECT_TRUE(menue.enabled(Menue::mnuChargendaten));
    menue.set_caption(Menue::mnuDatei, "file");
    EXPECT_EQ(menue.caption(Menue::mnuDatei), "file");
    // Five reports: the open, the switch off, the close, the switch on and the caption. The close
    // counts even though the entry stays disabled, while the first set_enabled changed nothing and
    // was not reported.
    EXPECT_EQ(meldungen, 5);
}

}  // namespace
}  // namespace fx
