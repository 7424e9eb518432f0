/*
 * Passes ticks to a handler while running, and after the handler tests the condition of a caller
 * blocked in waitUntil, waking it once that holds.
 */
#include "platform/sound/tick_clock.h"

namespace numtrn::platform {

void TickClock::start(ports::TickHandler& handler) {
  handler_.store(&handler, std::memory_order_release);
  running_.store(true, std::memory_order_release);
}

void TickClock::stop() {
  running_.store(false, std::memory_order_release);
}

void TickClock::release() {
  stop();
  // Waits out a tick under way, so the handler is no longer in use on return. A handler must not
  // call this from onTick: the tick already holds the mutex.
  const std::lock_guard lock(tickMutex_);
  handler_.store(nullptr, std::memory_order_release);
}

void TickClock::waitUntil(const std::function<bool()>& released) {
  {
    const std::lock_guard lock(tickMutex_);
    if (released()) return;
    released_.store(0, std::memory_order_release);
    waiter_ = &released;
  }
  released_.wait(0, std::memory_order_acquire);
  // The lock keeps a tick from using the pointer while it is cleared.
  const std::lock_guard lock(tickMutex_);
  waiter_ = nullptr;
}

void TickClock::tick() {
  const std::lock_guard lock(tickMutex_);
  if (!running()) return;
  if (ports::TickHandler* handler = handler_.load(std::memory_order_acquire)) handler->onTick();
  if (waiter_ != nullptr && released_.load(std::memory_order_relaxed) == 0 && (*waiter_)()) {
    released_.store(1, std::memory_order_release);
    released_.notify_one();
  }
}

}  // namespace numtrn::platform
