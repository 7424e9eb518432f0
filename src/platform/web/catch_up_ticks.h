// The tick in a page, which has one thread and no timer fine enough for it: the ticks are
// run in a burst whenever the page comes to look (at its timers and in every wait), each of
// them due at its own time on the page's clock, tick n at n tick periods after the run's
// start. Only the ticks at which the handler says something can change are run; the ones
// between are named in the next call, and the timeline is told that nothing comes before it,
// so that the audio worklet may render that far. So the tone queue stamps every tone with its
// exact tick, whenever the page gets round to it; a page in the background, whose timers the
// browser holds back, catches up on its return and keeps the drill's time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/sound/tone/tone_timeline.h"
#include "ports/tick_source.h"

namespace numtrn::platform {

class CatchUpTicks final : public ports::TickSource {
 public:
  // nowMs reads the page's clock; wait hands the drill's wait to the page, which comes back
  // to runDue() until the condition holds.
  using Clock = std::function<double()>;
  using Wait = std::function<void(const std::function<bool()>& done)>;
  CatchUpTicks(ToneTimeline& timeline, Clock nowMs, Wait wait);

  void start(ports::TickHandler& handler) override;
  void stop() override;
  void release() override;
  void waitUntil(const std::function<bool()>& released) override;

  // Runs every tick due by nowMs in order, and stops after the tick at which the condition of
  // a wait first holds, so that the drill goes on from that very tick.
  void runDue(double nowMs);
  // When the next tick at which something can change is due; none while the tick is stopped
  // or a released wait has the drill's turn.
  std::optional<double> nextTickMs() const;
  bool running() const { return handler_ != nullptr; }

 private:
  double tickMs(std::int64_t tick) const;

  ToneTimeline& timeline_;
  Clock nowMs_;
  Wait wait_;
  ports::TickHandler* handler_ = nullptr;
  std::uint32_t run_ = 0;
  double originMs_ = 0.0;
  std::int64_t ticksRun_ = 0;
  std::uint32_t ticksToNext_ = 1;
  const std::function<bool()>* waiter_ = nullptr;
  bool released_ = false;
};

}  // namespace numtrn::platform
