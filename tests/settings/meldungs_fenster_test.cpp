// The message window's presenter: both line layouts byte for byte, which furnaces and messages each mode
// lists, the reaction labels from word 699, the key captions and the words F3 and F7 write, and what a
// word that did or did not go out changes.
#include "settings/meldungs_fenster.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "frame/texte.h"

namespace fx {
namespace {

// Each test builds its own Welt, so globals, image, valid marks, choices and message records all
// start fresh. The constructor gives each furnace a name, a chamber name, a serial and 32
// messages, and sets a few message texts.
struct Welt {
    std::unique_ptr<Globale_Daten> gp = std::make_unique<Globale_Daten>();
    std::unique_ptr<SPS_Abbild> bp = std::make_unique<SPS_Abbild>();
    // g and bild are references into the heap objects. This only works because gp and bp are
    // declared, and so initialised, before them.
    Globale_Daten& g = *gp;
    SPS_Abbild& bild = *bp;
    // gueltig is the per-furnace valid mark handed to the message source, and wahl holds the
    // ticked furnace boxes that the list-building calls read.
    ProOfen<bool> gueltig{};
    ProOfen<bool> wahl{};
    std::map<int, MLD_Satz> saetze;  // records of the message state file
    std::set<int> defekt;            // records whose read fails
    // Every presenter call reads and fills this window state: rows, captions, reaction labels,
    // title, notice and the rebuild count.
    Meldefenster_Anzeige a;

