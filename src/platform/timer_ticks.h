// The tick without an audio device: a thread that runs the tick clock on absolute deadlines
// of the steady clock while the tick is started, and sleeps without waking while it is not.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/tick_clock.h"

namespace numtrn::platform {

class TimerTickSource final : public ports::TickSource {
 public:
  TimerTickSource();
  ~TimerTickSource() override;
  TimerTickSource(const TimerTickSource&) = delete;
  TimerTickSource& operator=(const TimerTickSource&) = delete;

  void start(ports::TickHandler& handler) override;
  void stop() override;
  void release() override;
  void waitUntil(const std::function<bool()>& released) override;

 private:
  void run();

  TickClock clock_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace numtrn::platform
