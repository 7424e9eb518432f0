/*
 * Runs timer ticks late but in order, against a clock passed in. A run fixes an origin from which
 * each tick's moment is computed. The handler answers each call with the number of ticks until its
 * next one. A wait hands control to the page, and the burst of ticks that meets its condition
 * reports so through a shared flag.
 */
#include "platform/web/catch_up_ticks.h"

#include <utility>

#include "platform/web/page_host.h"
#include "ports/timer_rates.h"

namespace numtrn::platform {

CatchUpTicks::CatchUpTicks(ToneTimeline& timeline, Clock nowMs, Wait wait)
    : timeline_(timeline), nowMs_(std::move(nowMs)), wait_(std::move(wait)) {}

double CatchUpTicks::tickMs(std::int64_t tick) const {
  // n * 2048 / 1193182 s, from whole numbers, so a long run does not drift.
  const std::int64_t cycles = tick * ports::kTickDivisor;
  // 1000 ticks are 2048000 cycles: 1 whole second and 854818 cycles over, together about 1716.42
  // ms.
  const std::int64_t seconds = cycles / ports::kTimerInputHz;
  const std::int64_t rest = cycles % ports::kTimerInputHz;
  return originMs_ + static_cast<double>(seconds) * 1000.0 +
         static_cast<double>(rest) * 1000.0 / static_cast<double>(ports::kTimerInputHz);
}

void CatchUpTicks::start(ports::TickHandler& handler) {
  const double nowMs = nowMs_();
  originMs_ = nowMs;
  ticksRun_ = 0;
  ticksToNext_ = 1;
  run_ = timeline_.beginRun(pageMoment(nowMs));
  handler_ = &handler;
}

void CatchUpTicks::stop() {
  if (handler_ == nullptr) return;
  handler_ = nullptr;
  timeline_.endRun();
}

void CatchUpTicks::release() {
  stop();
}

void CatchUpTicks::waitUntil(const std::function<bool()>& released) {
  if (released()) return;
  // Only the address is kept, which holds because the wait ends before this function returns.
  waiter_ = &released;
  released_ = false;
  wait_([this] { return released_; });
  waiter_ = nullptr;
  released_ = false;
}

void CatchUpTicks::runDue(double nowMs) {
  // The flag stops the burst even when more ticks are due; they stay due for the next call.
  while (handler_ != nullptr && !released_ && tickMs(ticksRun_ + ticksToNext_) <= nowMs) {
    ticksRun_ += ticksToNext_;
    // Comes before the handler, so that the tones it sets belong to this tick.
    timeline_.tickBegins(run_, ticksRun_);
    ticksToNext_ = handler_->onTick(ticksToNext_);
    timeline_.quietUntil(run_, ticksRun_ + ticksToNext_);
    if (waiter_ != nullptr && (*waiter_)()) released_ = true;
  }
}

std::optional<double> CatchUpTicks::nextTickMs() const {
  if (handler_ == nullptr || released_) return std::nullopt;
  return tickMs(ticksRun_ + ticksToNext_);
}

}  // namespace numtrn::platform
