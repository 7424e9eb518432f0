/*
 * Begins and ends a run on the timeline, the dispatcher, the thread and the listener in a fixed
 * order, and leaves waiting to the dispatcher.
 */
#include "platform/sound/steady_ticks.h"

namespace numtrn::platform {

SteadyTicks::SteadyTicks(ToneTimeline& timeline, RunListener* listener)
    : timeline_(timeline), listener_(listener), thread_(dispatcher_, timeline) {}

void SteadyTicks::start(ports::TickHandler& handler) {
  const SteadyClock::time_point origin = SteadyClock::now();
  const std::uint32_t run = timeline_.beginRun(origin);
  dispatcher_.start(handler);
  // Comes after the dispatcher's start, as the thread abandons a run when it finds the dispatcher
  // not running.
  thread_.startRun(run, origin);
  if (listener_ != nullptr) listener_->runBegins();
}

void SteadyTicks::stop() {
  dispatcher_.stop();
  timeline_.endRun();
  if (listener_ != nullptr) listener_->runEnds();
}

void SteadyTicks::release() {
  stop();
  dispatcher_.release();
}

void SteadyTicks::waitUntil(const std::function<bool()>& released) {
  dispatcher_.waitUntil(released);
}

}  // namespace numtrn::platform
