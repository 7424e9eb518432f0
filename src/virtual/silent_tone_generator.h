// The tone generator where no speaker sounds: every tone is taken and dropped.
#pragma once

#include <cstdint>

#include "ports/tone_generator.h"

namespace numtrn::virtual_ports {

class SilentToneGenerator : public ports::ToneGenerator {
 public:
  void setDivisor(std::uint16_t /*divisor*/) override {}
  void setSpeaker(bool /*on*/) override {}
};

}  // namespace numtrn::virtual_ports
