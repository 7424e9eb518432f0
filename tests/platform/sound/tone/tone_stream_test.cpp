#include "platform/sound/tone/tone_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "console/tone_queue.h"
#include "ports/timer_rates.h"
#include "support/tone_analysis.h"

namespace numtrn::platform {
namespace {

using console::EntryKind;
using console::ToneQueue;
using testing::MeasuredTone;
using testing::measureTones;

constexpr int kRateHz = 48000;
constexpr std::int64_t kLatencySamples = 1024;
const SteadyClock::time_point kEpoch = SteadyClock::time_point{} + std::chrono::hours(1);

// Samples from a run's start to its tick n: the first sample at or after the tick.
std::int64_t tickSample(std::int64_t tick) {
  const std::int64_t perTick = std::int64_t{kRateHz} * ports::kTickDivisor;
  return (tick * perTick + ports::kTimerInputHz - 1) / ports::kTimerInputHz;
}

SteadyClock::time_point momentOfSample(std::int64_t sample) {
  return kEpoch + std::chrono::nanoseconds(sample * 1'000'000'000 / kRateHz);
}

// The tick in virtual time, marking the ticks on the timeline as the tick thread does: a run
// that starts at a moment has its tick n at n tick periods after it, and only the ticks at
// which something can change run.
class TimelineTicks final : public ports::TickSource {
 public:
  explicit TimelineTicks(ToneTimeline& timeline) : timeline_(timeline) {}

  void start(ports::TickHandler& handler) override {
    handler_ = &handler;
    origin_ = now_;
    tick_ = 0;
    periodsToNext_ = 1;
    run_ = timeline_.beginRun(origin_);
    running_ = true;
  }
  void stop() override {
    running_ = false;
    timeline_.endRun();
  }
  void release() override { stop(); }
  void waitUntil(const std::function<bool()>&) override {}

  // Lets time pass to the moment given, running every tick due by then.
  void passTo(SteadyClock::time_point moment) {
    while (running_) {
      const std::int64_t next = tick_ + periodsToNext_;
      const auto due =
          origin_ + std::chrono::duration_cast<SteadyClock::duration>(ports::TickPeriod(next));
      if (due > moment) break;
      timeline_.tickBegins(run_, next);
      periodsToNext_ = handler_->onTick(periodsToNext_);
      tick_ = next;
      timeline_.quietUntil(run_, tick_ + periodsToNext_);
    }
    now_ = moment;
  }
  bool running() const { return running_; }

 private:
  ToneTimeline& timeline_;
  ports::TickHandler* handler_ = nullptr;
  SteadyClock::time_point now_ = kEpoch;
  SteadyClock::time_point origin_{};
  std::int64_t tick_ = 0;
  std::uint32_t periodsToNext_ = 1;
  std::uint32_t run_ = 0;
  bool running_ = false;
};

struct Entry {
  EntryKind kind;
  std::uint16_t units;
  std::uint16_t frequencyHz;
};

// Sounding parts and gaps of the drill's melodies, a high note among them, and a rest.
const std::vector<Entry> kMixedEntries = {
    {EntryKind::Note, 53, 1319}, {EntryKind::Gap, 7, 0},    {EntryKind::Note, 79, 3520},
    {EntryKind::Gap, 11, 0},     {EntryKind::Note, 46, 87}, {EntryKind::Gap, 6, 0},
    {EntryKind::Note, 80, 0},    {EntryKind::Note, 69, 73}, {EntryKind::Gap, 9, 0},
};

// How the device asks for samples: the size of each buffer, and how far from its due moment
// the call comes.
struct Buffering {
  std::vector<std::size_t> sizes;
  std::vector<std::chrono::microseconds> offsets;
};

// The tone queue on the timeline, its tick in virtual time, and the stream that renders it.
struct Rig {
  Rig() { queue.reserve(); }

  void play(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) queue.queueEntry(entry.kind, entry.units, entry.frequencyHz);
    queue.startOutput();
  }

  // Renders buffer by buffer until the output has stopped and the stream fell silent; the
  // tick runs to each call's moment first, as it does in real time.
  std::vector<float> renderAll(const Buffering& buffering = {{512},
                                                             {std::chrono::microseconds(0)}}) {
    std::vector<float> samples;
    for (std::size_t call = 0; ticks.running() || !stream.silent() || call < 4; ++call) {
      const std::size_t size = buffering.sizes[call % buffering.sizes.size()];
      const auto moment = momentOfSample(static_cast<std::int64_t>(samples.size())) +
                          buffering.offsets[call % buffering.offsets.size()];
      ticks.passTo(moment);
      std::vector<float> block(size);
      stream.render(block.data(), block.size(), moment);
      samples.insert(samples.end(), block.begin(), block.end());
    }
    return samples;
  }

  ToneTimeline timeline;
  TimelineTicks ticks{timeline};
  ToneQueue queue{timeline, ticks};
  ToneStream stream{timeline, kRateHz, kLatencySamples};
};

class ToneStreamTest : public ::testing::Test, protected Rig {};

struct ExpectedTone {
  std::int64_t beginTick;
  std::int64_t endTick;
  std::uint16_t divisor;
};

std::vector<ExpectedTone> expectedTones(const std::vector<Entry>& entries) {
  std::vector<ExpectedTone> tones;
  std::int64_t tick = 1;  // the first tick begins the first entry
  for (const Entry& entry : entries) {
    const std::int64_t length = console::ticksForUnits(entry.units);
    if (entry.frequencyHz != 0) {
      tones.push_back({tick, tick + length, console::divisorForFrequency(entry.frequencyHz)});
    }
    tick += length;
  }
  return tones;
}

TEST_F(ToneStreamTest, EntriesSoundTheirTicksAtTheChannelsFrequency) {
  play(kMixedEntries);
  const std::vector<float> samples = renderAll();
  const std::vector<ExpectedTone> expected = expectedTones(kMixedEntries);

  const auto fade = static_cast<std::size_t>(stream.renderer().fadeSamples());
  const std::vector<MeasuredTone> measured = measureTones(samples, kRateHz, fade);
  ASSERT_EQ(measured.size(), expected.size());
  // The first sample of a tone is its wave's zero; the run's tick 0 is a latency in.
  const auto runStart =
      static_cast<std::int64_t>(measured[0].beginSample) - 1 - tickSample(expected[0].beginTick);
  EXPECT_NEAR(static_cast<double>(runStart), static_cast<double>(kLatencySamples), 1.0);
  for (std::size_t tone = 0; tone < expected.size(); ++tone) {
    const ExpectedTone& want = expected[tone];
    EXPECT_EQ(static_cast<std::int64_t>(measured[tone].beginSample),
              runStart + tickSample(want.beginTick) + 1)
        << "tone " << tone << " begins on its tick";
    EXPECT_NEAR(static_cast<double>(measured[tone].endSample),
                static_cast<double>(runStart + tickSample(want.endTick) + fade), 1.0)
        << "tone " << tone << " ends on its tick, then fades";
    const double wantHz = ports::toneHz(want.divisor);
    EXPECT_NEAR(measured[tone].frequencyHz, wantHz, wantHz * 0.001) << "tone " << tone;
  }
}

// The samples from the first one that sounds.
std::vector<float> fromFirstSound(const std::vector<float>& samples) {
  const auto first =
      std::find_if(samples.begin(), samples.end(), [](float sample) { return sample != 0.0f; });
  std::vector<float> sound(first, samples.end());
  while (!sound.empty() && sound.back() == 0.0f) sound.pop_back();
  return sound;
}

TEST_F(ToneStreamTest, NoteLengthsInSamplesDoNotDependOnHowTheBuffersFall) {
  // The blink of a wrong answer: buzz, gap, buzz, gap, rest, three times over.
  std::vector<Entry> blinks;
  for (int blink = 0; blink < 3; ++blink) {
    blinks.insert(blinks.end(), {{EntryKind::Note, 46, 87},
                                 {EntryKind::Gap, 6, 0},
                                 {EntryKind::Note, 69, 73},
                                 {EntryKind::Gap, 9, 0},
                                 {EntryKind::Note, 80, 0}});
  }
  play(blinks);
  const std::vector<float> regular = fromFirstSound(renderAll());

  // Sizes from 1 sample to a whole buffer, calls up to 5 ms early or late around their
  // moment: within what the latency of two buffers allows for.
  std::mt19937 random(20261230);
  Buffering irregular;
  for (int call = 0; call < 97; ++call) {
    irregular.sizes.push_back(std::uniform_int_distribution<std::size_t>(1, 512)(random));
    irregular.offsets.push_back(
        std::chrono::microseconds(std::uniform_int_distribution<int>(-5000, 5000)(random)));
  }
  Rig other;
  other.play(blinks);
  const std::vector<float> scattered = fromFirstSound(other.renderAll(irregular));

  ASSERT_EQ(scattered.size(), regular.size());
  EXPECT_TRUE(scattered == regular) << "the same samples, only shifted as a whole";
}

TEST_F(ToneStreamTest, ACallThatComesLateLosesSoundButNotTheRunsTime) {
  // Two tones; the device stalls for 400 ms after the first few buffers.
  play({{EntryKind::Note, 200, 1000}, {EntryKind::Note, 200, 2000}});
  std::vector<float> samples;
  std::int64_t stalledFor = 0;
  for (int call = 0; call < 200 && (ticks.running() || !stream.silent()); ++call) {
    if (call == 4) stalledFor = kRateHz * 4 / 10;
    const auto moment = momentOfSample(static_cast<std::int64_t>(samples.size()) + stalledFor);
    ticks.passTo(moment);
    std::vector<float> block(512);
    stream.render(block.data(), block.size(), moment);
    samples.insert(samples.end(), block.begin(), block.end());
  }
  // The first tone lasts 300 ticks (515 ms): after the stall the stream goes on where the
  // tick is by then, in the first tone, and the second tone still begins on its own tick.
  const std::vector<MeasuredTone> measured = measureTones(samples, kRateHz, 200);
  ASSERT_EQ(measured.size(), 1u) << "the two tones follow without a gap";
  const std::int64_t expectedSwitch = kLatencySamples + tickSample(301) - kRateHz * 4 / 10;
  std::size_t switchSample = 0;
  for (std::size_t index = measured[0].beginSample + 1; index + 1 < samples.size(); ++index) {
    // The second tone's first cycle is its half-length high part.
    if (samples[index - 1] < 0.0f && samples[index] >= 0.0f &&
        static_cast<std::int64_t>(index) > expectedSwitch - 30) {
      switchSample = index;
      break;
    }
  }
  EXPECT_NEAR(static_cast<double>(switchSample), static_cast<double>(expectedSwitch), 30.0);
}

TEST_F(ToneStreamTest, ACallThatWouldNeedATickNotYetRunHoldsTheToneAndKeepsTheLengthsAfter) {
  play(kMixedEntries);
  // Each call comes 30 ms earlier than its samples are due: more than the latency, so the
  // stream runs into the tick, holds, and moves the run later.
  const std::vector<float> early =
      fromFirstSound(renderAll({{512}, {std::chrono::microseconds(-30000)}}));
  const std::vector<MeasuredTone> measured =
      measureTones(early, kRateHz, static_cast<std::size_t>(stream.renderer().fadeSamples()));
  const std::vector<ExpectedTone> expected = expectedTones(kMixedEntries);
  ASSERT_EQ(measured.size(), expected.size());
  for (std::size_t tone = 1; tone < expected.size(); ++tone) {
    const std::int64_t wantFromFirst =
        tickSample(expected[tone].beginTick) - tickSample(expected[0].beginTick);
    EXPECT_GE(static_cast<std::int64_t>(measured[tone].beginSample - measured[0].beginSample),
              wantFromFirst)
        << "tone " << tone << " never begins before its tick";
  }
}

// The title melody's entries.
const std::vector<Entry> kTitleEntries = {
    {EntryKind::Note, 53, 1319}, {EntryKind::Gap, 7, 0},      {EntryKind::Note, 53, 1397},
    {EntryKind::Gap, 7, 0},      {EntryKind::Note, 53, 1568}, {EntryKind::Gap, 7, 0},
    {EntryKind::Note, 79, 1760}, {EntryKind::Gap, 11, 0},     {EntryKind::Note, 53, 1568},
    {EntryKind::Gap, 7, 0},      {EntryKind::Note, 79, 1760}, {EntryKind::Gap, 11, 0},
};

// A device that opens some time after the first run began: its samples from the first on,
// each buffer rendered at the moment it is heard, the tick run to that moment first.
struct LateDevice {
  LateDevice(Rig& rigToRender, std::chrono::milliseconds opensAfter)
      : rig(rigToRender), openedAfter(opensAfter) {}

