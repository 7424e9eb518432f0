/*
 * Counts tick periods and runs the handler on the caller's own thread. advance, runUntilStopped
 * and waitUntil all let time pass through step, which decides whether the handler runs in that
 * period.
 */
#include "virtual/virtual_tick_source.h"

#include <stdexcept>

namespace numtrn::virtual_ports {

void VirtualTickSource::start(ports::TickHandler& handler) {
  handler_ = &handler;
  running_ = true;
  periodsSinceRun_ = 0;
  periodsToNextRun_ = 1;
  ++starts_;
}

void VirtualTickSource::stop() {
  running_ = false;
}

// Ticks run only inside step, so no onTick can be under way when the caller gets here.
void VirtualTickSource::release() {
  running_ = false;
}

void VirtualTickSource::waitUntil(const std::function<bool()>& released) {
  while (!released()) {
    if (!running_) throw std::logic_error("a wait with the tick stopped would never end");
    // The condition is looked at after the ticks that run, as the real tick does.
    while (!step()) {
    }
  }
}

void VirtualTickSource::advance(std::int64_t periods) {
  for (std::int64_t period = 0; period < periods; ++period) step();
}

void VirtualTickSource::runUntilStopped() {
  while (running_) step();
}

bool VirtualTickSource::step() {
  ++now_;
  if (!running_) return false;
  ++periodsSinceRun_;
  // If onTick returned 5, four steps end here and the fifth calls onTick(5).
  if (stepping_ == Stepping::ChangesOnly && periodsSinceRun_ < periodsToNextRun_) return false;
  ++ticksRun_;
  const std::uint32_t passed = periodsSinceRun_;
  periodsSinceRun_ = 0;
  periodsToNextRun_ = handler_->onTick(passed);
  return true;
}

}  // namespace numtrn::virtual_ports
