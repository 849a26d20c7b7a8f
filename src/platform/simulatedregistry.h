#pragma once

#include "platform/simulatedbase.h"

#include <memory>
#include <string>
#include <vector>

namespace tallomir::platform {

// The plugged simulated bases of one kind, in creation order.
std::vector<std::shared_ptr<SimulatedBase>> simulatedBases(SimulatedBase::Kind kind);
// A live simulated base whose HID path is the given one (null otherwise).
std::shared_ptr<SimulatedBase> simulatedBaseByPath(const std::string &path);
void registerSimulatedBase(const std::shared_ptr<SimulatedBase> &base);

} // namespace tallomir::platform
