// The local time of day as the browser's Date gives it.
#pragma once

#include "ports/time_of_day_source.h"

namespace numtrn::platform {

class BrowserTimeOfDay final : public ports::TimeOfDaySource {
 public:
  ports::TimeOfDay timeOfDay() override;
};

}  // namespace numtrn::platform
