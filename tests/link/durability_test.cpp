// What reaches the disk before a write is reported safe: a new batch file's folder entry (and a new year
// folder's) is flushed before the recorder reports its first event recorded, and a whole-file rewrite's
// rename before the save returns. The test binary puts its own fsync in front of the C library's and notes
// the path behind every descriptor it flushes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/globale_daten.h"
#include "base/record_file.h"
#include "formats/batch_file.h"
#include "link/batch_recorder.h"
#include "link/recorder_fakes.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string>& gesichert() {
    static std::vector<std::string> pfade;
    return pfade;
}
}  // namespace

extern "C" int fsync(int fd) {
    char ziel[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), ziel, sizeof ziel - 1);
    if (n > 0) gesichert().emplace_back(ziel, static_cast<std::size_t>(n));
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

bool gesichert_nach(std::size_t ab, const fs::path& p) {
    const auto& v = gesichert();
    return std::find(v.begin() + static_cast<std::ptrdiff_t>(ab), v.end(), fs::canonical(p).string()) != v.end();
}

class Dauerhaft : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("fx_dauer_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "log");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(Dauerhaft, ANewBatchFileAndItsYearFolderAreOnDiskBeforeTheFirstEventIsReported) {
    auto g = std::make_unique<fx::Globale_Daten>();
    g->Pfad[1] = (dir / "log").string();
    g->Status_Wort[0] = 400;
    g->Ofen_Art[1] = -1;
    g->Ofen_Serie[0] = "1206-042-XYZ";
    g->Charge_Nr_Gespeichert[0] = 57;
    g->Charge_Start[0] = "04.12.2015 09:00:00";
    g->Charge_Start_OK[0] = true;
    fx::test::Feste_Uhr uhr;
    fx::test::Dialog_Protokoll dlg;
    fx::Chargen_Aufzeichnung rec(*g, uhr);
    rec.kopf(0).charge_nr = 57;
    std::vector<std::int16_t> w(1141, 0);
    w[400] = 17;
    const std::size_t vorher = gesichert().size();
    ASSERT_EQ(rec.Charge_Aufzeichnen(1, w, {2015, 12, 4, 9, 0, 0}), fx::Aufzeichnung_Ergebnis::Aufgezeichnet);
    const fs::path datei = g->Aufzeichnung_Datei[0];
    EXPECT_TRUE(gesichert_nach(vorher, datei));
    EXPECT_TRUE(gesichert_nach(vorher, dir / "log" / "2015")) << "the file's entry in its folder";
    EXPECT_TRUE(gesichert_nach(vorher, dir / "log")) << "the year folder's entry";

    // The next event goes into the same file: only the file itself is flushed.
    const std::size_t danach = gesichert().size();
    ASSERT_EQ(rec.Charge_Aufzeichnen(1, w, {2015, 12, 4, 9, 0, 2}), fx::Aufzeichnung_Ergebnis::Aufgezeichnet);
    EXPECT_TRUE(gesichert_nach(danach, datei));
    EXPECT_FALSE(gesichert_nach(danach, dir / "log" / "2015"));
}

TEST_F(Dauerhaft, AWholeFileRewriteFlushesItsFolderAfterTheRename) {
    const fs::path ziel = dir / "log" / "k.dat";
    for (int runde = 0; runde < 2; ++runde) {  // creating and replacing
        const std::size_t vorher = gesichert().size();
        ASSERT_TRUE(fx::save_atomically(ziel, std::string(44, static_cast<char>('a' + runde))));
        ASSERT_GT(gesichert().size(), vorher);
        EXPECT_EQ(gesichert().back(), fs::canonical(dir / "log").string()) << "the folder last, after the rename";
    }
    // A record file opened on an existing file has nothing to add to its folder.
    fx::RecordFile f;
    ASSERT_TRUE(f.open(ziel, 22));
    const std::size_t vorher = gesichert().size();
    ASSERT_TRUE(f.flush_to_disk());
    EXPECT_FALSE(gesichert_nach(vorher, dir / "log"));
}

}  // namespace
