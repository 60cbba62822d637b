#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

    // A folder that cannot take the temporary file: the save fails and says so.
    std::string err;
    EXPECT_FALSE(fx::save_atomically(dir / "missing" / "x.dat", std::string_view("x"), &err));
    EXPECT_FALSE(err.empty());
    fs::remove_all(dir);
}
