// The mounted volumes of this machine that may hold a card: QStorageInfo's list, each volume's device
// looked up in the kernel's removable mark, chosen by card_volumes.
#pragma once

#include "settings/datentraeger.h"

namespace fx {

class DatentraegerQt : public Datentraeger {
public:
    std::vector<std::string> volumes() override;
    bool bereit(const std::string& wurzel, std::string& fehler) override;
};

}  // namespace fx
