// The batch information text as records of the batch file: 160 characters in 16 information records with
// the codes 9001..9016, ten characters each (packed by Info_Teil_Packen). A later save writes over an earlier
// run of exactly these 16 records; anywhere else they are appended, so no record of another kind is ever
// overwritten.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "formats/batch_file.h"

namespace fx {

inline constexpr int kInfoSaetze = 16;

// The record number (1-based) where the 16 information records go in a file holding saetze: the start of
// an earlier run of 9001..9016, else behind the last record (never before the first data record).
std::uint64_t info_run_position(std::span<const Chargen_Satz> saetze);

// The 16 information records of text (160 characters) numbered from position on.
std::vector<Nummerierter_Satz> info_records(std::uint64_t position, std::string_view text);

}  // namespace fx
