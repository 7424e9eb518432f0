// A time of day that stands still until it is set.
#pragma once

#include "ports/time_of_day_source.h"

namespace numtrn::virtual_ports {

class FixedTimeOfDay : public ports::TimeOfDaySource {
 public:
  FixedTimeOfDay() = default;
  explicit FixedTimeOfDay(ports::TimeOfDay time) : now(time) {}
  ports::TimeOfDay timeOfDay() override { return now; }

  ports::TimeOfDay now{};
};

}  // namespace numtrn::virtual_ports
