// The window's side of the display port: the drill presents each frame on its own thread;
// the window's event loop takes the latest one on the main thread and draws it. Frames that
// come faster than the window draws are merged: only the latest is drawn.
#pragma once

#include <functional>
#include <mutex>
#include <optional>

#include "ports/display.h"

namespace numtrn::platform {

struct ScreenFrame {
  ports::CellGrid cells{};
  ports::CursorView cursor{};
};

class WindowDisplay : public ports::Display {
 public:
  // newFrame wakes the window's event loop; it is called from present() when the frame before
  // has already been taken.
  explicit WindowDisplay(std::function<void()> newFrame);

  void present(const ports::CellGrid& cells, const ports::CursorView& cursor) override;
  // The window has no bell of its own: the tone generator belongs to the melodies.
  void ringBell() override {}

  // The frame presented since the last call, if any.
  std::optional<ScreenFrame> takeFrame();

 private:
  std::function<void()> newFrame_;
  std::mutex mutex_;
  ScreenFrame latest_;
  bool waiting_ = false;
};

}  // namespace numtrn::platform
