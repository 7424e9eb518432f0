// Display port: shows the 80x25 character cells and the cursor, rings the bell.
#pragma once

#include <array>
#include <cstdint>

namespace numtrn::ports {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// One character cell: a code page 866 character code and its colour attribute
// (bits 0-3 foreground, 4-6 background, 7 blink).
struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t attribute = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Row-major cells: the cell of row r, column c (both 1-based) is at (r - 1) * 80 + (c - 1).
using CellGrid = std::array<Cell, kScreenRows * kScreenColumns>;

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
