// A tick source in virtual time: its ticks run only when a test lets time pass or a caller
// waits, so every timing rule can be checked tick by tick and a whole melody takes no time.
#pragma once

#include <cstdint>
#include <functional>

#include "ports/tick_source.h"

namespace numtrn::virtual_ports {

// Virtual time counted in ticks. A waiting caller runs the ticks itself and returns right
// after the first tick after which its condition holds; so the caller's own steps between two
// waits take no time. It runs the handler at every tick, or, as the real tick does, only at
// the ticks at which the handler said something can change.
class VirtualTickSource : public ports::TickSource {
 public:
  enum class Stepping { EveryTick, ChangesOnly };

  explicit VirtualTickSource(Stepping stepping = Stepping::EveryTick) : stepping_(stepping) {}

  void start(ports::TickHandler& handler) override;
  void stop() override;
  void release() override;
  // Throws std::logic_error where the wait could never end: the tick stopped and the
  // condition false.
  void waitUntil(const std::function<bool()>& released) override;

  // Lets the given number of tick periods pass; the tick runs in each while it is started.
  void advance(std::int64_t periods);
  // Lets time pass until the tick has stopped.
  void runUntilStopped();

  // Tick periods passed so far. The tick that runs when the count becomes k is tick k.
  std::int64_t now() const { return now_; }
  bool running() const { return running_; }
  // How many times the tick was started.
  int starts() const { return starts_; }
  // How many times the handler was run.
  std::int64_t ticksRun() const { return ticksRun_; }

 private:
  // One tick period passes; true when the handler ran in it.
  bool step();

  const Stepping stepping_;
  ports::TickHandler* handler_ = nullptr;
  bool running_ = false;
  std::int64_t now_ = 0;
  int starts_ = 0;
  std::int64_t ticksRun_ = 0;
  // Periods since the handler last ran, and how many it asked to pass before it runs again.
  std::uint32_t periodsSinceRun_ = 0;
  std::uint32_t periodsToNextRun_ = 1;
};

// The test advances the ticks (advance) or lets a waiting caller run them.
using ManualTickSource = VirtualTickSource;
// Ticks run as fast as a waiter needs; read the virtual time with now().
using InstantTickSource = VirtualTickSource;

}  // namespace numtrn::virtual_ports
