// The PC speaker as a sound stream: a band-limited square wave at toneHz(divisor), faded
// in and out over a few milliseconds so that starting and stopping never clicks. Tones above
// hearing (the divisor 18 that stands for silence) and the speaker off are silence.
#pragma once

#include <cstdint>

namespace numtrn::platform {

class ToneRenderer {
 public:
  static constexpr float kLevel = 0.25f;
  static constexpr double kFadeSeconds = 0.002;
  static constexpr double kHighestToneHz = 20000.0;

  explicit ToneRenderer(int sampleRateHz);

  // The next sample follows.
  void setDivisor(std::uint16_t divisor) { divisor_ = divisor; }
  void setSpeaker(bool on) { speaker_ = on; }

  float nextSample();
  int fadeSamples() const { return fadeSamples_; }
  // Nothing sounds, not even the end of a fade.
  bool faded() const { return gain_ == 0.0f; }

 private:
  const int sampleRateHz_;
  const int fadeSamples_;
  const float fadeStep_;
  std::uint16_t divisor_ = 0;
  bool speaker_ = false;
  // Phase in cycles and its step per sample; the step of the last audible tone is kept
  // while that tone fades out.
  double phase_ = 0.0;
  double phaseStep_ = 0.0;
  float gain_ = 0.0f;
  std::uint16_t seenDivisor_ = 0;
  bool audible_ = false;
};

}  // namespace numtrn::platform
