/*
 * Picks the volume roots that may hold a card from a machine's mount list. Pseudo file systems are
 * matched by type name against a fixed table. card_volumes keeps a mount whose device is removable
 * or whose mount point lies strictly below /media, /run/media, /mnt or the home folder, then sorts
 * the roots and drops repeats.
 */
#include "settings/datentraeger.h"

#include <algorithm>
#include <array>

namespace fx {

namespace {

// p lies strictly below the folder ordner (both absolute, without a trailing "/" except the root).
bool unterhalb(std::string_view p, std::string_view ordner) {
    while (ordner.size() > 1 && ordner.back() == '/') ordner.remove_suffix(1);
    // An empty or root folder contains nothing here, so an empty heim never turns every mount into
    // a user mount.
    if (ordner.empty() || ordner == "/") return false;
    // The slash check keeps "/mediafoo" from counting as below "/media"; the +1 demands at least
    // one character after that slash, so "/media/" itself is not below "/media".
    return p.size() > ordner.size() + 1 && p.substr(0, ordner.size()) == ordner && p[ordner.size()] == '/';
}

}  // namespace

bool pseudo_file_system(std::string_view typ) {
    static constexpr std::array<std::string_view, 24> kPseudo = {
        "proc",        "sysfs",   "devtmpfs", "devpts",     "cgroup",   "cgroup2",   "mqueue",      "securityfs",
        "debugfs",     "tracefs", "pstore",   "bpf",        "configfs", "fusectl",   "hugetlbfs",   "autofs",
        "binfmt_misc", "nsfs",    "efivarfs", "rpc_pipefs", "nfsd",     "selinuxfs", "fuse.portal", "fuse.gvfsd-fuse"};
    return std::find(kPseudo.begin(), kPseudo.end(), typ) != kPseudo.end();
}

std::vector<std::string> card_volumes(const std::vector<Volume_Eintrag>& alle, std::string_view heim) {
    std::vector<std::string> v;
    for (const Volume_Eintrag& e : alle) {
        if (e.wurzel.empty() || e.wurzel == "/" || pseudo_file_system(e.typ)) continue;
        const bool vom_benutzer = unterhalb(e.wurzel, "/media") || unterhalb(e.wurzel, "/run/media") ||
                                  unterhalb(e.wurzel, "/mnt") || unterhalb(e.wurzel, heim);
        if (e.wechselbar || vom_benutzer) v.push_back(e.wurzel);
    }
    std::sort(v.begin(), v.end());
    // std::unique only drops neighbouring repeats, hence the sort first; a mount point reported
    // twice is offered once.
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

}  // namespace fx
