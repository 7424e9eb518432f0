// The drill's four melodies through the real sound path, captured by SDL's disk audio driver
// and measured in the captured samples: durations are sample counts, not wall-clock time.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "programs.h"
#include "support/tone_analysis.h"

namespace {

using numtrn::testing::MeasuredTone;
using numtrn::testing::measureTones;

const std::string kFixture = numtrn::e2e::kMelodyFixture;

struct FixtureRun {
  int status = -1;
  std::string output;
};

FixtureRun runFixture(const std::string& environment, const std::string& mode) {
  FixtureRun run;
  FILE* pipe = popen((environment + " " + kFixture + " " + mode).c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  run.status = pclose(pipe);
  return run;
}

int reportedValue(const std::string& output, const std::string& key) {
  const auto at = output.find(key + " ");
  return at == std::string::npos ? -1 : std::stoi(output.substr(at + key.size() + 1));
}

std::vector<float> readSamples(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::copy(bytes.begin(),
            bytes.begin() + static_cast<std::ptrdiff_t>(samples.size() * sizeof(float)),
            reinterpret_cast<char*>(samples.data()));
  return samples;
}

struct Tone {
  int divisor;
  int soundingTicks;
  int gapTicks;  // up to the next tone
};

// "O4L13EFGA.GA.": E, F, G, A dotted, G, A dotted, each with its eighth of silence.
const std::vector<Tone> kTitleMelody = {
    {904, 79, 10}, {854, 79, 10}, {760, 79, 10}, {677, 118, 16}, {760, 79, 10}, {677, 118, 16},
};

// Runs the fixture on the disk driver and checks each tone of the captured stream.
void expectCapturedTones(const std::string& mode, const std::string& delay,
                         const std::vector<Tone>& expected) {
  const std::string capture =
      ::testing::TempDir() + "melody_sound_" + std::to_string(getpid()) + ".raw";
  const FixtureRun run = runFixture(
      "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + capture + "' SDL_DISKAUDIODELAY=" + delay, mode);
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(reportedValue(run.output, "audible"), 1) << run.output;
  const int rateHz = reportedValue(run.output, "rate");
  ASSERT_GT(rateHz, 0);
  const std::vector<float> samples = readSamples(capture);
  std::remove(capture.c_str());
  // The first sample at or after tick n of the run; the run's first tick begins its first tone.
  const auto tickSample = [rateHz](std::int64_t tick) {
    return (tick * rateHz * 2048 + 1193182 - 1) / 1193182;
  };
  // The renderer fades a tone out over 2 ms after its last tick.
  const auto fadeSamples = static_cast<std::int64_t>(rateHz * 0.002);
  const std::vector<MeasuredTone> measured =
      measureTones(samples, rateHz, static_cast<std::size_t>(fadeSamples));
  ASSERT_EQ(measured.size(), expected.size());
  const auto firstBegin = static_cast<std::int64_t>(measured[0].beginSample);
  std::int64_t tick = 1;
  for (std::size_t tone = 0; tone < expected.size(); ++tone) {
    const Tone& want = expected[tone];
    const MeasuredTone& got = measured[tone];
    const double wantHz = 1193182.0 / want.divisor;
    EXPECT_NEAR(got.frequencyHz, wantHz, wantHz * 0.001) << "tone " << tone;
    EXPECT_NEAR(static_cast<double>(static_cast<std::int64_t>(got.beginSample) - firstBegin),
                static_cast<double>(tickSample(tick) - tickSample(1)), 1.0)
        << "tone " << tone << " begins on its tick, without a break between the melodies";
    // The first sample of a tone is its wave's zero crossing; the fade's last one is silent.
    EXPECT_NEAR(static_cast<double>(got.endSample - got.beginSample),
                static_cast<double>(tickSample(tick + want.soundingTicks) - tickSample(tick) +
                                    fadeSamples - 1),
                1.0)
        << "tone " << tone << " lasts its ticks to the sample";
    tick += want.soundingTicks + want.gapTicks;
  }
}

TEST(MelodySound, TheFourMelodiesSoundTheirPitchesAndTicksInTheCapturedStream) {
  // Paced about as a device is (a buffer of 512 samples, 10.7 ms, every 11 ms; the driver's
  // own 10 ms would run ahead of the tick): the stream follows the tick's timeline, so each
  // melody queued while the tail of the one before still sounds follows it without a break.
  std::vector<Tone> series = kTitleMelody;
  series.insert(series.end(), {
                                  {452, 79, 10},
                                  {427, 79, 10},
                                  {380, 79, 10},
                                  {338, 118, 16},
                                  {380, 79, 10},
                                  {338, 118, 16},
                                  {13714, 69, 9},
                                  {16344, 103, 13},
                              });
  expectCapturedTones("series", "11", series);
}

TEST(MelodySound, AStreamClosedBetweenMelodiesOpensAgainForTheNext) {
  // The driver starts its file anew when the stream opens again, so it holds the buzz alone.
  // Paced about as a device is here too, so that the pause is not a flood of silence.
  expectCapturedTones("reopen", "11", {{13714, 69, 9}, {16344, 103, 13}});
}

TEST(MelodySound, TheTitleMelodyPlaysWholeOnTheDeviceThatOpensWithIt) {
  // The device opens while the melody's first note already sounds in time: the stream plays
  // the melody from its beginning, a little late, rather than from where the tick is.
  expectCapturedTones("title", "11", kTitleMelody);
}

TEST(MelodySound, ADeviceThatStallsHoldsUpNeitherTheMelodiesNorTheEnd) {
  // The driver takes its first buffer and then sleeps for an hour: the tick goes on without
  // it, and at the end the device is left behind instead of waited for.
  const FixtureRun run = runFixture(
      "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=3600000", "series");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(reportedValue(run.output, "audible"), 1) << run.output;
  EXPECT_NE(run.output.find("sounding_cpu_us"), std::string::npos) << run.output;
}

TEST(MelodySound, WithoutADeviceTheMelodiesRunOnSilently) {
  const FixtureRun run = runFixture("SDL_AUDIODRIVER=no-such-driver", "series");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(reportedValue(run.output, "audible"), 0) << run.output;
  EXPECT_NE(run.output.find("sounding_cpu_us"), std::string::npos) << run.output;
}

}  // namespace
