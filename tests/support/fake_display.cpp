/*
 * Keeps a copy of the newest frame and counts calls for tests to read.
 */
#include "support/fake_display.h"

namespace numtrn::testing {

void FakeDisplay::present(const ports::CellGrid& cells, const ports::CursorView& cursor) {
  lastCells = cells;
  lastCursor = cursor;
  ++frames;
}

void FakeDisplay::ringBell() {
  ++bells;
}

}  // namespace numtrn::testing
