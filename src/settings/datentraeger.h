// The volumes that stand for the drives of the card preparation: the mounted file systems that are real
// and ready. The window asks through this port so that tests can point it at a temporary folder.
#pragma once

#include <string>
#include <vector>

namespace fx {

class Datentraeger {
public:
    virtual ~Datentraeger() = default;
    // The roots of the volumes to offer, in the order to list them.
    virtual std::vector<std::string> volumes() = 0;
    // Probes one volume root; false with fehler set when it does not answer or is not a volume root.
    // Only the named volume is looked at, so a dead network mount elsewhere cannot hold the window up.
    virtual bool bereit(const std::string& wurzel, std::string& fehler) = 0;
};

}  // namespace fx
