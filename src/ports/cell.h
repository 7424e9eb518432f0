// The screen's character cell and its encoding, shared by the screen model and every display:
// the one place that knows where the colours and the blink bit sit in the attribute byte and
// where a cell sits in the grid.
#pragma once

#include <array>
#include <cstddef>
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

// The attribute of a foreground 0-15 (16-31 blink), a background 0-7 (8-15 show as 0-7).
constexpr std::uint8_t makeAttribute(int foreground, int background) {
  const int blink = (foreground & 16) << 3;
  return static_cast<std::uint8_t>(blink | ((background & 7) << 4) | (foreground & 15));
}
constexpr int foregroundOf(std::uint8_t attribute) {
  return attribute & 15;
}
constexpr int backgroundOf(std::uint8_t attribute) {
  return (attribute >> 4) & 7;
}
constexpr bool blinks(std::uint8_t attribute) {
  return (attribute & 0x80) != 0;
}
constexpr int foregroundOf(const Cell& cell) {
  return foregroundOf(cell.attribute);
}
constexpr int backgroundOf(const Cell& cell) {
  return backgroundOf(cell.attribute);
}
constexpr bool blinks(const Cell& cell) {
  return blinks(cell.attribute);
}

// Row-major cells of the whole screen.
inline constexpr std::size_t kCellCount = std::size_t{kScreenRows} * kScreenColumns;
using CellGrid = std::array<Cell, kCellCount>;

// The index of the cell of row 1-25, column 1-80; column 81 gives the first cell of the next
// row.
constexpr std::size_t cellIndex(int row, int column) {
  return static_cast<std::size_t>(row - 1) * kScreenColumns + static_cast<std::size_t>(column - 1);
}
// The row and the column of a cell index.
constexpr int rowOfIndex(std::size_t index) {
  return static_cast<int>(index / kScreenColumns) + 1;
}
constexpr int columnOfIndex(std::size_t index) {
  return static_cast<int>(index % kScreenColumns) + 1;
}

}  // namespace numtrn::ports
