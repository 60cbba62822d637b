#include "furnace-sim/plant.h"

#include <string>

namespace fxsim {

Plant::Plant(Simulator& sim, const PlantOptions& options) {
    for (int i = 0; i < sim.size(); ++i) {
        WordStore& store = sim.controller(i).store();
        memories_.push_back(std::make_unique<ProgramMemories>(store));
        // Message texts that name their controller, so that an upload shows whose texts arrived.
        const std::string name = (sim.line(i) != nullptr ? "Linie " : "Ofen ") + std::to_string(i + 1);
        jobs_.push_back(std::make_unique<JobResponder>(store, ControllerTexts::sample(name)));
        if (options.recordInterval) {
            recordings_.push_back(std::make_unique<BatchRecording>(store, *options.recordInterval));
        }
    }
}

}  // namespace fxsim
