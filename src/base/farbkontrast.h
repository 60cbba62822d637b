// Text drawn in a pen's colour must stay readable on whatever lies behind it. Colours are 0x00BBGGRR, as
// the system's colour palette holds them; the contrast is the ratio of relative luminances that the
// accessibility guidelines use for text on screens (1 for equal luminance up to 21 for black on white).
#pragma once

#include <cstdint>
#include <optional>

namespace fx {

double Kontrast(std::uint32_t a, std::uint32_t b);

// The ground behind a text in the colour farbe when the text always gets one: white behind a dark colour,
// black behind a light one, whichever contrasts more, which is always at least 4.5 : 1.
std::uint32_t Lesbarer_Grund(std::uint32_t farbe);

// A text in the pen colour stift on the ground grund reads badly when their contrast is below 4.5 : 1: it
// then gets a ground of its own, white or dark grey, whichever reads better, or black where neither reaches
// 4.5 : 1, and keeps its colour. Nothing when the pen reads well on grund.
std::optional<std::uint32_t> Lesbarer_Grund(std::uint32_t stift, std::uint32_t grund);

}  // namespace fx
