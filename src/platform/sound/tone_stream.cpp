/*
 * Counts out ticks and renders tones in one loop on the caller's thread; a tick due at a sample
 * runs before that sample is rendered.
 */
#include "platform/sound/tone_stream.h"

namespace numtrn::platform {

namespace {
constexpr std::uint64_t kTimerInputHz = 1193182;
constexpr std::uint64_t kTickDivisor = 2048;
}  // namespace

ToneStream::ToneStream(int sampleRateHz)
    : sampleRateHz_(sampleRateHz),
      samplesTimesTickPeriod_(static_cast<std::uint64_t>(sampleRateHz) * kTickDivisor),
      renderer_(sampleRateHz) {}

void ToneStream::render(float* samples, std::size_t count) {
  for (std::size_t sample = 0; sample < count; ++sample) {
    tickPhase_ += kTimerInputHz;
    if (tickPhase_ >= samplesTimesTickPeriod_) {
      // The remainder is kept so that no rounding adds up: at 48000 Hz the limit is 98304000, the
      // 83rd sample brings the sum to 99034106, and 730106 carries over.
      tickPhase_ -= samplesTimesTickPeriod_;
      clock_.tick();
    }
    samples[sample] = renderer_.nextSample();
  }
}

}  // namespace numtrn::platform
