// The display where nothing shows the screen: the model runs on, nothing is drawn.
#pragma once

#include "ports/display.h"

namespace numtrn::virtual_ports {

class SilentDisplay : public ports::Display {
 public:
  void present(const ports::CellGrid& /*cells*/, const ports::CursorView& /*cursor*/) override {}
  void ringBell() override {}
};

}  // namespace numtrn::virtual_ports
