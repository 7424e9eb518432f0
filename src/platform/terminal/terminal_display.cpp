#include "platform/terminal/terminal_display.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <string_view>

#include "platform/system/posix_streams.h"
#include "platform/terminal/terminal_restore.h"

namespace numtrn::platform {
namespace {

// What the screen is erased to: the PC's blank, light grey on black, which is what most of a
// new frame is and needs no drawing then.
constexpr ports::Cell kErasedCell{};

constexpr std::wstring_view kNoticeRussian = L"Окно терминала слишком мало: нужно 80×25";
constexpr std::wstring_view kNoticeEnglish = L"Terminal too small: 80×25 needed";
constexpr std::wstring_view kNoticeSeparator = L" / ";

// DECSCUSR: 1 a blinking block, 3 a blinking underline, as the PC's cursor blinks.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

std::string cursorShapeSequence(const std::string& setShape, int shape) {
  if (setShape.empty()) return {};
  const char* sequence = tiparm(setShape.c_str(), shape);
  return sequence != nullptr ? sequence : std::string();
}

// The insert shape covers half the cell or more; the normal one is a line or two at its foot.
bool isBlockShape(const ports::CursorView& cursor) {
  return cursor.endLine < cursor.startLine || cursor.endLine - cursor.startLine >= 2;
}

void putLine(int row, std::wstring_view notice) {
  const std::wstring text = drawable(notice);
  const int width = std::min(static_cast<int>(text.size()), COLS);
  const int column = std::max(0, (COLS - width) / 2);
  mvwaddnwstr(stdscr, row, column, text.data(), width);
}

}  // namespace

TerminalDisplay::TerminalDisplay(TerminalSession& session)
    : session_(session), depth_(colourDepthFor(COLORS)), colours_(has_colors()) {
  lastScreenTerminal_ = {
      .depth = depth_,
      .widthColumns = COLS,
      .resetAttributes = session_.capability("sgr0"),
      .boldOn = session_.capability("bold"),
      .blinkOn = session_.capability("blink"),
      .setForeground = colours_ ? session_.capability("setaf") : std::string(),
      .setBackground = colours_ ? session_.capability("setab") : std::string(),
      .cursorUp = session_.capability("cuu"),
      .cursorUpOne = session_.capability("cuu1"),
      .cursorRight = session_.capability("cuf"),
      .cursorRightOne = session_.capability("cuf1"),
  };
  const std::string setShape = session_.capability("Ss");
  underlineShape_ = cursorShapeSequence(setShape, kBlinkingUnderline);
  blockShape_ = cursorShapeSequence(setShape, kBlinkingBlock);
  const auto locked = session_.lock();
  layOutLocked();
}

void TerminalDisplay::present(const ports::CellGrid& cells, const ports::CursorView& cursor) {
  const auto locked = session_.lock();
  presentLocked(cells, cursor);
}

void TerminalDisplay::presentLocked(const ports::CellGrid& cells, const ports::CursorView& cursor) {
  // The services present after every operation; most leave the screen as it was.
  if (drawnValid_ && cells == drawn_ && cursor == cursor_) return;
  framePresented_ = true;
  frame_ = cells;
  cursor_ = cursor;
  if (!session_.isOpen()) return;
  if (!tooSmall_) drawFrame();
  // What the normal screen keeps should a signal end the program before the next frame; made
  // once the frame is out, so that it does not hold the frame up.
  setEmergencyFarewell(lastScreenLocked());
}

void TerminalDisplay::drawFrame() {
  if (!cursor_.visible) hideCursor();
  drawCells();
  if (cursor_.visible) {
    const int row = std::clamp(cursor_.row, 1, ports::kScreenRows) - 1;
    // The pending wrap (column 81) shows at the row's last column.
    const int column = std::clamp(cursor_.column, 1, ports::kScreenColumns) - 1;
    wmove(stdscr, top_ + row, left_ + column);
  }
  wnoutrefresh(stdscr);
  doupdate();
  if (cursor_.visible) showCursor();
}

void TerminalDisplay::ringBell() {
  const auto locked = session_.lock();
  if (session_.isOpen()) beep();
}

void TerminalDisplay::resizedLocked() {
  if (session_.isOpen()) layOutLocked();
}

void TerminalDisplay::sizeMayHaveChanged() {
  const auto locked = session_.lock();
  sizeMayHaveChangedLocked();
}

void TerminalDisplay::sizeMayHaveChangedLocked() {
  if (!session_.isOpen()) return;
  // The library takes a new size it was told of when it next updates the terminal.
  doupdate();
  if (LINES != laidOutLines_ || COLS != laidOutColumns_) layOutLocked();
}

std::string TerminalDisplay::lastScreenLocked() const {
  return lastScreenText(frame_, cursor_, lastScreenTerminal_, glyphs_);
}

std::string TerminalDisplay::farewellText() const {
  const auto locked = session_.lock();
  std::string text = lastScreenLocked();
  if (cursor_.column > 1) text += "\r\n";
  return text;
}

void TerminalDisplay::layOutLocked() {
  laidOutLines_ = LINES;
  laidOutColumns_ = COLS;
  lastScreenTerminal_.widthColumns = COLS;
  tooSmall_ = LINES < ports::kScreenRows || COLS < ports::kScreenColumns;
  if (tooSmall_) {
    drawNotice();
    return;
  }
  top_ = (LINES - ports::kScreenRows) / 2;
  left_ = (COLS - ports::kScreenColumns) / 2;
  // Around the screen the terminal is black, whatever its own background.
  wbkgdset(stdscr, static_cast<chtype>(kErasedCell.code) |
                       static_cast<chtype>(COLOR_PAIR(colourPair(kErasedCell.attribute))));
  werase(stdscr);
  wbkgdset(stdscr, static_cast<chtype>(' '));
  drawnValid_ = false;
  // Before the program's first frame the terminal is left as it is, to be drawn once.
  if (framePresented_) presentLocked(frame_, cursor_);
}

void TerminalDisplay::drawCells() {
  for (int row = 0; row < ports::kScreenRows; ++row) {
    for (int column = 0; column < ports::kScreenColumns; ++column) {
      const std::size_t index = ports::cellIndex(row + 1, column + 1);
      const ports::Cell cell = frame_[index];
      // Without a frame drawn, the screen is the one layOut() has just erased.
      if (cell == (drawnValid_ ? drawn_[index] : kErasedCell)) continue;
      attr_t attributes = A_NORMAL;
      if (ports::blinks(cell)) attributes |= A_BLINK;
      if (brightThroughBold(depth_, ports::foregroundOf(cell))) attributes |= A_BOLD;
      const wchar_t glyph[2] = {glyphs_.characterOf(cell.code), L'\0'};
      cchar_t character{};
      setcchar(&character, glyph, attributes, colourPair(cell.attribute), nullptr);
      mvwadd_wch(stdscr, top_ + row, left_ + column, &character);
    }
  }
  drawn_ = frame_;
  drawnValid_ = true;
}

void TerminalDisplay::showCursor() {
  const bool block = isBlockShape(cursor_);
  const bool haveShapes = !blockShape_.empty();
  const int visibility = haveShapes || !block ? 1 : 2;
  const bool visibilityChanged = visibility != visibility_;
  setVisibility(visibility);
  // Making the cursor visible may reset its blinking, so the shape follows every change.
  if (haveShapes && (visibilityChanged || !shapeShown_ || block != blockShown_)) {
    writeFully(session_.outputFd(), block ? blockShape_ : underlineShape_);
    shapeShown_ = true;
    blockShown_ = block;
  }
}

void TerminalDisplay::hideCursor() {
  setVisibility(0);
}

void TerminalDisplay::setVisibility(int visibility) {
  if (visibility == visibility_) return;
  curs_set(visibility);
  visibility_ = visibility;
}

void TerminalDisplay::drawNotice() {
  hideCursor();
  wbkgdset(stdscr, static_cast<chtype>(' '));
  werase(stdscr);
  const int middle = std::max(0, (LINES - 1) / 2);
  const std::size_t oneLine =
      kNoticeRussian.size() + kNoticeSeparator.size() + kNoticeEnglish.size();
  if (static_cast<std::size_t>(COLS) >= oneLine) {
    std::wstring notice(kNoticeRussian);
    notice += kNoticeSeparator;
    notice += kNoticeEnglish;
    putLine(middle, notice);
  } else {
    putLine(middle, kNoticeRussian);
    if (middle + 1 < LINES) putLine(middle + 1, kNoticeEnglish);
  }
  wnoutrefresh(stdscr);
  doupdate();
  drawnValid_ = false;
}

short TerminalDisplay::colourPair(std::uint8_t attribute) {
  if (!colours_) return 0;
  const int foreground = ports::foregroundOf(attribute);
  const int background = ports::backgroundOf(attribute);
  const int foregroundIndex =
      depth_ == ColourDepth::Eight ? terminalColour(depth_, foreground) : foreground;
  const std::size_t index = static_cast<std::size_t>(foregroundIndex) * 8 + background;
  if (pairs_[index] == 0 && nextPair_ < COLOR_PAIRS) {
    init_pair(nextPair_, static_cast<short>(terminalColour(depth_, foreground)),
              static_cast<short>(terminalColour(depth_, background)));
    pairs_[index] = nextPair_++;
  }
  return pairs_[index];
}

}  // namespace numtrn::platform
