// Tone generator port: a one-voice square-wave tone, as the PC speaker on timer channel 2.
#pragma once

#include <cstdint>

namespace numtrn::ports {

inline constexpr double kTimerInputHz = 1193182.0;

class ToneGenerator {
 public:
  virtual ~ToneGenerator() = default;
  // The tone becomes kTimerInputHz / divisor at once.
  virtual void setDivisor(std::uint16_t divisor) = 0;
  virtual void setSpeaker(bool on) = 0;
};

}  // namespace numtrn::ports
