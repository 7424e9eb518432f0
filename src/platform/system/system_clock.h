// The local time of day from the system clock.
#pragma once

#include "ports/clock.h"

namespace numtrn::platform {

class SystemClock : public ports::Clock {
 public:
  ports::TimeOfDay timeOfDay() override;
};

}  // namespace numtrn::platform
