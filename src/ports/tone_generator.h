// Tone generator port: a one-voice square-wave tone, as the PC speaker on timer channel 2.
#pragma once

#include <cstdint>

namespace numtrn::ports {

class ToneGenerator {
 public:
  virtual ~ToneGenerator() = default;
  // The tone becomes toneHz(divisor) (ports/timer_rates.h) at once.
  virtual void setDivisor(std::uint16_t divisor) = 0;
  virtual void setSpeaker(bool on) = 0;
};

}  // namespace numtrn::ports
