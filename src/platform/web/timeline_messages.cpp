/*
 * Carries tone events to the audio worklet as flat 32-bit words, three to a record: kind, tick and
 * divisor. The writer empties the timeline and decides for each run whether to send, hold or drop
 * its events; the reader replays the records into the timeline it is given. Both keep their run
 * between calls, since a run can span many messages.
 */
#include "platform/web/timeline_messages.h"

namespace numtrn::platform {

namespace {

ToneRecord recordOf(TimelineEvent::What what) {
  switch (what) {
    case TimelineEvent::What::RunBegins:
      return ToneRecord::RunBegins;
    case TimelineEvent::What::Divisor:
      return ToneRecord::Divisor;
    case TimelineEvent::What::SpeakerOn:
      return ToneRecord::SpeakerOn;
    case TimelineEvent::What::SpeakerOff:
      return ToneRecord::SpeakerOff;
    case TimelineEvent::What::RunEnds:
      return ToneRecord::RunEnds;
  }
  return ToneRecord::SpeakerOff;
}

void put(std::vector<std::int32_t>& words, ToneRecord record, std::int64_t tick,
         std::uint16_t divisor) {
  words.push_back(static_cast<std::int32_t>(record));
  // At about 583 ticks a second, 32 bits last a run some 42 days.
  words.push_back(static_cast<std::int32_t>(tick));
  words.push_back(divisor);
}

}  // namespace

std::vector<std::int32_t> ToneMessageWriter::drain(ToneTimeline& timeline, bool soundOn,
                                                   SteadyClock::time_point now) {
  std::vector<std::int32_t> words;
  // takeOverflow() stands first in the test, so it is called on each drain, sending or not.
  if (timeline.takeOverflow() && sending_) {
    // Nothing drained the ring for long: the rest of the run is lost.
    put(words, ToneRecord::RunEnds, 0, 0);
    sending_ = false;
  }
  while (const TimelineEvent* event = timeline.front()) {
    if (event->what == TimelineEvent::What::RunBegins) {
      // With the sound off a new run is held and not dropped, as the sound may come on shortly
      // after.
      sending_ = soundOn;
      holding_ = !soundOn;
      held_.clear();
      inRun_ = true;
      run_ = event->run;
      origin_ = event->origin;
    } else if (event->what == TimelineEvent::What::RunEnds) {
      inRun_ = false;
    }
    if (sending_) {
      put(words, recordOf(event->what), event->tick, event->divisor);
    } else if (holding_) {
      put(held_, recordOf(event->what), event->tick, event->divisor);
    }
    // Popped even when neither sent nor held, so the ring keeps emptying.
    timeline.pop();
  }
  const bool late = now - origin_ > kLateStart;
  // Settles a held run once: if the sound comes on in time, the whole backlog goes out from the
  // run's beginning; a run past kLateStart is dropped and stays silent even if the sound comes on
  // later.
  if (holding_ && (soundOn || late)) {
    holding_ = false;
    sending_ = soundOn && !late;
    // words is still empty here, since nothing is sent while a run is held.
    if (sending_) words.swap(held_);
    held_.clear();
  }
  const std::int64_t ticks = timeline.ticksBegun(run_);
  // Follows the events, so the reader has the tones up to this tick before it learns that the tick
  // has begun.
  if (sending_ && inRun_ && ticks != ToneTimeline::kRunOver) {
    put(words, ToneRecord::Progress, ticks, 0);
  }
  return words;
}

void ToneMessageReader::read(std::span<const std::int32_t> words, ToneTimeline& timeline,
                             SteadyClock::time_point now) {
  // An incomplete record at the end is ignored.
  for (std::size_t at = 0; at + kToneRecordWords <= words.size(); at += kToneRecordWords) {
    const auto record = static_cast<ToneRecord>(words[at]);
    const std::int64_t tick = words[at + 1];
    const auto divisor = static_cast<std::uint16_t>(words[at + 2]);
    if (record == ToneRecord::RunBegins) {
      // The run starts at the reader's own time; the writer's origin is not among the words.
      run_ = timeline.beginRun(now);
      continue;
    }
    // Outside a run this is ignored, and the tone is set as at once.
    timeline.tickBegins(run_, tick);
    // Progress needs nothing more: tickBegins() above has already moved the run on.
    switch (record) {
      case ToneRecord::Divisor:
        timeline.setDivisor(divisor);
        break;
      case ToneRecord::SpeakerOn:
        timeline.setSpeaker(true);
        break;
      case ToneRecord::SpeakerOff:
        timeline.setSpeaker(false);
        break;
      case ToneRecord::RunEnds:
        timeline.endRun();
        break;
      case ToneRecord::RunBegins:
      case ToneRecord::Progress:
        break;
    }
  }
}

}  // namespace numtrn::platform
