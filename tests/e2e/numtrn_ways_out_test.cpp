// The program's ways out, run as the pupil meets them: an answer that cannot be a number,
// Ctrl+C while typing, a redirected input that runs out, and a signal from outside.
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>
#include <string>
#include <vector>

#include "tmux_pane.h"

namespace numtrn::e2e {
namespace {

// 0-based rows of the first question screen.
constexpr int kQuestionRow = 3;
constexpr int kFirstAnswerRow = 7;

// Runs numtrn, then shows its exit status and the terminal modes, and stays.
std::string wrappedProgram(std::string_view redirection = "") {
  return binaryPath("src/numtrn") + " " + std::string(redirection) +
         "; echo \"exit=$?\"; printf 'modes:'; stty -a | tr ' ;' '\\n\\n' | "
         "grep -x -e '-\\?icanon' -e '-\\?echo' -e '-\\?isig' | tr '\\n' ' '; echo; read x";
}

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int rowStartingWith(const PaneGrid& grid, std::string_view text) {
  for (int row = 0; row < grid.rows(); ++row) {
    if (grid.rowText(row).starts_with(text)) return row;
  }
  return -1;
}

void expectTerminalRestored(TmuxPane& pane, int modesRow) {
  EXPECT_EQ(trimmed(pane.capture().rowText(modesRow)), "modes:isig icanon echo");
  EXPECT_TRUE(pane.cursor().visible);
}

// Past the title to the first answer line.
::testing::AssertionResult reachFirstAnswer(TmuxPane& pane) {
  if (auto shown = pane.waitForText("ПРОБЕЛ"); !shown) return shown;
  pane.sendKeys({"Space"});
  return pane.waitUntil([](const PaneGrid& grid) {
    return grid.rowText(kQuestionRow).find("Переведите") != std::string::npos &&
           !grid.contains("ПРОБЕЛ");
  });
}

// Keys typed during the short pause after the request are dropped: press until one counts.
::testing::AssertionResult pressKeyUntilExit(TmuxPane& pane) {
  for (int attempt = 0; attempt < 40; ++attempt) {
    pane.sendKeys({"x"});
    if (pane.waitForText("exit=", std::chrono::milliseconds(1000))) {
      return ::testing::AssertionSuccess();
    }
  }
  return pane.waitForText("exit=");
}

struct BadAnswerCase {
  const char* name;
  const char* answer;
  const char* message;
};

class BadAnswer : public ::testing::TestWithParam<BadAnswerCase> {};

TEST_P(BadAnswer, IsReportedBelowTheAnswerAndTheScreenStaysForTheShell) {
  TmuxPane pane(wrappedProgram());
  ASSERT_TRUE(reachFirstAnswer(pane));
  const std::string question = pane.capture().rowText(kQuestionRow);
  pane.sendText(GetParam().answer);
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("Hit any key to return to system"));

  PaneGrid grid = pane.capture();
  EXPECT_TRUE(trimmed(grid.rowText(kFirstAnswerRow)).ends_with(GetParam().answer));
  EXPECT_EQ(trimmed(grid.rowText(kFirstAnswerRow + 1)), "");
  EXPECT_TRUE(
      std::regex_match(trimmed(grid.rowText(kFirstAnswerRow + 2)),
                       std::regex(std::string(GetParam().message) +
                                  " in module NUMTRN   at address [0-9A-F]{4}:[0-9A-F]{4}")))
      << grid.rowText(kFirstAnswerRow + 2);
  EXPECT_EQ(trimmed(grid.rowText(kFirstAnswerRow + 3)), "");
  EXPECT_EQ(trimmed(grid.rowText(kFirstAnswerRow + 4)), "Hit any key to return to system");

