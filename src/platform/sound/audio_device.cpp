#include "platform/sound/audio_device.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/sound/tone_stream.h"

namespace numtrn::platform {

namespace {

constexpr int kWantedRateHz = 48000;
// Two buffers of this make the stream's latency behind the tick: about 21 ms.
constexpr Uint16 kBufferSamples = 512;
constexpr std::int64_t kLatencyBuffers = 2;
// How long the stream goes on in silence after a run before it is closed: enough for the
// next melody of a series to find it open.
constexpr std::chrono::milliseconds kCloseDelay{300};
// At the end, how long the tail of the last melody may take to play out, and how long the
// device may take to close before it is left behind.
constexpr std::chrono::milliseconds kTailWait{150};
constexpr std::chrono::milliseconds kCloseWait{100};

// The sound libraries below SDL write their complaints about a missing device on standard
// error, which is the pupil's screen; they are sent to /dev/null while a device opens.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

// Shared by the owner, the device's thread and the callback; the thread keeps it alive when
// the owner leaves a stalled device behind.
struct AudioDevice::State {
  explicit State(std::shared_ptr<ToneTimeline> timelineToRender)
      : timeline(std::move(timelineToRender)) {}

  void run();
  bool openDevice();
  void closeDevice(bool takeAudioDown);
  void playOutTail();
  static void SDLCALL fill(void* userdata, Uint8* bytes, int length);

  const std::shared_ptr<ToneTimeline> timeline;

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
  SDL_AudioDeviceID device = 0;
  std::optional<ToneStream> stream;
  std::atomic<bool> isOpen{false};
  std::atomic<int> rateHz{0};
};

void AudioDevice::State::run() {
  std::unique_lock lock(mutex);
  while (!quit) {
    if (device == 0 && wanted && !noDevice) {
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
    if (device != 0 && !runActive) {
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
      return quit || (device == 0 && wanted && !noDevice) || (device != 0 && !runActive);
    });
  }
  lock.unlock();
  if (device != 0) {
    playOutTail();
    // The process ends next: the rest of audio goes with it.
    closeDevice(false);
  }
  // SDL keeps its error text per thread; on a thread it did not start it is ours to free.
  SDL_TLSCleanup();
  lock.lock();
  finished = true;
  wake.notify_all();
}

bool AudioDevice::State::openDevice() {
  const QuietStandardError quiet;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec spec{};
  // A stream opened before keeps its rate.
  spec.freq = stream ? stream->sampleRateHz() : kWantedRateHz;
  spec.format = AUDIO_F32SYS;
  spec.channels = 1;
  spec.samples = kBufferSamples;
  spec.callback = &State::fill;
  spec.userdata = this;
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID opened = SDL_OpenAudioDevice(
      nullptr, 0, &spec, &obtained, stream ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (opened == 0) {
    // Takes down the threads audio keeps for finding devices; this thread may wait for them.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device opens paused, so no callback runs before the stream is ready.
  if (stream) {
    stream->restart();
  } else {
    stream.emplace(*timeline, obtained.freq, kLatencyBuffers * obtained.samples);
  }
  rateHz.store(stream->sampleRateHz(), std::memory_order_release);
  {
    const std::lock_guard lock(mutex);
    device = opened;
  }
  isOpen.store(true, std::memory_order_release);
  SDL_PauseAudioDevice(opened, 0);
  return true;
}

void AudioDevice::State::closeDevice(bool takeAudioDown) {
  isOpen.store(false, std::memory_order_release);
  // Waits for the device's own thread, which a stalled device may hold for long.
  SDL_CloseAudioDevice(device);
  if (takeAudioDown) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  const std::lock_guard lock(mutex);
  device = 0;
}

void AudioDevice::State::playOutTail() {
  const auto giveUp = SteadyClock::now() + kTailWait;
  while (!stream->silent() && SteadyClock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void SDLCALL AudioDevice::State::fill(void* userdata, Uint8* bytes, int length) {
  auto& state = *static_cast<State*>(userdata);
  state.stream->render(reinterpret_cast<float*>(bytes),
                       static_cast<std::size_t>(length) / sizeof(float), SteadyClock::now());
}

AudioDevice::AudioDevice(std::shared_ptr<ToneTimeline> timeline)
    : state_(std::make_shared<State>(std::move(timeline))) {}

void AudioDevice::start() {
  {
    const std::lock_guard lock(state_->mutex);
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
  {
    const std::lock_guard lock(state_->mutex);
    state_->runActive = true;
    ++state_->runsBegun;
    if (state_->device == 0) state_->wanted = true;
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
  std::unique_lock lock(state_->mutex);
  state_->wake.wait(lock, [this] { return !state_->started || state_->triedOnce; });
}

}  // namespace numtrn::platform
