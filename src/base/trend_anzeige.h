// The overview as the trend sampler of the link sees it. Declared here so that the frame can implement it
// for the overview window without depending on the link.
#pragma once

#include <cstdint>

namespace fx {

// The overview as the sampler sees it: whether it is open and its trend drawing for one furnace.
class Trend_Anzeige {
public:
    virtual ~Trend_Anzeige() = default;
    virtual bool offen() const = 0;
    virtual void Kurve_Online(std::uint8_t ofen_nr) = 0;
};

}  // namespace fx
