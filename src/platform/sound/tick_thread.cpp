#include "platform/sound/tick_thread.h"

#include "ports/timer_rates.h"

namespace numtrn::platform {

namespace {

// The time of tick n after the origin, n * 2048 / 1193182 s, in whole numbers that do not
// overflow in a run of any length.
SteadyClock::duration tickOffset(std::int64_t tick) {
  const std::int64_t cycles = tick * ports::kTickDivisor;
  const auto seconds = std::chrono::seconds(cycles / ports::kTimerInputHz);
  const auto rest = std::chrono::nanoseconds(cycles % ports::kTimerInputHz * 1'000'000'000 /
                                             ports::kTimerInputHz);
  return std::chrono::duration_cast<SteadyClock::duration>(seconds + rest);
}

}  // namespace

TickThread::TickThread(TickDispatcher& dispatcher, ToneTimeline& timeline)
    : dispatcher_(dispatcher), timeline_(timeline) {}

TickThread::~TickThread() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void TickThread::startRun(std::uint32_t run, SteadyClock::time_point origin) {
  {
    const std::lock_guard lock(mutex_);
    ++runsStarted_;
    run_ = run;
    origin_ = origin;
  }
  if (thread_.joinable()) {
    wake_.notify_one();
    return;
  }
  // The first run begins as soon as the program's first screen is presented, and making a
  // thread takes a while: a thread waiting for this processor, such as the one that draws that
  // screen, runs first. The run's first tick is a tick period away.
  std::this_thread::yield();
  thread_ = std::thread([this] { loop(); });
}

void TickThread::loop() {
  std::unique_lock lock(mutex_);
  std::uint64_t runsSeen = 0;
  const auto interrupted = [&] { return quit_ || runsStarted_ != runsSeen; };
  while (true) {
    wake_.wait(lock, interrupted);
    if (quit_) return;
    runsSeen = runsStarted_;
    const std::uint32_t run = run_;
    SteadyClock::time_point origin = origin_;
    std::int64_t tick = 0;
    std::uint32_t periodsToNext = 1;
    while (true) {
      const std::int64_t next = tick + periodsToNext;
      const SteadyClock::time_point deadline = origin + tickOffset(next);
      if (wake_.wait_until(lock, deadline, interrupted)) break;
      if (!dispatcher_.running()) break;
      const SteadyClock::duration late = SteadyClock::now() - deadline;
      if (late > kLateLimit) origin += late;
      lock.unlock();
      timeline_.tickBegins(run, next);
      periodsToNext = dispatcher_.tick(static_cast<std::uint32_t>(next - tick));
      tick = next;
      timeline_.quietUntil(run, tick + periodsToNext);
      lock.lock();
      if (!dispatcher_.running()) break;
    }
  }
}

}  // namespace numtrn::platform
