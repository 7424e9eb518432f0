/*
 * Plays queued entries through a ToneStream with no sound device and measures the samples that
 * come out. Rendering is what moves the tick here, so a test queues its entries, starts the output
 * and then renders until the queue stops. The last test leaves out queue and stream and drives a
 * ToneRenderer directly, checking its spectrum.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "console/tone_queue.h"
#include "platform/sound/tone_stream.h"
#include "support/tone_analysis.h"

namespace numtrn::platform {
namespace {

using console::EntryKind;
using console::ToneQueue;
using testing::MeasuredTone;
using testing::measureTones;

constexpr int kRateHz = 48000;

// The sample at which the tick that makes n ticks since the stream began falls.
std::size_t tickSample(std::int64_t tick) {
  // One tick is 98304000 / 1193182, about 82.39 samples. The division rounds up and the 1 taken
  // off makes a zero-based index: tick 1 gives 82, tick 2 gives 164. Ticks count from 1, as 0
  // would wrap round to a huge index. The product needs 64 bits from tick 22 on.
  const std::int64_t perTick = std::int64_t{kRateHz} * 2048;
  return static_cast<std::size_t>((tick * perTick + 1193182 - 1) / 1193182 - 1);
}

class ToneStreamTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running on a queue without its storage.
  void SetUp() override { ASSERT_TRUE(queue.reserve()); }

  // Renders in device-sized blocks until the output has stopped and a little after.
  std::vector<float> renderAll() {
    std::vector<float> samples;
    std::vector<float> block(1024);
    // The block in which the output stops counts as the first, so one more whole block follows it,
    // leaving room for the last fade.
    int after = 0;
    while (after < 2) {
      stream.render(block.data(), block.size());
      samples.insert(samples.end(), block.begin(), block.end());
      if (!queue.outputRunning()) ++after;
    }
    return samples;
  }

  // The queue is built from the stream's tones and clock, so the stream has to be declared first;
  // it is then also destroyed last.
  ToneStream stream{kRateHz};
  ToneQueue queue{stream.tones(), stream.clock()};
};

TEST_F(ToneStreamTest, EntriesSoundTheirTicksAtTheChannelsFrequency) {
  struct Entry {
    EntryKind kind;
    std::uint16_t units;
    std::uint16_t frequencyHz;
  };
  // Sounding parts and gaps of the drill's melodies, a high note among them, and a rest.
  const Entry entries[] = {
      {EntryKind::Note, 53, 1319}, {EntryKind::Gap, 7, 0},    {EntryKind::Note, 79, 3520},
      {EntryKind::Gap, 11, 0},     {EntryKind::Note, 46, 87}, {EntryKind::Gap, 6, 0},
      {EntryKind::Note, 80, 0},    {EntryKind::Note, 69, 73}, {EntryKind::Gap, 9, 0},
  };
  struct Expected {
    std::int64_t beginTick;
    std::int64_t endTick;
    std::uint16_t divisor;
  };
  std::vector<Expected> expected;
  std::int64_t tick = 1;  // the first tick begins the first entry
  for (const Entry& entry : entries) {
    queue.queueEntry(entry.kind, entry.units, entry.frequencyHz);
    const std::int64_t ticks = console::ticksForUnits(entry.units);
    // Gaps and the rest give no expected tone but still move the tick on, so the nine entries
    // leave four tones.
    if (entry.frequencyHz != 0) {
      expected.push_back({tick, tick + ticks, console::divisorForFrequency(entry.frequencyHz)});
    }
    tick += ticks;
  }
  queue.startOutput();
  const std::vector<float> samples = renderAll();

  const std::size_t fade = static_cast<std::size_t>(stream.renderer().fadeSamples());
  const std::vector<MeasuredTone> measured = measureTones(samples, kRateHz, fade);
  // Fatal, because the loop below indexes measured by the expected count.
  ASSERT_EQ(measured.size(), expected.size());
  for (std::size_t tone = 0; tone < expected.size(); ++tone) {
    const Expected& want = expected[tone];
    // The pitch comes from the divisor, not the frequency asked for: 1193182 / 1319 is about
    // 904.6, which no whole divisor meets exactly.
    const double wantHz = 1193182.0 / want.divisor;
    EXPECT_NEAR(static_cast<double>(measured[tone].beginSample),
                static_cast<double>(tickSample(want.beginTick)), 2.0)
        << "tone " << tone << " begins on its tick";
    EXPECT_NEAR(static_cast<double>(measured[tone].endSample),
                static_cast<double>(tickSample(want.endTick) + fade), 2.0)
        << "tone " << tone << " ends on its tick, then fades";
    EXPECT_NEAR(measured[tone].frequencyHz, wantHz, wantHz * 0.002) << "tone " << tone;
  }
}

TEST_F(ToneStreamTest, TheSilentDivisorAndTheSpeakerOffAreExactSilence) {
  queue.queueEntry(EntryKind::Note, 80, 0);
  queue.startOutput();
  const std::vector<float> rest = renderAll();
  EXPECT_TRUE(std::all_of(rest.begin(), rest.end(), [](float sample) { return sample == 0.0f; }));

  // The divisor is an audible one, about 1193 Hz, so the silence can only come from the speaker
  // being off.
  stream.tones().setDivisor(1000);
  stream.tones().setSpeaker(false);
  std::vector<float> off(4800);
  stream.render(off.data(), off.size());
  EXPECT_TRUE(std::all_of(off.begin(), off.end(), [](float sample) { return sample == 0.0f; }));
}

TEST_F(ToneStreamTest, ToneStaysWithinItsLevelAndFadesInWithoutAJump) {
  queue.queueEntry(EntryKind::Note, 200, 3520);
  queue.startOutput();
  const std::vector<float> samples = renderAll();
  float loudest = 0.0f;
  float largestStepFromSilence = 0.0f;
  for (std::size_t index = 1; index < samples.size(); ++index) {
    loudest = std::max(loudest, std::abs(samples[index]));
    // Only steps out of exact silence count; the wave's own swings between high and low are no
    // clicks.
    if (samples[index - 1] == 0.0f) {
      largestStepFromSilence = std::max(largestStepFromSilence, std::abs(samples[index]));
    }
  }
  EXPECT_LE(loudest, ToneRenderer::kLevel * 1.05f);
  // The lower bound keeps a silent or faint output from passing.
  EXPECT_GT(loudest, ToneRenderer::kLevel * 0.9f);
  EXPECT_LT(largestStepFromSilence, ToneRenderer::kLevel * 0.05f) << "a click";
}

// The level in dB of one frequency in the samples, through a Hann window.
double levelDb(const std::vector<float>& samples, double frequencyHz) {
  // Correlates the samples with a cosine and a sine, so the phase of the tone doesn't matter. The
  // sum is not divided by the sample count: levels compare only between equally long runs.
  const double pi = std::acos(-1.0);
  const auto count = static_cast<double>(samples.size());
  double real = 0.0;
  double imaginary = 0.0;
  for (std::size_t index = 0; index < samples.size(); ++index) {
    const auto at = static_cast<double>(index);
    // The window falls to zero at the ends, which keeps a strong tone from leaking into the weak
    // frequencies measured beside it.
    const double window = 0.5 - 0.5 * std::cos(2.0 * pi * at / count);
    const double angle = 2.0 * pi * frequencyHz * at / kRateHz;
    real += window * samples[index] * std::cos(angle);
    imaginary += window * samples[index] * std::sin(angle);
  }
  // The small term keeps the logarithm finite: pure silence reads -600 dB.
  return 20.0 * std::log10(std::hypot(real, imaginary) + 1e-30);
}

TEST(ToneRendererTest, AHighNoteDoesNotAliasIntoTheLowerBand) {
  // The drill's highest note, A of octave 5. A naive square wave folds its 11th, 13th and
  // 15th harmonics back to 9.2, 2.1 and 5.0 kHz at about 21 dB below the tone.
  ToneRenderer renderer(kRateHz);
  renderer.setDivisor(338);
  renderer.setSpeaker(true);
  // Lets the fade-in pass, so that the steady tone is measured.
  for (int sample = 0; sample < 1000; ++sample) renderer.nextSample();
  std::vector<float> samples(kRateHz / 2);
  for (float& sample : samples) sample = renderer.nextSample();

  const double toneHz = 1193182.0 / 338;
  const double toneDb = levelDb(samples, toneHz);
  for (const int harmonic : {11, 13, 15}) {
    // The tone is about 3530.1 Hz. Its 11th harmonic, 38831 Hz, is above half the rate and mirrors
    // to 9169 Hz; the 15th, 52952 Hz, first wraps to 4952 Hz and stays there.
    double foldedHz = std::fmod(toneHz * harmonic, kRateHz);
    if (foldedHz > kRateHz / 2.0) foldedHz = kRateHz - foldedHz;
    EXPECT_LT(levelDb(samples, foldedHz) - toneDb, -40.0)
        << "harmonic " << harmonic << " folded to " << foldedHz << " Hz";
  }
}

}  // namespace
}  // namespace numtrn::platform
