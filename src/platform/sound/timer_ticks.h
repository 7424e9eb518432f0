// The tick without an audio stream: a thread that runs a tick clock on absolute deadlines of
// the steady clock while the clock is started, and sleeps without waking while it is not.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/sound/tick_clock.h"

namespace numtrn::platform {

class TimerTicks {
 public:
  explicit TimerTicks(TickClock& clock);
  ~TimerTicks();
  TimerTicks(const TimerTicks&) = delete;
  TimerTicks& operator=(const TimerTicks&) = delete;

  // The clock has just been started: tick it from now on whenever it runs. Never blocks for
  // long.
  void wake();
  // Something else ticks the clock now; the thread goes back to sleep.
  void rest();

 private:
  void run();

  TickClock& clock_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool quit_ = false;
  std::atomic<bool> active_{false};
  std::thread thread_;
};

}  // namespace numtrn::platform
