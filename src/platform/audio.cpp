/*
 * Supplies tones and ticks through one interface, whether or not the machine can play audio.
 * openSoundDevice first tries SDL, whose callback renders a tone stream that also provides the
 * ticks. When that fails it hands out a device that drops the tones and takes its ticks from a
 * timer, so callers need no separate path.
 */
#include "platform/audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/timer_ticks.h"
#include "platform/tone_stream.h"

namespace numtrn::platform {

namespace {

constexpr int kWantedRateHz = 48000;
constexpr Uint16 kBufferSamples = 1024;

// The sound libraries below SDL write their complaints about a missing device on standard
// error, which is the pupil's screen; they are sent to /dev/null while the device opens.
class QuietStandardError {
 public:
  // The duplicate remembers where standard error pointed, so that the destructor can point it back
  // there.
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

class AudioDevice final : public SoundDevice {
 public:
  // Opens the default device, or leaves it closed when that fails.
  AudioDevice() {
    // Lives to the end of the constructor, so it covers the early returns below as well.
    const QuietStandardError quiet;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    initialised_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRateHz;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &AudioDevice::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return;
    // The device opens paused, so fill cannot run before stream_ exists. The rate is the obtained
    // one, which may differ from the 48000 asked for.
    stream_ = std::make_unique<ToneStream>(obtained.freq);
    // The stream runs from now on: its sample clock is the tick's clock.
    SDL_PauseAudioDevice(device_, 0);
  }

  ~AudioDevice() override {
    // Closing the device ends its callbacks before stream_, which they use, is destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Check this first: tones(), ticks() and sampleRateHz() dereference stream_, which stays null
  // when opening fails.
  bool opened() const { return stream_ != nullptr; }
  ports::ToneGenerator& tones() override { return stream_->tones(); }
  ports::TickSource& ticks() override { return stream_->ticks(); }
  bool audible() const override { return true; }
  int sampleRateHz() const override { return stream_->sampleRateHz(); }

 private:
  static void SDLCALL fill(void* userdata, Uint8* bytes, int length) {
    auto& self = *static_cast<AudioDevice*>(userdata);
    // SDL gives the length in bytes: 4096 of them are 1024 mono float samples.
    self.stream_->render(reinterpret_cast<float*>(bytes),
                         static_cast<std::size_t>(length) / sizeof(float));
  }

  bool initialised_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<ToneStream> stream_;
};

// Takes the tones and drops them.
class SilentTones final : public ports::ToneGenerator {
 public:
  void setDivisor(std::uint16_t) override {}
  void setSpeaker(bool) override {}
};

class SilentDevice final : public SoundDevice {
 public:
  ports::ToneGenerator& tones() override { return tones_; }
  ports::TickSource& ticks() override { return ticks_; }
  bool audible() const override { return false; }
  int sampleRateHz() const override { return 0; }

 private:
  SilentTones tones_;
  TimerTickSource ticks_;
};

}  // namespace

std::unique_ptr<SoundDevice> openSoundDevice() {
  auto device = std::make_unique<AudioDevice>();
  if (device->opened()) return device;
  // Shuts down whatever part of SDL audio was started before the silent device takes over.
  device.reset();
  return std::make_unique<SilentDevice>();
}

}  // namespace numtrn::platform
