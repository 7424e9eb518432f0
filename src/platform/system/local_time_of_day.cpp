/*
 * Reads the system clock once, so that the hundredths belong to the same second as the local time.
 */
#include "platform/system/local_time_of_day.h"

#include <sys/time.h>

#include <ctime>

namespace numtrn::platform {

ports::TimeOfDay LocalTimeOfDay::timeOfDay() {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // Hundredths are cut, not rounded: 999999 microseconds give 99, never 100.
  return {.hours = local.tm_hour,
          .minutes = local.tm_min,
          .seconds = local.tm_sec,
          .hundredths = static_cast<int>(now.tv_usec / 10000)};
}

}  // namespace numtrn::platform
