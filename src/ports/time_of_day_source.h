// Time-of-day port: the local time of day, read to the hundredth of a second.
#pragma once

namespace numtrn::ports {

struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

class TimeOfDaySource {
 public:
  virtual ~TimeOfDaySource() = default;
  virtual TimeOfDay timeOfDay() = 0;
};

}  // namespace numtrn::ports
