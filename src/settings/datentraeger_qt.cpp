#include "settings/datentraeger_qt.h"

#include <QDir>
#include <QStorageInfo>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/cp1252.h"

namespace fx {

namespace {

namespace fs = std::filesystem;

// The kernel marks the disk behind a card reader or a USB stick as removable; a partition reads the mark
// of its disk.
bool wechselbar(const QByteArray& geraet) {
    if (!geraet.startsWith("/dev/")) return false;
    std::error_code ec;
    const fs::path block = fs::path("/sys/class/block") / fs::path(geraet.toStdString()).filename();
    fs::path platte = fs::canonical(block, ec);
    if (ec) return false;
    if (fs::exists(platte / "partition", ec)) platte = platte.parent_path();
    std::ifstream in(platte / "removable");
    char c = '0';
    return in.get(c) && c == '1';
}

}  // namespace

std::vector<std::string> DatentraegerQt::volumes() {
    std::vector<Volume_Eintrag> alle;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady()) continue;
        alle.push_back({platform::toCp1252(s.rootPath()), s.fileSystemType().toStdString(), wechselbar(s.device())});
    }
    return card_volumes(alle, platform::toCp1252(QDir::homePath()));
}

bool DatentraegerQt::bereit(const std::string& wurzel, std::string& fehler) {
    const QString pfad = platform::fromCp1252(wurzel);
    const QStorageInfo s(pfad);
    if (!s.isValid() || !s.isReady()) {
        fehler = "Disk " + wurzel + " not found!";
        return false;
    }
    if (s.rootPath() != pfad && s.rootPath() + QLatin1Char('/') != pfad) {
        fehler = wurzel + " is not the root of a volume";
        return false;
    }
    // The system's root and its pseudo file systems hold no card, even when they are named.
    if (s.isRoot() || pseudo_file_system(s.fileSystemType().toStdString())) {
        fehler = wurzel + " is no card volume";
        return false;
    }
    return true;
}

}  // namespace fx
