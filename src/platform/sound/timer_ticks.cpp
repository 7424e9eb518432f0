#include "platform/sound/timer_ticks.h"

#include <chrono>
#include <cstdint>

namespace numtrn::platform {

namespace {

using Clock = std::chrono::steady_clock;

// The time of tick n after the origin, n * 2048 / 1193182 s, in whole numbers.
Clock::duration tickOffset(std::int64_t tick) {
  constexpr std::int64_t kTimerInputHz = 1193182;
  const std::int64_t cycles = tick * 2048;
  const auto seconds = std::chrono::seconds(cycles / kTimerInputHz);
  const auto rest =
      std::chrono::nanoseconds(cycles % kTimerInputHz * 1'000'000'000 / kTimerInputHz);
  return std::chrono::duration_cast<Clock::duration>(seconds + rest);
}

}  // namespace

TimerTicks::TimerTicks(TickClock& clock) : clock_(clock), thread_([this] { run(); }) {}

TimerTicks::~TimerTicks() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void TimerTicks::wake() {
  active_.store(true, std::memory_order_release);
  // Taking the mutex orders this after the thread's look at the clock, so the wake-up is
  // never lost; the thread never holds it while it ticks.
  { const std::lock_guard lock(mutex_); }
  wake_.notify_one();
}

void TimerTicks::rest() {
  active_.store(false, std::memory_order_release);
}

void TimerTicks::run() {
  std::unique_lock lock(mutex_);
  const auto ticking = [this] {
    return active_.load(std::memory_order_acquire) && clock_.running();
  };
  while (!quit_) {
    if (!ticking()) {
      wake_.wait(lock, [&] { return quit_ || ticking(); });
      continue;
    }
    const Clock::time_point origin = Clock::now();
    for (std::int64_t tick = 1; !quit_ && ticking(); ++tick) {
      if (wake_.wait_until(lock, origin + tickOffset(tick), [this] { return quit_; })) break;
      // Something else may have taken over the ticking while this thread slept.
      if (!ticking()) break;
      lock.unlock();
      clock_.tick();
      lock.lock();
    }
  }
}

}  // namespace numtrn::platform
