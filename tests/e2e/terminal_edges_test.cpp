// The terminal at the edges of how the program is started: a terminal type that cannot show
// the screen, a terminal without colours, closed or redirected standard streams, a stale
// exported size, too small a terminal, a new size while the program reads no keys.
#include <gtest/gtest.h>

#include <string>

#include "programs.h"
#include "shell_after_exit.h"
#include "tmux_pane.h"

namespace numtrn::e2e {
namespace {

constexpr int kCyan = 37;
constexpr int kAnswerRow = 7;
constexpr std::string_view kTitlePrompt = "ПРОБЕЛ";
constexpr std::string_view kNotice = "Terminal too small";

const std::string kNumtrn = shellQuote(kNumtrnProgram);
const std::string kFixture = shellQuote(kScreenFixture);

// The first row (0-based) that shows text, or -1. A key pressed again just as the program
// ended may stand echoed before the shell's status.
int rowShowing(const PaneGrid& grid, std::string_view text) {
  for (int row = 0; row < grid.rows(); ++row) {
    if (grid.rowText(row).find(text) != std::string::npos) return row;
  }
  return -1;
}

struct UnusableCase {
  const char* name;
  const char* command;  // the environment, as env takes it
  const char* problem;  // what the message names
};

class UnusableTerminal : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableTerminal, GetsOneLineSayingWhatToDoAndIsLeftAsItWas) {
  PaneOptions wide;
  wide.columns = 160;
  // Without a display, so that no window opens in the terminal's place.
  TmuxPane pane(thenShowExitAndModes("env -u DISPLAY -u WAYLAND_DISPLAY " +
                                     std::string(GetParam().command) + " " + kNumtrn),
                wide);
  ASSERT_TRUE(pane.waitForText("exit="));
  const PaneGrid grid = pane.capture();
  const std::string message = trimmed(grid.rowText(0));
  EXPECT_TRUE(message.starts_with("numtrn: ")) << grid.dump();
  EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
  EXPECT_NE(message.find("set TERM"), std::string::npos) << message;
  EXPECT_NE(message.find("numtrn --window"), std::string::npos) << message;
  EXPECT_EQ(trimmed(grid.rowText(1)), "exit=1");
  EXPECT_EQ(pane.tmux({"display-message", "-p", "-t", "e2e", "#{alternate_on}"}), "0\n");
  expectTerminalRestored(pane, 2);
}

INSTANTIATE_TEST_SUITE_P(Types, UnusableTerminal,
                         ::testing::Values(UnusableCase{"Unknown", "TERM=nonexistent",
                                                        "\"nonexistent\" is unknown"},
                                           UnusableCase{"Unset", "-u TERM", "TERM is not set"},
                                           UnusableCase{"Empty", "TERM=", "TERM is not set"},
                                           UnusableCase{"WithoutCursorAddressing", "TERM=dumb",
                                                        "\"dumb\" cannot move the cursor"}),
                         [](const ::testing::TestParamInfo<UnusableCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

TEST(TerminalEdges, ATerminalWithoutColoursGetsAFarewellWithoutColours) {
  PaneOptions vt100 = tallerThanTheScreen();
  vt100.term = "vt100";
  TmuxPane pane(thenShowExitAndModes(kFixture + " break"), vt100);
  ASSERT_TRUE(pane.waitForText("Row 25"));
  pane.sendText("101");
  pane.sendKeys({"C-c"});
  ASSERT_TRUE(pane.waitForText("Hit any key"));
  ASSERT_TRUE(pressKeyUntilExit(pane, "x"));
  const PaneGrid grid = pane.capture();
  EXPECT_EQ(grid.text(3, 0, 9), "Правильно");
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      ASSERT_EQ(grid.at(row, column).bg, kDefaultColour) << row << ", " << column;
      ASSERT_EQ(grid.at(row, column).fg, kDefaultColour) << row << ", " << column;
    }
  }
  // The blinking of row 3 is the terminal's own, without colours.
  EXPECT_TRUE(grid.at(2, 0).blink);
  expectTerminalRestored(pane, rowShowing(grid, "exit=0") + 1);
}

TEST(TerminalEdges, AClosedStandardOutputKeepsTheScreenClean) {
  TmuxPane pane(thenShowExitAndModes(kFixture + " key >&-"));
  ASSERT_TRUE(pane.waitUntil([](const PaneGrid& grid) {
    return grid.at(0, 0).bg == kCyan && grid.at(24, 79).bg == kCyan;
  }));
  // What the program prints goes nowhere, not onto the screen.
  EXPECT_FALSE(pane.capture().contains("Row 25"));
  pane.sendText("k");
  ASSERT_TRUE(pane.waitForText("exit=0"));
}

TEST(TerminalEdges, AnExportedStaleSizeIsIgnored) {
  TmuxPane pane("LINES=10 COLUMNS=40 " + kNumtrn);
  ASSERT_TRUE(pane.waitForText(kTitlePrompt));
  EXPECT_FALSE(pane.capture().contains(kNotice));
  pane.resize(100, 30);
  pane.resize(80, 25);
  ASSERT_TRUE(pane.waitUntil(
      [](const PaneGrid& grid) { return grid.contains(kTitlePrompt) && !grid.contains(kNotice); }));
}

TEST(TerminalEdges, WithInputRedirectedCtrlCAtTheTerminalEndsTheProgram) {
  // The shell waits on past the signal to show the status; sleep keeps the input open.
  TmuxPane pane(thenShowExitAndModes("trap true INT; sleep 600 | " + kNumtrn),
                tallerThanTheScreen());
  ASSERT_TRUE(pane.waitForText(kTitlePrompt));
  pane.sendKeys({"C-c"});
  ASSERT_TRUE(pane.waitForText("exit=130"));
  const PaneGrid grid = pane.capture();
  EXPECT_TRUE(grid.contains(kTitlePrompt)) << "the last screen stays";
  expectTerminalRestored(pane, rowStartingWith(grid, "exit=130") + 1);
}

TEST(TerminalEdges, KeysTypedWhileTheTerminalIsTooSmallAreNotTaken) {
  PaneOptions small;
  small.columns = 60;
  small.rows = 20;
  TmuxPane pane(thenShowExitAndModes(kFixture + " break"), small);
  ASSERT_TRUE(pane.waitForText(kNotice));
  // Typed blind, an answer with its Enter would end the line.
  pane.sendText("101");
  pane.sendKeys({"Enter"});
  pane.resize(80, 25);
  ASSERT_TRUE(pane.waitForText("Row 25"));
  EXPECT_EQ(trimmed(pane.capture().rowText(kAnswerRow)), "");

  pane.sendText("5");
  ASSERT_TRUE(pane.waitUntil(
      [](const PaneGrid& grid) { return trimmed(grid.rowText(kAnswerRow)) == "          5"; }));
  // Ctrl+C still comes through, and its report is there once the screen is back.
  pane.resize(60, 20);
  ASSERT_TRUE(pane.waitForText(kNotice));
  pane.sendKeys({"C-c"});
  pane.resize(80, 25);
  ASSERT_TRUE(pane.waitForText("Hit any key to return to system"));
  EXPECT_EQ(trimmed(pane.capture().rowText(kAnswerRow)), "          5*Break*");
  ASSERT_TRUE(pressKeyUntilExit(pane, "x"));
}

TEST(TerminalEdges, ANewSizeIsLaidOutWhileTheProgramReadsNoKeys) {
  TmuxPane pane(thenShowExitAndModes(kFixture + " busy"), tallerThanTheScreen());
  ASSERT_TRUE(pane.waitForText("Row 25"));
  pane.resize(60, 20);
  ASSERT_TRUE(pane.waitForText(kNotice));
  pane.resize(80, 25);
  ASSERT_TRUE(pane.waitUntil(
      [](const PaneGrid& grid) { return grid.contains("Row 25") && !grid.contains(kNotice); }));
}

struct RedirectedBreakCase {
  const char* name;
  std::string command;
  const char* answerRow;  // the answer row as the terminal shows it at the end
};

class BreakWithARedirectedStream : public ::testing::TestWithParam<RedirectedBreakCase> {};

TEST_P(BreakWithARedirectedStream, LeavesTheShellARowOfItsOwn) {
  TmuxPane pane(thenShowExitAndModes(GetParam().command), tallerThanTheScreen());
  ASSERT_TRUE(pane.waitUntil([](const PaneGrid& grid) { return grid.at(24, 79).bg == kCyan; }));
  if (GetParam().command.find("printf") == std::string::npos) {
    pane.sendText("101");
    pane.sendKeys({"C-c"});
    ASSERT_TRUE(pressKeyUntilExit(pane, "x"));
  }
  ASSERT_TRUE(pane.waitForText("exit=0"));
  const PaneGrid grid = pane.capture();
  EXPECT_EQ(trimmed(grid.rowText(kAnswerRow)), GetParam().answerRow) << grid.dump();
  EXPECT_GT(rowShowing(grid, "exit=0"), kAnswerRow) << grid.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Streams, BreakWithARedirectedStream,
    ::testing::Values(
        RedirectedBreakCase{"KeysFromAPipe", "printf '101\\003' | " + kFixture + " break",
                            "          101*Break*"},
        RedirectedBreakCase{"OutputToAFile", kFixture + " break > /dev/null", "          101"}),
    [](const ::testing::TestParamInfo<RedirectedBreakCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

}  // namespace
}  // namespace numtrn::e2e
