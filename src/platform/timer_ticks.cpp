#include "platform/timer_ticks.h"

#include <chrono>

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

TimerTickSource::TimerTickSource() : thread_([this] { run(); }) {}

TimerTickSource::~TimerTickSource() {
  clock_.stop();
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void TimerTickSource::start(ports::TickHandler& handler) {
  clock_.start(handler);
  // Taking the mutex orders this after the thread's look at the clock, so the wake-up is
  // never lost; the thread never holds it while it ticks.
  { const std::lock_guard lock(mutex_); }
  wake_.notify_one();
}

void TimerTickSource::stop() {
  clock_.stop();
}

void TimerTickSource::release() {
  clock_.release();
}

void TimerTickSource::waitUntil(const std::function<bool()>& released) {
  clock_.waitUntil(released);
}

void TimerTickSource::run() {
  std::unique_lock lock(mutex_);
  while (!quit_) {
    if (!clock_.running()) {
      wake_.wait(lock, [this] { return quit_ || clock_.running(); });
      continue;
    }
    const Clock::time_point origin = Clock::now();
    for (std::int64_t tick = 1; !quit_ && clock_.running(); ++tick) {
      if (wake_.wait_until(lock, origin + tickOffset(tick), [this] { return quit_; })) break;
      lock.unlock();
      clock_.tick();
      lock.lock();
    }
  }
}

}  // namespace numtrn::platform
