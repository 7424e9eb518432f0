// The tick's far end: whatever keeps time calls tick() at the tick periods the handler asks
// for, and the dispatcher runs the handler the tone queue gave it and lets a waiting caller go
// once its condition holds.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "ports/tick_source.h"

namespace numtrn::platform {

class TickDispatcher final : public ports::TickSource {
 public:
  void start(ports::TickHandler& handler) override;
  void stop() override;
  void release() override;
  void waitUntil(const std::function<bool()>& released) override;

  // The tick periodsPassed tick periods after the last one has come. Returns how many periods
  // on from it the next tick is due (ports::TickHandler::onTick); 1 while nothing runs.
  // Neither blocks for long nor allocates.
  std::uint32_t tick(std::uint32_t periodsPassed);
  bool running() const { return running_.load(std::memory_order_acquire); }

 private:
  std::atomic<ports::TickHandler*> handler_{nullptr};
  std::atomic<bool> running_{false};
  // Held while a tick runs and while a waiter registers, so that a waiter registers either
  // before a tick's handler or after that tick's look at its condition, never in between.
  std::mutex tickMutex_;
  const std::function<bool()>* waiter_ = nullptr;
  std::atomic<int> released_{0};
};

}  // namespace numtrn::platform
