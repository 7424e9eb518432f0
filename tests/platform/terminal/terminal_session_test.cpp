/*
 * Checks which terminal types are accepted at startup and what the user is told about the others.
 * Each case sets TERM, passes a type of its own or an empty string, and compares the result with
 * the expected success or failure. A given type wins over TERM, and an empty TERM counts as unset.
 */
#include "platform/terminal/terminal_session.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pseudo_terminal.h"
#include "support/scoped_environment.h"

namespace numtrn::platform {
namespace {

constexpr const char* kWhatToDo = "set TERM to the terminal's type, or run numtrn --window";

struct TypeCase {
  const char* name;
  const char* term;  // $TERM, null for unset
  std::string given;
  StartupResult<void> expected;
};

// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const TypeCase& c, std::ostream* os) {
  *os << c.name;
}

class CheckTerminalTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(CheckTerminalTypeTest, RefusesATypeThatCannotShowTheScreenSayingWhy) {
  const testing::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  // Declared in the test body, so each case has its own.
  testing::ScopedEnvironment environment;
  environment.set("TERM", GetParam().term);
  const StartupResult<void> checked = checkTerminalType(GetParam().given, pty.slave());
  // A result is true on success. This must be an ASSERT, because failure() below is read from both
  // results and both must hold one.
  ASSERT_EQ(static_cast<bool>(checked), static_cast<bool>(GetParam().expected));
  if (!checked) {
    EXPECT_EQ(checked.failure(), GetParam().expected.failure());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Types, CheckTerminalTypeTest,
    ::testing::Values(
        TypeCase{"Known", "xterm-256color", "", {}},
        TypeCase{"GivenOverTerm", nullptr, "xterm-256color", {}},
        TypeCase{"Unset", nullptr, "", StartupFailure{"TERM is not set", "", kWhatToDo}},
        TypeCase{"Empty", "", "", StartupFailure{"TERM is not set", "", kWhatToDo}},
        TypeCase{"Unknown", "nonexistent", "",
                 StartupFailure{"terminal type \"nonexistent\" is unknown",
                                "terminfo has no usable description of it", kWhatToDo}},
        TypeCase{"WithoutCursorAddressing", "dumb", "",
                 StartupFailure{"terminal type \"dumb\" cannot move the cursor", "", kWhatToDo}}),
    [](const ::testing::TestParamInfo<TypeCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

}  // namespace
}  // namespace numtrn::platform
