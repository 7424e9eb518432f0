// Display port: shows the 80x25 character cells and the cursor, rings the bell.
#pragma once

#include "ports/cell.h"

namespace numtrn::ports {

// The cursor as the display should show it. column may be 81 (pending wrap);
// startLine/endLine are the cursor's lines inside the 8-line character cell.
struct CursorView {
  int row = 1;
  int column = 1;
  bool visible = false;
  int startLine = 7;
  int endLine = 7;
  friend bool operator==(const CursorView&, const CursorView&) = default;
};

class Display {
 public:
  virtual ~Display() = default;
  // Called after every change of the screen model; the display brings itself up to date.
  virtual void present(const CellGrid& cells, const CursorView& cursor) = 0;
  virtual void ringBell() = 0;
};

}  // namespace numtrn::ports