  ASSERT_TRUE(pressKeyUntilExit(pane));
  grid = pane.capture();
  EXPECT_EQ(rowStartingWith(grid, "exit=0"), kFirstAnswerRow + 5);
  EXPECT_EQ(grid.rowText(kQuestionRow), question);
  expectTerminalRestored(pane, kFirstAnswerRow + 6);
}

INSTANTIATE_TEST_SUITE_P(Answers, BadAnswer,
                         ::testing::Values(BadAnswerCase{"BeyondDouble", "1E400", "Overflow"},
                                           BadAnswerCase{"PercentMarkDoesNotFit", "1.5%",
                                                         "Type mismatch"}),
                         [](const ::testing::TestParamInfo<BadAnswerCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

TEST(Break, CtrlCWhileTypingShowsBreakBehindTheTextAndAsksForAKey) {
  TmuxPane pane(wrappedProgram());
  ASSERT_TRUE(reachFirstAnswer(pane));
  pane.sendText("101");
  pane.sendKeys({"C-c"});
  ASSERT_TRUE(pane.waitForText("Hit any key to return to system"));

  PaneGrid grid = pane.capture();
  EXPECT_TRUE(trimmed(grid.rowText(kFirstAnswerRow)).ends_with(" 101*Break*"))
      << grid.rowText(kFirstAnswerRow);
  EXPECT_EQ(trimmed(grid.rowText(kFirstAnswerRow + 1)), "Hit any key to return to system");

  ASSERT_TRUE(pressKeyUntilExit(pane));
  grid = pane.capture();
  EXPECT_EQ(rowStartingWith(grid, "exit=0"), kFirstAnswerRow + 2);
  expectTerminalRestored(pane, kFirstAnswerRow + 3);
}

TEST(Break, CtrlCAtTheTitleIsOnlyAKeyForThePause) {
  TmuxPane pane(wrappedProgram());
  ASSERT_TRUE(pane.waitForText("ПРОБЕЛ"));
  pane.sendKeys({"C-c"});
  ASSERT_TRUE(reachFirstAnswer(pane));
  EXPECT_FALSE(pane.capture().contains("exit="));
}

struct RedirectedCase {
  const char* name;
  const char* input;   // printf format of the redirected standard input
  const char* report;  // nullptr: ends silently
};

class RedirectedInput : public ::testing::TestWithParam<RedirectedCase> {};

TEST_P(RedirectedInput, EndsWithoutAKeyRequest) {
  TmuxPane pane("printf '" + std::string(GetParam().input) + "' | " + wrappedProgram());
  ASSERT_TRUE(pane.waitForText("exit="));
  const PaneGrid grid = pane.capture();
  if (GetParam().report != nullptr) {
    EXPECT_TRUE(grid.contains(GetParam().report)) << grid.dump();
  } else {
    EXPECT_FALSE(grid.contains("in module NUMTRN")) << grid.dump();
  }
  EXPECT_FALSE(grid.contains("Hit any key"));
  EXPECT_GE(rowStartingWith(grid, "exit=0"), 0) << grid.dump();
}

INSTANTIATE_TEST_SUITE_P(Streams, RedirectedInput,
                         ::testing::Values(RedirectedCase{"EndsInThePause", "", nullptr},
                                           RedirectedCase{
                                               "EndsInAnAnswer", " ",
                                               "Input past end of file in module NUMTRN"}),
                         [](const ::testing::TestParamInfo<RedirectedCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

TEST(SignalFromOutside, DuringTheTitleGivesTheTerminalBack) {
  TmuxPane pane(wrappedProgram());
  ASSERT_TRUE(pane.waitForText("ПРОБЕЛ"));
  const std::vector<int> programs = childProcesses(pane.pid());
  ASSERT_EQ(programs.size(), 1u);
  ASSERT_EQ(kill(programs.front(), SIGTERM), 0);
  const std::string status = "exit=" + std::to_string(128 + SIGTERM);
  ASSERT_TRUE(pane.waitForText(status));
  const int statusRow = rowStartingWith(pane.capture(), status);
  ASSERT_GE(statusRow, 0);
  ASSERT_LT(statusRow + 1, 25);
  expectTerminalRestored(pane, statusRow + 1);
}

}  // namespace
}  // namespace numtrn::e2e
