#pragma once

#include "core/besideevents.h"

#include <functional>

namespace tallomir {

// The longest the calling thread is kept busy at a time by runInSteps.
constexpr int kStepSliceMs = 20;

// Runs step until it returns true (done). Called on the application's
// thread, the steps run a slice at a time (at least one step, then as many
// as fit in sliceMs) and that thread handles its events between slices, so
// long work that must stay on it does not freeze the windows. The first
// slice runs at once; when the application quits meanwhile, the steps left
// run in place, so the caller always gets the whole work done. Elsewhere, or
// without an application, all steps run in place.
void runInSteps(const std::function<bool()> &step, UserInput input = UserInput::Handled, int sliceMs = kStepSliceMs);

} // namespace tallomir
