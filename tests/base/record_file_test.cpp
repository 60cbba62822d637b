#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "base/record_file.h"

namespace fs = std::filesystem;

namespace {

fs::path fresh_dir(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("fx_rf_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(RecordFile, ReadPastEndIsZeroAndWritePastEndLeavesZeroGap) {
    fs::path dir = fresh_dir("gap");
    fx::RecordFile f;
    ASSERT_TRUE(f.open(dir / "a.dat", 4));
    EXPECT_EQ(f.record_count(), 0u);
    EXPECT_EQ(f.read(7), std::vector<std::uint8_t>(4, 0));

    ASSERT_TRUE(f.write(3, std::string_view("AB")));  // short data is padded with zero bytes
    EXPECT_EQ(f.record_count(), 3u);
    EXPECT_EQ(f.size_bytes(), 12u);
    EXPECT_EQ(f.read(1), std::vector<std::uint8_t>(4, 0));
    EXPECT_EQ(f.read(2), std::vector<std::uint8_t>(4, 0));
    EXPECT_EQ(f.read(3), (std::vector<std::uint8_t>{'A', 'B', 0, 0}));
    EXPECT_FALSE(f.write(1, std::string_view("TOOLONG")));
    EXPECT_FALSE(f.write(0, std::string_view("A")));
    ASSERT_TRUE(f.append(std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(f.read(4), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_TRUE(f.flush_to_disk());
    fs::remove_all(dir);
}

TEST(RecordFile, PartialLastRecordReadsWithZeroTailAndIsNotCounted) {
    fs::path dir = fresh_dir("partial");
    ASSERT_TRUE(fx::save_atomically(dir / "p.dat", std::string_view("abcdef")));
    fx::RecordFile f;
    ASSERT_TRUE(f.open(dir / "p.dat", 4, true));
    EXPECT_EQ(f.record_count(), 1u);
    EXPECT_EQ(f.read(2), (std::vector<std::uint8_t>{'e', 'f', 0, 0}));
    fs::remove_all(dir);
}

TEST(RecordFile, AtomicSaveReplacesWholeFileAndLeavesNoTemporary) {
    fs::path dir = fresh_dir("atomic");
    fs::path p = dir / "cfg.dat";
    ASSERT_TRUE(fx::save_atomically(p, std::string_view("old contents")));
    ASSERT_TRUE(fx::save_atomically(p, std::string_view("new")));
    std::string back;
    ASSERT_TRUE(fx::read_whole_file(p, back));
    EXPECT_EQ(back, "new");
    EXPECT_FALSE(fs::exists(dir / "cfg.dat.tmp"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "a temporary file is left";

    // A folder that cannot take the temporary file: the save fails and says so.
    std::string err;
    EXPECT_FALSE(fx::save_atomically(dir / "missing" / "x.dat", std::string_view("x"), &err));
    EXPECT_FALSE(err.empty());
    fs::remove_all(dir);
}

// A shared folder (CSV, card sources) may hold a link that someone planted under the name a temporary file
// would have: the save never writes through it, whatever it points at, and the target gets the new bytes.
TEST(RecordFile, AtomicSaveNeverWritesThroughALinkPlantedBesideTheTarget) {
    struct Fall {
        const char* name;
        bool ziel_da;  // the link points at an existing file (else at a name that does not exist yet)
    };
    for (const Fall& f : {Fall{"existing", true}, Fall{"dangling", false}}) {
        SCOPED_TRACE(f.name);
        fs::path dir = fresh_dir(f.name);
        fs::path draussen = dir / "draussen";
        fs::create_directories(draussen);
        fs::path opfer = draussen / "opfer.txt";
        if (f.ziel_da) {
            ASSERT_TRUE(fx::save_atomically(opfer, std::string_view("unberuehrt")));
        }
        fs::path ordner = dir / "CSV";
        fs::create_directories(ordner);
        fs::path ziel = ordner / "Export.csv";
        ASSERT_TRUE(fx::save_atomically(ziel, std::string_view("alt")));
        for (const char* endung : {".tmp", ".TMP", "~"}) {
            fs::path link = ziel;
            link += endung;
            fs::create_symlink(opfer, link);
        }

        std::string err;
        ASSERT_TRUE(fx::save_atomically(ziel, std::string_view("neu"), &err)) << err;
        std::string back;
        ASSERT_TRUE(fx::read_whole_file(ziel, back));
        EXPECT_EQ(back, "neu");
        EXPECT_FALSE(fs::is_symlink(ziel));
        if (f.ziel_da) {
            ASSERT_TRUE(fx::read_whole_file(opfer, back));
            EXPECT_EQ(back, "unberuehrt");
        } else {
            EXPECT_FALSE(fs::exists(opfer)) << "a file was created through the link";
        }
        // The planted links stay as they were; nothing else is left beside the target.
        EXPECT_EQ(std::distance(fs::directory_iterator(ordner), fs::directory_iterator()), 4);
        EXPECT_TRUE(fs::is_symlink(fs::path(ziel) += ".tmp"));
        fs::remove_all(dir);
    }
}
