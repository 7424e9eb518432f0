// The colour text screen: 25 rows of 80 character cells, a cursor, the current colours and
// the scrolling band of rows 1 to 24. This model is the single truth about what is on screen;
// after every operation it is handed to the display port to be drawn.
//
// Rows and columns are 1-based. Arguments out of range raise error 5 before anything changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "console/runtime_error.h"
#include "ports/display.h"
#include "ports/streams.h"

namespace numtrn::console {

struct ScreenModel;

// Whether printText ends the line after the text: the cursor then goes to column 1 of the next
// row.
enum class LineEnd : std::uint8_t { No, Yes };

class TextScreen {
 public:
  TextScreen(ports::Display& display, ports::Streams& streams);
  ~TextScreen();
  TextScreen(const TextScreen&) = delete;
  TextScreen& operator=(const TextScreen&) = delete;

  // Start-up and termination steps of the frame.
  void initTextScreen();
  void restoreTextScreen();

  // The drill's operations.
  void setScreenMode(int mode, CallSite site = CallSite::current());
  void setColor(std::optional<int> foreground, std::optional<int> background = std::nullopt,
                std::optional<int> border = std::nullopt, CallSite site = CallSite::current());
  void clearScreen(std::optional<int> mode = std::nullopt, CallSite site = CallSite::current());
  void setCursor(std::optional<int> row, std::optional<int> column,
                 std::optional<int> visible = std::nullopt,
                 std::optional<int> startLine = std::nullopt,
                 std::optional<int> stopLine = std::nullopt, CallSite site = CallSite::current());
  void printText(std::string_view text, LineEnd lineEnd);
  void printNumber(float value);
  void printSpaces(int count);

  // One character with the control codes acted on; goes to standard output instead of the
  // screen when that is not the console.
  void putCharacter(std::uint8_t code);
  // The same, always on the screen, wherever standard output goes: the line editor's echo.
  void putScreenCharacter(std::uint8_t code);

  // The operating system's console output used by the error reports: bytes written at the
  // console cursor in the colours the cells already have (CR to column 1, LF one row down),
  // or to standard output when that is not the console.
  void writeConsole(std::string_view bytes);

  // The cursor while the line editor waits for a key: shown in the normal or insert shape.
  void showCursor(bool insertShape);
  void hideCursor();
  // Brings the console cursor to the cursor: the line editor leaves it there when the break
  // or the end of the input ends the program in the middle of a line.
  void placeConsoleCursor();

  // Code 7: the console bell, rung once any melody still playing has ended.
  void ringBell();
  // How the bell waits for the melody; the sound service fills it in.
  void setBellWait(std::function<void()> waitUntilSilent);

  void setFunctionKeyLine(bool on);
  bool functionKeyLine() const;

  // The model, for the services above and for tests.
  const ports::CellGrid& cells() const;
  ports::Cell cell(int row, int column) const;
  int cursorRow() const;
  int cursorColumn() const;
  ports::CursorView cursorView() const;
  int foreground() const;
  int background() const;
  std::uint8_t attribute() const;

 private:
  std::unique_ptr<ScreenModel> model_;
};

}  // namespace numtrn::console
