// The sound of the program: the audio device, found at start-up, with its tone generator and
// its tick. The device's stream runs only while a melody sounds and a moment after, so that
// nothing wakes between melodies. Without a device that opens, a timer drives the same ticks
// silently, so the program runs on with the same timing.
#pragma once

#include <memory>

#include "ports/tick_source.h"
#include "ports/tone_generator.h"

namespace numtrn::platform {

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  virtual ports::ToneGenerator& tones() = 0;
  virtual ports::TickSource& ticks() = 0;
  // Whether the tones are heard; false when the timer drives the ticks silently.
  virtual bool audible() const = 0;
  // The rate of the stream heard, 0 when silent.
  virtual int sampleRateHz() const = 0;
};

// Never fails. The device must outlive the melody player that uses it.
std::unique_ptr<SoundDevice> openSoundDevice();

}  // namespace numtrn::platform
