/*
 * Joins the tone timeline, the audio device that renders it and the tick source into one object;
 * the tick source tells the device when runs begin and end, which is what makes it open again or
 * close.
 */
#include "platform/sound/sound_system.h"

#include <utility>

#include "platform/sound/audio_device.h"
#include "platform/sound/steady_ticks.h"
#include "platform/sound/tone/tone_timeline.h"

namespace numtrn::platform {

namespace {

class TimedSound final : public SoundSystem {
 public:
  explicit TimedSound(AudioOutputMaker makeOutput)
      : timeline_(std::make_shared<ToneTimeline>()),
        device_(timeline_, std::move(makeOutput)),
        ticks_(*timeline_, &device_) {}

  ports::ToneGenerator& tones() override { return *timeline_; }
  ports::TickSource& ticks() override { return ticks_; }
  bool audible() const override { return device_.open(); }
  int sampleRateHz() const override { return device_.sampleRateHz(); }
  void waitForDevice() override { device_.waitForFirstTry(); }

 private:
  // Shared because the device's thread may outlive this object and still hold the timeline. It
  // comes first since both members below are built from it.
  const std::shared_ptr<ToneTimeline> timeline_;
  AudioDevice device_;
  // Last, so that it goes first: no run begins or ends on a device that is gone.
  SteadyTicks ticks_;
};

}  // namespace

std::unique_ptr<SoundSystem> startSoundSystem(AudioOutputMaker makeOutput) {
  return std::make_unique<TimedSound>(std::move(makeOutput));
}

}  // namespace numtrn::platform
