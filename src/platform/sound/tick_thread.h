// The tick on the monotonic clock: one thread that ticks the dispatcher while a run lasts, at
// absolute deadlines, tick n at n tick periods after the run's start, and marks each tick on
// the tone timeline. It sleeps from one tick to the next at which something can change, as
// the handler says, and tells the timeline that nothing is set in between, so that the sound
// renders on through the ticks it passes over. It never waits for sound. Between runs it
// sleeps without waking. The thread begins with the first run, and lets the program's first
// screen be drawn before it is made.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/sound/tick_dispatcher.h"
#include "platform/sound/tone/tone_timeline.h"
#include "platform/system/steady_clock.h"

namespace numtrn::platform {

class TickThread {
 public:
  // A deadline missed by more than this means the process was stopped (or starved): the
  // run's time resumes from the late tick rather than racing through the ticks it missed,
  // which would skip what the drill shows meanwhile.
  static constexpr std::chrono::milliseconds kLateLimit{30};

  TickThread(TickDispatcher& dispatcher, ToneTimeline& timeline);
  ~TickThread();
  TickThread(const TickThread&) = delete;
  TickThread& operator=(const TickThread&) = delete;

  // The dispatcher has just been started for the given run of the timeline, whose tick 0 was
  // at origin: tick it from now on while it runs. Never blocks for long. Called from one
  // thread at a time.
  void startRun(std::uint32_t run, SteadyClock::time_point origin);

 private:
  void loop();

  TickDispatcher& dispatcher_;
  ToneTimeline& timeline_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool quit_ = false;
  std::uint64_t runsStarted_ = 0;
  std::uint32_t run_ = 0;
  SteadyClock::time_point origin_{};
  std::thread thread_;
};

}  // namespace numtrn::platform
