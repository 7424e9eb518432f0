// The tones on their way from the tick to the audio callback. Every divisor change and speaker
// switch is stamped with the tick of the run it was made in and put into a lock-free ring that
// the callback reads without ever waiting; beside it the timeline says how far the run's ticks
// have come, so that the callback knows which samples it may already render.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>

#include "platform/system/steady_clock.h"
#include "ports/tone_generator.h"

namespace numtrn::platform {

struct TimelineEvent {
  enum class What : std::uint8_t { RunBegins, Divisor, SpeakerOn, SpeakerOff, RunEnds };
  What what = What::Divisor;
  std::uint16_t divisor = 0;
  std::uint32_t run = 0;
  // Ticks since the run began; the run's own events are stamped 0.
  std::int64_t tick = 0;
  // RunBegins: the moment of tick 0.
  SteadyClock::time_point origin{};
};

class ToneTimeline final : public ports::ToneGenerator {
 public:
  static constexpr std::size_t kCapacity = 1024;
  // ticksBegun() of a run that has ended: every one of its events is in the ring.
  static constexpr std::int64_t kRunOver = std::numeric_limits<std::int64_t>::max();

  // The tick's side; any thread, never waits for the callback. Returns the new run's number.
  std::uint32_t beginRun(SteadyClock::time_point origin);
  // Ends the run under way, if any, at the tick it has reached.
  void endRun();
  // Tick n of the run begins: what is set from now on is stamped n. A tick of a run that
  // is over is ignored.
  void tickBegins(std::uint32_t run, std::int64_t tick);
  // The tick under way has changed all it will, and nothing is set in the run before its
  // tick n, which is the next to run: the callback may render up to it. What is set from
  // outside the tick meanwhile is still stamped with the tick under way, and so is due at
  // once. A run that is over is left alone.
  void quietUntil(std::uint32_t run, std::int64_t tick);
  // Tones set outside a run are stamped as at once.
  void setDivisor(std::uint16_t divisor) override;
  void setSpeaker(bool on) override;

  // The callback's side; one thread only.
  const TimelineEvent* front() const;
  void pop();
  // The first tick of the given run whose events may still be coming (the tick under way, or
  // the next to run once the one under way is done); kRunOver once the run has ended. Every
  // event of an earlier tick is in the ring by the time this says so.
  std::int64_t ticksBegun(std::uint32_t run) const;
  // Whether events were dropped on a full ring since the last call.
  bool takeOverflow() { return overflowed_.exchange(false, std::memory_order_acq_rel); }

 private:
  void push(const TimelineEvent& event);
  void publish(std::uint32_t run, std::int64_t tick);

  // Producers take turns under this; the callback never takes it.
  std::mutex producerMutex_;
  std::uint32_t run_ = 0;
  bool runActive_ = false;
  std::int64_t tick_ = 0;

  std::array<TimelineEvent, kCapacity> ring_{};
  std::atomic<std::size_t> head_{0};
  std::atomic<std::size_t> tail_{0};
  std::atomic<bool> overflowed_{false};
  // The run's number in the high bits, its tick under way in the low ones.
  std::atomic<std::uint64_t> progress_{0};
};

}  // namespace numtrn::platform