  SteadyClock::time_point momentNow() const {
    return momentOfSample(static_cast<std::int64_t>(samples.size())) + openedAfter;
  }
  void renderUntilSilent() {
    for (int call = 0; call < 1000 && (rig.ticks.running() || !rig.stream.silent() || call < 4);
         ++call) {
      const SteadyClock::time_point moment = momentNow();
      rig.ticks.passTo(moment);
      std::vector<float> block(512);
      rig.stream.render(block.data(), block.size(), moment);
      samples.insert(samples.end(), block.begin(), block.end());
    }
  }

  Rig& rig;
  const std::chrono::milliseconds openedAfter;
  std::vector<float> samples;
};

TEST_F(ToneStreamTest, ARunUnderWayWhenTheDeviceOpensPlaysWholeAndTheNextRunKeepsItsPlace) {
  // The device opens 60 ms after the title melody began, later than the stream's latency:
  // the melody plays from its beginning, late by as much. The next melody, on the open
  // device, sounds the latency behind its tick.
  play(kTitleEntries);
  LateDevice device(*this, std::chrono::milliseconds(60));
  device.renderUntilSilent();
  ticks.passTo(device.momentNow());
  const auto secondRunAt = static_cast<std::int64_t>(device.samples.size());
  play(kTitleEntries);
  device.renderUntilSilent();

  const auto fade = static_cast<std::size_t>(stream.renderer().fadeSamples());
  const std::vector<MeasuredTone> measured = measureTones(device.samples, kRateHz, fade);
  const std::vector<ExpectedTone> title = expectedTones(kTitleEntries);
  ASSERT_EQ(measured.size(), 2 * title.size());
  for (std::size_t tone = 0; tone < measured.size(); ++tone) {
    const ExpectedTone& want = title[tone % title.size()];
    // The first run's tick 0 is the device's first sample.
    const std::int64_t runStart = tone < title.size() ? 0 : secondRunAt + kLatencySamples;
    EXPECT_NEAR(static_cast<double>(measured[tone].beginSample),
                static_cast<double>(runStart + tickSample(want.beginTick) + 1), 1.0)
        << "tone " << tone << " begins on its tick";
    EXPECT_NEAR(static_cast<double>(measured[tone].endSample),
                static_cast<double>(runStart + tickSample(want.endTick) + fade), 1.0)
        << "tone " << tone << " lasts all its ticks";
  }
}

TEST_F(ToneStreamTest, ADeviceThatOpensLaterThanTheLongestLagStartsWhereTheTickIs) {
  // 400 ms in, the tick is in the third note: the stream sounds the latency behind it, with
  // the first two notes and the start of the third lost.
  play(kTitleEntries);
  const auto openedAfter = std::chrono::milliseconds(400);
  LateDevice device(*this, openedAfter);
  device.renderUntilSilent();
  const auto fade = static_cast<std::size_t>(stream.renderer().fadeSamples());
  const std::vector<MeasuredTone> measured = measureTones(device.samples, kRateHz, fade);
  const std::vector<ExpectedTone> title = expectedTones(kTitleEntries);
  ASSERT_EQ(measured.size(), 4u);
  const std::int64_t runStart = kLatencySamples - kRateHz * openedAfter.count() / 1000;
  EXPECT_NEAR(static_cast<double>(measured.back().endSample),
              static_cast<double>(runStart + tickSample(title.back().endTick) + fade), 1.0);
}

TEST_F(ToneStreamTest, TheSilentDivisorAndTheSpeakerOffAreExactSilence) {
  play({{EntryKind::Note, 80, 0}});
  const std::vector<float> rest = renderAll();
  EXPECT_TRUE(std::all_of(rest.begin(), rest.end(), [](float sample) { return sample == 0.0f; }));

  timeline.setDivisor(1000);
  timeline.setSpeaker(false);
  std::vector<float> off(4800);
  stream.render(off.data(), off.size(), momentOfSample(1'000'000));
  EXPECT_TRUE(std::all_of(off.begin(), off.end(), [](float sample) { return sample == 0.0f; }));
}

TEST_F(ToneStreamTest, ToneStaysWithinItsLevelAndFadesInWithoutAJump) {
  play({{EntryKind::Note, 200, 3520}});
  const std::vector<float> samples = renderAll();
  float loudest = 0.0f;
  float largestStepFromSilence = 0.0f;
  for (std::size_t index = 1; index < samples.size(); ++index) {
    loudest = std::max(loudest, std::abs(samples[index]));
    if (samples[index - 1] == 0.0f) {
      largestStepFromSilence = std::max(largestStepFromSilence, std::abs(samples[index]));
    }
  }
  EXPECT_LE(loudest, ToneRenderer::kLevel * 1.05f);
  EXPECT_GT(loudest, ToneRenderer::kLevel * 0.9f);
  EXPECT_LT(largestStepFromSilence, ToneRenderer::kLevel * 0.05f) << "a click";
}

TEST_F(ToneStreamTest, AFullRingLosesTheRunsSoundAndTheNextRunSoundsAgain) {
  constexpr std::int64_t kMinuteSamples = std::int64_t{kRateHz} * 60;
  // Nothing drains the ring while a long run of one-tick entries fills it past its size.
  for (int batch = 0; batch * 30 < static_cast<int>(ToneTimeline::kCapacity) + 60; ++batch) {
    for (int entry = 0; entry < 30; ++entry) queue.queueEntry(EntryKind::Note, 1, 1000);
    queue.startOutput();
    ticks.passTo(momentOfSample(std::int64_t{batch + 1} * 100));
  }
  ticks.passTo(momentOfSample(kMinuteSamples));
  ASSERT_FALSE(ticks.running());
  std::vector<float> lost(4800);
  stream.render(lost.data(), lost.size(), momentOfSample(kMinuteSamples));
  EXPECT_TRUE(std::all_of(lost.begin(), lost.end(), [](float sample) { return sample == 0.0f; }));

  play({{EntryKind::Note, 80, 1000}});
  std::vector<float> samples;
  for (int call = 0; call < 100 && (ticks.running() || !stream.silent()); ++call) {
    const auto moment = momentOfSample(kMinuteSamples + std::int64_t{call} * 512);
    ticks.passTo(moment);
    std::vector<float> block(512);
    stream.render(block.data(), block.size(), moment);
    samples.insert(samples.end(), block.begin(), block.end());
  }
  EXPECT_EQ(measureTones(samples, kRateHz, 96).size(), 1u);
}

// The level in dB of one frequency in the samples, through a Hann window.
double levelDb(const std::vector<float>& samples, double frequencyHz) {
  const double pi = std::acos(-1.0);
  const auto count = static_cast<double>(samples.size());
  double real = 0.0;
  double imaginary = 0.0;
  for (std::size_t index = 0; index < samples.size(); ++index) {
    const auto at = static_cast<double>(index);
    const double window = 0.5 - 0.5 * std::cos(2.0 * pi * at / count);
    const double angle = 2.0 * pi * frequencyHz * at / kRateHz;
    real += window * samples[index] * std::cos(angle);
    imaginary += window * samples[index] * std::sin(angle);
  }
  return 20.0 * std::log10(std::hypot(real, imaginary) + 1e-30);
}

TEST(ToneRendererTest, AHighNoteDoesNotAliasIntoTheLowerBand) {
  // The drill's highest note, A of octave 5. A naive square wave folds its 11th, 13th and
  // 15th harmonics back to 9.2, 2.1 and 5.0 kHz at about 21 dB below the tone.
  ToneRenderer renderer(kRateHz);
  renderer.setDivisor(338);
  renderer.setSpeaker(true);
  for (int sample = 0; sample < 1000; ++sample) renderer.nextSample();
  std::vector<float> samples(kRateHz / 2);
  for (float& sample : samples) sample = renderer.nextSample();

  const double toneHz = ports::toneHz(338);
  const double toneDb = levelDb(samples, toneHz);
  for (const int harmonic : {11, 13, 15}) {
    double foldedHz = std::fmod(toneHz * harmonic, kRateHz);
    if (foldedHz > kRateHz / 2.0) foldedHz = kRateHz - foldedHz;
    EXPECT_LT(levelDb(samples, foldedHz) - toneDb, -40.0)
        << "harmonic " << harmonic << " folded to " << foldedHz << " Hz";
  }
}

}  // namespace
}  // namespace numtrn::platform
