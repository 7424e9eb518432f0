#include "support/fake_sound.h"

#include <stdexcept>

namespace numtrn::testing {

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
