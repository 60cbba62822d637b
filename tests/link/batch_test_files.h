// Helpers for tests that write batch files: the golden files under fixtures/link, a file's bytes, the words of
// a controller's event group, and a file-size limit under which writes fail as they would on a full disk.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/record_file.h"

namespace fx::test {

inline std::string link_fixture(const std::string& name) {
    std::string out;
    EXPECT_TRUE(read_whole_file(std::filesystem::path(FX_TEST_DATA) / "fixtures/link" / name, out)) << name;
    return out;
}

// Empty when the file cannot be read.
inline std::string file_bytes(const std::filesystem::path& p) {
    std::string out;
    read_whole_file(p, out);
    return out;
}

// Words B+0..B+39 of an event group: the group code, the batch number in words 6 and 7, process values and
// the packed texts and dates that the golden files hold.
inline std::vector<std::int16_t> gruppen_worte(std::int16_t code, std::int32_t charge) {
    std::vector<std::int16_t> w = {code,
                                   0,
                                   0,
                                   1000,
                                   2000,
                                   0x1234,
                                   static_cast<std::int16_t>(charge & 0xFFFF),
                                   static_cast<std::int16_t>(charge >> 16),
                                   8,
                                   9};
    for (int k = 10; k <= 30; ++k) w.push_back(static_cast<std::int16_t>(100 + k));
    for (int x : {0x4241, 0x4443, 0x4645, 0x0A07, 0x0B08, 0x0C09, 0x0D10, 0x0E11, 0x0F12})
        w.push_back(static_cast<std::int16_t>(x));
    return w;
}

// Lets a write beyond `bytes` fail with EFBIG, as a full disk would, for the lifetime of the object.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit neu = old_;
        neu.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

}  // namespace fx::test
