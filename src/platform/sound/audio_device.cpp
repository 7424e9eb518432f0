#include "platform/sound/audio_device.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/sound/tone/tone_stream.h"
#include "platform/system/steady_clock.h"

namespace numtrn::platform {

namespace {

constexpr int kWantedRateHz = 48000;
// Two buffers of this make the stream's latency behind the tick: about 21 ms.
constexpr int kBufferSamples = 512;
constexpr std::int64_t kLatencyBuffers = 2;
// How long the first open waits: loading the sound library beside the drawing of the first
// screen held that screen up by up to 5 ms, as the loader and the drawing thread's first page
// faults contend for the process's memory map. The first melody begins silent meanwhile.
constexpr std::chrono::milliseconds kFirstOpenDelay{30};
// How long the stream goes on in silence after a run before it is closed: enough for the
// next melody of a series to find it open.
constexpr std::chrono::milliseconds kCloseDelay{300};
// At the end, how long the tail of the last melody may take to play out, and how long the
// device may take to close before it is left behind.
constexpr std::chrono::milliseconds kTailWait{150};
constexpr std::chrono::milliseconds kCloseWait{100};

}  // namespace

// Shared by the owner, the device's thread and the callback; the thread keeps it alive when
// the owner leaves a stalled device behind.
struct AudioDevice::State {
  State(std::shared_ptr<ToneTimeline> timelineToRender, AudioOutputMaker outputMaker)
      : timeline(std::move(timelineToRender)), makeOutput(std::move(outputMaker)) {}

  void run();
  bool openDevice();
  void closeDevice(bool takeAudioDown);
  void playOutTail();
  static void fill(void* context, float* samples, std::size_t count);

  const std::shared_ptr<ToneTimeline> timeline;
  const AudioOutputMaker makeOutput;

  std::mutex mutex;
  std::condition_variable wake;
  bool quit = false;
  bool wanted = true;
  bool triedOnce = false;
  // No device opened at the first try: a machine without sound, tried no more.
  bool noDevice = false;
  bool runActive = false;
  std::uint64_t runsBegun = 0;
  bool started = false;
  bool finished = false;

  // Only the device's thread changes these.
  std::unique_ptr<AudioOutput> output;
  bool deviceOpen = false;
  std::optional<ToneStream> stream;
  std::atomic<bool> isOpen{false};
  std::atomic<int> rateHz{0};
};

void AudioDevice::State::run() {
  std::unique_lock lock(mutex);
  wake.wait_for(lock, kFirstOpenDelay, [&] { return quit; });
  while (!quit) {
    if (!deviceOpen && wanted && !noDevice) {
      wanted = false;
      lock.unlock();
      const bool opened = openDevice();
      lock.lock();
      if (!triedOnce) {
        triedOnce = true;
        noDevice = !opened;
        wake.notify_all();
      }
      continue;
    }
    if (deviceOpen && !runActive) {
      const std::uint64_t runsBefore = runsBegun;
      if (wake.wait_for(lock, kCloseDelay, [&] { return quit || runsBegun != runsBefore; })) {
        continue;
      }
      if (!stream->silent()) continue;
      lock.unlock();
      // Audio goes down altogether: its threads would wake between melodies.
      closeDevice(true);
      lock.lock();
      continue;
    }
    wake.wait(lock, [&] {
      return quit || (!deviceOpen && wanted && !noDevice) || (deviceOpen && !runActive);
    });
  }
  lock.unlock();
  if (deviceOpen) {
    playOutTail();
    // The process ends next: the rest of audio goes with it.
    closeDevice(false);
  }
  if (output) output->threadEnds();
  lock.lock();
  finished = true;
  wake.notify_all();
}

bool AudioDevice::State::openDevice() {
  // The sound library is loaded here, on the device's thread, at the first try.
  if (!output) output = makeOutput();
  if (!output) return false;
  // A stream opened before keeps its rate.
  const std::optional<AudioOutput::Format> format =
      output->open(stream ? stream->sampleRateHz() : kWantedRateHz, stream.has_value(),
                   kBufferSamples, &State::fill, this);
  if (!format) return false;
  // The device opens paused, so no callback runs before the stream is ready.
  if (stream) {
    stream->restart();
  } else {
    stream.emplace(*timeline, format->rateHz, kLatencyBuffers * format->bufferSamples);
  }
  rateHz.store(stream->sampleRateHz(), std::memory_order_release);
  {
    const std::lock_guard lock(mutex);
    deviceOpen = true;
  }
  isOpen.store(true, std::memory_order_release);
  output->play();
  return true;
}

void AudioDevice::State::closeDevice(bool takeAudioDown) {
  isOpen.store(false, std::memory_order_release);
  output->close(takeAudioDown);
  const std::lock_guard lock(mutex);
  deviceOpen = false;
}

void AudioDevice::State::playOutTail() {
  const auto giveUp = SteadyClock::now() + kTailWait;
  while (!stream->silent() && SteadyClock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void AudioDevice::State::fill(void* context, float* samples, std::size_t count) {
  static_cast<State*>(context)->stream->render(samples, count, SteadyClock::now());
}

AudioDevice::AudioDevice(std::shared_ptr<ToneTimeline> timeline, AudioOutputMaker makeOutput)
    : state_(std::make_shared<State>(std::move(timeline), std::move(makeOutput))) {}

void AudioDevice::start() {
  {
    const std::lock_guard lock(state_->mutex);
    if (state_->started) return;
    state_->started = true;
  }
  std::thread([state = state_] { state->run(); }).detach();
}

AudioDevice::~AudioDevice() {
  std::unique_lock lock(state_->mutex);
  state_->quit = true;
  state_->wake.notify_all();
  state_->wake.wait_for(lock, kTailWait + kCloseWait,
                        [this] { return !state_->started || state_->finished; });
}

void AudioDevice::runBegins() {
  start();
  {
    const std::lock_guard lock(state_->mutex);
    state_->runActive = true;
    ++state_->runsBegun;
    if (!state_->deviceOpen) state_->wanted = true;
  }
  state_->wake.notify_all();
}

void AudioDevice::runEnds() {
  {
    const std::lock_guard lock(state_->mutex);
    if (!state_->runActive) return;
    state_->runActive = false;
  }
  state_->wake.notify_all();
}

bool AudioDevice::open() const {
  return state_->isOpen.load(std::memory_order_acquire);
}

int AudioDevice::sampleRateHz() const {
  return state_->rateHz.load(std::memory_order_acquire);
}

void AudioDevice::waitForFirstTry() {
  start();
  std::unique_lock lock(state_->mutex);
  state_->wake.wait(lock, [this] { return !state_->started || state_->triedOnce; });
}

}  // namespace numtrn::platform
