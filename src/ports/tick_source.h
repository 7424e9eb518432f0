// Tick source port: a periodic tick of ports::kTickHz (timer_rates.h) that runs only while a
// melody sounds.
#pragma once

#include <cstdint>
#include <functional>

namespace numtrn::ports {

// What the tick calls: the tone queue's timed half.
class TickHandler {
 public:
  // The tick that comes ticksPassed tick periods after the one before (1: the very next one).
  // Returns how many tick periods on from this tick the next one is at which anything can
  // change; the ticks before that one would only count down, so a source may pass over them
  // and name them in the next call's ticksPassed, or run every tick all the same. ticksPassed
  // is never more than the last call returned, and the result is at least 1.
  virtual std::uint32_t onTick(std::uint32_t ticksPassed) = 0;

 protected:
  ~TickHandler() = default;
};

class TickSource {
 public:
  virtual ~TickSource() = default;
  // Starts calling handler.onTick() at every tick period at which something can change, or
  // at every period, until stop(). Neither call waits for a tick, so both may be made while
  // the caller holds off the tick; stop() never blocks and may be called from inside onTick
  // itself.
  virtual void start(TickHandler& handler) = 0;
  virtual void stop() = 0;
  // Stops the tick and returns once no onTick is under way any more, so the handler may be
  // destroyed. Never called from inside onTick.
  virtual void release() = 0;
  // Blocks the caller until released() holds. It is evaluated at once and then after every
  // tick that is run, by the tick itself, which latches the release: a condition that holds
  // for a single tick is not missed. The condition must read only what the handler changes,
  // so that it can change only at the ticks the handler asks for. The tick must be running
  // unless released() already holds. A virtual tick source runs the ticks itself while
  // waiting.
  virtual void waitUntil(const std::function<bool()>& released) = 0;
};

}  // namespace numtrn::ports
