/*
 * Turns a cell grid into one string that redraws it through escape sequences and ends with
 * relative cursor moves. lastScreenText walks the cells row by row and calls attributeSgr only
 * where the attribute changes; attributeSgr gets its colour numbers from the palette functions for
 * the given depth.
 */
#include "platform/terminal/last_screen.h"

#include <algorithm>
#include <optional>

#include "codepage/cp866.h"

namespace numtrn::platform {

// The leading 0 clears bold and blinking left by the previous cell, since the rest only switches
// things on. Attribute 0x1E at depth Eight is foreground 14 on background 1 and gives
// ESC[0;1;33;44m.
std::string attributeSgr(ColourDepth depth, std::uint8_t attribute) {
  const int foreground = attribute & 15;
  const int background = (attribute >> 4) & 7;
  const int fg = terminalColour(depth, foreground);
  const int bg = terminalColour(depth, background);
  std::string sgr = "\x1b[0";
  if (brightThroughBold(depth, foreground)) sgr += ";1";
  if ((attribute & 0x80) != 0) sgr += ";5";
  switch (depth) {
    case ColourDepth::Xterm256:
      sgr += ";38;5;" + std::to_string(fg) + ";48;5;" + std::to_string(bg);
      break;
    case ColourDepth::Sixteen:
      sgr += fg < 8 ? ";3" + std::to_string(fg) : ";9" + std::to_string(fg - 8);
      sgr += ";4" + std::to_string(bg);
      break;
    case ColourDepth::Eight:
      sgr += ";3" + std::to_string(fg) + ";4" + std::to_string(bg);
      break;
  }
  sgr += 'm';
  return sgr;
}

std::string lastScreenText(const ports::CellGrid& cells, const ports::CursorView& cursor,
                           ColourDepth depth, int terminalColumns) {
  const int columns = std::clamp(terminalColumns, 1, ports::kScreenColumns);
  std::string text = "\r";
  for (int row = 0; row < ports::kScreenRows; ++row) {
    // Empty again for each row, because the reset ending the row before has dropped the colours.
    std::optional<std::uint8_t> attribute;
    for (int column = 0; column < columns; ++column) {
      const ports::Cell cell = cells[ports::cellIndex(row + 1, column + 1)];
      if (attribute != cell.attribute) {
        text += attributeSgr(depth, cell.attribute);
        attribute = cell.attribute;
      }
      codepage::appendUtf8(text, codepage::glyphForCode(cell.code));
    }
    text += "\x1b[0m";
    if (row + 1 < ports::kScreenRows) text += "\r\n";
  }
  // No line break follows the last row, so the cursor is still on it: with 25 rows, cursor row 20
  // means 5 up.
  const int rowsUp = ports::kScreenRows - std::clamp(cursor.row, 1, ports::kScreenRows);
  if (rowsUp > 0) text += "\x1b[" + std::to_string(rowsUp) + "A";
  text += '\r';
  const int columnsRight = std::clamp(cursor.column, 1, columns) - 1;
  if (columnsRight > 0) text += "\x1b[" + std::to_string(columnsRight) + "C";
  return text;
}

}  // namespace numtrn::platform
