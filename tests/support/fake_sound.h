// Fakes of the sound ports in virtual time: a tick source whose ticks run only when a test
// lets time pass or a caller waits, and a tone generator that records what it was told when.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ports/tick_source.h"
#include "ports/tone_generator.h"

namespace numtrn::testing {

// Virtual time counted in ticks. A waiting caller runs the ticks itself, one by one, and
// returns right after the first tick after which its condition holds; so the caller's own
// steps between two waits take no time.
class VirtualTickSource : public ports::TickSource {
 public:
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

 private:
  void step();

  ports::TickHandler* handler_ = nullptr;
  bool running_ = false;
  std::int64_t now_ = 0;
  int starts_ = 0;
};

// The test advances the ticks (advance) or lets a waiting caller run them.
using ManualTickSource = VirtualTickSource;
// Ticks run as fast as a waiter needs; read the virtual time with now().
using InstantTickSource = VirtualTickSource;

struct ToneEvent {
  enum class What { Divisor, SpeakerOn, SpeakerOff };
  std::int64_t tick = 0;
  What what = What::Divisor;
  std::uint16_t divisor = 0;

  friend bool operator==(const ToneEvent&, const ToneEvent&) = default;
};

// One stretch of sound: a divisor from the tick it was set to the next divisor or the
// speaker switched off.
struct SoundedTone {
  std::int64_t beginTick = 0;
  std::int64_t ticks = 0;
  std::uint16_t divisor = 0;

  friend bool operator==(const SoundedTone&, const SoundedTone&) = default;
};

// Records every call with the virtual time it came at (0 without a clock).
class FakeToneGenerator : public ports::ToneGenerator {
 public:
  FakeToneGenerator() = default;
  explicit FakeToneGenerator(const VirtualTickSource& clock) : clock_(&clock) {}

  void setDivisor(std::uint16_t divisor) override;
  void setSpeaker(bool on) override;

  // The divisors as they sounded, each with its length; ticks are -1 for a tone still on.
  std::vector<SoundedTone> sounded() const;
  bool speakerOn() const { return speakerOn_; }

  std::vector<ToneEvent> events;

 private:
  std::int64_t now() const { return clock_ ? clock_->now() : 0; }

  const VirtualTickSource* clock_ = nullptr;
  bool speakerOn_ = false;
};

}  // namespace numtrn::testing
