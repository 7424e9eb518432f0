// A tone generator for tests that records what it was told and at which tick of virtual time.
#pragma once

#include <cstdint>
#include <vector>

#include "ports/tone_generator.h"
#include "virtual/virtual_tick_source.h"

namespace numtrn::testing {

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
  explicit FakeToneGenerator(const virtual_ports::VirtualTickSource& clock) : clock_(&clock) {}

  void setDivisor(std::uint16_t divisor) override;
  void setSpeaker(bool on) override;

  // The divisors as they sounded, each with its length; ticks are -1 for a tone still on.
  std::vector<SoundedTone> sounded() const;
  bool speakerOn() const { return speakerOn_; }

  std::vector<ToneEvent> events;

 private:
  std::int64_t now() const { return clock_ ? clock_->now() : 0; }

  const virtual_ports::VirtualTickSource* clock_ = nullptr;
  bool speakerOn_ = false;
};

}  // namespace numtrn::testing
