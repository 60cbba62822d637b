// The behaviour furnace-sim attaches to its controllers beside their process models, in one place, so that
// the program furnace-sim and the tests that stand in for it (the demonstration of scripts/run) run the same
// plant: every controller keeps six program memories and answers the text jobs of the message text upload
// (a line controller with its station table as its channel table), and with a recording interval every
// controller posts a batch start and then a sample per interval into its mailbox at word 90.
// Build it after the line controllers were made, so that their texts are named after the line.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "furnace-sim/program_memories.h"
#include "furnace-sim/recording.h"
#include "furnace-sim/sim_jobs.h"
#include "furnace-sim/simulator.h"

namespace fxsim {

struct PlantOptions {
    // Posts batch events (furnace-sim --record); unset: no recording.
    std::optional<std::chrono::milliseconds> recordInterval;
};

class Plant {
public:
    explicit Plant(Simulator& sim, const PlantOptions& options = {});

    ProgramMemories& memories(int index) { return *memories_.at(static_cast<std::size_t>(index)); }
    JobResponder& jobs(int index) { return *jobs_.at(static_cast<std::size_t>(index)); }
    // Null without a recording interval.
    BatchRecording* recording(int index) {
        return recordings_.empty() ? nullptr : recordings_.at(static_cast<std::size_t>(index)).get();
    }

private:
    std::vector<std::unique_ptr<ProgramMemories>> memories_;
    std::vector<std::unique_ptr<JobResponder>> jobs_;
    std::vector<std::unique_ptr<BatchRecording>> recordings_;
};

}  // namespace fxsim
