/*
 * Splits the milliseconds since local midnight into hours, minutes, seconds and hundredths.
 */
#include "platform/web/browser/browser_time_of_day.h"

#include <emscripten.h>

namespace numtrn::platform {

namespace {

// Milliseconds since local midnight.
EM_JS(double, numtrnLocalMsOfDay, (), {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
         now.getMilliseconds();
});

}  // namespace

ports::TimeOfDay BrowserTimeOfDay::timeOfDay() {
  const auto ms = static_cast<long>(numtrnLocalMsOfDay());
  // 45296789 ms gives 12, 34, 56 and 78; the last digit of the milliseconds is dropped, not
  // rounded.
  return {static_cast<int>(ms / 3'600'000), static_cast<int>(ms / 60'000 % 60),
          static_cast<int>(ms / 1000 % 60), static_cast<int>(ms / 10 % 100)};
}

}  // namespace numtrn::platform
