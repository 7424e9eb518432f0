// The screen's text for screen readers: what the cells show, in Unicode.
#pragma once

#include <string>
#include <vector>

#include "ports/display.h"

namespace numtrn::platform {

// One row's glyphs from column `first` to `last` (1-80), UTF-8, the trailing blanks trimmed
// and, with trimLeading, the leading ones too.
std::string rowText(const ports::CellGrid& cells, int row, int first, int last, bool trimLeading);

// The 25 rows, first row first, each without its trailing blanks, joined by line feeds.
std::string screenText(const ports::CellGrid& cells);

// What the page announces when the drill turns to the pupil (it waits for a key): each row that
// changed since the last time, whole, one announcement for each. The line being typed, under the
// visible cursor, waits until it is done, so that an answer is announced with its verdict and not a
// key at a time.
class Announcer {
 public:
  std::vector<std::string> changes(const ports::CellGrid& cells, const ports::CursorView& cursor);

 private:
  ports::CellGrid said_{};
};

}  // namespace numtrn::platform
