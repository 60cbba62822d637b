/*
 * Tests two fx functions against a private temporary folder: Daten_Wurzel, which must return the
 * HOME variable and still give a non-empty path when HOME is empty, and Laufwerk_Pruefen, which
 * must accept only an existing folder the process can write to. The fixture makes a fresh folder
 * for each test and saves HOME first, so TearDown can put it back after the tests overwrite it.
 */
#include "base/data_root.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

class DataRoot : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps parallel test processes apart; remove_all first clears
        // a folder left behind under the same id.
        dir_ = fs::temp_directory_path() / ("fx_root_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // An unset HOME leaves alt_ empty, so TearDown unsets HOME again rather than setting an
        // empty value.
        if (const char* h = std::getenv("HOME")) alt_ = h;
    }
    void TearDown() override {
        if (alt_) {
            ::setenv("HOME", alt_->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
        // Gives the owner full rights on the folder again, so remove_all is not stopped by rights
        // a test took away.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::optional<std::string> alt_;
};

TEST_F(DataRoot, HomeDirectoryIsTheRoot) {
    ::setenv("HOME", dir_.c_str(), 1);
    EXPECT_EQ(fx::Daten_Wurzel(), dir_);
    ::setenv("HOME", "", 1);  // an empty HOME falls back to the account's home
    EXPECT_FALSE(fx::Daten_Wurzel().empty());
}

TEST_F(DataRoot, DriveTestNeedsAnExistingWritableFolder) {
    const auto gut = fx::Laufwerk_Pruefen(dir_);
    EXPECT_TRUE(gut.ok);
    EXPECT_NE(gut.art, fx::Laufwerk_Art::Unbekannt);

    EXPECT_FALSE(fx::Laufwerk_Pruefen(dir_ / "fehlt").ok);
    EXPECT_EQ(fx::Laufwerk_Pruefen(dir_ / "fehlt").art, fx::Laufwerk_Art::Unbekannt);
    EXPECT_FALSE(fx::Laufwerk_Pruefen(fs::path()).ok);

    std::ofstream(dir_ / "datei.txt") << "x";
    EXPECT_FALSE(fx::Laufwerk_Pruefen(dir_ / "datei.txt").ok);  // a file is no folder

    if (::geteuid() != 0) {  // root may write anywhere
        fs::create_directories(dir_ / "nur_lesen");
        // Read and search rights but no write: the folder exists, so only the write check can make
        // the result false.
        fs::permissions(dir_ / "nur_lesen", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(fx::Laufwerk_Pruefen(dir_ / "nur_lesen").ok);
        // Makes the folder writable again so TearDown can remove it.
        fs::permissions(dir_ / "nur_lesen", fs::perms::owner_all);
    }
}

}  // namespace
