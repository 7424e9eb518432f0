// The 80x25 screen read back from the window's picture, as a terminal test reads a pane: the
// picture found where the window fit puts it, each dot sampled at its centre, and each cell
// taken for the code and colours whose picture from the text-mode renderer its dots match.
//
// Use:
//   const WindowScreen screen(window.capture());
//   EXPECT_TRUE(screen.shows(3, 9, "Переведите"));          // rows and columns are 0-based
//   EXPECT_EQ(screen.at(3, 9).background, 1);              // PC colour numbers
//   EXPECT_TRUE(screen.cellsUnlike(expectedCells, cursor).empty());
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ports/display.h"
#include "xwd_image.h"

namespace numtrn::e2e {

struct WindowCell {
  std::uint8_t code = ' ';
  // PC colour numbers; -1 where a cell shows no dot of it (a blank has no foreground).
  int foreground = -1;
  int background = -1;
};

class WindowScreen {
 public:
  explicit WindowScreen(const XwdImage& window);

  const WindowCell& at(int row, int column) const;
  // The glyphs of one row as UTF-8, trailing blanks included.
  std::string rowText(int row) const;
  // count glyphs from column as UTF-8.
  std::string text(int row, int column, int count) const;
  // All rows joined with '\n', trailing blanks removed: for failure messages.
  std::string dump() const;

  // Whether the cells from column show the glyphs of the text. Codes that look alike (the
  // Latin a and the Cyrillic а) are told apart only here, where the text says which is meant;
  // the reading above takes the Latin one.
  bool shows(int row, int column, std::string_view utf8) const;
  bool contains(std::string_view utf8) const;

  // The cells (row, column; 0-based) whose dots are not those the renderer draws for expected
  // in any phase of the blink and of the cursor.
  std::vector<std::pair<int, int>> cellsUnlike(const ports::CellGrid& expected,
                                               const ports::CursorView& cursor) const;

 private:
  // The colour of each of the 720x400 dots, sampled at its centre.
  std::vector<std::uint32_t> samples_;
  std::vector<WindowCell> cells_;
};

}  // namespace numtrn::e2e
