// A real terminal for end-to-end tests: one private tmux server per TmuxPane, one detached
// pane of a chosen size running a command, read back as a grid of cells with their colours.
//
// Use:
//   TmuxPane pane(kNumtrnProgram);                       // 80x25, TERM=tmux-256color
//   ASSERT_TRUE(pane.waitForText("Правильно"));          // polls until it shows (or times out)
//   pane.sendText("101");                                // literal text
//   pane.sendKeys({"Enter"});                            // tmux key names: C-c, Home, C-Left...
//   const PaneGrid grid = pane.capture();
//   EXPECT_EQ(grid.rowText(3).substr(9, 6), "Число ");   // rows and columns are 0-based here
//   EXPECT_EQ(grid.at(0, 0).bg, 37);                     // xterm-256 colour numbers
//   ASSERT_TRUE(pane.waitForExit());
//   EXPECT_EQ(pane.exitStatus(), 0);
//
// Every pane has its own server socket, so tests may run in parallel. The pane stays after its
// command ends (remain-on-exit), with the last screen and the exit status readable. Waiting
// polls with a generous safety timeout; tests must never assert on elapsed time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace numtrn::e2e {

// The colour of a cell as the terminal was told it: kDefaultColour, an xterm-256 palette
// number (0-255; the 16 ANSI colours are 0-15), or kRgbColour | 0xRRGGBB.
inline constexpr int kDefaultColour = -1;
inline constexpr int kRgbColour = 1 << 24;

struct PaneCell {
  char32_t glyph = U' ';
  int fg = kDefaultColour;
  int bg = kDefaultColour;
  bool bold = false;
  bool blink = false;
  bool reverse = false;

  std::string utf8() const;
};

// The pane's visible screen; rows and columns are 0-based.
class PaneGrid {
 public:
  PaneGrid(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const PaneCell& at(int row, int column) const;
  PaneCell& at(int row, int column);
  // The glyphs of one row as UTF-8, trailing blanks included.
  std::string rowText(int row) const;
  // count glyphs from column as UTF-8.
  std::string text(int row, int column, int count) const;
  // All rows joined with '\n', trailing blanks removed: for messages and substring checks.
  std::string dump() const;
  bool contains(std::string_view utf8) const;

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<PaneCell> cells_;
};

// Turns the output of `capture-pane -e -p` (UTF-8 text with SGR sequences; the attributes
// carry on from line to line) into a grid.
PaneGrid parseCapture(std::string_view captured, int columns, int rows);

struct PaneCursor {
  int column = 0;
  int row = 0;
  bool visible = false;
  friend bool operator==(const PaneCursor&, const PaneCursor&) = default;
};

struct PaneOptions {
  int columns = 80;
  int rows = 25;
  // Set for the command in addition to the test's own environment. Leak detection of a
  // sanitizer build is always off there: ncurses keeps its memory until the process ends.
  std::vector<std::pair<std::string, std::string>> environment;
  std::string term = "tmux-256color";
};

class TmuxPane {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{20000};

  // Starts the server and runs command through sh -c in a detached pane.
  explicit TmuxPane(const std::string& command, PaneOptions options = {});
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Key names as tmux knows them: "Enter", "Space", "C-c", "Home", "C-Left", "F1"...
  void sendKeys(std::initializer_list<std::string_view> keys);
  // Literal text, UTF-8.
  void sendText(std::string_view text);
  void resize(int columns, int rows);

  PaneGrid capture();
  PaneCursor cursor();

  // Polls the pane until condition holds; the failure message shows the last screen.
  ::testing::AssertionResult waitUntil(const std::function<bool(const PaneGrid&)>& condition,
                                       std::chrono::milliseconds timeout = kDefaultTimeout);
  ::testing::AssertionResult waitForText(std::string_view utf8,
                                         std::chrono::milliseconds timeout = kDefaultTimeout);
  ::testing::AssertionResult waitForExit(std::chrono::milliseconds timeout = kDefaultTimeout);

  bool exited();
  // Of an ended command: its exit status, or the signal that ended it.
  std::optional<int> exitStatus();
  std::optional<int> exitSignal();
  // The process id of the pane's command (the sh -c that runs it).
  int pid();

  // Runs one tmux command against this server and returns its standard output.
  std::string tmux(const std::vector<std::string>& arguments);

 private:
  std::string display(std::string_view format);
  std::optional<int> recordedStatus() const;

  std::string socket_;
  std::string pidFile_;
  std::string statusFile_;
  int columns_ = 80;
  int rows_ = 25;
};

// The processes whose parent is pid: the program that a wrapping shell runs.
std::vector<int> childProcesses(int pid);

// A shell word that stands for text exactly.
std::string shellQuote(std::string_view text);

}  // namespace numtrn::e2e
