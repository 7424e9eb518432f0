// The program's sound: what stands in for the PC's timer and speaker. The tick runs on its own
// thread on the monotonic clock, 1193182/2048 times a second, while a melody sounds, whether
// or not an audio device is open; the tones the tick sets are stamped with their tick and
// rendered by the audio device's callback at their exact sample, a little behind the tick.
// The device is opened on a thread of its own, so that the program never waits for it; it
// closes when it has been silent for a while and opens again for the next melody. Until it
// is open, or on a machine without one, the melodies keep their time in silence.
#pragma once

#include <memory>

#include "platform/sound/audio_output.h"
#include "ports/tick_source.h"
#include "ports/tone_generator.h"

namespace numtrn::platform {

class SoundSystem {
 public:
  virtual ~SoundSystem() = default;
  virtual ports::ToneGenerator& tones() = 0;
  virtual ports::TickSource& ticks() = 0;
  // Whether an audio device is open now.
  virtual bool audible() const = 0;
  // The rate of the device's stream, 0 before one has opened.
  virtual int sampleRateHz() const = 0;
  // Blocks until the first try to open a device has ended, for a program that wants its
  // first melody heard; the drill never waits for it.
  virtual void waitForDevice() = 0;
};

// Never fails and never waits for the device, which is opened through the output made by
// makeOutput on the device's thread. The sound system must outlive the melody player that
// uses it.
std::unique_ptr<SoundSystem> startSoundSystem(AudioOutputMaker makeOutput);

}  // namespace numtrn::platform
