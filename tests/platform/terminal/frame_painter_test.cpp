#include "platform/terminal/frame_painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <mutex>
#include <vector>

namespace numtrn::platform {
namespace {

// Notes each frame by its first cell's code and each bell as -1; the first frame is held
// until the test lets it go, so that what the program presents meanwhile piles up.
class HeldDisplay final : public ports::Display {
 public:
  void present(const ports::CellGrid& cells, const ports::CursorView& /*cursor*/) override {
    if (!firstSeen_) {
      firstSeen_ = true;
      started.set_value();
      release.get_future().wait();
    }
    note(cells[0].code);
    if (whenDrawn) whenDrawn(cells[0].code);
  }
  void ringBell() override { note(-1); }
  void note(int event) {
    const std::lock_guard lock(mutex_);
    events_.push_back(event);
  }
  std::vector<int> events() {
    const std::lock_guard lock(mutex_);
    return events_;
  }

  std::promise<void> started;
  std::promise<void> release;
  // Called on the painter's thread after each frame is noted.
  std::function<void(int)> whenDrawn;

 private:
  bool firstSeen_ = false;
  std::mutex mutex_;
  std::vector<int> events_;
};

ports::CellGrid frameNumbered(int number) {
  ports::CellGrid cells{};
  cells[0].code = static_cast<std::uint8_t>(number);
  return cells;
}

// The painter ends right after the release: what is pending then is drawn before it goes.
TEST(FramePainter, FramesPresentedWhileOneIsDrawnAreMergedAndNothingPendingIsLost) {
  HeldDisplay target;
  std::future<void> drawing = target.started.get_future();
  {
    FramePainter painter(target);
    painter.present(frameNumbered(1), {});
    drawing.wait();
    for (int number = 2; number <= 9; ++number) painter.present(frameNumbered(number), {});
    painter.ringBell();
    painter.ringBell();
    target.release.set_value();
  }
  EXPECT_EQ(target.events(), (std::vector<int>{1, 9, -1, -1}));
}

// What follows the frames (noted as 0) waits while a newer frame waits, but for one frame
// only: after frame 1 frame 2 waits, after frame 2 frame 3 (presented while 2 is drawn).
TEST(FramePainter, WhatFollowsTheFramesWaitsForANewerFrameButOnlyOnce) {
  HeldDisplay target;
  std::future<void> drawing = target.started.get_future();
  {
    FramePainter painter(target, [&target] { target.note(0); });
    target.whenDrawn = [&painter](int frame) {
      if (frame == 2) painter.present(frameNumbered(3), {});
    };
    painter.present(frameNumbered(1), {});
    drawing.wait();
    painter.present(frameNumbered(2), {});
    target.release.set_value();
  }
  EXPECT_EQ(target.events(), (std::vector<int>{1, 2, 0, 3, 0}));
}

}  // namespace
}  // namespace numtrn::platform
