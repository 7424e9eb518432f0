#include "platform/sound/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

namespace numtrn::platform {

namespace {

// The sound libraries below SDL write their complaints about a missing device on standard
// error, which is the pupil's screen; they are sent to /dev/null while a device opens.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

class SdlAudioOutput final : public AudioOutput {
 public:
  std::optional<Format> open(int rateHz, bool keepRate, int bufferSamples, Fill fill,
                             void* context) override {
    const QuietStandardError quiet;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::nullopt;
    fill_ = fill;
    context_ = context;
    SDL_AudioSpec spec{};
    spec.freq = rateHz;
    spec.format = AUDIO_F32SYS;
    spec.channels = 1;
    spec.samples = static_cast<Uint16>(bufferSamples);
    spec.callback = &SdlAudioOutput::callback;
    spec.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &spec, &obtained,
                                  keepRate ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
      // Takes down the threads audio keeps for finding devices; this thread may wait for them.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return std::nullopt;
    }
    return Format{obtained.freq, obtained.samples};
  }

  void play() override { SDL_PauseAudioDevice(device_, 0); }

  void close(bool takeDown) override {
    // Waits for the device's own thread, which a stalled device may hold for long.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (takeDown) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // SDL keeps its error text per thread; on a thread it did not start it is ours to free.
  void threadEnds() override { SDL_TLSCleanup(); }

 private:
  static void SDLCALL callback(void* userdata, Uint8* bytes, int length) {
    const auto& output = *static_cast<SdlAudioOutput*>(userdata);
    output.fill_(output.context_, reinterpret_cast<float*>(bytes),
                 static_cast<std::size_t>(length) / sizeof(float));
  }

  SDL_AudioDeviceID device_ = 0;
  Fill fill_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioOutput> makeSdlAudioOutput() {
  return std::make_unique<SdlAudioOutput>();
}

}  // namespace numtrn::platform
