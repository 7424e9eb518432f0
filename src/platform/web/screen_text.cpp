/*
 * Reads the screen's cells as text and picks the rows to announce. Rows and columns count from 1.
 * The announcer keeps the cells as it last took them and compares only their codes, so a cell that
 * differs in anything else is not announced.
 */
#include "platform/web/screen_text.h"

#include "codepage/cp866.h"

namespace numtrn::platform {

namespace {

// Code 0 counts as a space, so it is trimmed like one.
bool blank(const ports::Cell& cell) {
  return cell.code == ' ' || cell.code == 0;
}

}  // namespace

// In a blank row the trimming carries one bound past the other, and the text comes out empty.
std::string rowText(const ports::CellGrid& cells, int row, int first, int last, bool trimLeading) {
  while (trimLeading && first <= last && blank(cells[ports::cellIndex(row, first)])) ++first;
  while (last >= first && blank(cells[ports::cellIndex(row, last)])) --last;
  std::string text;
  for (int column = first; column <= last; ++column) {
    const std::uint8_t code = cells[ports::cellIndex(row, column)].code;
    codepage::appendUtf8(
        text, blank(cells[ports::cellIndex(row, column)]) ? U' ' : codepage::glyphForCode(code));
  }
  return text;
}

std::string screenText(const ports::CellGrid& cells) {
  std::string text;
  for (int row = 1; row <= ports::kScreenRows; ++row) {
    if (row > 1) text += '\n';
    text += rowText(cells, row, 1, ports::kScreenColumns, false);
  }
  return text;
}

std::vector<std::string> Announcer::changes(const ports::CellGrid& cells,
                                            const ports::CursorView& cursor) {
  std::vector<std::string> said;
  for (int row = 1; row <= ports::kScreenRows; ++row) {
    // The skipped row is not copied to said_, so its change is still found once the cursor has
    // moved on or is hidden.
    if (cursor.visible && row == cursor.row) continue;
    bool changed = false;
    for (int column = 1; column <= ports::kScreenColumns && !changed; ++column) {
      const std::size_t index = ports::cellIndex(row, column);
      changed = cells[index].code != said_[index].code;
    }
    if (!changed) continue;
    // Done for a row gone blank too, though nothing is said of it, so the same text coming back is
    // announced again.
    for (int column = 1; column <= ports::kScreenColumns; ++column) {
      said_[ports::cellIndex(row, column)] = cells[ports::cellIndex(row, column)];
    }
    // The whole row: a new question that begins as the one before it did is still heard whole.
    std::string text = rowText(cells, row, 1, ports::kScreenColumns, true);
    if (!text.empty()) said.push_back(std::move(text));
  }
  return said;
}

}  // namespace numtrn::platform
