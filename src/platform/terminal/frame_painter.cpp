/*
 * Hands frames and bells from the callers to one drawing thread through a single frame slot and a
 * bell counter, both guarded by the mutex. Callers store and wake; the thread copies the slot
 * under the lock and draws with the lock released, so a newer frame replaces one not yet taken.
 */
#include "platform/terminal/frame_painter.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

namespace numtrn::platform {

FramePainter::FramePainter(ports::Display& target, std::function<void()> afterFrames,
                           PainterWatch watch)
    : target_(target), afterFrames_(std::move(afterFrames)), watch_(std::move(watch)) {
  wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_ < 0) {
    throw std::system_error(errno, std::generic_category(), "nothing to wake the painter with");
  }
  // Started last, because paint() uses the mutex, the flags and wake_ at once.
  thread_ = std::thread([this] { paint(); });
}

FramePainter::~FramePainter() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
    wakeLocked();
  }
  thread_.join();
  ::close(wake_);
}

void FramePainter::present(const ports::CellGrid& cells, const ports::CursorView& cursor) {
  const std::lock_guard lock(mutex_);
  cells_ = cells;
  cursor_ = cursor;
  framePending_ = true;
  wakeLocked();
}

void FramePainter::ringBell() {
  const std::lock_guard lock(mutex_);
  ++bellsPending_;
  wakeLocked();
}

void FramePainter::wakeLocked() {
  // One write is enough until the painter next goes to sleep; a failed write leaves the flag
  // clear, so the next call tries again.
  if (wakeSent_) return;
  wakeSent_ = ::eventfd_write(wake_, 1) == 0;
}

void FramePainter::sleep() {
  std::array<pollfd, 2> waits = {{
      {.fd = wake_, .events = POLLIN, .revents = 0},
      {.fd = watch_.fd, .events = POLLIN, .revents = 0},
  }};
  // Without a descriptor to watch, the second entry (-1) is left out by poll itself.
  if (::poll(waits.data(), waits.size(), -1) < 0) return;
  if ((waits[1].revents & POLLIN) != 0 && watch_.onReadable) watch_.onReadable();
  if ((waits[0].revents & POLLIN) != 0) {
    eventfd_t wakes = 0;
    ::eventfd_read(wake_, &wakes);
  }
}

void FramePainter::paint() {
  std::unique_lock lock(mutex_);
  bool afterFramesDue = false;
  while (true) {
    while (!quit_ && !framePending_ && bellsPending_ == 0) {
      // A present() from now on sends a wake-up of its own.
      wakeSent_ = false;
      lock.unlock();
      sleep();
      lock.lock();
    }
    // Nothing is pending here only after quit_, so the last frame and bells are drawn before the
    // thread ends.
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
      // If frame 2 waits when frame 1 is drawn, the call is put off; after frame 2 it is made even
      // if frame 3 waits, so a steady stream cannot starve it.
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
