// Encoding a program into controller words, the step rules and interlocks applied before it leaves, and
// the refusal that leaves image and outbox untouched.
#include "programs/programm_transfer.h"

#include <gtest/gtest.h>

#include <memory>

#include "frame/texte.h"
#include "programs/schritt_regeln.h"

namespace fx {
namespace {

const DateTime kJetzt{2024, 3, 5, 14, 30, 59};

// A step in the order: command, set point, hold time, gradient, maximum output, outputs, supply air, analog.
Programm_Schritt S(int befehl, int soll, int zeit, int grad, int maxout, int ausgang, int zuluft, int analog, int = 0,
                   int = 0) {
    Programm_Schritt s;
    s.Befehl = static_cast<std::uint8_t>(befehl);
    s.Sollwert = static_cast<std::int16_t>(soll);
    s.Zeit = static_cast<std::int16_t>(zeit);
    s.Gradient = static_cast<std::int16_t>(grad);
    s.MaxOut = static_cast<std::int16_t>(maxout);
    s.Ausgang = static_cast<std::uint8_t>(ausgang);
    s.Zuluft = static_cast<std::int16_t>(zuluft);
    s.Analog = static_cast<std::int16_t>(analog);
    return s;
}

struct Welt {
    std::unique_ptr<Globale_Daten> g = std::make_unique<Globale_Daten>();
    std::unique_ptr<SPS_Abbild> bild = std::make_unique<SPS_Abbild>();
    Ausgang_Konfig keine;

