#include "platform/sound/tone/tone_renderer.h"

#include <algorithm>

#include "ports/timer_rates.h"

namespace numtrn::platform {

namespace {

// The correction that takes the step out of a naive square wave's edge; t is the phase
// relative to the edge in cycles, step the phase step per sample.
double polyBlep(double t, double step) {
  if (t < step) {
    t /= step;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - step) {
    t = (t - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

ToneRenderer::ToneRenderer(int sampleRateHz)
    : sampleRateHz_(sampleRateHz),
      fadeSamples_(std::max(1, static_cast<int>(sampleRateHz * kFadeSeconds))),
      fadeStep_(1.0f / static_cast<float>(fadeSamples_)) {}

float ToneRenderer::nextSample() {
  if (divisor_ != seenDivisor_) {
    seenDivisor_ = divisor_;
    const double frequencyHz = ports::toneHz(divisor_);
    audible_ = frequencyHz < std::min(kHighestToneHz, sampleRateHz_ / 2.0);
    if (audible_) phaseStep_ = frequencyHz / sampleRateHz_;
  }
  const bool on = speaker_ && audible_;
  if (on) {
    gain_ = std::min(1.0f, gain_ + fadeStep_);
  } else if (gain_ > 0.0f) {
    gain_ = std::max(0.0f, gain_ - fadeStep_);
  }
  if (gain_ == 0.0f) {
    // Faded out: the next tone starts at the beginning of its cycle.
    phase_ = 0.0;
    return 0.0f;
  }
  double wave = phase_ < 0.5 ? 1.0 : -1.0;
  wave += polyBlep(phase_, phaseStep_);
  wave -= polyBlep(phase_ < 0.5 ? phase_ + 0.5 : phase_ - 0.5, phaseStep_);
  phase_ += phaseStep_;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return kLevel * gain_ * static_cast<float>(wave);
}

}  // namespace numtrn::platform
