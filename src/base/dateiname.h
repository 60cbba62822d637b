// Sanitiser for anything that reaches a file or folder name from outside the program (serial numbers,
// type codes, imported names). Only [0-9A-Za-z_-] survive; every other byte becomes "_", so the result can
// hold no path separator, no drive colon and no dot, and always names an entry inside its folder.
#pragma once

#include <string>
#include <string_view>

namespace fx {

// Returns name with every byte outside [0-9A-Za-z_-] replaced by "_"; an empty name gives "_".
std::string Dateiname_Bereinigen(std::string_view name);

// True when c may stand in a file name part that came from outside.
constexpr bool Dateiname_Zeichen_Erlaubt(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
}

}  // namespace fx
