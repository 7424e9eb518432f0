// The display where no terminal shows the screen: the model runs on, nothing is drawn.
#pragma once

#include "ports/display.h"

namespace numtrn::platform {

class SilentDisplay : public ports::Display {
 public:
  void present(const ports::CellGrid&, const ports::CursorView&) override {}
  void ringBell() override {}
};

}  // namespace numtrn::platform
