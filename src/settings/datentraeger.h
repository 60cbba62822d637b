// The volumes that stand for the drives of the card preparation. The window asks through this port so that
// tests can point it at a temporary folder. A card is a removable or user-mounted volume: the system's root
// and its pseudo and system file systems (proc, sysfs, the tmpfs under /run, container mounts) are never
// offered, whatever the machine mounts.
#pragma once

#include <string>
#include <string_view>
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

// One mounted file system as the machine reports it.
struct Volume_Eintrag {
    std::string wurzel;       // mount point
    std::string typ;          // file system type ("vfat", "ext4", "proc", "fuse.sshfs")
    bool wechselbar = false;  // the device behind it is removable (a card reader, a USB stick)
};

// True for file systems that show the kernel's or the system's state and hold no user files.
bool pseudo_file_system(std::string_view typ);

// The volumes a card may be on, sorted by path, each once: those whose device is removable and those
// mounted below /media, /run/media, /mnt or the user's home folder (heim; the desktop's and the user's own
// mounts). Never the root "/", never a pseudo file system.
std::vector<std::string> card_volumes(const std::vector<Volume_Eintrag>& alle, std::string_view heim);

}  // namespace fx
