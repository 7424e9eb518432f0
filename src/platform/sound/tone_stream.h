// The sound stream of an audio device and its tick clock in one: the stream's sample clock
// counts the ticks, 1193182/2048 per second to the sample, and each tick runs at its place in
// the stream, so every tone entry lasts its exact number of ticks in the sound heard.
// Plain: it is fed to an audio callback, or to a test that pulls samples.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sound/tick_clock.h"
#include "platform/sound/tone_renderer.h"

namespace numtrn::platform {

class ToneStream {
 public:
  explicit ToneStream(int sampleRateHz);

  ports::ToneGenerator& tones() { return renderer_; }
  TickClock& clock() { return clock_; }
  int sampleRateHz() const { return sampleRateHz_; }
  const ToneRenderer& renderer() const { return renderer_; }
  // The tick is stopped and the last tone has faded out: the stream holds only silence.
  bool silent() const { return !clock_.running() && renderer_.faded(); }

  // The next samples of the stream; never blocks for long and never allocates.
  void render(float* samples, std::size_t count);

 private:
  const int sampleRateHz_;
  // Ticks fall where the count of samples times 1193182 passes a multiple of
  // sampleRateHz * 2048: exact, in whole numbers.
  const std::uint64_t samplesTimesTickPeriod_;
  std::uint64_t tickPhase_ = 0;
  TickClock clock_;
  ToneRenderer renderer_;
};

}  // namespace numtrn::platform
