// Draws the frames the program presents on a thread of the painter's own, so that the program
// never waits for the terminal. A screen built piece by piece (the title, a page of results)
// presents a frame for every piece within a fraction of a millisecond; the painter draws
// whichever frame is latest when it comes round, so such a burst reaches the terminal as one
// or two frames. A bell sounds after the frames presented before it.
//
// What is to follow a frame but need not hold up the next (afterFrames) is done once the
// painter has caught up with the frames presented, or after every second frame while they
// keep coming.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "ports/display.h"

namespace numtrn::platform {

class FramePainter final : public ports::Display {
 public:
  // target is drawn on from the painter's thread only, and must outlive the painter;
  // afterFrames, when given, is called on the painter's thread too.
  explicit FramePainter(ports::Display& target, std::function<void()> afterFrames = {});
  // Draws what is still pending, then ends the thread.
  ~FramePainter() override;
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  void present(const ports::CellGrid& cells, const ports::CursorView& cursor) override;
  void ringBell() override;

 private:
  void paint();

  ports::Display& target_;
  const std::function<void()> afterFrames_;
  std::mutex mutex_;
  std::condition_variable wake_;
  ports::CellGrid cells_{};
  ports::CursorView cursor_{};
  bool framePending_ = false;
  int bellsPending_ = 0;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace numtrn::platform
