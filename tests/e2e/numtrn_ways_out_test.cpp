// The program's ways out as the shell sees them: after an answer that cannot be a number,
// Ctrl+C while typing, or a signal from outside, the terminal is back in its modes and the
// shell writes below the program's last output.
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

// 0-based rows of the first question screen.
constexpr int kQuestionRow = 3;
constexpr int kFirstAnswerRow = 7;

// Past the title to the first answer line.
::testing::AssertionResult reachFirstAnswer(TmuxPane& pane) {
  // A failed wait is returned as it is, so its message reaches the caller's ASSERT_TRUE.
  if (auto shown = pane.waitForText("ПРОБЕЛ"); !shown) return shown;
  pane.sendKeys({"Space"});
  // The question's text alone is not enough: the title's word must be gone too, so that the tests
  // do not type or capture while part of the title still stands.
  return pane.waitUntil([](const PaneGrid& grid) {
    return grid.rowText(kQuestionRow).find("Переведите") != std::string::npos &&
           !grid.contains("ПРОБЕЛ");
  });
}

// The answer is looked for unchanged at the end of the answer row. The message is put into a
// regular expression as it stands, so it must hold no special characters.
struct BadAnswerCase {
  const char* name;
  const char* answer;
  const char* message;
};

class BadAnswerTest : public ::testing::TestWithParam<BadAnswerCase> {};

TEST_P(BadAnswerTest, IsReportedBelowTheAnswerAndTheScreenStaysForTheShell) {
  TmuxPane pane(thenShowExitAndModes(kNumtrnProgram));
  ASSERT_TRUE(reachFirstAnswer(pane));
  // Kept from before the answer is typed and compared after the exit, to show that the screen was
  // neither cleared nor scrolled.
  const std::string question = pane.capture().rowText(kQuestionRow);
  pane.sendText(GetParam().answer);
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("Hit any key to return to system"));

  PaneGrid grid = pane.capture();
  EXPECT_TRUE(trimmed(grid.rowText(kFirstAnswerRow)).ends_with(GetParam().answer));
  EXPECT_EQ(trimmed(grid.rowText(kFirstAnswerRow + 1)), "");
  // The address may be any four and four upper-case hex digits, but the wording and the spaces
  // around it must match exactly, as regex_match covers the whole row.
  EXPECT_TRUE(
      std::regex_match(trimmed(grid.rowText(kFirstAnswerRow + 2)),
                       std::regex(std::string(GetParam().message) +
                                  " in module NUMTRN   at address [0-9A-F]{4}:[0-9A-F]{4}")))
      << grid.rowText(kFirstAnswerRow + 2);
  EXPECT_EQ(trimmed(grid.rowText(kFirstAnswerRow + 3)), "");
  EXPECT_EQ(trimmed(grid.rowText(kFirstAnswerRow + 4)), "Hit any key to return to system");

  ASSERT_TRUE(pressKeyUntilExit(pane, "x"));
  grid = pane.capture();
  // The rows run on without a gap: answer on 7, message on 9, prompt on 11, so the shell's exit
  // line comes on 12 and the check of the terminal starts at 13.
  EXPECT_EQ(rowStartingWith(grid, "exit=0"), kFirstAnswerRow + 5);
  EXPECT_EQ(grid.rowText(kQuestionRow), question);
  expectTerminalRestored(pane, kFirstAnswerRow + 6);
}

// 1E400 lies beyond the largest double, about 1.8E308.
INSTANTIATE_TEST_SUITE_P(Answers, BadAnswerTest,
                         ::testing::Values(BadAnswerCase{"BeyondDouble", "1E400", "Overflow"},
                                           BadAnswerCase{"PercentMarkDoesNotFit", "1.5%",
                                                         "Type mismatch"}),
                         [](const ::testing::TestParamInfo<BadAnswerCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

TEST(Break, CtrlCWhileTypingShowsBreakBehindTheTextAndAsksForAKey) {
  TmuxPane pane(thenShowExitAndModes(kNumtrnProgram));
  ASSERT_TRUE(reachFirstAnswer(pane));
  pane.sendText("101");
  pane.sendKeys({"C-c"});
  ASSERT_TRUE(pane.waitForText("Hit any key to return to system"));

  PaneGrid grid = pane.capture();
  // The space in front of "101" makes sure that nothing else was typed before it.
  EXPECT_TRUE(trimmed(grid.rowText(kFirstAnswerRow)).ends_with(" 101*Break*"))
      << grid.rowText(kFirstAnswerRow);
  // Unlike after a bad answer, no blank row or message comes between: the prompt is on row 8 and
  // the exit line on row 9.
  EXPECT_EQ(trimmed(grid.rowText(kFirstAnswerRow + 1)), "Hit any key to return to system");

  ASSERT_TRUE(pressKeyUntilExit(pane, "x"));
  grid = pane.capture();
  EXPECT_EQ(rowStartingWith(grid, "exit=0"), kFirstAnswerRow + 2);
  expectTerminalRestored(pane, kFirstAnswerRow + 3);
}

TEST(Break, CtrlCAtTheTitleIsOnlyAKeyForThePause) {
  TmuxPane pane(thenShowExitAndModes(kNumtrnProgram));
  ASSERT_TRUE(pane.waitForText("ПРОБЕЛ"));
  pane.sendKeys({"C-c"});
  // Getting on to the question shows that the program outlived Ctrl+C; had it ended, the shell
  // would have written its exit line.
  ASSERT_TRUE(reachFirstAnswer(pane));
  EXPECT_FALSE(pane.capture().contains("exit="));
}

TEST(SignalFromOutside, DuringTheTitleGivesTheTerminalBack) {
  TmuxPane pane(thenShowExitAndModes(kNumtrnProgram), tallerThanTheScreen());
  ASSERT_TRUE(pane.waitForText("ПРОБЕЛ"));
  const std::vector<int> programs = childProcesses(pane.pid());
  // The signal must reach the program and not the shell around it, which has to live on to report
  // the status. Exactly one child leaves no doubt which process that is.
  ASSERT_EQ(programs.size(), 1u);
  ASSERT_EQ(kill(programs.front(), SIGTERM), 0);
  // A shell reports death by a signal as 128 plus its number: 143 for SIGTERM, which is 15.
  const std::string status = "exit=" + std::to_string(128 + SIGTERM);
  ASSERT_TRUE(pane.waitForText(status));
  // The row is searched for instead of being counted from the question screen's rows, and must be
  // found before the row below it is checked.
  const int statusRow = rowStartingWith(pane.capture(), status);
  ASSERT_GE(statusRow, 0);
  expectTerminalRestored(pane, statusRow + 1);
}

}  // namespace
}  // namespace numtrn::e2e
