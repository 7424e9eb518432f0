#include "platform/sound/tone/tone_stream.h"

#include <algorithm>

#include "ports/timer_rates.h"

namespace numtrn::platform {

ToneStream::ToneStream(ToneTimeline& timeline, int sampleRateHz, std::int64_t latencySamples)
    : timeline_(timeline),
      sampleRateHz_(sampleRateHz),
      latencySamples_(latencySamples),
      renderer_(sampleRateHz) {}

std::int64_t ToneStream::tickSample(std::int64_t tick) const {
  // The first sample at or after the tick: tick * rate * 2048 / 1193182, rounded up, in whole
  // numbers.
  const std::int64_t perTick = std::int64_t{sampleRateHz_} * ports::kTickDivisor;
  return (tick * perTick + ports::kTimerInputHz - 1) / ports::kTimerInputHz;
}

std::int64_t ToneStream::samplesIn(SteadyClock::duration duration) const {
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(duration);
  return nanoseconds.count() * sampleRateHz_ / 1'000'000'000;
}

std::int64_t ToneStream::anchorFor(SteadyClock::time_point origin) const {
  return callStart_ + samplesIn(origin - callMoment_) + latencySamples_;
}

void ToneStream::restart() {
  position_ = 0;
  anchored_ = false;
  opening_ = true;
}

void ToneStream::anchorRun() {
  runStart_ = anchorFor(origin_);
  // A run already under way when the device opened plays from its beginning instead of
  // skipping what is past, late by the time the device took to open, as long as that keeps
  // within the longest lag.
  if (opening_ && runStart_ < callStart_ && callStart_ - runStart_ <= samplesIn(kLongestLag)) {
    runStart_ = callStart_;
  }
  anchored_ = true;
}

void ToneStream::render(float* samples, std::size_t count, SteadyClock::time_point now) {
  callStart_ = position_;
  callMoment_ = now;
  if (timeline_.takeOverflow()) dropEverything();
  if (inRun_ && (!anchored_ || runStart_ - anchorFor(origin_) > samplesIn(kLongestLag))) {
    anchorRun();
  }
  const std::int64_t end = position_ + static_cast<std::int64_t>(count);
  std::int64_t at = position_;
  while (at < end) {
    applyDue(at);
    // Read before the next event: every event of a tick before the one it names is in the
    // ring by then, so none is found too late.
    const std::int64_t ticking = inRun_ ? timeline_.ticksBegun(run_) : ToneTimeline::kRunOver;
    std::int64_t until = end;
    if (const TimelineEvent* next = timeline_.front()) {
      const std::int64_t due = runStart_ + tickSample(next->tick);
      if (due <= at) continue;
      until = std::min(until, due);
    }
    if (ticking != ToneTimeline::kRunOver) {
      const std::int64_t known = runStart_ + tickSample(ticking);
      if (known <= at) {
        // Ahead of the tick: the tone that sounds goes on, and the run moves later by as
        // much, so its later entries keep their lengths.
        runStart_ += end - at;
        until = end;
      } else {
        until = std::min(until, known);
      }
    }
    for (; at < until; ++at) samples[at - callStart_] = renderer_.nextSample();
  }
  position_ = end;
  opening_ = false;
  silent_.store(!inRun_ && renderer_.faded() && timeline_.front() == nullptr,
                std::memory_order_release);
}

void ToneStream::applyDue(std::int64_t at) {
  while (const TimelineEvent* event = timeline_.front()) {
    if (event->what == TimelineEvent::What::RunBegins) {
      inRun_ = true;
      lost_ = false;
      run_ = event->run;
      origin_ = event->origin;
      anchorRun();
    } else if (!lost_) {
      // Events outside the run being rendered (before the stream first saw a run) are due
      // at once.
      const bool ofThisRun = inRun_ && event->run == run_;
      if (ofThisRun && runStart_ + tickSample(event->tick) > at) return;
      apply(*event);
    }
    timeline_.pop();
  }
}

void ToneStream::apply(const TimelineEvent& event) {
  switch (event.what) {
    case TimelineEvent::What::Divisor:
      renderer_.setDivisor(event.divisor);
      break;
    case TimelineEvent::What::SpeakerOn:
      renderer_.setSpeaker(true);
      break;
    case TimelineEvent::What::SpeakerOff:
      renderer_.setSpeaker(false);
      break;
    case TimelineEvent::What::RunEnds:
      inRun_ = false;
      break;
    case TimelineEvent::What::RunBegins:
      break;
  }
}

void ToneStream::dropEverything() {
  while (timeline_.front() != nullptr) timeline_.pop();
  renderer_.setSpeaker(false);
  inRun_ = false;
  lost_ = true;
}

}  // namespace numtrn::platform
