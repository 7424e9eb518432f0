// Draws the frames the program presents on a thread of the painter's own, so that the program
// never waits for the terminal. A screen built piece by piece (the title, a page of results)
// presents a frame for every piece within a fraction of a millisecond; the painter draws
// whichever frame is latest when it comes round, so such a burst reaches the terminal as one
// or two frames. A bell sounds after the frames presented before it.
//
// What is to follow a frame but need not hold up the next (afterFrames) is done once the
// painter has caught up with the frames presented, or after every second frame while they
// keep coming. The thread also watches one descriptor of the owner's (a change of the
// terminal's size, platform/terminal/resize_watcher.h), so that the terminal needs no thread
// more for it.
#pragma once

#include <functional>
#include <mutex>
#include <thread>

#include "ports/display.h"

namespace numtrn::platform {

// A descriptor the painter's thread waits on besides the frames, and what it does when the
// descriptor is readable (onReadable must take what made it so).
struct PainterWatch {
  int fd = -1;
  std::function<void()> onReadable;
};

class FramePainter final : public ports::Display {
 public:
  // target is drawn on from the painter's thread only, and must outlive the painter;
  // afterFrames and the watch, when given, are called on the painter's thread too, and the
  // watched descriptor must stay open as long as the painter.
  explicit FramePainter(ports::Display& target, std::function<void()> afterFrames = {},
                        PainterWatch watch = {});
  // Draws what is still pending, then ends the thread.
  ~FramePainter() override;
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  void present(const ports::CellGrid& cells, const ports::CursorView& cursor) override;
  void ringBell() override;

 private:
  void paint();
  // Sleeps until the painter has been woken or the watched descriptor is readable, and
  // calls the watch for the latter.
  void sleep();
  // With mutex_ held: wakes the painter's thread unless a wake-up is on its way already.
  void wakeLocked();

  ports::Display& target_;
  const std::function<void()> afterFrames_;
  const PainterWatch watch_;
  std::mutex mutex_;
  ports::CellGrid cells_{};
  ports::CursorView cursor_{};
  bool framePending_ = false;
  int bellsPending_ = 0;
  bool quit_ = false;
  bool wakeSent_ = false;
  int wake_ = -1;
  std::thread thread_;
};

}  // namespace numtrn::platform
