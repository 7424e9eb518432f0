/*
 * Checks what parseCommandLine makes of an argument list: the action, the front end and the
 * English or Russian message. A table of cases drives one parameterized test for the English
 * results. Two separate tests cover the Russian messages and a second parse in the same process.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numtrn::cli {
namespace {

struct Case {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* meaning;
  // The arguments without the program's name; an empty list is a plain start.
  std::vector<const char*> arguments;
  Action action;
  FrontEnd frontEnd;
  // The expected English message, empty wherever the action is not a usage error.
  std::string message;
};

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, GivesTheActionTheFrontEndAndTheReason) {
  const Case& c = GetParam();
  const CommandLine result = parseCommandLine(c.arguments);
  EXPECT_EQ(result.action, c.action);
  EXPECT_EQ(result.frontEnd, c.frontEnd);
  EXPECT_EQ(result.message.english, c.message);
}

constexpr Action kRun = Action::Run;
constexpr Action kHelp = Action::Help;
constexpr Action kVersion = Action::Version;
constexpr Action kError = Action::UsageError;
constexpr FrontEnd kAuto = FrontEnd::Automatic;
constexpr FrontEnd kTerminal = FrontEnd::Terminal;
constexpr FrontEnd kWindow = FrontEnd::Window;

// The rows pin down the order of precedence. Words count from left to right, and the first help,
// version or error settles the action: "--help --bogus" is help, while "--bogus --help" is an
// error. A front end option does not end the reading, so a later one replaces an earlier one, and
// "--window -h" gives help with the window still chosen.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        Case{"NothingRunsAsAlways", {}, kRun, kAuto, ""},
        Case{"HelpLong", {"--help"}, kHelp, kAuto, ""}, Case{"HelpShort", {"-h"}, kHelp, kAuto, ""},
        Case{"HelpAbbreviated", {"--he"}, kHelp, kAuto, ""},
        Case{"VersionLong", {"--version"}, kVersion, kAuto, ""},
        Case{"VersionShort", {"-V"}, kVersion, kAuto, ""},
        Case{"Terminal", {"--terminal"}, kRun, kTerminal, ""},
        Case{"Window", {"--window"}, kRun, kWindow, ""},
        Case{"LastFrontEndWins", {"--window", "--terminal"}, kRun, kTerminal, ""},
        Case{"EndOfOptionsAlone", {"--"}, kRun, kAuto, ""},
        Case{"HelpWinsOverLaterWords", {"--help", "--bogus"}, kHelp, kAuto, ""},
        Case{"ShortOptionsTogether", {"-Vh"}, kVersion, kAuto, ""},
        Case{"FrontEndKeptBeforeHelp", {"--window", "-h"}, kHelp, kWindow, ""},
        Case{"UnknownLong", {"--bogus"}, kError, kAuto, "unknown option '--bogus'"},
        Case{"UnknownLongWithValue", {"--bogus=1"}, kError, kAuto, "unknown option '--bogus'"},
        Case{"UnknownShort", {"-x"}, kError, kAuto, "unknown option '-x'"},
        Case{"UnknownShortBeforeHelp", {"-xh"}, kError, kAuto, "unknown option '-x'"},
        Case{"FrontEndHasNoShortForm", {"-w"}, kError, kAuto, "unknown option '-w'"},
        Case{"ErrorBeforeHelpWins",
             {"--bogus", "--help"},
             kError,
             kAuto,
             "unknown option '--bogus'"},
        Case{"ValueForAFlag", {"--window=big"}, kError, kAuto, "option '--window' takes no value"},
        Case{"ValueForHelp", {"--help=all"}, kError, kAuto, "option '--help' takes no value"},
        Case{"Word", {"lesson"}, kError, kAuto, "unexpected argument 'lesson'"},
        Case{"WordStopsTheOptions",
             {"lesson", "--help"},
             kError,
             kAuto,
             "unexpected argument 'lesson'"},
        Case{"WordAfterEndOfOptions", {"--", "-h"}, kError, kAuto, "unexpected argument '-h'"}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.meaning); });

TEST(CommandLine, SaysWhyInRussianWithTheWordsAsGiven) {
  struct Refusal {
    std::vector<const char*> arguments;
    const char* russian;
  };
  // The first and last rows hold Cyrillic words, which must come back in the message byte for byte
  // as they were given.
  const Refusal refusals[] = {
      {{"--урок"}, "неизвестный параметр '--урок'"},
      {{"-x"}, "неизвестный параметр '-x'"},
      {{"--window=big"}, "параметр '--window' не принимает значения"},
      {{"урок"}, "лишний аргумент 'урок'"},
  };
  for (const Refusal& refusal : refusals) {
    const CommandLine result = parseCommandLine(refusal.arguments);
    // The action is the same for each row, so the Russian text is streamed to tell which one
    // failed.
    EXPECT_EQ(result.action, Action::UsageError) << refusal.russian;
    EXPECT_EQ(result.message.russian, refusal.russian);
  }
}

TEST(CommandLine, AnEarlierParseLeavesNothingBehind) {
  const std::vector<const char*> refused{"-x"};
  const std::vector<const char*> window{"--window"};
  // The first parse has to be refused here, or the second would not show that an error leaves no
  // trace.
  ASSERT_EQ(parseCommandLine(refused).action, Action::UsageError);
  const CommandLine result = parseCommandLine(window);
  EXPECT_EQ(result.action, Action::Run);
  EXPECT_EQ(result.frontEnd, FrontEnd::Window);
}

}  // namespace
}  // namespace numtrn::cli
