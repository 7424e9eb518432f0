// The local time of day from the system clock.
#pragma once

#include "ports/time_of_day_source.h"

namespace numtrn::platform {

class LocalTimeOfDay : public ports::TimeOfDaySource {
 public:
  ports::TimeOfDay timeOfDay() override;
};

}  // namespace numtrn::platform
