// The sound stream of an audio device: renders the tone timeline, each event at the sample its
// tick falls on, counted from the run's start at the stream's rate, a fixed latency behind the
// tick, so that an entry of t ticks lasts t ticks' worth of samples however the buffers fall.
// The stream keeps to the tick and never the other way round: a callback that comes late
// drops what is already past (sound is lost, never time); one that would need a tick that has
// not run yet holds the tone that sounds and moves the rest of the run later by as much. Only
// a run that is already under way when the device opens is played from its beginning, late
// by the time the device took to open, so that the first melody is heard whole.
// Plain: it is fed to an audio callback, or to a test that pulls samples at moments of its own.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/sound/tone/tone_renderer.h"
#include "platform/sound/tone/tone_timeline.h"
#include "platform/system/steady_clock.h"

namespace numtrn::platform {

class ToneStream {
 public:
  // How far the stream may fall behind its place before it skips ahead.
  static constexpr std::chrono::milliseconds kLongestLag{250};

  ToneStream(ToneTimeline& timeline, int sampleRateHz, std::int64_t latencySamples);

  // The next samples of the stream; now is the moment the first of them is due to be heard.
  // Never blocks and never allocates.
  void render(float* samples, std::size_t count, SteadyClock::time_point now);
  // The device opened anew: the samples count from 0 again and a run under way finds its
  // place again at the next call.
  void restart();

  int sampleRateHz() const { return sampleRateHz_; }
  const ToneRenderer& renderer() const { return renderer_; }
  // No run under way and the last tone faded out: the stream holds only silence. Any thread.
  bool silent() const { return silent_.load(std::memory_order_acquire); }

 private:
  // Where in the stream tick n of the run falls.
  std::int64_t tickSample(std::int64_t tick) const;
  std::int64_t samplesIn(SteadyClock::duration duration) const;
  // Where tick 0 of a run that began at origin goes, seen from the call now under way.
  std::int64_t anchorFor(SteadyClock::time_point origin) const;
  // Places tick 0 of the run under way.
  void anchorRun();
  // Applies every event due at or before the sample at.
  void applyDue(std::int64_t at);
  void apply(const TimelineEvent& event);
  void dropEverything();

  ToneTimeline& timeline_;
  const int sampleRateHz_;
  const std::int64_t latencySamples_;
  ToneRenderer renderer_;
  std::atomic<bool> silent_{true};

  std::int64_t position_ = 0;
  // The call under way: its first sample and the moment it is heard.
  std::int64_t callStart_ = 0;
  SteadyClock::time_point callMoment_{};

  // No call has rendered since the device opened.
  bool opening_ = true;
  bool inRun_ = false;
  bool anchored_ = false;
  // Events are passed over until the next run begins: the ring overflowed.
  bool lost_ = false;
  std::uint32_t run_ = 0;
  SteadyClock::time_point origin_{};
  // The sample of the run's tick 0.
  std::int64_t runStart_ = 0;
};

}  // namespace numtrn::platform
