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
  const double samplesPerTick = rateHz * 2048.0 / 1193182.0;
  // The renderer fades a tone out over 2 ms after its last tick.
  const double fadeSamples = rateHz * 0.002;
  const std::vector<MeasuredTone> measured =
      measureTones(samples, rateHz, static_cast<std::size_t>(fadeSamples));
  ASSERT_EQ(measured.size(), expected.size());
  for (std::size_t tone = 0; tone < expected.size(); ++tone) {
    const Tone& want = expected[tone];
    const MeasuredTone& got = measured[tone];
    const double wantHz = 1193182.0 / want.divisor;
    EXPECT_NEAR(got.frequencyHz, wantHz, wantHz * 0.003) << "tone " << tone;
    EXPECT_NEAR(static_cast<double>(got.endSample - got.beginSample),
                want.soundingTicks * samplesPerTick + fadeSamples, 3.0)
        << "tone " << tone;
    if (tone + 1 < expected.size()) {
      EXPECT_NEAR(static_cast<double>(measured[tone + 1].beginSample - got.beginSample),
                  (want.soundingTicks + want.gapTicks) * samplesPerTick, 2.0)
          << "from tone " << tone << " to the next, without a break between the melodies";
    }
  }
}

TEST(MelodySound, TheFourMelodiesSoundTheirPitchesAndTicksInTheCapturedStream) {
  // Paced in real time (a buffer of 1024 samples every 21 ms): each melody is queued while
  // the tail of the one before still sounds, about 250 ms of it, so the stream has no break
  // however busy the machine is. Unpaced, the driver would run the queue dry before the next
  // call came.
  expectCapturedTones("series", "21",
                      {
                          {904, 79, 10},
                          {854, 79, 10},
                          {760, 79, 10},
                          {677, 118, 16},
                          {760, 79, 10},
                          {677, 118, 16},
                          {452, 79, 10},
                          {427, 79, 10},
                          {380, 79, 10},
                          {338, 118, 16},
                          {380, 79, 10},
                          {338, 118, 16},
                          {13714, 69, 9},
                          {16344, 103, 13},
                      });
}

TEST(MelodySound, AStreamClosedBetweenMelodiesOpensAgainForTheNext) {
  // The driver starts its file anew when the stream opens again, so it holds the buzz alone.
  // Paced in real time here (a buffer of 1024 samples every 21 ms), so that the pause is not
  // a flood of silence.
  expectCapturedTones("reopen", "21", {{13714, 69, 9}, {16344, 103, 13}});
}

TEST(MelodySound, WithoutADeviceTheMelodiesRunOnSilently) {
  const FixtureRun run = runFixture("SDL_AUDIODRIVER=no-such-driver", "series");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(reportedValue(run.output, "audible"), 0) << run.output;
  EXPECT_NE(run.output.find("sounding_cpu_us"), std::string::npos) << run.output;
}

}  // namespace
