// The harness itself: what capture-pane prints must come back as the cells the terminal shows.
#include "tmux_pane.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace numtrn::e2e {
namespace {

// Checks the harness in two steps: parseCapture alone, on fixed strings with one expected cell
// each, then whole panes running small shell commands. The pane tests wait for text or for the
// exit before they read anything, because the command runs independently of the test.
struct CaptureCase {
  const char* meaning;
  const char* captured;
  int row;
  int column;
  PaneCell expected;
};

class ParseCaptureTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(ParseCaptureTest, ReadsTheCell) {
  const CaptureCase& c = GetParam();
  // Cases must stay within rows 0-2 and columns 0-9: parseCapture drops glyphs beyond them.
  const PaneGrid grid = parseCapture(c.captured, 10, 3);
  const PaneCell& cell = grid.at(c.row, c.column);
  EXPECT_EQ(cell.utf8(), c.expected.utf8());
  EXPECT_EQ(cell.fg, c.expected.fg);
  EXPECT_EQ(cell.bg, c.expected.bg);
  EXPECT_EQ(cell.bold, c.expected.bold);
  EXPECT_EQ(cell.blink, c.expected.blink);
}

// Members left out of an expected cell keep PaneCell's defaults. In the bright case 31 gives 31 -
// 30 = 1 and 102 gives 102 - 100 + 8 = 10.
INSTANTIATE_TEST_SUITE_P(
    Cells, ParseCaptureTest,
    ::testing::Values(
        CaptureCase{"plain text has default colours", "ab", 0, 1, {U'b'}},
        CaptureCase{"palette colours", "\033[38;5;130m\033[48;5;37mx", 0, 0, {U'x', 130, 37}},
        CaptureCase{"ANSI and bright ANSI colours", "\033[31;102mx", 0, 0, {U'x', 1, 10}},
        CaptureCase{"bold and blink",
                    "\033[1;5mx",
                    0,
                    0,
                    {U'x', kDefaultColour, kDefaultColour, true, true}},
        CaptureCase{"attributes carry on to the next line",
                    "\033[44;5ma\nb",
                    1,
                    0,
                    {U'b', kDefaultColour, 4, false, true}},
        CaptureCase{"a reset clears everything", "\033[1;5;31;44ma\033[mb", 0, 1, {U'b'}},
        CaptureCase{"39 and 49 reset one colour each",
                    "\033[31;44ma\033[39mb",
                    0,
                    1,
                    {U'b', kDefaultColour, 4}},
        CaptureCase{"UTF-8 glyphs take one cell each", "д☺⌂x", 0, 3, {U'x'}},
        CaptureCase{"Cyrillic glyph", "д☺⌂x", 0, 0, {U'д'}},
        CaptureCase{"cells past the line end are default blanks", "\033[44ma\n", 0, 5, {U' '}},
        CaptureCase{"true colour", "\033[38;2;170;85;0mx", 0, 0, {U'x', kRgbColour | 0xAA5500}}),
    [](const ::testing::TestParamInfo<CaptureCase>& caseInfo) {
      // GoogleTest takes only letters, digits and underscores here, so "true colour" becomes
      // true_colour. Names must also stay unique after the replacement.
      std::string name;
      for (const char c : std::string(caseInfo.param.meaning)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      }
      return name;
    });

TEST(TmuxPane, RunsACommandAndReadsItsScreenKeysCursorAndExit) {
  PaneOptions small;
  small.columns = 40;
  small.rows = 10;
  TmuxPane pane(
      "printf '\\033[38;5;130;48;5;37mдом\\033[0m\\n'; read line; printf 'got %s' \"$line\"; "
      "exit 3",
      small);
  ASSERT_TRUE(pane.waitForText("дом"));
  const PaneGrid grid = pane.capture();
  EXPECT_EQ(grid.columns(), 40);
  EXPECT_EQ(grid.rows(), 10);
  // Columns count glyphs, not bytes: the third letter is in column 2 although four bytes precede
  // it.
  EXPECT_EQ(grid.at(0, 2).utf8(), "м");
  EXPECT_EQ(grid.at(0, 2).fg, 130);
  EXPECT_EQ(grid.at(0, 2).bg, 37);
  EXPECT_EQ(pane.cursor(), (PaneCursor{0, 1, true}));

  // BSpace removes the x in the terminal's line editing, so read receives a'b. The echo takes row
  // 1 and Enter moves on, which puts the answer on row 2.
  pane.sendText("a'bx");
  pane.sendKeys({"BSpace", "Enter"});
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 3);
  EXPECT_EQ(pane.capture().rowText(2).substr(0, 7), "got a'b");
}

TEST(TmuxPane, ResizesTheWindowAndReportsASignal) {
  // stty prints rows before columns, the reverse of resize(). The short sleep matters because the
  // shell runs the trap only between commands.
  TmuxPane pane("stty size; trap 'stty size' WINCH; while :; do sleep 0.05; done");
  ASSERT_TRUE(pane.waitForText("25 80"));
  pane.resize(100, 30);
  ASSERT_TRUE(pane.waitForText("30 100"));
  EXPECT_EQ(pane.capture().columns(), 100);
  // The recorded pid is that of the shell running this loop, since exec keeps the pid. The wrapper
  // outlives it and records 128 + 15 = 143, from which exitSignal() gives 15.
  ASSERT_EQ(kill(pane.pid(), SIGTERM), 0);
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitSignal(), SIGTERM);
}

}  // namespace
}  // namespace numtrn::e2e
