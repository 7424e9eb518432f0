/*
 * Carries out each screen operation on one shared ScreenModel, which holds the cells, colours and
 * cursor positions, and hands the result to the display through present(). The drawing operations
 * first mark the screen as used, then check their arguments and change the model. That mark
 * decides two later paths: writeConsole sends its bytes to the plain stream until it is set, and
 * restoreTextScreen does nothing without it. The model keeps the drawing cursor and the console
 * cursor apart, and followCursor brings the second to the first.
 */
#include "console/text_screen.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "console/number_text.h"
#include "console/private/screen_model.h"

namespace numtrn::console {

using screen::kBlank;
using screen::kCarriageReturn;
using screen::kColumns;
using screen::kRows;
using screen::kWindowBottom;
using screen::kWindowTop;

namespace {

constexpr int kMaxArgument = 255;
constexpr int kMaxForeground = 31;
constexpr int kMaxBackground = 15;
constexpr int kMaxBorder = 15;
constexpr int kMaxCursorLine = 31;

// An omitted argument passes, as do 0 and 255; -1 and 256 raise the error.
void checkArgument(std::optional<int> value, const CallSite& site) {
  if (value && (*value < 0 || *value > kMaxArgument)) raiseRuntimeError(kIllegalFunctionCall, site);
}

// Tests the upper bound only: -1 would pass here, so checkArgument has to run on the same value
// first.
void checkRange(std::optional<int> value, int highest, const CallSite& site) {
  if (value && *value > highest) raiseRuntimeError(kIllegalFunctionCall, site);
}

}  // namespace

TextScreen::TextScreen(ports::Display& display, ports::Streams& streams)
    : model_(std::make_unique<ScreenModel>(display, streams)) {}

// Defined here because the header only declares ScreenModel, and unique_ptr needs the complete
// type to delete it.
TextScreen::~TextScreen() = default;

void TextScreen::initTextScreen() {
  model_->reset();
}

void TextScreen::restoreTextScreen() {
  ScreenModel& s = *model_;
  if (!s.screenUsed) return;
  // drawFunctionKeyLine takes no argument and serves both on and off, so the flag must be cleared
  // before the call.
  if (s.functionKeys) {
    s.functionKeys = false;
    s.drawFunctionKeyLine();
  }
  // The opposite direction to placeConsoleCursor: here the drawing cursor is moved to where the
  // console cursor stands.
  s.row = s.consoleRow;
  s.column = s.consoleColumn;
  s.editorCursor = false;
  s.restored = true;
  s.present();
}

// Mode 0 is the only one accepted; 1 to 255 pass checkArgument and are refused by the test after
// it. Accepting the mode neither clears the screen nor resets the colours.
void TextScreen::setScreenMode(int mode, CallSite site) {
  model_->markScreenUsed();
  checkArgument(mode, site);
  if (mode != 0) raiseRuntimeError(kIllegalFunctionCall, site);
  model_->present();
}

// An omitted colour keeps its current value: after setColor(15, 3), setColor(6) gives foreground 6
// on background 3. All the checks come before the first assignment, so a refused call leaves the
// three colours as they were.
void TextScreen::setColor(std::optional<int> foreground, std::optional<int> background,
                          std::optional<int> border, CallSite site) {
  ScreenModel& s = *model_;
  s.markScreenUsed();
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
  // Recomputed from the merged values because clearScreen fills with this attribute; the border
  // has no part in it.
  s.attribute = ports::makeAttribute(s.foreground, s.background);
  s.present();
}

// An omitted mode acts as 0 and clears everything. Mode 1 leaves the model's cells and cursor
// alone, and modes from 3 up are refused.
void TextScreen::clearScreen(std::optional<int> mode, CallSite site) {
  ScreenModel& s = *model_;
  s.markScreenUsed();
  checkArgument(mode, site);
  switch (mode.value_or(0)) {
    case 0:
      s.clearAll();
      s.followCursor();
      break;
    case 1:
      break;
    case 2:
      // Only rows 1 to 24 are filled, so a function key line on row 25 stays. The cursor is then
      // set by hand to the top left of the band.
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
  ScreenModel& s = *model_;
  s.markScreenUsed();
  for (const std::optional<int> argument : {row, column, visible, startLine, stopLine}) {
    checkArgument(argument, site);
  }
  checkRange(visible, 1, site);
  checkRange(startLine, kMaxCursorLine, site);
  checkRange(stopLine, kMaxCursorLine, site);
  // A start line may come alone and keeps the earlier end line, but an end line without a start
  // line is refused.
  if (stopLine && !startLine) raiseRuntimeError(kIllegalFunctionCall, site);
  if (visible) s.cursorFlag = *visible == 1;
  s.flagStartLine = startLine.value_or(s.flagStartLine);
  s.flagEndLine = stopLine.value_or(s.flagEndLine);

  // Row 25 lies below the scrolling band and is open to the cursor only while the function key
  // line is off. Row 0 passes checkArgument and is refused here.
  const bool rowAllowed =
      !row || (*row >= kWindowTop && *row <= kWindowBottom) || (*row == kRows && !s.functionKeys);
  if (!rowAllowed) raiseRuntimeError(kIllegalFunctionCall, site);
  if (column && (*column < 1 || *column > kColumns)) raiseRuntimeError(kIllegalFunctionCall, site);
  s.row = row.value_or(s.row);
  s.column = column.value_or(s.column);
  // While the cursor is hidden the console cursor stays behind, so a writeConsole that follows
  // does not start at the new row and column.
  if (s.cursorShown()) s.followCursor();
  s.present();
}

void TextScreen::printText(std::string_view text, LineEnd lineEnd) {
  ScreenModel& s = *model_;
  s.markScreenUsed();
  s.printText(text);
  // The line end goes through put like any other character, so it takes the same route as the text
  // before it.
  if (lineEnd == LineEnd::Yes) s.put(kCarriageReturn);
  s.present();
}

void TextScreen::printNumber(float value) {
  printText(numberText(value) + " ", LineEnd::No);
}

void TextScreen::printSpaces(int count) {
  ScreenModel& s = *model_;
  s.markScreenUsed();
  // Negative counts become 0 and whole rows drop out: 85 prints 5 blanks, and 80 prints none.
  const int blanks = std::max(count, 0) % kColumns;
  for (int i = 0; i < blanks; ++i) s.put(kBlank);
  s.present();
}

void TextScreen::putCharacter(std::uint8_t code) {
  ScreenModel& s = *model_;
  s.markScreenUsed();
  s.put(code);
  s.present();
}

void TextScreen::putScreenCharacter(std::uint8_t code) {
  ScreenModel& s = *model_;
  s.markScreenUsed();
  s.putOnScreen(code);
  s.present();
}

// Does not itself mark the screen as used, so a report written before any drawing stays on the
// plain stream.
void TextScreen::writeConsole(std::string_view bytes) {
  ScreenModel& s = *model_;
  // Before the screen is used, and with a redirected standard output, the console output is
  // the plain byte stream.
  if (!s.screenUsed || !s.streams.outputIsConsole()) {
    s.writeConsoleToStream(bytes);
    return;
  }
  for (const char c : bytes) s.writeConsoleByte(static_cast<std::uint8_t>(c));
  s.present();
}

void TextScreen::showCursor(bool insertShape) {
  ScreenModel& s = *model_;
  s.markScreenUsed();
  s.editorCursor = true;
  s.editorInsertShape = insertShape;
  s.followCursor();
  s.present();
}

void TextScreen::placeConsoleCursor() {
  model_->followCursor();
  model_->present();
}

void TextScreen::hideCursor() {
  model_->editorCursor = false;
  model_->present();
}

void TextScreen::ringBell() {
  model_->ringBell();
}

// The function is kept for later bells and replaces the one set before; whatever it refers to must
// stay valid for as long as this screen can ring.
void TextScreen::setBellWait(std::function<void()> waitUntilSilent) {
  model_->bellWait = std::move(waitUntilSilent);
}

void TextScreen::setFunctionKeyLine(bool on) {
  ScreenModel& s = *model_;
  s.markScreenUsed();
  // Set before drawing, since the drawing depends on it; from here on setCursor refuses row 25
  // while the line is on.
  s.functionKeys = on;
  s.drawFunctionKeyLine();
  s.present();
}

bool TextScreen::functionKeyLine() const {
  return model_->functionKeys;
}

// Refers to the live grid, so its contents change with later operations and it must not outlive
// the screen.
const ports::CellGrid& TextScreen::cells() const {
  return model_->cells;
}

ports::Cell TextScreen::cell(int row, int column) const {
  return model_->cellAt(row, column);
}

int TextScreen::cursorRow() const {
  return model_->row;
}

int TextScreen::cursorColumn() const {
  return model_->column;
}

ports::CursorView TextScreen::cursorView() const {
  return model_->view();
}

int TextScreen::foreground() const {
  return model_->foreground;
}

int TextScreen::background() const {
  return model_->background;
}

std::uint8_t TextScreen::attribute() const {
  return model_->attribute;
}

}  // namespace numtrn::console
