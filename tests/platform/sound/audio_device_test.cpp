#include "platform/sound/audio_device.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace numtrn::platform {
namespace {

// What the device did with its output, kept beyond the output's life.
struct OutputLog {
  std::atomic<int> made{0};
  std::atomic<bool> madeOnCallersThread{false};
  std::atomic<int> opens{0};
  std::atomic<int> plays{0};
  std::atomic<int> closes{0};
  std::atomic<std::size_t> samplesFilled{0};
};

// Opens at a rate of its own and pulls one buffer as soon as it plays.
class FakeOutput final : public AudioOutput {
 public:
  static constexpr int kRateHz = 44100;
  static constexpr int kBufferSamples = 256;

  explicit FakeOutput(OutputLog& log) : log_(log) {}

  std::optional<Format> open(int /*rateHz*/, bool /*keepRate*/, int /*bufferSamples*/, Fill fill,
                             void* context) override {
    ++log_.opens;
    fill_ = fill;
    context_ = context;
    return Format{kRateHz, kBufferSamples};
  }
  void play() override {
    ++log_.plays;
    std::vector<float> samples(kBufferSamples);
    fill_(context_, samples.data(), samples.size());
    log_.samplesFilled += samples.size();
  }
  void close(bool /*takeDown*/) override { ++log_.closes; }
  void threadEnds() override {}

 private:
  OutputLog& log_;
  Fill fill_ = nullptr;
  void* context_ = nullptr;
};

TEST(AudioDevice, WithoutASoundLibraryTheFirstTryEndsWithNoDevice) {
  std::atomic<int> asked{0};
  AudioDevice device(std::make_shared<ToneTimeline>(), [&asked] {
    ++asked;
    return std::unique_ptr<AudioOutput>();
  });
  device.start();
  device.waitForFirstTry();
  EXPECT_FALSE(device.open());
  EXPECT_EQ(device.sampleRateHz(), 0);
  // A machine without sound is not asked again for the next run.
  device.runBegins();
  device.runEnds();
  EXPECT_EQ(asked.load(), 1);
}

TEST(AudioDevice, TheOutputIsMadeOnTheDevicesThreadAndPlaysAtItsOwnRate) {
  OutputLog log;
  const std::thread::id caller = std::this_thread::get_id();
  {
    AudioDevice device(std::make_shared<ToneTimeline>(), [&log, caller] {
      ++log.made;
      log.madeOnCallersThread = std::this_thread::get_id() == caller;
      return std::make_unique<FakeOutput>(log);
    });
    device.start();
    device.waitForFirstTry();
    EXPECT_TRUE(device.open());
    EXPECT_EQ(device.sampleRateHz(), FakeOutput::kRateHz);
  }
  EXPECT_EQ(log.made.load(), 1);
  EXPECT_FALSE(log.madeOnCallersThread.load());
  EXPECT_EQ(log.opens.load(), 1);
  EXPECT_EQ(log.plays.load(), 1);
  EXPECT_EQ(log.samplesFilled.load(), static_cast<std::size_t>(FakeOutput::kBufferSamples));
  // The device is closed at the end, once.
  EXPECT_EQ(log.closes.load(), 1);
}

}  // namespace
}  // namespace numtrn::platform
