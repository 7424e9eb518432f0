// The stamped tones on their way from the page's tick to the audio worklet, which has a memory
// of its own: the page drains its tone timeline into words, and the worklet replays them into
// its own timeline, which its tone stream renders at the sample of each tick. Three words a
// record: what, the tick, the divisor. A run is sent only when sound could be heard as it
// began: a run begun in silence stays silent to its end, rather than sounding late.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/sound/tone/tone_timeline.h"

namespace numtrn::platform {

inline constexpr std::size_t kToneRecordWords = 3;

enum class ToneRecord : std::int32_t {
  RunBegins = 0,
  Divisor = 1,
  SpeakerOn = 2,
  SpeakerOff = 3,
  RunEnds = 4,
  // The tick the run has reached, so the worklet knows how far it may render.
  Progress = 5,
};

class ToneMessageWriter {
 public:
  static constexpr std::chrono::milliseconds kLateStart{250};

  // Everything the timeline holds, and the run's progress, as records; soundOn says whether
  // sound can be heard at `now`, on the clock of the runs' origins.
  std::vector<std::int32_t> drain(ToneTimeline& timeline, bool soundOn,
                                  SteadyClock::time_point now);

 private:
  bool sending_ = false;
  // The records of a run begun in silence, kept for a while in case sound comes on.
  bool holding_ = false;
  std::vector<std::int32_t> held_;
  SteadyClock::time_point origin_{};
  bool inRun_ = false;
  std::uint32_t run_ = 0;
};

// Replays records into the worklet's timeline; a run begins at `now`, the moment its records
// arrive, and ticks from there.
class ToneMessageReader {
 public:
  void read(std::span<const std::int32_t> words, ToneTimeline& timeline,
            SteadyClock::time_point now);

 private:
  std::uint32_t run_ = 0;
};

}  // namespace numtrn::platform
