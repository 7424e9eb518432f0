// The state behind the text screen and the ways a character reaches the cells: the screen with its
// control codes, a redirected standard output, and the operating system's console output.
// Only the text screen's own sources include this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "ports/cell.h"
#include "ports/display.h"
#include "ports/streams.h"

namespace numtrn::console {

namespace screen {

inline constexpr int kRows = ports::kScreenRows;
inline constexpr int kColumns = ports::kScreenColumns;
// The band of rows that scrolls; the last row lies outside it.
inline constexpr int kWindowTop = 1;
inline constexpr int kWindowBottom = kRows - 1;

inline constexpr std::uint8_t kStartAttribute = 0x07;
inline constexpr int kStartForeground = 7;
inline constexpr int kStartBackground = 0;

inline constexpr std::uint8_t kBlank = ' ';
inline constexpr std::uint8_t kCarriageReturn = 13;

// Lines of the 8-line character cell the cursor covers.
inline constexpr int kNormalStartLine = 7;
inline constexpr int kNormalEndLine = 7;
inline constexpr int kInsertStartLine = 4;
inline constexpr int kInsertEndLine = 7;

}  // namespace screen

struct ScreenModel {
  ScreenModel(ports::Display& displayPort, ports::Streams& streamsPort)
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

  int foreground = screen::kStartForeground;
  int background = screen::kStartBackground;
  int border = 0;
  std::uint8_t attribute = screen::kStartAttribute;

  // Shown outside keyboard input by setCursor's visible argument, in the shape given there.
  bool cursorFlag = false;
  int flagStartLine = screen::kNormalStartLine;
  int flagEndLine = screen::kNormalEndLine;
  // Shown by the line editor while it waits for a key.
  bool editorCursor = false;
  bool editorInsertShape = false;
  // Shown for good once the program ends.
  bool restored = false;

  bool functionKeys = false;
  bool screenUsed = false;
  // Columns written to a redirected standard output since its last line end.
  int streamColumn = 0;

  std::function<void()> bellWait;

  bool cellsChanged = false;
  std::optional<ports::CursorView> presentedCursor;

  ports::Cell& cellAt(int r, int c) { return cells[ports::cellIndex(r, c)]; }
  const ports::Cell& cellAt(int r, int c) const { return cells[ports::cellIndex(r, c)]; }

  void reset();
  // Called by every operation that touches the screen; the first one completes the deferred
  // start-up.
  void markScreenUsed();
  // Hands the model to the display if anything it shows has changed since the last time.
  void present();

  bool cursorShown() const { return restored || editorCursor || cursorFlag; }
  ports::CursorView view() const;
  void followCursor() {
    consoleRow = row;
    consoleColumn = column;
  }

  void fillRows(int first, int last, std::uint8_t attr);
  void drawFunctionKeyLine();
  // Rows 1 to 24 and the last row blanked, the cursor home.
  void clearAll();
  void newLine();

  // One character with its control code acted on: on the screen, or on standard output.
  void putOnScreen(std::uint8_t code);
  void putOnStream(std::uint8_t code);
  void put(std::uint8_t code) {
    if (streams.outputIsConsole()) {
      putOnScreen(code);
    } else {
      putOnStream(code);
    }
  }
  // A text with the fit rule, to wherever standard output goes.
  void printText(std::string_view text);
  // The operating system's console output: a teletype at the console cursor on the screen, or
  // the bytes unchanged on standard output.
  void writeConsoleByte(std::uint8_t code);
  void writeConsoleToStream(std::string_view bytes);
  void writeStream(std::string_view bytes) { streams.writeOutput(bytes); }
  void ringBell();

 private:
  void scrollWindow();
  void showGlyph(std::uint8_t code);
  void fit(std::size_t length, bool toScreen);
  void consoleLineFeed();
};

}  // namespace numtrn::console
