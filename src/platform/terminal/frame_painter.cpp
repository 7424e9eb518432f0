#include "platform/terminal/frame_painter.h"

#include <utility>

namespace numtrn::platform {

FramePainter::FramePainter(ports::Display& target, std::function<void()> afterFrames)
    : target_(target), afterFrames_(std::move(afterFrames)), thread_([this] { paint(); }) {}

FramePainter::~FramePainter() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void FramePainter::present(const ports::CellGrid& cells, const ports::CursorView& cursor) {
  {
    const std::lock_guard lock(mutex_);
    cells_ = cells;
    cursor_ = cursor;
    framePending_ = true;
  }
  wake_.notify_one();
}

void FramePainter::ringBell() {
  {
    const std::lock_guard lock(mutex_);
    ++bellsPending_;
  }
  wake_.notify_one();
}

void FramePainter::paint() {
  std::unique_lock lock(mutex_);
  bool afterFramesDue = false;
  while (true) {
    wake_.wait(lock, [this] { return quit_ || framePending_ || bellsPending_ > 0; });
    if (!framePending_ && bellsPending_ == 0) return;
    const bool frame = framePending_;
    const ports::CellGrid cells = cells_;
    const ports::CursorView cursor = cursor_;
    const int bells = bellsPending_;
    framePending_ = false;
    bellsPending_ = 0;
    lock.unlock();
    if (frame) target_.present(cells, cursor);
    for (int bell = 0; bell < bells; ++bell) target_.ringBell();
    lock.lock();
    if (!frame || !afterFrames_) continue;
    // A frame already waiting is drawn first, once.
    if (framePending_ && !afterFramesDue) {
      afterFramesDue = true;
      continue;
    }
    afterFramesDue = false;
    lock.unlock();
    afterFrames_();
    lock.lock();
  }
}

}  // namespace numtrn::platform
