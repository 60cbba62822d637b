#include "base/farbkontrast.h"

#include <algorithm>
#include <cmath>

namespace fx {
namespace {

double leuchtdichte(std::uint32_t bgr) {
    auto kanal = [](std::uint32_t v) {
        const double c = static_cast<double>(v & 0xFFu) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(bgr) + 0.7152 * kanal(bgr >> 8) + 0.0722 * kanal(bgr >> 16);
}

}  // namespace

double Kontrast(std::uint32_t a, std::uint32_t b) {
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t Lesbarer_Grund(std::uint32_t farbe) {
    constexpr std::uint32_t kWeiss = 0xFFFFFF, kSchwarz = 0x000000;
    return Kontrast(farbe, kWeiss) >= Kontrast(farbe, kSchwarz) ? kWeiss : kSchwarz;
}

std::optional<std::uint32_t> Lesbarer_Grund(std::uint32_t stift, std::uint32_t grund) {
    if (Kontrast(stift, grund) >= 4.5) return std::nullopt;
    constexpr std::uint32_t kWeiss = 0xFFFFFF, kDunkel = 0x404040, kSchwarz = 0x000000;
    const std::uint32_t besser = Kontrast(stift, kWeiss) >= Kontrast(stift, kDunkel) ? kWeiss : kDunkel;
    // A pen of middle brightness (red, orange, grey, magenta) reads on neither well enough; black then,
    // against which every pen that reads badly on white reaches 4.5 : 1.
    return Kontrast(stift, besser) >= 4.5 ? besser : kSchwarz;
}

}  // namespace fx
