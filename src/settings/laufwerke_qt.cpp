#include "settings/laufwerke_qt.h"

#include <QStorageInfo>
#include <filesystem>
#include <system_error>

namespace fx {

std::optional<std::string> Laufwerke_Qt::laufwerk_von(const std::string& ordner) const {
    // QStorageInfo needs a path that exists; a missing folder lies on the volume of its nearest parent.
    std::filesystem::path p(ordner);
    std::error_code ec;
    while (!p.empty() && !std::filesystem::exists(p, ec) && p.has_parent_path() && p.parent_path() != p) {
        p = p.parent_path();
    }
    if (p.empty() || !std::filesystem::exists(p, ec)) return std::nullopt;
    const QStorageInfo info(QString::fromStdString(p.string()));
    if (!info.isValid() || !info.isReady()) return std::nullopt;
    return info.rootPath().toStdString();
}

}  // namespace fx
