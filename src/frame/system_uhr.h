// The clock of the running program: the local wall clock and a steady millisecond count.
#pragma once

#include "base/ports.h"

namespace fx {

class SystemUhr final : public Uhr {
public:
    DateTime jetzt() const override;
    std::int64_t millisekunden() const override;
};

}  // namespace fx
