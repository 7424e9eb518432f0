// The drill's random generator: a 24-bit linear congruential generator reseeded from the
// time of day before every draw.
#pragma once

#include <cstdint>

#include "ports/time_of_day_source.h"

namespace numtrn::drill {

inline constexpr std::uint32_t kInitialRandomState = 0x50000;

// The time of day in seconds since midnight, with hundredths, as the generator reads it:
// computed exactly, then rounded to single precision.
float secondsSinceMidnight(const ports::TimeOfDay& time);

class RandomGenerator {
 public:
  // Replaces bits 8 to 23 of the state with a fold of the reading's double-precision pattern;
  // the low 8 bits stay as the previous draw left them.
  void seedFromTimeOfDay(float seconds);
  // Advances the state and returns it as a fraction in [0, 1).
  float nextRandom();

  std::uint32_t randomState = kInitialRandomState;
};

}  // namespace numtrn::drill
