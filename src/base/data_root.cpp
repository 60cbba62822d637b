/*
 * Finds the directory the program's data goes under and checks what kind of drive a directory is
 * on. Daten_Wurzel tries HOME, then the user's password entry, then the working directory, and
 * finally ".". Laufwerk_Pruefen sets the kind from statfs's filesystem type, and sets ok only when
 * the mount is writable and the process may write into and enter the directory.
 */
#include "base/data_root.h"

#include <pwd.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace fx {

namespace {

// Filesystem magic numbers (linux/magic.h) of the kinds that are not plain local disks.
constexpr long kNfs = 0x6969;
constexpr long kSmb = 0x517B;
constexpr long kCifs = 0xFF534D42;
constexpr long kSmb2 = 0xFE534D42;
constexpr long kFuse = 0x65735546;
constexpr long kIso9660 = 0x9660;
constexpr long kUdf = 0x15013346;
constexpr long kTmpfs = 0x01021994;
constexpr long kRamfs = 0x858458F6;
constexpr long kMsdos = 0x4D44;
constexpr long kExfat = 0x2011BAB0;

// Any type not listed here counts as a fixed disk.
Laufwerk_Art art_von(long typ) {
    switch (typ) {
        case kNfs:
        case kSmb:
        case kCifs:
        case kSmb2:
        case kFuse:
            return Laufwerk_Art::Netz;
        case kIso9660:
        case kUdf:
            return Laufwerk_Art::CD_ROM;
        case kTmpfs:
        case kRamfs:
            return Laufwerk_Art::RAM_Disk;
        case kMsdos:
        case kExfat:
            return Laufwerk_Art::Wechselmedium;  // FAT and exFAT are what USB sticks and cards carry
        default:
            return Laufwerk_Art::Fest;
    }
}

}  // namespace

std::filesystem::path Daten_Wurzel() {
    // An empty HOME counts as unset, so the search goes on to the password entry.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr && *pw->pw_dir != '\0') {
        return pw->pw_dir;
    }
    std::error_code ec;
    auto hier = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : hier;
}

Laufwerk_Befund Laufwerk_Pruefen(const std::filesystem::path& p) {
    Laufwerk_Befund befund;
    std::error_code ec;
    // A missing path, a non-directory or a stat error returns the default-constructed result.
    if (p.empty() || !std::filesystem::is_directory(p, ec) || ec) return befund;
    struct statfs fs {};
    if (::statfs(p.c_str(), &fs) != 0) return befund;
    befund.art = art_von(static_cast<long>(fs.f_type));
    struct statvfs vfs {};
    // A read-only mount returns with the kind already set and ok left as constructed.
    if (::statvfs(p.c_str(), &vfs) != 0 || (vfs.f_flag & ST_RDONLY) != 0) return befund;
    befund.ok = ::access(p.c_str(), W_OK | X_OK) == 0;
    return befund;
}

}  // namespace fx
