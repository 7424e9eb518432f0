// Tick source port: a periodic tick of ports::kTickHz (timer_rates.h) that runs only while a
// melody sounds.
#pragma once

#include <functional>

namespace numtrn::ports {

// What the tick calls: the tone queue's timed half.
class TickHandler {
 public:
  virtual void onTick() = 0;

 protected:
  ~TickHandler() = default;
};

class TickSource {
 public:
  virtual ~TickSource() = default;
  // Starts calling handler.onTick() once per tick period until stop(). Neither call waits
  // for a tick, so both may be made while the caller holds off the tick; stop() never blocks
  // and may be called from inside onTick itself.
  virtual void start(TickHandler& handler) = 0;
  virtual void stop() = 0;
  // Stops the tick and returns once no onTick is under way any more, so the handler may be
  // destroyed. Never called from inside onTick.
  virtual void release() = 0;
  // Blocks the caller until released() holds. It is evaluated at once and then after every
  // tick, by the tick itself, which latches the release: a condition that holds for a single
  // tick is not missed. The tick must be running unless released() already holds. A virtual
  // tick source runs the ticks itself while waiting.
  virtual void waitUntil(const std::function<bool()>& released) = 0;
};

}  // namespace numtrn::ports
