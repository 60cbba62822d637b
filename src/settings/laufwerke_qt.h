// The volumes of the settings window's folder check on Qt: a folder's drive is the mounted volume that
// holds it (or its nearest existing parent), as QStorageInfo reports it.
#pragma once

#include "settings/einstellungen.h"

namespace fx {

class Laufwerke_Qt : public Laufwerke {
public:
    std::optional<std::string> laufwerk_von(const std::string& ordner) const override;
};

}  // namespace fx
