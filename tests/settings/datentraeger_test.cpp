#include "settings/datentraeger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the card drive list offers of a machine's mounts: removable and user-mounted volumes, sorted and
// each once; never the root, the system's own mounts or a pseudo file system, wherever it is mounted.
TEST(Datentraeger, CardVolumesAreRemovableOrUserMountedNeverRootOrPseudo) {
    const std::vector<fx::Volume_Eintrag> maschine = {
        {"/", "ext4", false},
        {"/", "overlay", false},
        {"/proc", "proc", false},
        {"/sys", "sysfs", false},
        {"/dev", "devtmpfs", false},
        {"/dev/shm", "tmpfs", false},
        {"/run", "tmpfs", false},
        {"/run/user/1000", "tmpfs", false},
        {"/run/user/1000/gvfs", "fuse.gvfsd-fuse", false},
        {"/sys/fs/cgroup", "cgroup2", false},
        {"/boot/efi", "vfat", false},
        {"/home", "ext4", false},
        {"/snap/core/1", "squashfs", false},
        {"/etc/hosts", "ext4", false},
        {"/media/anna/CARD", "vfat", true},
        {"/run/media/anna/STICK", "exfat", false},
        {"/mnt/cf", "vfat", false},
        {"/mnt", "ext4", false},
        {"/srv/karte", "vfat", true},          // a card reader's card, mounted by hand elsewhere
        {"/home/anna/karte", "tmpfs", false},  // the user's own mount
        {"/home/anna", "ext4", false},         // the home folder itself is no card
        {"/home/annabel/x", "vfat", false},    // another user's folder that only starts like the home
        {"/media/anna/proc", "proc", true},    // a pseudo file system stays one wherever it is
        {"/media/anna/CARD", "vfat", true},    // listed twice (a bind mount)
    };
    const std::vector<std::string> erwartet = {"/home/anna/karte", "/media/anna/CARD", "/mnt/cf",
                                               "/run/media/anna/STICK", "/srv/karte"};
    EXPECT_EQ(fx::card_volumes(maschine, "/home/anna"), erwartet);
    EXPECT_EQ(fx::card_volumes(maschine, "/home/anna/"), erwartet);

    // Without a home folder (or with "/" as home) only the fixed places and removable devices count.
    const std::vector<std::string> ohne_heim = {"/media/anna/CARD", "/mnt/cf", "/run/media/anna/STICK", "/srv/karte"};
    EXPECT_EQ(fx::card_volumes(maschine, ""), ohne_heim);
    EXPECT_EQ(fx::card_volumes(maschine, "/"), ohne_heim);

    for (const char* typ : {"proc", "sysfs", "cgroup2", "devpts", "fuse.portal"})
        EXPECT_TRUE(fx::pseudo_file_system(typ)) << typ;
    for (const char* typ : {"vfat", "exfat", "ext4", "tmpfs", "fuse.sshfs", "ntfs3"})
        EXPECT_FALSE(fx::pseudo_file_system(typ)) << typ;
}

}  // namespace
