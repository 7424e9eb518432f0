// A display for unit tests that keeps what it was last shown.
#pragma once

#include "ports/display.h"

namespace numtrn::testing {

// Keeps the last frame presented and counts frames and bells.
class FakeDisplay : public ports::Display {
 public:
  void present(const ports::CellGrid& cells, const ports::CursorView& cursor) override;
  void ringBell() override;

  ports::CellGrid lastCells{};
  ports::CursorView lastCursor{};
  int frames = 0;
  int bells = 0;
};

}  // namespace numtrn::testing
