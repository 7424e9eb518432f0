/*
 * Drives the page while the drill waits. Each round does the work that is due, tests the condition
 * and sleeps until the earliest deadline. An end time only bounds the sleep: the condition alone
 * ends the wait, so pause() passes both.
 */
#include "platform/web/page_loop.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace numtrn::platform {

PageLoop::PageLoop(PageHost& host, CatchUpTicks& ticks, ToneTimeline& tones, WebDisplay& display)
    : host_(host), ticks_(ticks), tones_(tones), display_(display) {}

void PageLoop::turn() {
  const double nowMs = host_.nowMs();
  // The ticks run first, so that the tones they make go out in the same turn.
  ticks_.runDue(nowMs);
  const std::vector<std::int32_t> words = writer_.drain(tones_, host_.soundOn(), pageMoment(nowMs));
  if (!words.empty()) host_.sendTones(words);
  display_.refresh(nowMs);
}

void PageLoop::pause(double durationMs) {
  const double untilMs = host_.nowMs() + durationMs;
  waitUntil([&] { return host_.nowMs() >= untilMs; }, untilMs);
}

void PageLoop::waitUntil(const std::function<bool()>& done, std::optional<double> untilMs) {
  const auto earliest = [](std::optional<double> a, std::optional<double> b) {
    if (!a) return b;
    if (!b) return a;
    return std::optional<double>(std::min(*a, *b));
  };
  while (true) {
    turn();
    if (done()) return;
    // Read again because the turn itself took time.
    const double nowMs = host_.nowMs();
    std::optional<double> deadlineMs = earliest(display_.nextChangeMs(), untilMs);
    if (const std::optional<double> tickMs = ticks_.nextTickMs()) {
      // A tick due in 3 ms is put off to 10 ms, and one due in 25 ms keeps its time.
      deadlineMs = earliest(deadlineMs, std::max(*tickMs, nowMs + kTickBatchMs));
    }
    std::optional<double> timeoutMs;
    // Whole milliseconds, rounded up: a timer never fires before its moment is reached.
    if (deadlineMs) timeoutMs = std::max(0.0, std::ceil(*deadlineMs - nowMs));
    host_.sleep(timeoutMs);
  }
}

}  // namespace numtrn::platform
