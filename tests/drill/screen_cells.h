// Reading the screen model back in tests: a stretch of a row as readable UTF-8, and colours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "codepage/cp866.h"
#include "ports/display.h"

namespace numtrn::testing {

inline const ports::Cell& cellAt(const ports::CellGrid& cells, int row, int column) {
  return cells[ports::cellIndex(row, column)];
}

// The glyph a cell shows, as UTF-8.
inline std::string utf8Of(std::uint8_t code) {
  std::string bytes;
  codepage::appendUtf8(bytes, codepage::glyphForCode(code));
  return bytes;
}

// The number of screen cells a UTF-8 text takes: one per character.
inline int cellCount(std::string_view utf8) {
  int count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// length cells of row from column on.
inline std::string textAt(const ports::CellGrid& cells, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += utf8Of(cellAt(cells, row, c).code);
  return text;
}

// The whole row from column 1, without the blanks at its end.
inline std::string rowText(const ports::CellGrid& cells, int row) {
  std::string text = textAt(cells, row, 1, ports::kScreenColumns);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Whether length cells of row from column on all carry the attribute.
inline bool allInAttribute(const ports::CellGrid& cells, int row, int column, int length,
                           std::uint8_t attribute) {
  for (int c = column; c < column + length; ++c) {
    if (cellAt(cells, row, c).attribute != attribute) return false;
  }
  return true;
}

}  // namespace numtrn::testing
