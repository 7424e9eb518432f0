// The audio worklet's own small module: the tone stream of the desktop's audio callback, fed
// the stamped tones that the page posts (timeline_messages.h) and rendered a block at a time.
// tone_worklet.js beside this file drives it; nothing here allocates once started.
#include <emscripten.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/sound/tone/tone_stream.h"
#include "platform/sound/tone/tone_timeline.h"
#include "platform/web/timeline_messages.h"

namespace {

using numtrn::platform::SteadyClock;

// The largest block, and the largest batch of words: a whole timeline and the progress.
constexpr std::size_t kBlockSamples = 1024;
constexpr std::size_t kMessageWords =
    numtrn::platform::kToneRecordWords * (numtrn::platform::ToneTimeline::kCapacity + 1);

// Made at the start rather than as data of the module: the timeline's ring alone would be
// kilobytes of initial values.
std::optional<numtrn::platform::ToneTimeline> timeline;
numtrn::platform::ToneMessageReader reader;
std::optional<numtrn::platform::ToneStream> stream;
std::array<float, kBlockSamples> block{};
std::array<std::int32_t, kMessageWords> words{};
int rateHz = 0;

// The moment a sample of the audio clock is heard, on the clock the stream counts in.
SteadyClock::time_point momentOf(double frame) {
  return SteadyClock::time_point(std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(frame / rateHz)));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void numtrn_tone_start(int sampleRateHz, int latencySamples) {
  rateHz = sampleRateHz;
  timeline.emplace();
  stream.emplace(*timeline, sampleRateHz, latencySamples);
}

EMSCRIPTEN_KEEPALIVE std::int32_t* numtrn_tone_words() {
  return words.data();
}

// count words have been put at numtrn_tone_words(); frame is the audio clock's next sample.
EMSCRIPTEN_KEEPALIVE void numtrn_tone_read(int count, double frame) {
  const auto size = static_cast<std::size_t>(count);
  reader.read(
      std::span<const std::int32_t>(words.data(), size < words.size() ? size : words.size()),
      *timeline, momentOf(frame));
}

// Renders count samples from the audio clock's sample frame; returns where they are.
EMSCRIPTEN_KEEPALIVE float* numtrn_tone_render(int count, double frame) {
  const auto size = static_cast<std::size_t>(count);
  stream->render(block.data(), size < block.size() ? size : block.size(), momentOf(frame));
  return block.data();
}

EMSCRIPTEN_KEEPALIVE int numtrn_tone_silent() {
  return stream->silent() ? 1 : 0;
}

}  // extern "C"
