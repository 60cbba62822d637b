// The data root and the drive test. On Linux the user's home directory stands for the drive root that
// holds the program's data folder; the drive test looks at the filesystem behind a path and tells
// whether the program can keep its files there.
#pragma once

#include <filesystem>

namespace fx {

// $HOME, else the home directory of the user's account, else the current folder.
std::filesystem::path Daten_Wurzel();

// Kind of the filesystem behind a path, in the terms of the drive types the program distinguishes.
enum class Laufwerk_Art { Unbekannt = 0, Wechselmedium = 1, Fest = 2, Netz = 3, CD_ROM = 4, RAM_Disk = 5 };

struct Laufwerk_Befund {
    bool ok = false;  // exists, is a folder, can be written, filesystem mounted writable
    Laufwerk_Art art = Laufwerk_Art::Unbekannt;
};

// Tests the folder p and the filesystem it lies on. Never throws: a path that cannot be queried is not ok.
Laufwerk_Befund Laufwerk_Pruefen(const std::filesystem::path& p);

}  // namespace fx
