#include "platform/web/timeline_messages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/sound/tone/tone_stream.h"
#include "ports/timer_rates.h"

namespace numtrn::platform {
namespace {

using namespace std::chrono_literals;

constexpr int kRateHz = 48000;
constexpr std::int64_t kLatency = 2400;

// The first sample of tick n, as the stream places it.
std::int64_t tickSample(std::int64_t tick) {
  return (tick * kRateHz * ports::kTickDivisor + ports::kTimerInputHz - 1) / ports::kTimerInputHz;
}

// The page's timeline on one side, the worklet's timeline and stream on the other.
struct Link {
  ToneTimeline page;
  ToneMessageWriter writer;
  ToneTimeline worklet;
  ToneMessageReader reader;
  ToneStream stream{worklet, kRateHz, kLatency};
  SteadyClock::time_point moment{1s};

  void send(bool soundOn) {
    const std::vector<std::int32_t> words = writer.drain(page, soundOn, moment);
    reader.read(words, worklet, moment);
  }
  std::vector<float> render(std::size_t count) {
    std::vector<float> samples(count);
    stream.render(samples.data(), count, moment);
    return samples;
  }
};

std::int64_t firstSound(const std::vector<float>& samples) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) > 1e-6f) return static_cast<std::int64_t>(i);
  }
  return -1;
}

// A run that switches a 1 kHz tone on at tick 10 and off at tick 30.
void playRun(ToneTimeline& page, SteadyClock::time_point origin) {
  const std::uint32_t run = page.beginRun(origin);
  page.setDivisor(1193);
  page.tickBegins(run, 10);
  page.setSpeaker(true);
  page.tickBegins(run, 30);
  page.setSpeaker(false);
  page.endRun();
}

TEST(TimelineMessages, ATonePostedToTheWorkletSoundsAtTheSampleOfItsTick) {
  Link link;
  link.render(128);
  playRun(link.page, link.moment);
  link.send(true);
  const std::vector<float> samples = link.render(10000);
  // The run begins with the block after its records arrived, the latency behind; the
  // band-limited edge may start at 0.
  const std::int64_t first = firstSound(samples);
  EXPECT_GE(first, kLatency + tickSample(10));
  EXPECT_LE(first, kLatency + tickSample(10) + 1);
  const std::int64_t silentFrom = kLatency + tickSample(30) + link.stream.renderer().fadeSamples();
  for (std::int64_t i = silentFrom; i < 10000; ++i) ASSERT_EQ(samples[i], 0.0f) << i;
}

TEST(TimelineMessages, ARunBegunInSilenceStaysSilent) {
  Link link;
  playRun(link.page, link.moment);
  link.send(false);
  link.moment += 1s;
  link.send(true);
  EXPECT_EQ(firstSound(link.render(10000)), -1);
}

TEST(TimelineMessages, ARunJustBegunWhenSoundComesOnIsSentFromItsStart) {
  Link link;
  playRun(link.page, link.moment);
  link.send(false);
  link.moment += 100ms;
  link.send(true);
  const std::int64_t first = firstSound(link.render(10000));
  EXPECT_GE(first, kLatency + tickSample(10));
  EXPECT_LE(first, kLatency + tickSample(10) + 1);
}

TEST(TimelineMessages, TheWorkletRendersNoFurtherThanTheTickHasComeAndHoldsTheTone) {
  Link link;
  const std::uint32_t run = link.page.beginRun(link.moment);
  link.page.setDivisor(1193);
  link.page.setSpeaker(true);
  link.page.tickBegins(run, 5);
  link.send(true);
  const std::vector<float> samples = link.render(20000);
  // Far past tick 5 the tone still sounds: the stream waits for the tick.
  EXPECT_NE(samples[19999], 0.0f);
}

}  // namespace
}  // namespace numtrn::platform
