// The mounted volumes of this machine, from QStorageInfo.
#pragma once

#include "settings/datentraeger.h"

namespace fx {

class DatentraegerQt : public Datentraeger {
public:
    std::vector<std::string> volumes() override;
    bool bereit(const std::string& wurzel, std::string& fehler) override;
};

}  // namespace fx
