// The PC's programmable interval timer, the clock that both the tone and the tick count:
// its input rate, the tick's divisor and the units derived from them.
#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace numtrn::ports {

// The timer's input clock: a divisor d sounds a tone of kTimerInputHz / d.
inline constexpr std::int64_t kTimerInputHz = 1193182;
// Channel 0 divides the input by this for the melody tick.
inline constexpr std::int64_t kTickDivisor = 2048;
inline constexpr double kTickHz = static_cast<double>(kTimerInputHz) / kTickDivisor;

// One tick as an exact duration: kTickDivisor / kTimerInputHz seconds.
using TickPeriod = std::chrono::duration<std::int64_t, std::ratio<kTickDivisor, kTimerInputHz>>;

// The frequency a divisor sounds (0 stands for 65536, as the timer counts it).
constexpr double toneHz(std::uint16_t divisor) {
  return static_cast<double>(kTimerInputHz) / (divisor == 0 ? 65536.0 : divisor);
}

}  // namespace numtrn::ports
