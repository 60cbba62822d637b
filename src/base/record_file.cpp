/*
 * Keeps fixed-length records in a POSIX file descriptor, reading and writing record n at byte (n -
 * 1) times the record length with pread and pwrite, so no shared file position is involved. A
 * failing call leaves its reason in error_, which is mutable so the const reads can set it. A file
 * that open creates has its folder synced by the first flush_to_disk; save_atomically rewrites
 * whole files.
 */
#include "base/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace fx {

namespace {

// Reads errno when called, so callers build the message before any other system call can change
// errno.
std::string errno_text(const char* what, const std::filesystem::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

// pwrite may take fewer bytes than asked; the loop writes the rest from where it stopped and
// retries an interrupted call, and other errors leave errno for the message.
bool pwrite_all(int fd, const std::uint8_t* data, std::size_t len, off_t offset) {
    while (len > 0) {
        ssize_t n = ::pwrite(fd, data, len, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        len -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

}  // namespace

// The source gets descriptor -1, so its destructor does not close the file now held here.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(other.fd_),
      record_length_(other.record_length_),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)),
      folder_unsynced_(other.folder_unsynced_) {
    other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    // Without this check close() would shut the very descriptor that is then taken over.
    if (this != &other) {
        close();
        fd_ = other.fd_;
        record_length_ = other.record_length_;
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
        folder_unsynced_ = other.folder_unsynced_;
        other.fd_ = -1;
    }
    return *this;
}

RecordFile::~RecordFile() { close(); }

bool RecordFile::open(const std::filesystem::path& path, std::size_t record_length, bool read_only) {
    // Closing first means a failed open leaves the object closed instead of still on the previous
    // file.
    close();
    error_.clear();
    if (record_length == 0) {
        error_ = "record length 0";
        return false;
    }
    // Opening without O_CREAT first tells whether the file was new: only then is created true and
    // the folder synced later.
    int fd = ::open(path.c_str(), (read_only ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    bool created = false;
    if (fd < 0 && errno == ENOENT && !read_only) {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        created = fd >= 0;
    }
    if (fd < 0) {
        error_ = errno_text("cannot open", path);
        return false;
    }
    fd_ = fd;
    folder_unsynced_ = created;
    record_length_ = record_length;
    path_ = path;
    return true;
}

void RecordFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::uint64_t RecordFile::size_bytes() const {
    if (fd_ < 0) return 0;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

// Integer division drops a partial tail: 250 bytes of 100-byte records give 2, so append writes
// record 3 at byte 200 over the 50 stray bytes.
std::uint64_t RecordFile::record_count() const { return record_length_ == 0 ? 0 : size_bytes() / record_length_; }

bool RecordFile::read(std::uint64_t n, std::vector<std::uint8_t>& out) const {
    // Zeroed before reading, so bytes past the end stay 0 and a failed call still hands back a
    // full-length buffer.
    out.assign(record_length_, 0);
    if (fd_ < 0 || n == 0) {
        error_ = fd_ < 0 ? "file not open" : "record 0 does not exist";
        return false;
    }
    off_t offset = static_cast<off_t>((n - 1) * record_length_);
    std::size_t done = 0;
    while (done < record_length_) {
        ssize_t got = ::pread(fd_, out.data() + done, record_length_ - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            error_ = errno_text("cannot read", path_);
            return false;
        }
        if (got == 0) break;  // past the end: the rest stays zero
        done += static_cast<std::size_t>(got);
    }
    return true;
}

std::vector<std::uint8_t> RecordFile::read(std::uint64_t n) const {
    std::vector<std::uint8_t> out;
    read(n, out);
    return out;
}

bool RecordFile::write(std::uint64_t n, std::span<const std::uint8_t> data) {
    if (fd_ < 0 || n == 0 || data.size() > record_length_) {
        error_ = fd_ < 0 ? "file not open" : (n == 0 ? "record 0 does not exist" : "record too long");
        return false;
    }
    // A short record is written out in full, so 60 data bytes in a 100-byte record leave bytes
    // 60..99 zero and no old bytes survive.
    std::vector<std::uint8_t> rec(record_length_, 0);
    std::memcpy(rec.data(), data.data(), data.size());
    // pwrite past the end leaves a hole that reads as zero bytes: the zero gap.
    if (!pwrite_all(fd_, rec.data(), rec.size(), static_cast<off_t>((n - 1) * record_length_))) {
        error_ = errno_text("cannot write", path_);
        return false;
    }
    return true;
}

bool RecordFile::write_records(std::uint64_t n, std::span<const std::uint8_t> data) {
    if (fd_ < 0 || n == 0 || record_length_ == 0 || data.size() % record_length_ != 0) {
        error_ = fd_ < 0 ? "file not open" : (n == 0 ? "record 0 does not exist" : "not whole records");
        return false;
    }
    if (!pwrite_all(fd_, data.data(), data.size(), static_cast<off_t>((n - 1) * record_length_))) {
        error_ = errno_text("cannot write", path_);
        return false;
    }
    return true;
}

bool RecordFile::write(std::uint64_t n, std::string_view data) {
    return write(n, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

bool RecordFile::append(std::span<const std::uint8_t> data) { return write(record_count() + 1, data); }

bool RecordFile::flush_to_disk() {
    if (fd_ < 0) return false;
    if (::fsync(fd_) != 0) {
        error_ = errno_text("cannot flush", path_);
        return false;
    }
    // The flag is cleared only after the folder sync worked, so a failure is retried on the next
    // flush.
    if (folder_unsynced_) {
        if (!sync_folder(path_.parent_path(), &error_)) return false;
        folder_unsynced_ = false;
    }
    return true;
}

bool sync_folder(const std::filesystem::path& folder, std::string* error) {
    // A path without a folder part has an empty parent, which means the current folder.
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0 || ::fsync(dfd) != 0) {
        // The message is built before close, so close cannot change the errno it reports.
        if (error) *error = errno_text("cannot flush folder", dir);
        if (dfd >= 0) ::close(dfd);
        return false;
    }
    ::close(dfd);
    return true;
}

bool save_atomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error) {
    auto fail = [&](const char* what, const std::filesystem::path& p) {
        if (error) *error = errno_text(what, p);
        return false;
    };
    // The temporary file gets a name of its own beside the target and is created only when nothing lies
    // there yet: a link planted under a predictable name in a shared folder (CSV, card sources) would
    // otherwise have the data written wherever it points.
    std::filesystem::path tmp;
    int fd = -1;
    std::random_device zufall;
    // Only a name collision (EEXIST) tries another name, up to 64 times; any other error stops at
    // once.
    for (int versuch = 0; versuch < 64 && fd < 0; ++versuch) {
        char kennung[17];
        // Two random values as eight hex digits each; kennung holds the 16 digits plus the
        // terminating zero.
        std::snprintf(kennung, sizeof kennung, "%08x%08x", zufall(), zufall());
        tmp = path;
        tmp += std::string(".") + kennung + ".tmp";
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail("cannot create", tmp);
    bool ok = pwrite_all(fd, bytes.data(), bytes.size(), 0) && ::fsync(fd) == 0;
    // errno is saved before close, which may change it, so the message names the write or fsync
    // failure.
    int saved = errno;
    ::close(fd);
    if (!ok) {
        errno = saved;
        ::unlink(tmp.c_str());
        return fail("cannot write", tmp);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot replace", path);
    }
    // The rename itself must be durable before the caller reports the file saved.
    return sync_folder(path.parent_path(), error);
}

bool save_atomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    return save_atomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error);
}

bool read_whole_file(const std::filesystem::path& path, std::string& out) {
    // Binary mode keeps the bytes as they are; an empty file gives an empty out and true, and a
    // file that cannot be opened leaves out unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace fx
