// The audio device, opened and closed on a thread of its own so that neither ever holds up the
// drill or the tick: it opens shortly after the start, closes once the stream has been silent for a
// while and no run has begun, and opens again when the next run begins. Its callback renders the
// tone timeline. A device that stalls is left behind at the end rather than waited for.
#pragma once

#include <memory>

#include "platform/sound/audio_output.h"
#include "platform/sound/steady_ticks.h"
#include "platform/sound/tone/tone_timeline.h"

namespace numtrn::platform {

class AudioDevice final : public RunListener {
 public:
  // The output is made on the device's thread at its first try to open.
  AudioDevice(std::shared_ptr<ToneTimeline> timeline, AudioOutputMaker makeOutput);
  // Lets the last melody's tail play out; a device that will not close in time is left to
  // the end of the process.
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Starts the device's thread, once, which opens the device 30 ms later: time for the
  // program's first screen to reach the terminal. The first run or wait starts it if nothing
  // has, so that a start that has played nothing yet makes no thread.
  void start();

  // A run of the tick begins or ends; neither waits for the device.
  void runBegins() override;
  void runEnds() override;

  bool open() const;
  int sampleRateHz() const;
  void waitForFirstTry();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace numtrn::platform
