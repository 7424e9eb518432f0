#include "virtual/virtual_tick_source.h"

#include <stdexcept>

namespace numtrn::virtual_ports {

void VirtualTickSource::start(ports::TickHandler& handler) {
  handler_ = &handler;
  running_ = true;
  ++starts_;
}

void VirtualTickSource::stop() {
  running_ = false;
}

void VirtualTickSource::release() {
  running_ = false;
}

void VirtualTickSource::waitUntil(const std::function<bool()>& released) {
  while (!released()) {
    if (!running_) throw std::logic_error("a wait with the tick stopped would never end");
    step();
  }
}

void VirtualTickSource::advance(std::int64_t periods) {
  for (std::int64_t period = 0; period < periods; ++period) step();
}

void VirtualTickSource::runUntilStopped() {
  while (running_) step();
}

void VirtualTickSource::step() {
  ++now_;
  if (running_) handler_->onTick();
}

}  // namespace numtrn::virtual_ports
