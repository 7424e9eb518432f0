// The clock of the platform's deadlines and moments (the tick, the audio stream, the window's
// frames): monotonic, so that a change of the time of day never moves them.
#pragma once

#include <chrono>

namespace numtrn::platform {

using SteadyClock = std::chrono::steady_clock;

}  // namespace numtrn::platform
