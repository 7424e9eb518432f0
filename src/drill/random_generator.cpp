/*
 * A draw takes two calls: seedFromTimeOfDay folds a clock reading into the state, then nextRandom
 * steps the state and scales it to a fraction.
 */
#include "drill/random_generator.h"

#include <cstring>

namespace numtrn::drill {

namespace {

constexpr std::uint64_t kMultiplier = 0xFD43FD;
constexpr std::uint64_t kIncrement = 0xC39EC3;
constexpr std::uint32_t kStateMask = 0xFFFFFF;
constexpr float kStateRange = 16777216.0f;

}  // namespace

float secondsSinceMidnight(const ports::TimeOfDay& time) {
  // Half a second past one in the morning is 360050 hundredths, returned as 3600.5.
  const double hundredths =
      ((time.hours * 60.0 + time.minutes) * 60.0 + time.seconds) * 100.0 + time.hundredths;
  return static_cast<float>(hundredths / 100.0);
}

void RandomGenerator::seedFromTimeOfDay(float seconds) {
  // The double's bit pattern, copied: the web build's library has no std::bit_cast.
  const double widened = seconds;
  std::uint64_t pattern = 0;
  static_assert(sizeof pattern == sizeof widened);
  std::memcpy(&pattern, &widened, sizeof pattern);
  const auto hi = static_cast<std::uint32_t>(pattern >> 48) & 0xFFFFu;
  const auto mid = static_cast<std::uint32_t>(pattern >> 32) & 0xFFFFu;
  randomState = (randomState & 0xFFu) | ((hi ^ mid) << 8);
}

float RandomGenerator::nextRandom() {
  // The 64-bit multiplier widens the product, so two 24-bit factors cannot overflow before the
  // mask.
  randomState = static_cast<std::uint32_t>((randomState * kMultiplier + kIncrement) & kStateMask);
  // A 24-bit state fits a float exactly, so the quotient stays below 1.
  return static_cast<float>(randomState) / kStateRange;
}

}  // namespace numtrn::drill
