#include "console/private/screen_model.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "console/tab_stops.h"

namespace numtrn::console {

using screen::kBlank;
using screen::kCarriageReturn;
using screen::kColumns;
using screen::kInsertEndLine;
using screen::kInsertStartLine;
using screen::kNormalEndLine;
using screen::kNormalStartLine;
using screen::kRows;
using screen::kStartAttribute;
using screen::kStartBackground;
using screen::kStartForeground;
using screen::kWindowBottom;
using screen::kWindowTop;

namespace {

constexpr int kFunctionKeyCount = 10;
constexpr int kFunctionKeySpacing = 8;

constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kHome = 11;
constexpr std::uint8_t kClear = 12;
constexpr std::uint8_t kRight = 28;
constexpr std::uint8_t kLeft = 29;
constexpr std::uint8_t kUp = 30;
constexpr std::uint8_t kDown = 31;

constexpr std::string_view kStreamLineEnd = "\r\n";

using CodeSet = std::array<bool, 256>;

constexpr CodeSet codeSet(std::initializer_list<std::uint8_t> codes) {
  CodeSet set{};
  for (const std::uint8_t code : codes) set[code] = true;
  return set;
}

// Codes the screen acts on instead of showing their glyph.
constexpr CodeSet kScreenActions =
    codeSet({kBell, kTab, kLineFeed, kHome, kClear, kCarriageReturn, kRight, kLeft, kUp, kDown});
// Codes a redirected standard output gets in another form than the byte itself.
constexpr CodeSet kStreamActions = codeSet({kBell, kTab, kLineFeed, kCarriageReturn});

bool hasAction(std::string_view text, const CodeSet& actions) {
  return std::any_of(text.begin(), text.end(),
                     [&actions](char c) { return actions[static_cast<std::uint8_t>(c)]; });
}

bool inWindow(int row) {
  return row >= kWindowTop && row <= kWindowBottom;
}

}  // namespace

void ScreenModel::reset() {
  cells.fill(ports::Cell{kBlank, kStartAttribute});
  row = column = consoleRow = consoleColumn = 1;
  foreground = kStartForeground;
  background = kStartBackground;
  border = 0;
  attribute = kStartAttribute;
  cursorFlag = editorCursor = editorInsertShape = restored = false;
  flagStartLine = kNormalStartLine;
  flagEndLine = kNormalEndLine;
  functionKeys = screenUsed = false;
  streamColumn = 0;
  cellsChanged = false;
  presentedCursor.reset();
}

// The terminal is taken to be in 80x25 colour text mode already and blank, so there is no mode
// to set and no scroll pending: the first operation only has to show the screen.
void ScreenModel::markScreenUsed() {
  if (screenUsed) return;
  screenUsed = true;
  cellsChanged = true;
}

void ScreenModel::present() {
  if (!screenUsed) return;
  const ports::CursorView cursor = view();
  if (!cellsChanged && presentedCursor == cursor) return;
  display.present(cells, cursor);
  cellsChanged = false;
  presentedCursor = cursor;
}

ports::CursorView ScreenModel::view() const {
  ports::CursorView cursor{consoleRow, consoleColumn, cursorShown(), kNormalStartLine,
                           kNormalEndLine};
  if (restored) return cursor;
  if (editorCursor) {
    if (editorInsertShape) {
      cursor.startLine = kInsertStartLine;
      cursor.endLine = kInsertEndLine;
    }
  } else if (cursorFlag) {
    cursor.startLine = flagStartLine;
    cursor.endLine = flagEndLine;
  }
  return cursor;
}

void ScreenModel::fillRows(int first, int last, std::uint8_t attr) {
  std::fill(&cellAt(first, 1), &cellAt(last, kColumns) + 1, ports::Cell{kBlank, attr});
  cellsChanged = true;
}

void ScreenModel::drawFunctionKeyLine() {
  fillRows(kRows, kRows, attribute);
  if (!functionKeys) return;
  for (int key = 1; key <= kFunctionKeyCount; ++key) {
    int labelColumn = 1 + (key - 1) * kFunctionKeySpacing;
    for (const char c : std::to_string(key)) {
      cellAt(kRows, labelColumn++) = {static_cast<std::uint8_t>(c), attribute};
    }
  }
}

void ScreenModel::clearAll() {
  fillRows(kWindowTop, kWindowBottom, attribute);
  drawFunctionKeyLine();
  row = kWindowTop;
  column = 1;
}

void ScreenModel::scrollWindow() {
  std::copy(&cellAt(kWindowTop + 1, 1), &cellAt(kWindowBottom, kColumns) + 1,
            &cellAt(kWindowTop, 1));
  fillRows(kWindowBottom, kWindowBottom, attribute);
}

// From the window bottom, and from the row below it, the window scrolls instead.
void ScreenModel::newLine() {
  column = 1;
  if (row >= kWindowBottom) {
    scrollWindow();
    row = kWindowBottom;
  } else {
    ++row;
  }
}

// A character filling column 80 leaves the cursor at 81; the wrap waits for the next one, so a
// text ending at the right edge of row 24 does not scroll the screen.
void ScreenModel::showGlyph(std::uint8_t code) {
  if (column > kColumns) newLine();
  cellAt(row, column) = {code, attribute};
  ++column;
  cellsChanged = true;
}

void ScreenModel::putOnScreen(std::uint8_t code) {
  switch (code) {
    case kBell:
      ringBell();
      break;
    case kTab:
      do {
        showGlyph(kBlank);
      } while ((column - 1) % kTabWidth != 0);
      break;
    case kLineFeed:
    case kCarriageReturn:
      newLine();
      break;
    case kHome:
      row = kWindowTop;
      column = 1;
      break;
    case kClear:
      clearAll();
      break;
    case kRight:
      if (column < kColumns) {
        ++column;
      } else if (inWindow(row) && inWindow(row + 1)) {
        ++row;
        column = 1;
      }
      break;
    case kLeft:
      if (column > 1) {
        column = std::min(column, kColumns + 1) - 1;
      } else if (inWindow(row - 1)) {
        --row;
        column = kColumns;
      }
      break;
    case kUp:
      if (inWindow(row) && row > kWindowTop) --row;
      break;
    case kDown:
      if (inWindow(row) && row < kWindowBottom) ++row;
      break;
    default:
      showGlyph(code);
      break;
  }
  followCursor();
}

void ScreenModel::putOnStream(std::uint8_t code) {
  switch (code) {
    case kLineFeed:
    case kCarriageReturn:
      writeStream(kStreamLineEnd);
      streamColumn = 0;
      break;
    case kTab:
      do {
        writeStream(" ");
        ++streamColumn;
      } while (streamColumn % kTabWidth != 0);
      break;
    case kBell:
      // The bell goes where the operating system's console output goes: into the stream.
      if (bellWait) bellWait();
      writeStream("\a");
      break;
    default: {
      const char byte = static_cast<char>(code);
      writeStream(std::string_view(&byte, 1));
      ++streamColumn;
      break;
    }
  }
}

void ScreenModel::ringBell() {
  // What was printed before the bell is on screen while the bell waits for the melody.
  present();
  if (bellWait) bellWait();
  display.ringBell();
}

// A text longer than the rest of the current line starts on the next one, unless the line is
// still empty.
void ScreenModel::fit(std::size_t length, bool toScreen) {
  const int used = toScreen ? column - 1 : streamColumn;
  if (used == 0 || length <= static_cast<std::size_t>(std::max(kColumns - used, 0))) return;
  if (toScreen) {
    newLine();
    followCursor();
  } else {
    putOnStream(kCarriageReturn);
  }
}

void ScreenModel::printText(std::string_view text) {
  const bool toScreen = streams.outputIsConsole();
  fit(text.size(), toScreen);
  if (text.empty()) return;
  if (toScreen) {
    if (column + static_cast<int>(text.size()) - 1 <= kColumns &&
        !hasAction(text, kScreenActions)) {
      ports::Cell* cell = &cellAt(row, column);
      for (const char c : text) *cell++ = {static_cast<std::uint8_t>(c), attribute};
      column += static_cast<int>(text.size());
      cellsChanged = true;
      followCursor();
    } else {
      for (const char c : text) putOnScreen(static_cast<std::uint8_t>(c));
    }
  } else if (!hasAction(text, kStreamActions)) {
    writeStream(text);
    streamColumn += static_cast<int>(text.size());
  } else {
    for (const char c : text) putOnStream(static_cast<std::uint8_t>(c));
  }
}

// A teletype: it wraps at once at the right edge and scrolls the whole screen from the last
// row, the new row taking the colours of the cell the cursor stood on.
void ScreenModel::consoleLineFeed() {
  if (consoleRow < kRows) {
    ++consoleRow;
    return;
  }
  const std::uint8_t attr = cellAt(consoleRow, std::min(consoleColumn, kColumns)).attribute;
  std::copy(&cellAt(2, 1), &cellAt(kRows, kColumns) + 1, &cellAt(1, 1));
  fillRows(kRows, kRows, attr);
}

void ScreenModel::writeConsoleByte(std::uint8_t code) {
  switch (code) {
    case kCarriageReturn:
      consoleColumn = 1;
      break;
    case kLineFeed:
      consoleLineFeed();
      break;
    case kBell:
      ringBell();
      break;
    default:
      // The screen's own output may have left the cursor on a pending wrap.
      if (consoleColumn > kColumns) {
        consoleColumn = 1;
        consoleLineFeed();
      }
      cellAt(consoleRow, consoleColumn).code = code;
      cellsChanged = true;
      if (++consoleColumn > kColumns) {
        consoleColumn = 1;
        consoleLineFeed();
      }
      break;
  }
}

void ScreenModel::writeConsoleToStream(std::string_view bytes) {
  writeStream(bytes);
  for (const char c : bytes) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code == kCarriageReturn || code == kLineFeed) {
      streamColumn = 0;
    } else if (code != kBell) {
      ++streamColumn;
    }
  }
}

}  // namespace numtrn::console
