// Tick source port: a periodic tick of 1193182/2048 Hz that runs only while a melody sounds.
#pragma once

#include <functional>

namespace numtrn::ports {

inline constexpr double kTickHz = 1193182.0 / 2048.0;

class TickSource {
 public:
  virtual ~TickSource() = default;
  // Starts calling onTick once per tick period until stop(). stop() may be called from inside
  // onTick itself.
  virtual void start(std::function<void()> onTick) = 0;
  virtual void stop() = 0;
  // Blocks the caller until released() holds; released is evaluated after every tick (and
  // once at once), so a condition that holds for a single tick is not missed. A virtual tick
  // source runs the ticks itself while waiting.
  virtual void waitUntil(const std::function<bool()>& released) = 0;
};

}  // namespace numtrn::ports
