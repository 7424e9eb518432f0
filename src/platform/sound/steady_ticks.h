// The tick source of the sound system: each run of the tick starts on the tone timeline, on the
// dispatcher and on the ticking thread together, with its origin on the monotonic clock, and
// a listener (the audio device) hears when runs begin and end.
#pragma once

#include "platform/sound/tick_dispatcher.h"
#include "platform/sound/tick_thread.h"
#include "platform/sound/tone/tone_timeline.h"

namespace numtrn::platform {

class RunListener {
 public:
  // Called with the tick held off: neither may wait.
  virtual void runBegins() = 0;
  virtual void runEnds() = 0;

 protected:
  ~RunListener() = default;
};

class SteadyTicks final : public ports::TickSource {
 public:
  explicit SteadyTicks(ToneTimeline& timeline, RunListener* listener = nullptr);

  void start(ports::TickHandler& handler) override;
  void stop() override;
  void release() override;
  void waitUntil(const std::function<bool()>& released) override;

 private:
  ToneTimeline& timeline_;
  RunListener* const listener_;
  TickDispatcher dispatcher_;
  TickThread thread_;
};

}  // namespace numtrn::platform
