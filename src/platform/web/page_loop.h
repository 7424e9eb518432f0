// The page's one loop, run inside every wait of the drill: the due ticks, the tones on to the
// audio worklet, the screen brought up to date; then, until the wait is over, a sleep to the
// next moment something is due (the next tick at which a melody changes, the next blink phase)
// that any event on the page cuts short. With nothing blinking and no melody it sleeps
// until the pupil does something.
#pragma once

#include <functional>
#include <optional>

#include "platform/sound/tone/tone_timeline.h"
#include "platform/web/catch_up_ticks.h"
#include "platform/web/page_host.h"
#include "platform/web/timeline_messages.h"
#include "platform/web/web_display.h"

namespace numtrn::platform {

class PageLoop {
 public:
  // While a melody sounds the page comes to look at most this often, running the ticks due
  // in one batch; the audio worklet renders that far and more behind the tick.
  static constexpr double kTickBatchMs = 10.0;

  PageLoop(PageHost& host, CatchUpTicks& ticks, ToneTimeline& tones, WebDisplay& display);

  void waitUntil(const std::function<bool()>& done) { waitUntil(done, std::nullopt); }
  // Waits durationMs on the page's clock.
  void pause(double durationMs);

 private:
  void turn();
  // A wait that also ends at untilMs.
  void waitUntil(const std::function<bool()>& done, std::optional<double> untilMs);

  PageHost& host_;
  CatchUpTicks& ticks_;
  ToneTimeline& tones_;
  WebDisplay& display_;
  ToneMessageWriter writer_;
};

}  // namespace numtrn::platform
