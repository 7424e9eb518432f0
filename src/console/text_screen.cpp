#include "console/text_screen.h"

#include <algorithm>
#include <utility>

namespace numtrn::console {

namespace {

constexpr int kRows = ports::kScreenRows;
constexpr int kColumns = ports::kScreenColumns;
constexpr int kWindowTop = 1;
constexpr int kWindowBottom = kRows - 1;
constexpr int kTabWidth = 8;
constexpr int kFunctionKeyCount = 10;
constexpr int kFunctionKeySpacing = 8;

constexpr std::uint8_t kStartAttribute = 0x07;
constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kHome = 11;
constexpr std::uint8_t kClear = 12;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kRight = 28;
constexpr std::uint8_t kLeft = 29;
constexpr std::uint8_t kUp = 30;
constexpr std::uint8_t kDown = 31;

constexpr int kNormalStartLine = 7;
constexpr int kNormalEndLine = 7;
constexpr int kInsertStartLine = 4;
constexpr int kInsertEndLine = 7;

constexpr int kMaxArgument = 255;
constexpr int kMaxForeground = 31;
constexpr int kMaxBackground = 15;
constexpr int kMaxBorder = 15;
constexpr int kMaxCursorLine = 31;

constexpr std::string_view kStreamLineEnd = "\r\n";

// Codes the screen acts on instead of showing their glyph.
bool actsOnScreen(std::uint8_t code) {
  return code == kBell || code == kTab || code == kLineFeed || code == kHome || code == kClear ||
         code == kCarriageReturn || (code >= kRight && code <= kDown);
}

// Codes a redirected standard output gets in another form than the byte itself.
bool actsOnStream(std::uint8_t code) {
  return code == kBell || code == kTab || code == kLineFeed || code == kCarriageReturn;
}

bool hasCode(std::string_view text, bool (*acts)(std::uint8_t)) {
  return std::any_of(text.begin(), text.end(),
                     [acts](char c) { return acts(static_cast<std::uint8_t>(c)); });
}

void checkArgument(std::optional<int> value, const CallSite& site) {
  if (value && (*value < 0 || *value > kMaxArgument)) raiseRuntimeError(kIllegalFunctionCall, site);
}

void checkRange(std::optional<int> value, int highest, const CallSite& site) {
  if (value && *value > highest) raiseRuntimeError(kIllegalFunctionCall, site);
}

}  // namespace

struct TextScreen::State {
  State(ports::Display& displayPort, ports::Streams& streamsPort)
      : display(displayPort), streams(streamsPort) {}

  ports::Display& display;
  ports::Streams& streams;

  ports::CellGrid cells{};
  // The logical output position; column 81 is a pending wrap.
  int row = 1;
  int column = 1;
  // Where the hardware cursor stands: it follows character output, and explicit moves only
  // while the cursor is shown. The operating system's console output writes here.
  int consoleRow = 1;
  int consoleColumn = 1;

  int foreground = 7;
  int background = 0;
  int border = 0;
  std::uint8_t attribute = kStartAttribute;

  // Shown outside keyboard input, by setCursor's visible argument, in its own shape.
  bool cursorFlag = false;
  int flagStartLine = kNormalStartLine;
  int flagEndLine = kNormalEndLine;
  // Shown by the line editor while it waits for a key.
  bool editorCursor = false;
  bool editorInsertShape = false;
  // Shown for good once the program has ended.
  bool restored = false;

  bool functionKeys = false;
  bool screenUsed = false;
  // Columns written to a redirected standard output since its last line end.
  int streamColumn = 0;

  std::function<void()> bellWait;

  bool cellsChanged = false;
  std::optional<ports::CursorView> presentedCursor;

  static std::size_t index(int r, int c) {
    return static_cast<std::size_t>((r - 1) * kColumns + (c - 1));
  }
  ports::Cell& cellAt(int r, int c) { return cells[index(r, c)]; }
  const ports::Cell& cellAt(int r, int c) const { return cells[index(r, c)]; }

