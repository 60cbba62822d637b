#include "settings/datentraeger_qt.h"

#include <QStorageInfo>

#include "platform/cp1252.h"

namespace fx {

std::vector<std::string> DatentraegerQt::volumes() {
    std::vector<std::string> v;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady()) continue;
        // Pseudo file systems (proc, sysfs, tmpfs under /run, ...) are no cards.
        const QByteArray typ = s.fileSystemType();
        if (typ == "proc" || typ == "sysfs" || typ == "devtmpfs" || typ == "cgroup" || typ == "cgroup2" ||
            typ == "devpts" || typ == "mqueue" || typ == "securityfs" || typ == "debugfs" || typ == "tracefs" ||
            typ == "pstore" || typ == "bpf" || typ == "configfs" || typ == "fusectl" || typ == "hugetlbfs" ||
            typ == "autofs" || typ == "binfmt_misc" || typ == "nsfs") {
            continue;
        }
        v.push_back(platform::toCp1252(s.rootPath()));
    }
    return v;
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
    return true;
}

}  // namespace fx