    Welt() {
        Texte_Init(g);
        Sprachumschalt(g);
        for (int f = 0; f < kOefen; ++f) {
            const auto fi = static_cast<std::size_t>(f);
            g.Ofen_Name[fi] = "Ofen " + std::to_string(f + 1);
            g.Ofen_Name2[fi] = "Kammer " + std::to_string(f + 1);
            g.Ofen_Serie[fi] = "1206-04" + std::to_string(f) + "-XYZ";
            // MLD_Anzahl is indexed by furnace number, 1 to kOefen, so furnace index f writes slot
            // f + 1. Tests raise one slot to 48 to bring in a third word per flag kind.
            g.MLD_Anzahl[fi + 1] = 32;
            g.Ofen_Aktiv_Option[fi] = true;
        }
        // MLD_Text_SPS is indexed by furnace number, then by 0-based message. So [1][19] is
        // message 20 of furnace 1, and [1][47] only appears once furnace 1 has 48 messages.
        g.MLD_Text_SPS[1][0] = "Meldung 1";
        g.MLD_Text_SPS[1][19] = "Tuer offen";
        g.MLD_Text_SPS[1][31] = "Thermoelement Bruch 32";
        g.MLD_Text_SPS[1][47] = "Kuehlwasser";
        g.MLD_Text_SPS[2][6] = "Uebertemperatur";
    }
    // The read callback looks up saetze at the moment of each read, so records added after
    // quelle() is built are still seen. Records in defekt throw instead, and an unknown record
    // reads as a default MLD_Satz. The lambda captures this, so the source must not outlive the
    // Welt.
    Melde_Quelle quelle() {
        return Melde_Quelle{bild, gueltig, [this](int nr) {
                                if (defekt.count(nr)) throw Meldedatei_Fehler("read failed");
                                auto it = saetze.find(nr);
                                return it == saetze.end() ? MLD_Satz{} : it->second;
                            }};
    }
    // f is the 0-based furnace index and nr the 1-based message number, so kommt(1, 7, ...) lists
    // as "2: Kammer 2 ... 07" with the text MLD_Text_SPS[2][6]. The time runs day, month,
    // two-digit year, hour, minute, second.
    void kommt(int f, int nr, std::array<std::uint8_t, 6> zeit) {
        MLD_Satz s;
        s.aktiv = 1;
        s.kommt = zeit;
        saetze[mld_satznummer(f, nr)] = s;
    }
    // The 16-bit pattern is stored unchanged in the signed word, so a set bit 15 (0x8000) makes
    // the word negative.
    void setze(int f, int wort, std::uint16_t bits) { bild(f, wort) = static_cast<std::int16_t>(bits); }
    std::vector<std::string> texte() const {
        std::vector<std::string> t;
        for (const auto& z : a.zeilen) t.push_back(z.text);
        return t;
    }
};

// Each message owns one bit in four word groups: live at 87, stop at 690, N2 at 693 and SMS at
// 696, each plus m / 16, at bit m % 16. For m = 19 that gives words 88, 691, 694 and 697 at bit 3
// (0x0008), so the line reads MW88:X03 and the 1-based number 20.
TEST(MeldungsFenster, ConfigurationLinesByteForByte) {
    struct Fall {
        int m;
        std::uint16_t live, stop, n2, sms;  // bit patterns of the message's four words
        int ofen_anzahl;
        const char* zeile;
    };
    const std::vector<Fall> faelle = {
        {0, 0, 0, 0, 0, 32,
         "     1: Kammer 1          1206-040-XYZ  MW87:X00  01  Meldung 1                                      "},
        {19, 0x0008, 0, 0x0008, 0, 32,
         "     1: Kammer 1          1206-040-XYZ  MW88:X03  20  Tuer offen              AKTIV         N2       "},
        // The last message of a 32-message furnace, every flag set (bit 15: a negative image word).
        {31, 0x8000, 0x8000, 0x8000, 0x8000, 32,
         "     1: Kammer 1          1206-040-XYZ  MW88:X15  32  Thermoelement Bruch 32  AKTIV  Stop   N2   SMS "},
        {47, 0, 0, 0, 0x8000, 48,
         "     1: Kammer 1          1206-040-XYZ  MW89:X15  48  Kuehlwasser                                SMS "},
    };
    for (const Fall& c : faelle) {
        Welt w;
        w.g.MLD_Anzahl[1] = static_cast<std::int16_t>(c.ofen_anzahl);
        // wo picks the word within each group: m = 47 gives 2, hence MW89 for the last message of
        // a 48-message furnace.
        const int wo = c.m / 16;
        w.setze(0, 87 + wo, c.live);
        w.setze(0, 690 + wo, c.stop);
        w.setze(0, 693 + wo, c.n2);
        w.setze(0, 696 + wo, c.sms);
        const std::string z = Konfig_Zeile(w.g, w.bild, 0, c.m);
        EXPECT_EQ(z, c.zeile) << "message " << c.m + 1;
        // In every case the line keeps its 101 characters; an unset flag leaves its column blank
        // instead of shortening the line.
        EXPECT_EQ(z.size(), 101U);
    }
}

// The furnace is the 0-based index 1 and the message the 0-based index 6, shown as "2:" with the
// chamber name and as "07". The come time {5, 3, 26, 9, 7, 33} becomes 05.03.2026 09:07:33 in the
// German date format.
TEST(MeldungsFenster, DisplayLineCarriesTheComeTimeAsTheSystemDateText) {
    Welt w;
    MLD_Satz s;
    s.aktiv = 1;
    s.kommt = {5, 3, 26, 9, 7, 33};
    EXPECT_EQ(Anzeige_Zeile(w.g, 1, 6, s, deutsches_datumsformat()),
              "05.03.2026 09:07:33     2: Kammer 2          1206-041-XYZ  07  Uebertemperatur       ");
}

// In configuration mode a row's item is furnace index * 128 + message index, so furnace 3's
// message 48 is 2 * 128 + 47 = 303. The online flags play no part in which furnaces are listed.
TEST(MeldungsFenster, ConfigurationModeListsEveryMessageOfTheTickedFurnacesOnlineOrNot) {
    Welt w;
    w.g.Meld_Config = true;
    w.g.MLD_Anzahl[3] = 48;
    w.wahl[0] = true;
    w.wahl[2] = true;           // offline: listed from the image as last read
    w.g.Ofen_Online[0] = true;  // furnace 2 is online but not ticked
    w.g.Ofen_Online[1] = true;
    Meld_Akt(w.a, w.g, w.quelle(), w.wahl);
    ASSERT_EQ(w.a.zeilen.size(), 32U + 48U);
    EXPECT_EQ(w.a.zeilen.front().item, 0);
    EXPECT_EQ(w.a.zeilen[31].item, 31);
    // Row 32 is the first row of furnace 3, because furnace 2 is not ticked and contributes no
    // rows.
    EXPECT_EQ(w.a.zeilen[32].item, 2 * 128);
    EXPECT_EQ(w.a.zeilen.back().item, 2 * 128 + 47);
    EXPECT_NE(w.a.zeilen.back().text.find("MW89:X15  48"), std::string::npos);
    EXPECT_EQ(w.a.Text0, "Meldungen");

    // No box ticked: the list is empty.
    w.wahl = {};
    Meld_Akt(w.a, w.g, w.quelle(), w.wahl);
    EXPECT_TRUE(w.a.zeilen.empty());
}

// Only active records are listed, and only for furnaces that are both chosen and online, with
// message numbers within the furnace's count. Here that leaves three rows out of eight records.
TEST(MeldungsFenster, DisplayModeListsPendingMessagesOfChosenOnlineFurnacesInOrder) {
    Welt w;
    w.g.Meld_Config = false;
    w.wahl = {true, true, true, false, false, false, false, false};
    w.g.Ofen_Online = {true, true, false, true, false, false, false, false};
    w.kommt(1, 7, {5, 3, 26, 9, 7, 33});
    w.kommt(0, 20, {1, 1, 26, 0, 0, 1});
    w.kommt(0, 3, {2, 1, 26, 0, 0, 1});
    w.kommt(2, 1, {2, 1, 26, 0, 0, 1});   // furnace 3 offline: not listed
    w.kommt(3, 1, {2, 1, 26, 0, 0, 1});   // furnace 4 not chosen
    w.kommt(0, 40, {2, 1, 26, 0, 0, 1});  // beyond the furnace's 32 messages
    MLD_Satz gegangen;
    gegangen.aktiv = 0;
    gegangen.kommt = {1, 1, 26, 0, 0, 0};
    w.saetze[mld_satznummer(1, 8)] = gegangen;
    w.defekt.insert(mld_satznummer(1, 9));  // unreadable: left out, the rest still listed
    // A record whose read throws is skipped, and the rest of the list is still built.
    Meld_Akt(w.a, w.g, w.quelle(), w.wahl);
    const std::vector<std::string> t = w.texte();
    ASSERT_EQ(t.size(), 3U);
    // Rows run by furnace, then by message number, not by come time: message 3 comes first even
    // though message 20 came a day earlier.
    EXPECT_EQ(t[0].substr(0, 19), "02.01.2026 00:00:01");
    EXPECT_NE(t[0].find(" 1: Kammer 1"), std::string::npos);
    EXPECT_NE(t[0].find("  03  "), std::string::npos);
    EXPECT_NE(t[1].find("  20  Tuer offen"), std::string::npos);
    EXPECT_EQ(t[2], "05.03.2026 09:07:33     2: Kammer 2          1206-041-XYZ  07  Uebertemperatur       ");
    // Display rows carry item -1, so none of them maps to a furnace and message the way
    // configuration rows do.
    for (const auto& z : w.a.zeilen) EXPECT_EQ(z.item, -1);
}

TEST(MeldungsFenster, ReactionLabelsFollowWord699AndHideWithoutTheValidMark) {
    Welt w;
    w.gueltig[0] = true;
    // The low nibble of word 699 has one bit per reaction label. 0xAB05 sets bits 0 and 2, so
    // labels 0 and 2 get kReaktion_Aktiv and labels 1 and 3 get the plain key colour.
    w.setze(0, 699, 0xAB05);
    w.gueltig[1] = false;  // the reply processing saw 699 without 0xAB
    // Although 0x000F sets all four bits, the labels stay hidden because this furnace's valid mark
    // is false.
    w.setze(1, 699, 0x000F);
    w.gueltig[2] = true;
    // A valid word with no low bits still shows its labels, all four in the plain key colour.
    w.setze(2, 699, 0xAB00);
    CODE_Akt(w.a, w.quelle());
    EXPECT_TRUE(w.a.reaktion[0].sichtbar);
    EXPECT_EQ(w.a.reaktion[0].farbe,
              (std::array<std::uint32_t, 4>{kReaktion_Aktiv, kKnopf_Flaeche, kReaktion_Aktiv, kKnopf_Flaeche}));
    EXPECT_FALSE(w.a.reaktion[1].sichtbar);
    EXPECT_TRUE(w.a.reaktion[2].sichtbar);
    EXPECT_EQ(w.a.reaktion[2].farbe,
              (std::array<std::uint32_t, 4>{kKnopf_Flaeche, kKnopf_Flaeche, kKnopf_Flaeche, kKnopf_Flaeche}));
}

// Taste is indexed from 0, so Taste[2] is F3, Taste[6] is F7 and Taste[7] is F8. Taste_Aktion
// takes the same index.
TEST(MeldungsFenster, CaptionsInBothModes) {
    Welt w;
    w.g.Meld_Config = false;
    Taste_Beschriften(w.a, w.g, w.bild, std::nullopt);
    EXPECT_EQ(w.a.Titel, "Meldungen");
    EXPECT_EQ(w.a.Taste[6], "");  // no furnace selected in the overview
    // The literal is split because a hex escape takes every hex digit that follows it, and
    // "\xFCck" would swallow the c.
    EXPECT_EQ(w.a.Taste[7],
              "zur\xFC"
              "ck");
    EXPECT_EQ(Taste_Aktion(w.a, w.g, w.bild, 6).folge, Melde_Folge::Nichts);

    // Ofen_Nr is the furnace number and Ofen_Index its 0-based index. With both set, F7 is
    // captioned for furnace 3, padded to 22 characters, and writes value 4 to word 30 of that
    // furnace as a non-SMS word.
    w.g.Ofen_Nr = 3;
    w.g.Ofen_Index = 2;
    Taste_Beschriften(w.a, w.g, w.bild, std::nullopt);
    EXPECT_EQ(w.a.Taste[6], "Quitt Ofen 3          ");
    const Melde_Aktion f7 = Taste_Aktion(w.a, w.g, w.bild, 6);
    EXPECT_EQ(f7.folge, Melde_Folge::Senden);
    EXPECT_EQ(f7.ofen_nr, 3);
    EXPECT_EQ(f7.wort, 30);
    EXPECT_EQ(f7.wert, 4);
    EXPECT_FALSE(f7.sms);
    EXPECT_EQ(Taste_Aktion(w.a, w.g, w.bild, 2).folge, Melde_Folge::Nichts);  // F3 does nothing here
    EXPECT_EQ(Taste_Aktion(w.a, w.g, w.bild, 7).folge, Melde_Folge::Schliessen);

    // The selection moves on while the window is open: F7 acknowledges nothing until its caption has
    // followed, and then the furnace the caption names.
    struct Wechsel {
        std::uint8_t nr;
        std::int16_t index;
        const char* caption;
    };
    // Each case changes the selection first. Quitt_Veraltet then reports the caption as stale, and
    // F7 yields Nichts until Taste_Beschriften runs again.
    for (const Wechsel& c : {Wechsel{0, 2, ""}, Wechsel{5, 4, "Quitt Ofen 5          "}}) {
        w.g.Ofen_Nr = c.nr;
        w.g.Ofen_Index = c.index;
        EXPECT_TRUE(Quitt_Veraltet(w.a, w.g)) << int(c.nr);
        EXPECT_EQ(Taste_Aktion(w.a, w.g, w.bild, 6).folge, Melde_Folge::Nichts) << int(c.nr);
        Taste_Beschriften(w.a, w.g, w.bild, std::nullopt);
        EXPECT_FALSE(Quitt_Veraltet(w.a, w.g));
        EXPECT_EQ(w.a.Taste[6], c.caption);
        const Melde_Aktion a = Taste_Aktion(w.a, w.g, w.bild, 6);
        // With Ofen_Nr 0 the caption is blank and F7 sends nothing, yet the action still reports
        // furnace number 0.
        EXPECT_EQ(a.folge, c.nr ? Melde_Folge::Senden : Melde_Folge::Nichts);
        EXPECT_EQ(a.ofen_nr, c.nr);
    }

    // Configuration mode: "Config" glued to text 48; the list is named in words of the current language.
    w.g.Meld_Config = true;
    // With no row given, configuration mode blanks F3, and it blanks F7 entirely, so the F7
    // caption never goes stale.
    Taste_Beschriften(w.a, w.g, w.bild, std::nullopt);
    EXPECT_EQ(w.a.Titel, "ConfigMeldungen");
    EXPECT_EQ(w.a.Liste_Name, "Meldungskonfiguration");
    EXPECT_EQ(w.a.Taste[2], "");
    EXPECT_EQ(w.a.Taste[6], "");
    EXPECT_FALSE(Quitt_Veraltet(w.a, w.g));
    EXPECT_EQ(Taste_Aktion(w.a, w.g, w.bild, 6).folge, Melde_Folge::Nichts);  // F7 does nothing here
    // Only the language changes here; the next captioning picks up the English texts for both the
    // title and the list name.
    w.g.Sprache = 1;
    Taste_Beschriften(w.a, w.g, w.bild, std::nullopt);
    EXPECT_EQ(w.a.Titel, "Configmessages");
    EXPECT_EQ(w.a.Liste_Name, "message configuration");
}

// Auswahl_aus_Item splits an item into the furnace index item / 128, the SMS word 696 + message /
// 16 and the mask 1 << message % 16. Item 2 * 128 + 16 is furnace 3, message 17: word 697, mask
// 0x0001.
TEST(MeldungsFenster, F3SwitchesTheSmsBitOfTheSelectedMessageIncludingBit15) {
    struct Fall {
        int item;
        std::uint16_t vorher;
        const char* beschriftung;
        int wort;
        std::uint16_t nachher;
    };
    // The caption names what F3 will do: "SMS ON " while the bit is clear and "SMS OFF " while it
    // is set, each with a trailing blank. The value written is the old word with that one bit
    // flipped.
    const std::vector<Fall> faelle = {
        {15, 0x0001, "SMS ON ", 696, 0x8001},  // message 16: mask 0x8000
        {15, 0x8001, "SMS OFF ", 696, 0x0001},
        {2 * 128 + 16, 0x0000, "SMS ON ", 697, 0x0001},  // furnace 3, message 17
        {47, 0xFFFF, "SMS OFF ", 698, 0x7FFF},
    };
    for (const Fall& c : faelle) {
        Welt w;
        w.g.Meld_Config = true;
        const auto s = Auswahl_aus_Item(c.item);
        ASSERT_TRUE(s);
        w.setze(s->ofen, c.wort, c.vorher);
        Taste_Beschriften(w.a, w.g, w.bild, c.item);
        EXPECT_EQ(w.a.Taste[2], c.beschriftung) << c.item;
        const Melde_Aktion f3 = Taste_Aktion(w.a, w.g, w.bild, 2);
        EXPECT_EQ(f3.folge, Melde_Folge::Senden);
        EXPECT_EQ(f3.ofen_nr, c.item / 128 + 1);
        EXPECT_EQ(f3.wort, c.wort);
        // wert is compared as an unsigned pattern, so 0x8001 and 0x7FFF match bit for bit whatever
        // the sign of the stored word.
        EXPECT_EQ(static_cast<std::uint16_t>(f3.wert), c.nachher) << c.item;
        EXPECT_TRUE(f3.sms);
    }
    EXPECT_EQ(Auswahl_aus_Item(15)->maske, 0x8000);
    // There is no selection for a negative item, for message index 48 of furnace index 0, or for
    // furnace index 8.
    EXPECT_FALSE(Auswahl_aus_Item(-1));
    EXPECT_FALSE(Auswahl_aus_Item(48));
    EXPECT_FALSE(Auswahl_aus_Item(8 * 128));
}

TEST(MeldungsFenster, ASentSmsWordChangesImageAndListAnUnsentOneOnlyTheNotice) {
    for (const bool gesendet : {true, false}) {
        Welt w;
        w.g.Meld_Config = true;
        w.wahl[0] = true;
        Meld_Akt(w.a, w.g, w.quelle(), w.wahl);
        // substr(97) is the last four of the 101 characters, which is the SMS column.
        ASSERT_EQ(w.a.zeilen[15].text.substr(97), "    ");
        Taste_Beschriften(w.a, w.g, w.bild, 15);
        const Melde_Aktion f3 = Taste_Aktion(w.a, w.g, w.bild, 2);
        const int vorher = w.a.neuaufbauten;
        // Nach_Senden reports whether the list was rebuilt, and here that equals the send result.
        const bool neu = Nach_Senden(w.a, w.g, w.bild, w.quelle(), w.wahl, f3, gesendet);
        EXPECT_EQ(neu, gesendet);
        if (gesendet) {
            // After a sent word the image holds the new value 0x8000 and the list is rebuilt once
            // from it, so row 15 now shows SMS.
            EXPECT_EQ(w.bild.bits(0, 696), 0x8000);
            EXPECT_EQ(w.a.neuaufbauten, vorher + 1);
            EXPECT_EQ(w.a.zeilen[15].text.substr(97), "SMS ");
            // No row stays selected: F3 has no caption and does nothing until a row is chosen again.
            EXPECT_EQ(w.a.Taste[2], "");
            EXPECT_EQ(Taste_Aktion(w.a, w.g, w.bild, 2).folge, Melde_Folge::Nichts);
            EXPECT_EQ(w.a.hinweis, "");
        } else {
            // For an unsent word the image, the list and the F3 caption stay as they were; only
            // the notice changes, naming the furnace as not connected.
            EXPECT_EQ(w.bild.bits(0, 696), 0);
            EXPECT_EQ(w.a.neuaufbauten, vorher);
            EXPECT_EQ(w.a.zeilen[15].text.substr(97), "    ");
            EXPECT_EQ(w.a.Taste[2], "SMS ON ");
            EXPECT_EQ(w.a.hinweis, "1: Kammer 1 - nicht verbunden");
        }
    }
}

// Box captions use the chamber name after "n:" with no blank, and box values copy wahl. A furnace
// switched off in Ofen_Aktiv_Option gets an enabled box only in configuration mode.
TEST(MeldungsFenster, LoadSetsBoxesFromTheChoiceAndEnablesSwitchedOffFurnacesOnlyInConfiguration) {
    for (const bool config : {false, true}) {
        Welt w;
        w.g.Meld_Config = config;
        w.g.Ofen_Aktiv_Option[4] = false;
        w.wahl[1] = true;
        Meld_Laden(w.a, w.g, w.quelle(), w.wahl);
        EXPECT_EQ(w.a.Check1[0], "1:Kammer 1");
        EXPECT_TRUE(w.a.Check1_wert[1]);
        EXPECT_FALSE(w.a.Check1_wert[0]);
        EXPECT_TRUE(w.a.Check1_frei[0]);
        EXPECT_EQ(w.a.Check1_frei[4], config);
    }
}

TEST(MeldungsFenster, LayoutKeepsTheBoxesAboveTheListAndTheListAboveTheKeyLabels) {
    // Meld_Anordnen takes the window width and height. The first key's left edge is the margin
    // that both Text0 and the list align to, and the list keeps that margin on both sides.
    const Meldefenster_Layout l = Meld_Anordnen(15000, 8400);
    EXPECT_EQ(l.Text0.top, 30);
    EXPECT_EQ(l.Text0.left, l.leiste.taste[0].left);
    EXPECT_EQ(l.List1.left, l.leiste.taste[0].left);
    EXPECT_DOUBLE_EQ(l.List1.width, 15000 - 2 * l.List1.left);
    const double breite = l.Check1[0].width;
    for (std::size_t i = 1; i < l.Check1.size(); ++i) {
        EXPECT_DOUBLE_EQ(l.Check1[i].left, l.Check1[i - 1].left + breite + 300);
        // Boxes step by their width plus 300, and each box's fourth reaction label starts three
        // quarters of the way across it.
        EXPECT_DOUBLE_EQ(l.reaktion[i][3].left, l.Check1[i].left + 3 * breite / 4);
    }
    EXPECT_LE(l.Check1[7].left + breite, l.List1.left + l.List1.width);
    // The list starts 30 below the reaction labels, and the notice ends exactly where the key
    // labels begin.
    EXPECT_DOUBLE_EQ(l.List1.top, l.reaktion[0][0].top + l.reaktion[0][0].height + 30);
    EXPECT_DOUBLE_EQ(l.hinweis.top + l.hinweis.height, l.leiste.f_text[0].top);
}

}  // namespace
}  // namespace fx