  void reset() {
    cells.fill(ports::Cell{kBlank, kStartAttribute});
    row = column = consoleRow = consoleColumn = 1;
    foreground = 7;
    background = border = 0;
    attribute = kStartAttribute;
    cursorFlag = editorCursor = editorInsertShape = restored = false;
    flagStartLine = kNormalStartLine;
    flagEndLine = kNormalEndLine;
    functionKeys = screenUsed = false;
    streamColumn = 0;
    cellsChanged = false;
    presentedCursor.reset();
  }

  // The deferred start-up: the display is already in 80x25 colour text mode, so the first
  // operation only has to show the screen.
  void start() {
    if (screenUsed) return;
    screenUsed = true;
    cellsChanged = true;
  }

  bool cursorShown() const { return restored || editorCursor || cursorFlag; }

  ports::CursorView view() const {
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

  void followCursor() {
    consoleRow = row;
    consoleColumn = column;
  }

  // Hands the model to the display once per operation, if anything it shows has changed.
  void present() {
    if (!screenUsed) return;
    const ports::CursorView cursor = view();
    if (!cellsChanged && presentedCursor == cursor) return;
    display.present(cells, cursor);
    cellsChanged = false;
    presentedCursor = cursor;
  }

  void fillRows(int first, int last, std::uint8_t attr) {
    std::fill(&cellAt(first, 1), &cellAt(last, kColumns) + 1, ports::Cell{kBlank, attr});
    cellsChanged = true;
  }

  void drawFunctionKeyLine() {
    fillRows(kRows, kRows, attribute);
    if (!functionKeys) return;
    for (int key = 1; key <= kFunctionKeyCount; ++key) {
      const std::string label = std::to_string(key);
      int labelColumn = 1 + (key - 1) * kFunctionKeySpacing;
      for (const char c : label)
        cellAt(kRows, labelColumn++) = {static_cast<std::uint8_t>(c), attribute};
    }
  }

  void clearAll() {
    fillRows(kWindowTop, kWindowBottom, attribute);
    drawFunctionKeyLine();
    row = kWindowTop;
    column = 1;
  }

  void scrollWindow() {
    std::copy(&cellAt(kWindowTop + 1, 1), &cellAt(kWindowBottom, kColumns) + 1,
              &cellAt(kWindowTop, 1));
    fillRows(kWindowBottom, kWindowBottom, attribute);
  }

  void newLine() {
    column = 1;
    if (row == kWindowBottom || row == kRows) {
      scrollWindow();
      row = kWindowBottom;
    } else {
      ++row;
    }
  }

  void showGlyph(std::uint8_t code) {
    if (column > kColumns) newLine();
    cellAt(row, column) = {code, attribute};
    ++column;
    cellsChanged = true;
  }

  bool inWindow(int r) const { return r >= kWindowTop && r <= kWindowBottom; }

  void putOnScreen(std::uint8_t code) {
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

  void writeStream(std::string_view bytes) { streams.writeOutput(bytes); }

  void putOnStream(std::uint8_t code) {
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

  void put(std::uint8_t code) {
    if (streams.outputIsConsole()) {
      putOnScreen(code);
    } else {
      putOnStream(code);
    }
  }

  void ringBell() {
    // What was printed before the bell is on screen while the bell waits for the melody.
    present();
    if (bellWait) bellWait();
    display.ringBell();
  }

  // A new line first when a text does not fit in the rest of the current line.
  void fit(std::size_t length, bool toScreen) {
    const int used = toScreen ? column - 1 : streamColumn;
    if (used == 0 || length <= static_cast<std::size_t>(std::max(kColumns - used, 0))) return;
    if (toScreen) {
      newLine();
      followCursor();
    } else {
      putOnStream(kCarriageReturn);
    }
  }

  void printText(std::string_view text) {
    const bool toScreen = streams.outputIsConsole();
    fit(text.size(), toScreen);
    if (text.empty()) return;
    if (toScreen && column + static_cast<int>(text.size()) - 1 <= kColumns &&
        !hasCode(text, actsOnScreen)) {
      ports::Cell* cell = &cellAt(row, column);
      for (const char c : text) *cell++ = {static_cast<std::uint8_t>(c), attribute};
      column += static_cast<int>(text.size());
      cellsChanged = true;
      followCursor();
      return;
    }
    if (!toScreen && !hasCode(text, actsOnStream)) {
      writeStream(text);
      streamColumn += static_cast<int>(text.size());
      return;
    }
    for (const char c : text) put(static_cast<std::uint8_t>(c));
  }

  // The teletype of the operating system's console output: it wraps at once at the right
  // edge and scrolls the whole screen from the last row.
  void consoleLineFeed() {
    if (consoleRow < kRows) {
      ++consoleRow;
      return;
    }
    const std::uint8_t attr = cellAt(consoleRow, std::min(consoleColumn, kColumns)).attribute;
    std::copy(&cellAt(2, 1), &cellAt(kRows, kColumns) + 1, &cellAt(1, 1));
    fillRows(kRows, kRows, attr);
  }

  void writeConsoleByte(std::uint8_t code) {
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
};

TextScreen::TextScreen(ports::Display& display, ports::Streams& streams)
    : state_(std::make_unique<State>(display, streams)) {}

TextScreen::~TextScreen() = default;

void TextScreen::initTextScreen() {
  state_->reset();
}

void TextScreen::restoreTextScreen() {
  State& s = *state_;
  if (!s.screenUsed) return;
  if (s.functionKeys) {
    s.functionKeys = false;
    s.drawFunctionKeyLine();
  }
  s.row = s.consoleRow;
  s.column = s.consoleColumn;
  s.editorCursor = false;
  s.restored = true;
  s.present();
}

void TextScreen::setScreenMode(int mode, CallSite site) {
  state_->start();
  checkArgument(mode, site);
  if (mode != 0) raiseRuntimeError(kIllegalFunctionCall, site);
  state_->present();
}

void TextScreen::setColor(std::optional<int> foreground, std::optional<int> background,
                          std::optional<int> border, CallSite site) {
  State& s = *state_;
  s.start();
  if (!foreground && !background && !border) raiseRuntimeError(kIllegalFunctionCall, site);
  checkArgument(foreground, site);
  checkArgument(background, site);
  checkArgument(border, site);
  checkRange(foreground, kMaxForeground, site);
  checkRange(background, kMaxBackground, site);
  checkRange(border, kMaxBorder, site);
  s.foreground = foreground.value_or(s.foreground);
  s.background = background.value_or(s.background);
  s.border = border.value_or(s.border);
  s.attribute = cellAttribute(s.foreground, s.background);
  s.present();
}

void TextScreen::clearScreen(std::optional<int> mode, CallSite site) {
  State& s = *state_;
  s.start();
  checkArgument(mode, site);
  switch (mode.value_or(0)) {
    case 0:
      s.clearAll();
      s.followCursor();
      break;
    case 1:
      break;
    case 2:
      s.fillRows(kWindowTop, kWindowBottom, s.attribute);
      s.row = kWindowTop;
      s.column = 1;
      s.followCursor();
      break;
    default:
      raiseRuntimeError(kIllegalFunctionCall, site);
  }
  s.present();
}

void TextScreen::setCursor(std::optional<int> row, std::optional<int> column,
                           std::optional<int> visible, std::optional<int> startLine,
                           std::optional<int> stopLine, CallSite site) {
  State& s = *state_;
  s.start();
  for (const std::optional<int> argument : {row, column, visible, startLine, stopLine}) {
    checkArgument(argument, site);
  }
  checkRange(visible, 1, site);
  checkRange(startLine, kMaxCursorLine, site);
  checkRange(stopLine, kMaxCursorLine, site);
  if (stopLine && !startLine) raiseRuntimeError(kIllegalFunctionCall, site);
  if (visible) s.cursorFlag = *visible == 1;
  s.flagStartLine = startLine.value_or(s.flagStartLine);
  s.flagEndLine = stopLine.value_or(s.flagEndLine);

  const bool rowAllowed =
      !row || (*row >= kWindowTop && *row <= kWindowBottom) || (*row == kRows && !s.functionKeys);
  if (!rowAllowed) raiseRuntimeError(kIllegalFunctionCall, site);
  if (column && (*column < 1 || *column > kColumns)) raiseRuntimeError(kIllegalFunctionCall, site);
  s.row = row.value_or(s.row);
  s.column = column.value_or(s.column);
  if (s.cursorShown()) s.followCursor();
  s.present();
}

void TextScreen::printText(std::string_view text, bool lineEnd) {
  State& s = *state_;
  s.start();
  s.printText(text);
  if (lineEnd) s.put(kCarriageReturn);
  s.present();
}

void TextScreen::printNumber(float value) {
  printText(numberText(value) + " ", false);
}

void TextScreen::printSpaces(int count) {
  State& s = *state_;
  s.start();
  const int blanks = std::max(count, 0) % kColumns;
  for (int i = 0; i < blanks; ++i) s.put(kBlank);
  s.present();
}

void TextScreen::putCharacter(std::uint8_t code) {
  State& s = *state_;
  s.start();
  s.put(code);
  s.present();
}

void TextScreen::putScreenCharacter(std::uint8_t code) {
  State& s = *state_;
  s.start();
  s.putOnScreen(code);
  s.present();
}

void TextScreen::writeConsole(std::string_view bytes) {
  State& s = *state_;
  // Before the screen is used, and with a redirected standard output, the console output is
  // the plain byte stream.
  if (!s.screenUsed || !s.streams.outputIsConsole()) {
    s.writeStream(bytes);
    for (const char c : bytes) {
      const auto code = static_cast<std::uint8_t>(c);
      if (code == kCarriageReturn || code == kLineFeed) {
        s.streamColumn = 0;
      } else if (code != kBell) {
        ++s.streamColumn;
      }
    }
    return;
  }
  for (const char c : bytes) s.writeConsoleByte(static_cast<std::uint8_t>(c));
  s.present();
}

void TextScreen::showCursor(bool insertShape) {
  State& s = *state_;
  s.start();
  s.editorCursor = true;
  s.editorInsertShape = insertShape;
  s.followCursor();
  s.present();
}

void TextScreen::hideCursor() {
  state_->editorCursor = false;
  state_->present();
}

void TextScreen::ringBell() {
  state_->ringBell();
}

void TextScreen::setBellWait(std::function<void()> waitUntilSilent) {
  state_->bellWait = std::move(waitUntilSilent);
}

void TextScreen::setFunctionKeyLine(bool on) {
  State& s = *state_;
  s.start();
  s.functionKeys = on;
  s.drawFunctionKeyLine();
  s.present();
}

bool TextScreen::functionKeyLine() const {
  return state_->functionKeys;
}

const ports::CellGrid& TextScreen::cells() const {
  return state_->cells;
}

ports::Cell TextScreen::cell(int row, int column) const {
  return state_->cellAt(row, column);
}

int TextScreen::cursorRow() const {
  return state_->row;
}

int TextScreen::cursorColumn() const {
  return state_->column;
}

ports::CursorView TextScreen::cursorView() const {
  return state_->view();
}

int TextScreen::foreground() const {
  return state_->foreground;
}

int TextScreen::background() const {
  return state_->background;
}

std::uint8_t TextScreen::attribute() const {
  return state_->attribute;
}

bool TextScreen::outputIsConsole() const {
  return state_->streams.outputIsConsole();
}

}  // namespace numtrn::console
