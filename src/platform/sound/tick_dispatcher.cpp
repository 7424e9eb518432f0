/*
 * Runs the handler under a mutex, returns how many periods on the next tick is due, and lets the
 * same tick test the condition of a blocked caller.
 */
#include "platform/sound/tick_dispatcher.h"

namespace numtrn::platform {

void TickDispatcher::start(ports::TickHandler& handler) {
  handler_.store(&handler, std::memory_order_release);
  // Stored after the handler, so a tick that sees true also sees this handler.
  running_.store(true, std::memory_order_release);
}

void TickDispatcher::stop() {
  running_.store(false, std::memory_order_release);
}

void TickDispatcher::release() {
  stop();
  const std::lock_guard lock(tickMutex_);
  handler_.store(nullptr, std::memory_order_release);
}

void TickDispatcher::waitUntil(const std::function<bool()>& released) {
  {
    const std::lock_guard lock(tickMutex_);
    // Nothing is registered when the condition already holds, so no tick is needed to return.
    if (released()) return;
    released_.store(0, std::memory_order_release);
    waiter_ = &released;
  }
  released_.wait(0, std::memory_order_acquire);
  const std::lock_guard lock(tickMutex_);
  waiter_ = nullptr;
}

std::uint32_t TickDispatcher::tick(std::uint32_t periodsPassed) {
  const std::lock_guard lock(tickMutex_);
  if (!running()) return 1;
  std::uint32_t periodsToNext = 1;
  if (ports::TickHandler* handler = handler_.load(std::memory_order_acquire)) {
    // If this returns 3, the ticking thread sleeps three periods and passes 3 to the run's next
    // tick.
    periodsToNext = handler->onTick(periodsPassed);
  }
  // Once released_ is 1 the condition is not called again, though waiter_ stays set until the
  // woken caller clears it.
  if (waiter_ != nullptr && released_.load(std::memory_order_relaxed) == 0 && (*waiter_)()) {
    released_.store(1, std::memory_order_release);
    released_.notify_one();
  }
  return periodsToNext;
}

}  // namespace numtrn::platform
