// The element statistics of a furnace as daily means for the multi-channel curve view (F5 of the
// overview): the entries of the furnace's RX file are grouped by calendar day, each element's values are
// averaged per day, and the newest day lands on point 359, every older day one point further left. A day
// without entries leaves its point at 0 and older days still follow at their own distance; days that would
// fall before point 0 are dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/regionalformat.h"
#include "base/v16_block.h"
#include "frame/globale_daten.h"

namespace fx {

// What the block is built for.
struct Element_Statistik_Ofen {
    int ofen_nr = 0;         // furnace number 1..8: the colour row
    std::string name;        // display name (header line 0)
    std::string serie;       // serial number (header line 1, part of the CSV file name)
    int element_anzahl = 0;  // configured element count; at least 12 channels are shown
    std::string csv_ordner;  // folder of the CSV export
    Regionalformat regional{};  // the form the header lines show the first and the newest day in
};

// The block from the bytes of an RX file (93-byte records; record 1 holds the count and is skipped, an
// incomplete last record is ignored). Entries whose time stamp is no valid date are skipped. Nothing when
// no entry is left.
std::optional<V16_Block> Element_Statistik_Block(std::span<const std::uint8_t> rx_datei,
                                                 const Element_Statistik_Ofen& ofen);

// The block of the furnace whose button was clicked last (g.Ofen_Geklickt), from its statistics file
// g.Element_Datei[2]. Nothing when there is no such furnace, no file or no valid entry.
std::optional<V16_Block> ElementStatistik(const Globale_Daten& g);

}  // namespace fx