    Welt() {
        Texte_Init(*g);
        g->Ofen_Optionen[0] = std::string("\x00\x03", 2);  // Manuell and Zyklus allowed
        for (int w = 0; w < SPS_Wortanzahl; ++w) (*bild)(0, w) = static_cast<std::int16_t>(-w);
    }
};

Programm programm(int namenlaenge) {
    Programm p = leeres_programm(namenlaenge, kJetzt);
    p.Name = namenlaenge == 30 ? "Sintern Hochtemperatur Stufe 3" : "Sintern 1200 Lan";
    p.Schritte[0] = S(Rampe, 1200, 0, 1500, 80, 0x01, 120, 1000, 0, 0);
    p.Schritte[1] = S(Haltezeit, 0, 25, 0, 100, 0x08, 0, 0, 0, 0);
    p.Schritte[2] = S(Manuell, 0, 0, 0, 40, 0, 120, 0, 0, 0);
    p.Schritte[3] = S(Befehl_Ende, 0, 0, 0, 90, 0, 300, 0, 0, 0);
    return p;
}

TEST(ProgrammTransfer, MemoryThreeOfALargeAreaControllerFillsWords990To1099) {
    Welt t;
    t.g->Ofen_Art[1] = static_cast<std::int16_t>(0x9000 | 400);  // channel table at 400, large area
    t.g->Prog_Gross[0] = true;
    (*t.bild)(0, 188) = 5;
    const Transfer_Ergebnis r = Programm_an_SPS(*t.g, *t.bild, programm(30), 1, 990, 3, t.keine);
    ASSERT_TRUE(r.gesendet) << r.meldung;
    EXPECT_EQ(t.g->Anf_Code[0], 990);
    EXPECT_EQ(t.g->Anforderung[0], 110);
    EXPECT_EQ(t.g->Uebertrag_Worte, 110);
    EXPECT_EQ(t.g->Uebertrag_Ofen, 0);
    const SPS_Abbild& b = *t.bild;
    EXPECT_EQ(b(0, 1088), 3);
    // Characters 17..30 "ochtemperatur Stufe 3"[...] in 990..996, characters 1..16 in 1080..1087.
    const std::string name = "Sintern Hochtemperatur Stufe 3";
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(b.bits(0, 990 + i), static_cast<unsigned char>(name[16 + 2 * i]) |
                                          (static_cast<unsigned char>(name[17 + 2 * i]) << 8))
            << i;
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(b.bits(0, 1080 + i),
                  static_cast<unsigned char>(name[2 * i]) | (static_cast<unsigned char>(name[2 * i + 1]) << 8));
    }
    EXPECT_EQ(b(0, 997), -997);  // between the name words and the base: sent as the image holds it
    EXPECT_EQ(b(0, 1089), -1089);
    // Negative type word: the analog value rides in the command word (1000 * 16 + 1).
    EXPECT_EQ(b(0, 1000), 16001);
    EXPECT_EQ(b(0, 1020), 1200);
    EXPECT_EQ(b(0, 1040), 1500);
    EXPECT_EQ(b(0, 1060), 120 * 256 + 80);
    EXPECT_EQ(b(0, 1001), 2);
    EXPECT_EQ(b(0, 1021), 1200);
    EXPECT_EQ(b(0, 1041), 25);
    EXPECT_EQ(b(0, 1090), 0x81);  // output 1 of step 0, output 4 of step 1
    EXPECT_EQ(b(0, 1042), 0);     // Manuell sends no value word
    // The first end step after steps 1..4 carries its own supply air (limited to 250) and maximum output.
    EXPECT_EQ(b(0, 1003), 0);
    EXPECT_EQ(b(0, 1023), 0);
    EXPECT_EQ(b(0, 1043), 0);
    EXPECT_EQ(b.bits(0, 1063), 250u * 256u + 90u);
    EXPECT_EQ(r.programm.Schritte[3].Zuluft, 250);  // the editor keeps the limited value
    EXPECT_EQ(b(0, 1064), 0);                        // later end steps carry nothing
    EXPECT_EQ(b.bits(0, 188), 0x8005u);  // large area: bit 15 of word 188
}

TEST(ProgrammTransfer, LayoutsAndPackingByTypeWord) {
    struct Fall {
        int start, nr;
        std::int16_t art;
        int basis, anzahl;
        std::uint16_t wort60_2;  // the Manuell step: 40 % with supply air 120
        std::uint16_t wort60_3;  // the first end step
    };
    const Fall faelle[] = {
        {100, 0, 1, 100, 100, 60 * 256 + 40, 150 * 256 + 90},  // type word 1 halves: 15400
        {90, 0, 2, 100, 110, 120 * 256 + 40, 250 * 256 + 90},
        {300, 6, 0, 300, 100, 40, 0},  // type word 0: maximum output alone, no carry
    };
    for (const Fall& f : faelle) {
        Welt t;
        t.g->Ofen_Art[1] = f.art;
        Programm p = programm(16);
        const Transfer_Ergebnis r = Programm_an_SPS(*t.g, *t.bild, p, 1, f.start, f.nr, t.keine);
        ASSERT_TRUE(r.gesendet) << f.start;
        EXPECT_EQ(t.g->Anforderung[0], f.anzahl);
        EXPECT_EQ(t.bild->bits(0, f.basis + 62), f.wort60_2) << f.start;
        EXPECT_EQ(t.bild->bits(0, f.basis + 63), f.wort60_3) << f.start;
        EXPECT_EQ(t.bild->bits(0, f.basis), 1u) << "no analog value without a negative type word";
        EXPECT_EQ((*t.bild)(0, f.basis + 88), f.nr != 0 ? f.nr : -(f.basis + 88));
        if (f.start == 90) {
            EXPECT_EQ(t.bild->bits(0, 90), ' ' | (' ' << 8));  // 16-character name: blanks after it
        }
    }
    // Start and Nr that name no layout are refused without a message.
    Welt t;
    EXPECT_FALSE(Programm_an_SPS(*t.g, *t.bild, programm(16), 1, 300, 0, t.keine).gesendet);
    EXPECT_FALSE(Programm_an_SPS(*t.g, *t.bild, programm(16), 1, 200, 0, t.keine).gesendet);
    EXPECT_FALSE(Programm_an_SPS(*t.g, *t.bild, programm(16), 9, 100, 0, t.keine).gesendet);
    EXPECT_EQ(t.g->Anforderung[0], 0);
}

TEST(ProgrammTransfer, SupplyAirAboveHalfAWordKeepsItsBitPattern) {
    Welt t;
    t.g->Ofen_Art[1] = 2;
    Programm p = programm(16);
    p.Schritte[0].Zuluft = 200;
    p.Schritte[0].MaxOut = 100;
    t.g->Lese_Start[0] = 100;  // a read of the same words is on its way
    ASSERT_TRUE(Programm_an_SPS(*t.g, *t.bild, p, 1, 100, 0, t.keine).gesendet);
    EXPECT_EQ(t.g->Lese_Start[0], -3);  // abandoned: its late reply cannot overwrite the queued block
    EXPECT_EQ(t.bild->bits(0, 160), 200u * 256u + 100u);
    EXPECT_LT((*t.bild)(0, 160), 0);  // stored as the 16-bit pattern
}

TEST(ProgrammTransfer, RefusedProgramLeavesImageAndOutboxUntouched) {
    struct Fall {
        const char* optionen;
        bool manuell, zyklus;
        int zweiter_text;
    };
    const Fall faelle[] = {{"\x00\x01", false, true, 151},
                           {"\x00\x02", true, false, 150},
                           {"\x00\x00", true, true, 149}};
    for (const Fall& f : faelle) {
        Welt t;
        t.g->Ofen_Optionen[0] = std::string(f.optionen, 2);
        Programm p = programm(16);
        p.Schritte[2].Befehl = f.manuell ? Manuell : Rampe;
        if (f.zyklus) p.Schritte[3] = S(Zyklus, 0, 0, 0, 2, 2, 0, 0, 0, 0);
        const auto vorher = std::make_unique<SPS_Abbild>(*t.bild);
        const Transfer_Ergebnis r = Programm_an_SPS(*t.g, *t.bild, p, 1, 300, 2, t.keine);
        EXPECT_FALSE(r.gesendet);
        EXPECT_EQ(r.meldung, t.g->Texte[0][148] + "\r\n" + t.g->Texte[0][static_cast<std::size_t>(f.zweiter_text)]);
        EXPECT_EQ(t.g->Anforderung[0], 0);
        for (int w = 0; w < SPS_Wortanzahl; ++w) ASSERT_EQ((*t.bild)(0, w), (*vorher)(0, w)) << w;
    }
    // A waiting block is never overwritten.
    Welt t;
    t.g->Anforderung[0] = 1;
    t.g->Anf_Code[0] = 30;
    EXPECT_FALSE(Programm_an_SPS(*t.g, *t.bild, programm(16), 1, 100, 0, t.keine).gesendet);
    EXPECT_EQ(t.g->Anf_Code[0], 30);
    EXPECT_EQ((*t.bild)(0, 100), -100);
}

TEST(SchrittRegeln, AllTwentyStepsAreRepairedAndInterlockedBeforeSending) {
    Ausgang_Konfig k;
    k.Ausgang_Sperre[1][0] = 1;        // output 1 on: output 2 off
    k.Ausgang_SperreAnalog[0][2] = 1;  // output 3 only with supply air
    k.Ausgang_SperreAnalog[0][0] = 1;  // output 1 only with supply air
    struct Fall {
        std::uint8_t o;
        std::int16_t zuluft;
        std::uint8_t ergebnis;
    };
    const Fall faelle[] = {
        {0x03, 10, 0x01},  // 1 wins against 2
        {0x02, 10, 0x02},  // 2 alone stays
        {0x04, 0, 0x00},   // 3 needs supply air
        {0x03, 0, 0x00},   // 1 cleared by its condition still clears 2
        {0x0C, 5, 0x0C},
    };
    for (const Fall& f : faelle) EXPECT_EQ(ausgaenge_verriegeln(f.o, f.zuluft, 0, k), f.ergebnis) << int(f.o);

    Programm p = leeres_programm(16, kJetzt);
    p.Schritte[0] = S(Rampe, 800, 0, -4, 0, 0, 600, -3, 0, 0);
    p.Schritte[1] = S(Haltezeit, 50, -2, 0, 3, 0, 0, 0, 0, 0);
    p.Schritte[2] = S(Zyklus, 0, 0, 150, 9, 0, 0, 0, 0, 0);
    p.Schritte[3] = S(Sprung, -9, 0, 0, 3, 0, 0, 0, 0, 0);
    p.Schritte[17] = S(Rampe, 100, 0, 10, 50, 0x03, 20, 0, 0, 0);  // out of any view
    p.Schritte[18] = S(7, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    p.Schritte[0].Befehl = Zyklus;  // a cycle in the first step ends with target 0
    p.Schritte[0].MaxOut = 4;
    programm_reparieren(p, k);
    EXPECT_EQ(p.Schritte[0].MaxOut, 0);
    EXPECT_EQ(p.Schritte[0].Gradient, 1);
    EXPECT_EQ(p.Schritte[0].Zuluft, 0);  // outside 1..500
    EXPECT_EQ(p.Schritte[0].Analog, 0);
    EXPECT_EQ(p.Schritte[1].Sollwert, 800);  // the hold step takes the set point before it
    EXPECT_EQ(p.Schritte[1].Zeit, 0);
    EXPECT_EQ(p.Schritte[2].MaxOut, 2);      // target at most its own index
    EXPECT_EQ(p.Schritte[2].Gradient, 99);
    EXPECT_EQ(p.Schritte[3].Sollwert, 0);
    EXPECT_EQ(p.Schritte[3].MaxOut, 5);      // 3 % becomes 5
    EXPECT_EQ(p.Schritte[17].Ausgang, 0x01);
    EXPECT_EQ(p.Schritte[18].Befehl, Befehl_Ende);
    EXPECT_EQ(p.Schritte[18].MaxOut, 100);
}

}  // namespace
}  // namespace fx
