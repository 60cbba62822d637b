// Fixed-length record files addressed by record number (1-based), as every data file of the
// system is laid out. Reading past the end yields zero bytes; writing past the end extends the
// file with a zero gap. Whole-file rewrites go through save_atomically(), which writes a temporary
// file of its own in the same folder, flushes it to disk and renames it over the old one, so a crash
// leaves either the old or the new file, never a mix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fx {

class RecordFile {
public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    ~RecordFile();

    // Opens (creating when missing) a file of records of the given length. Returns false and
    // leaves the object closed when the file cannot be opened; error() then says why. A file created
    // here gets its folder entry flushed to disk with the first flush_to_disk().
    bool open(const std::filesystem::path& path, std::size_t record_length, bool read_only = false);
    void close();
    bool is_open() const { return fd_ >= 0; }

    std::size_t record_length() const { return record_length_; }
    // Number of whole records; a partial last record is not counted.
    std::uint64_t record_count() const;
    std::uint64_t size_bytes() const;

    // Reads record n (1-based) into out (resized to the record length). Bytes past the end of the
    // file read as zero. Returns false only on an I/O error.
    bool read(std::uint64_t n, std::vector<std::uint8_t>& out) const;
    std::vector<std::uint8_t> read(std::uint64_t n) const;
    // Writes record n; data shorter than a record is padded with zero bytes, longer is an error.
    bool write(std::uint64_t n, std::span<const std::uint8_t> data);
    bool write(std::uint64_t n, std::string_view data);
    // Writes consecutive records n, n + 1, ... from data, whose length must be a multiple of the record
    // length, with one write call: a process that is killed meanwhile leaves all of them or none.
    bool write_records(std::uint64_t n, std::span<const std::uint8_t> data);
    // Appends after the last whole record (a partial tail is overwritten).
    bool append(std::span<const std::uint8_t> data);
    // Forces written records to disk (fsync), and for a file this object created also the folder that
    // holds it, so that a power loss cannot take the file's name after its records were reported safe.
    bool flush_to_disk();

    const std::string& error() const { return error_; }
    const std::filesystem::path& path() const { return path_; }

private:
    int fd_ = -1;
    std::size_t record_length_ = 0;
    std::filesystem::path path_;
    mutable std::string error_;
    bool folder_unsynced_ = false;
};

// Flushes a folder's entries to disk (fsync of the folder): after a file was created or renamed in it.
bool sync_folder(const std::filesystem::path& folder, std::string* error = nullptr);

// Writes the whole file through a temporary file in the same folder, fsyncs it and renames it over
// the target. The temporary file has a name of its own and is created exclusively (no link is followed,
// nothing that lies there is opened). On failure the old file is untouched and error (when given) says why.
bool save_atomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);
bool save_atomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Reads a whole file; returns false when it cannot be read.
bool read_whole_file(const std::filesystem::path& path, std::string& out);

}  // namespace fx