namespace fx {
namespace {

// The boxes must show the furnace names whole: as designed while the names fit, closer together when they
// need it, in two rows of four when one row cannot hold them; never overlapping, always above the list.
TEST(MeldungsFenster, LayoutGivesTheBoxesTheWidthTheirCaptionsNeed) {
    const Meldefenster_Layout entwurf = Meld_Anordnen(15000, 8400);
    // The layout with no caption width given is the design, and its box pitch schritt is the box
    // width plus the 300 gap.
    const double schritt = entwurf.Check1[1].left - entwurf.Check1[0].left;
    struct Fall {
        double bedarf;
        int zeilen;
        double luecke;  // between neighbouring boxes of a row
    };
    // Worked cases: a need up to schritt - 300 keeps the 300 gap, while schritt - 150 narrows it
    // to 150 and schritt - 60 to 60, so the pitch stays schritt. At schritt - 30 the boxes move to
    // two rows of four with a 300 gap, and 2 * schritt - 100 still fits two rows with a gap of
    // 100.
    const Fall faelle[] = {
        {0, 1, 300},
        {schritt - 310, 1, 300},
        {schritt - 150, 1, 150},
        {schritt - 60, 1, 60},
        {schritt - 30, 2, 300},
        {2 * schritt - 100, 2, 100},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.bedarf);
        const Meldefenster_Layout l = Meld_Anordnen(15000, 8400, c.bedarf);
        const std::size_t je_zeile = c.zeilen == 1 ? 8 : 4;
        for (std::size_t i = 0; i < l.Check1.size(); ++i) {
            const Rechteck& b = l.Check1[i];
            EXPECT_GE(b.width, c.bedarf - 0.5) << i;
            // The second row sits one box height plus one label height below the first, which
            // leaves room for row one's reaction labels.
            EXPECT_DOUBLE_EQ(b.top, l.Text0.top + static_cast<double>(i / je_zeile) * (kCheck_Hoehe + kLabel_Hoehe));
            if (i % je_zeile != 0) {
                EXPECT_NEAR(b.left - (l.Check1[i - 1].left + b.width), c.luecke, 1e-6) << i;
            }
            // Every box stays to the right of Text0 and inside the list's right edge.
            EXPECT_GE(b.left, l.Text0.left + l.Text0.width);
            EXPECT_LE(b.left + b.width, l.List1.left + l.List1.width + 1e-6);
            EXPECT_DOUBLE_EQ(l.reaktion[i][0].top, b.top + b.height);
            EXPECT_DOUBLE_EQ(l.reaktion[i][3].left + l.reaktion[i][3].width, b.left + b.width);
        }
        // The list goes under the labels of box 7, which lies in the last row in both
        // arrangements.
        EXPECT_DOUBLE_EQ(l.List1.top, l.reaktion[7][0].top + kLabel_Hoehe + 30);
        EXPECT_DOUBLE_EQ(l.hinweis.top + l.hinweis.height, l.leiste.f_text[0].top);
    }
}

}  // namespace
}  // namespace fx
