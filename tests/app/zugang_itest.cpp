// Every window of the program as main() builds it, each with something to show, read through the
// accessibility interfaces as a screen reader reads it, in German, English and French: every control a
// user operates has a name that tells it apart from its neighbours, a button is read with the caption it
// shows, and no helper is presented outside its window.
#include <gtest/gtest.h>

#include "app/fenster_rundgang.h"
#include "frame/rahmen.h"
#include "support/zugang_pruefung.h"

namespace fx {
namespace {

class Zugang : public test::Fenster_Rundgang, public ::testing::WithParamInterface<std::uint8_t> {};

TEST_P(Zugang, EveryControlOfEveryWindowHasANameThatSaysWhatItIs) {
    const std::unique_ptr<Anwendung> programm = starten();
    ASSERT_NE(programm, nullptr);
    programm->g().Sprache = GetParam();
    programm->rahmen().Sprachumschalt();
    int gesehen = 0;
    rundgang(*programm, [&](Fenster f, QWidget* w) {
        ++gesehen;
        const test::Zugangs_Befund b = test::zugang_pruefen(w);
        EXPECT_TRUE(b.sauber()) << fenster_name(f) << ":\n" << b.bericht().toStdString();
    });
    EXPECT_EQ(gesehen, static_cast<int>(std::size(test::kRundgang)) + 1);
}

std::string sprache_name(const ::testing::TestParamInfo<std::uint8_t>& info) {
    static const char* const namen[] = {"Deutsch", "Englisch", "Franzoesisch"};
    return namen[info.param];
}

INSTANTIATE_TEST_SUITE_P(Sprachen, Zugang, ::testing::Values(std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}),
                         sprache_name);

}  // namespace
}  // namespace fx
