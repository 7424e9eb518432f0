// A sound library's output stream as the audio device drives it: mono float samples pulled by
// a callback on the library's own thread. Only the audio device's thread calls these.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace numtrn::platform {

class AudioOutput {
 public:
  using Fill = void (*)(void* context, float* samples, std::size_t count);
  struct Format {
    int rateHz = 0;
    int bufferSamples = 0;
  };

  virtual ~AudioOutput() = default;

  // Opens the device with its callbacks paused. With keepRate the device must take rateHz
  // as it is; otherwise it may choose its own. Nullopt when no device opens.
  virtual std::optional<Format> open(int rateHz, bool keepRate, int bufferSamples, Fill fill,
                                     void* context) = 0;
  // Starts the callbacks of the open device.
  virtual void play() = 0;
  // Closes the device once its callback has returned; takeDown also ends the library's own
  // audio threads, which would wake between melodies.
  virtual void close(bool takeDown) = 0;
  // The calling thread is about to end: the library's state kept for it is freed.
  virtual void threadEnds() = 0;
};

// Makes the output of the sound library the program uses; null when the library is missing.
using AudioOutputMaker = std::function<std::unique_ptr<AudioOutput>()>;

}  // namespace numtrn::platform
