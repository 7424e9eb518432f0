/*
 * Appends each call to one event log, stamped with the clock's tick, and works the tones and their
 * lengths out of that log when asked.
 */
#include "support/fake_sound.h"

namespace numtrn::testing {

void FakeToneGenerator::setDivisor(std::uint16_t divisor) {
  events.push_back({now(), ToneEvent::What::Divisor, divisor});
}

void FakeToneGenerator::setSpeaker(bool on) {
  speakerOn_ = on;
  events.push_back({now(), on ? ToneEvent::What::SpeakerOn : ToneEvent::What::SpeakerOff, 0});
}

std::vector<SoundedTone> FakeToneGenerator::sounded() const {
  std::vector<SoundedTone> tones;
  bool open = false;
  for (const ToneEvent& event : events) {
    // SpeakerOn leaves an open tone running. A new divisor ends it, so divisors at ticks 0 and 5
    // give a first tone of 5 ticks.
    if (open && event.what != ToneEvent::What::SpeakerOn) {
      tones.back().ticks = event.tick - tones.back().beginTick;
      open = false;
    }
    if (event.what == ToneEvent::What::Divisor) {
      tones.push_back({event.tick, -1, event.divisor});
      open = true;
    }
  }
  return tones;
}

}  // namespace numtrn::testing
