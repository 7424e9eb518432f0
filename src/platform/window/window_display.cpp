/*
 * A single slot passes frames between the threads: mutex_ guards latest_ and waiting_, and a newer
 * frame overwrites one not yet taken.
 */
#include "platform/window/window_display.h"

#include <utility>

namespace numtrn::platform {

WindowDisplay::WindowDisplay(std::function<void()> newFrame) : newFrame_(std::move(newFrame)) {}

void WindowDisplay::present(const ports::CellGrid& cells, const ports::CursorView& cursor) {
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    latest_.cells = cells;
    latest_.cursor = cursor;
    wake = !waiting_;
    waiting_ = true;
  }
  // Called after the lock is released, so the woken thread can enter takeFrame() without waiting
  // for this call to end.
  if (wake) newFrame_();
}

std::optional<ScreenFrame> WindowDisplay::takeFrame() {
  const std::lock_guard lock(mutex_);
  if (!waiting_) return std::nullopt;
  waiting_ = false;
  return latest_;
}

}  // namespace numtrn::platform
