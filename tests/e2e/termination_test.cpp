// The ways out on a real terminal: the error report and the break with their key request,
// the last screen left in place with the shell's output below it, the terminal modes given
// back, and signals sent from outside.
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>
#include <string>
#include <vector>

#include "programs.h"
#include "shell_after_exit.h"
#include "tmux_pane.h"

namespace numtrn::e2e {
namespace {

// Runs the screen fixture in a tmux pane, with a mode word choosing how it ends and a shell
// command around it that prints the exit status afterwards. The tests wait for the bottom row, so
// that keys and signals reach a fixture that has drawn its screen, then set off the ending, wait
// for its text and compare cells. A grid is a snapshot, so what follows a key press needs a fresh
// capture.
constexpr int kCyan = 37;

std::string wrappedFixture(std::string_view mode) {
  return thenShowExitAndModes(kScreenFixture + " " + std::string(mode));
}

// The rows depend on each other: answer on 7, report on 9, key request on 11, blanks between, so
// the shell's status lands on 12 and the modes are looked for from 13.
TEST(Termination, ReportsAnOverflowBelowTheAnswerThenLeavesTheScreenForTheShell) {
  TmuxPane pane(wrappedFixture("error"));
  ASSERT_TRUE(pane.waitForText("Row 25"));
  pane.sendText("1E400");
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("Hit any key to return to system"));

  PaneGrid grid = pane.capture();
  EXPECT_EQ(trimmed(grid.rowText(7)), "          1E400");
  EXPECT_EQ(trimmed(grid.rowText(8)), "");
  // Only the form of the address is fixed. regex_match must cover the whole trimmed row, so extra
  // text on it fails too.
  EXPECT_TRUE(std::regex_match(
      trimmed(grid.rowText(9)),
      std::regex("Overflow in module NUMTRN   at address [0-9A-F]{4}:[0-9A-F]{4}")))
      << grid.rowText(9);
  EXPECT_EQ(trimmed(grid.rowText(10)), "");
  EXPECT_EQ(trimmed(grid.rowText(11)), "Hit any key to return to system");
  // The report keeps the colours of the cells it is written on.
  EXPECT_EQ(grid.at(9, 0).bg, kCyan);

  ASSERT_TRUE(pressKeyUntilExit(pane, "x"));
  grid = pane.capture();
  EXPECT_EQ(rowStartingWith(grid, "exit=0"), 12);
  // The drill's last screen stays, in its colours.
  EXPECT_EQ(grid.text(3, 0, 9), "Правильно");
  EXPECT_EQ(grid.at(3, 0).bg, kCyan);
  // The bottom row still at index 24 shows that the shell's lines did not scroll the screen.
  EXPECT_EQ(grid.text(24, 0, 6), "Row 25");
  EXPECT_EQ(trimmed(grid.rowText(9)).substr(0, 8), "Overflow");
  expectTerminalRestored(pane, 13);
}

TEST(Termination, ShowsTheBreakBehindTheTypedTextAndAsksForAKey) {
  TmuxPane pane(wrappedFixture("break"));
  ASSERT_TRUE(pane.waitForText("Row 25"));
  pane.sendText("101");
  // The break goes in as a key through the terminal, with no Enter after 101, so its text follows
  // on the same row.
  pane.sendKeys({"C-c"});
  ASSERT_TRUE(pane.waitForText("Hit any key to return to system"));

  PaneGrid grid = pane.capture();
  EXPECT_EQ(trimmed(grid.rowText(7)), "          101*Break*");
  EXPECT_EQ(trimmed(grid.rowText(8)), "Hit any key to return to system");

  ASSERT_TRUE(pressKeyUntilExit(pane, "Space"));
  grid = pane.capture();
  EXPECT_EQ(rowStartingWith(grid, "exit=0"), 9);
  EXPECT_EQ(trimmed(grid.rowText(7)), "          101*Break*");
  expectTerminalRestored(pane, 10);
}

TEST(Termination, AnEndWithoutReportAsksForNoKey) {
  TmuxPane pane(wrappedFixture("key"));
  ASSERT_TRUE(pane.waitForText("Row 25"));
  pane.sendText("k");
  ASSERT_TRUE(pane.waitForText("exit=0"));
  const PaneGrid grid = pane.capture();
  // The absence means something only because exit=0 is already on the screen: the fixture has
  // ended after the single key sent.
  EXPECT_FALSE(grid.contains("Hit any key"));
  EXPECT_TRUE(grid.contains("Правильно"));
}

TEST(Termination, AnUncaughtExceptionGivesTheTerminalBackAndAborts) {
  TmuxPane pane(wrappedFixture("throw"), tallerThanTheScreen());
  ASSERT_TRUE(pane.waitForText("Row 25"));
  pane.sendText("k");
  // The shell reports death by signal n as 128 + n, so SIGABRT, 6 on Linux, gives exit=134.
  const std::string status = "exit=" + std::to_string(128 + SIGABRT);
  ASSERT_TRUE(pane.waitForText(status));
  const int statusRow = rowStartingWith(pane.capture(), status);
  ASSERT_GE(statusRow, 0);
  expectTerminalRestored(pane, statusRow + 1);
}

struct SignalCase {
  const char* name;
  int signalNumber;
};

class SignalFromOutsideTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalFromOutsideTest, GivesTheTerminalBackAndEndsWithTheSignalsStatus) {
  TmuxPane pane(wrappedFixture("key"), tallerThanTheScreen());
  ASSERT_TRUE(pane.waitForText("Row 25"));
  // The signal must hit the fixture and not the shell around it, which has to live on to print the
  // status. If pid() times out it returns -1, no process has that parent, and the size check stops
  // the test before kill.
  const std::vector<int> fixtures = childProcesses(pane.pid());
  ASSERT_EQ(fixtures.size(), 1u);
  ASSERT_EQ(kill(fixtures.front(), GetParam().signalNumber), 0);

  const std::string status = "exit=" + std::to_string(128 + GetParam().signalNumber);
  ASSERT_TRUE(pane.waitForText(status));
  const PaneGrid grid = pane.capture();
  const int statusRow = rowStartingWith(grid, status);
  ASSERT_GE(statusRow, 0) << grid.dump();
  // The modes are read from the row below the status, which must still lie inside the grid.
  ASSERT_LT(statusRow + 1, grid.rows());
  // The program's last screen stays above the shell's lines.
  EXPECT_TRUE(grid.contains("╔═╗│─┼┌┐└┘█░▒▓")) << grid.dump();
  expectTerminalRestored(pane, statusRow + 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalFromOutsideTest,
                         ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Hup", SIGHUP},
                                           SignalCase{"Int", SIGINT}, SignalCase{"Quit", SIGQUIT}),
                         [](const ::testing::TestParamInfo<SignalCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

}  // namespace
}  // namespace numtrn::e2e
