// Waiting for the link's further traffic at simulated controllers. A check that the program sent nothing
// (more) is made once further requests of the link have reached the controllers: commands and polls share
// one connection per controller and a poll goes out only after the last one was answered, so whatever the
// program sent before those requests has arrived, and what the replies before them caused has been done.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "furnace-sim/simulator.h"
#include "support/eventually.h"

namespace fxtest {

// Waits until the controller has received n requests more than it had at the call.
inline ::testing::AssertionResult weitere_anfragen(const fxsim::SimController& regler, std::size_t n) {
    const std::size_t bisher = regler.requests().size();
    return eventually([&regler, bisher, n] { return regler.requests().size() >= bisher + n; },
                      std::to_string(n) + " further requests of the link reach the controller");
}

// How many requests each controller of a simulator has received, counted when it is made.
class Anfragen_Stand {
public:
    explicit Anfragen_Stand(fxsim::Simulator& sim) : sim_(sim) {
        for (int f = 0; f < sim.config().furnaces; ++f) stand_.push_back(sim.controller(f).requests().size());
    }

    // Waits until every controller but those left out has received `mehr` requests beyond the count: the
    // poll cycle came round to each of them that often since.
    ::testing::AssertionResult weitere(std::size_t mehr, std::initializer_list<int> ohne = {}) const {
        return eventually(
            [&] {
                for (int f = 0; f < static_cast<int>(stand_.size()); ++f) {
                    if (std::find(ohne.begin(), ohne.end(), f) != ohne.end()) continue;
                    if (sim_.controller(f).requests().size() < stand_[static_cast<std::size_t>(f)] + mehr) return false;
                }
                return true;
            },
            "every controller polled " + std::to_string(mehr) + " times more");
    }

private:
    fxsim::Simulator& sim_;
    std::vector<std::size_t> stand_;
};

}  // namespace fxtest
