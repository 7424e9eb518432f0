#include "platform/sound/audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/sound/timer_ticks.h"
#include "platform/sound/tone_stream.h"

namespace numtrn::platform {

namespace {

constexpr int kWantedRateHz = 48000;
constexpr Uint16 kBufferSamples = 1024;
// How long the stream goes on in silence after a melody before it is closed: enough for the
// device to play out what it holds, and for the next melody of a series to find it open.
constexpr std::chrono::milliseconds kCloseDelay{300};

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

// Drops the tones: the sound of a machine without a device.
class SilentTones final : public ports::ToneGenerator {
 public:
  void setDivisor(std::uint16_t) override {}
  void setSpeaker(bool) override {}
};

class AudioDevice final : public SoundDevice, private ports::TickSource {
 public:
  AudioDevice() {
    openDevice();
    if (!timer_) timer_.emplace(timerClock_);
  }

  ~AudioDevice() override {
    clock().stop();
    if (closer_.joinable()) {
      {
        const std::lock_guard lock(deviceMutex_);
        quit_ = true;
      }
      idle_.store(1);
      idle_.notify_one();
      closerWake_.notify_one();
      closer_.join();
    }
    closeStream();
  }

  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  ports::ToneGenerator& tones() override {
    return stream_ ? stream_->tones() : static_cast<ports::ToneGenerator&>(silentTones_);
  }
  ports::TickSource& ticks() override { return *this; }
  bool audible() const override { return stream_.has_value(); }
  int sampleRateHz() const override { return stream_ ? stream_->sampleRateHz() : 0; }

 private:
  // At start-up: the default device at the rate it takes, or none.
  void openDevice() {
    const QuietStandardError quiet;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted = specFor(kWantedRateHz);
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
      // Audio stays down, with the threads it keeps for finding devices.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    // The device opens paused, so no callback runs before the stream exists.
    stream_.emplace(obtained.freq);
    timer_.emplace(stream_->clock());
    SDL_PauseAudioDevice(device_, 0);
    closer_ = std::thread([this] { closeWhenIdle(); });
  }

  SDL_AudioSpec specFor(int rateHz) {
    SDL_AudioSpec spec{};
    spec.freq = rateHz;
    spec.format = AUDIO_F32SYS;
    spec.channels = 1;
    spec.samples = kBufferSamples;
    spec.callback = &AudioDevice::fill;
    spec.userdata = this;
    return spec;
  }

  TickClock& clock() { return stream_ ? stream_->clock() : timerClock_; }

  // Called with the tick held off: opens the stream again if it was closed, and falls back
  // to the timer when it will not open, so the melody's time runs on either way.
  void start(ports::TickHandler& handler) override {
    if (stream_) {
      const std::lock_guard lock(deviceMutex_);
      ++starts_;
      if (device_ == 0) reopen();
      stream_->clock().start(handler);
      // Without the stream the timer ticks the stream's clock.
      if (device_ != 0) {
        timer_->rest();
      } else {
        timer_->wake();
      }
      return;
    }
    timerClock_.start(handler);
    timer_->wake();
  }

  void stop() override { clock().stop(); }
  void release() override { clock().release(); }
  void waitUntil(const std::function<bool()>& released) override { clock().waitUntil(released); }

  // The stream starts paused and is unpaused before the tick starts, so the callback never
  // waits for the tick while the mixer is held here.
  void reopen() {
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted = specFor(stream_->sampleRateHz());
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    SDL_PauseAudioDevice(device_, 0);
  }

  // Closes the stream and takes audio down altogether: its threads would wake between
  // melodies.
  void closeStream() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static void SDLCALL fill(void* userdata, Uint8* bytes, int length) {
    auto& self = *static_cast<AudioDevice*>(userdata);
    self.stream_->render(reinterpret_cast<float*>(bytes),
                         static_cast<std::size_t>(length) / sizeof(float));
    if (self.stream_->silent() && self.idle_.load(std::memory_order_relaxed) == 0) {
      self.idle_.store(1, std::memory_order_release);
      self.idle_.notify_one();
    }
  }

  // Closes the stream once it has held only silence for a while and no melody began since.
  void closeWhenIdle() {
    while (true) {
      idle_.wait(0, std::memory_order_acquire);
      std::unique_lock lock(deviceMutex_);
      const int startsBefore = starts_;
      if (closerWake_.wait_for(lock, kCloseDelay, [this] { return quit_; })) return;
      if (starts_ == startsBefore && !stream_->clock().running() && device_ != 0) {
        // No callback runs after this, so none can report the stream idle again before the
        // flag is cleared.
        closeStream();
      }
      idle_.store(0, std::memory_order_release);
    }
  }

  std::optional<ToneStream> stream_;
  SilentTones silentTones_;
  // Ticks the stream's clock while the stream will not open, or its own without a device.
  TickClock timerClock_;
  std::optional<TimerTicks> timer_;

  std::mutex deviceMutex_;
  SDL_AudioDeviceID device_ = 0;
  int starts_ = 0;
  bool quit_ = false;
  std::condition_variable closerWake_;
  std::atomic<int> idle_{0};
  std::thread closer_;
};

}  // namespace

std::unique_ptr<SoundDevice> openSoundDevice() {
  return std::make_unique<AudioDevice>();
}

}  // namespace numtrn::platform
