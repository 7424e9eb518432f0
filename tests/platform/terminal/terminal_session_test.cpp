#include "platform/terminal/terminal_session.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pseudo_terminal.h"
#include "support/scoped_environment.h"

namespace numtrn::platform {
namespace {

struct TypeCase {
  const char* name;
  const char* term;  // $TERM, null for unset
  std::string given;
  // What the refusal says, in each language; empty for a type that can show the screen.
  std::string english;
  std::string russian;
};

void PrintTo(const TypeCase& c, std::ostream* os) {
  *os << c.name;
}

class CheckTerminalTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(CheckTerminalTypeTest, RefusesATypeThatCannotShowTheScreenSayingWhy) {
  const testing::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  testing::ScopedEnvironment environment;
  environment.set("TERM", GetParam().term);
  const StartupResult<void> checked = checkTerminalType(GetParam().given, pty.slave());
  ASSERT_EQ(static_cast<bool>(checked), GetParam().english.empty());
  if (!checked) {
    const Wording line = describe(checked.failure());
    EXPECT_EQ(line.english, GetParam().english);
    EXPECT_EQ(line.russian, GetParam().russian);
  }
}

const std::string kWhatToDo = "; set TERM to the terminal's type, or run numtrn --window";
const std::string kWhatToDoRussian = "; укажите в TERM тип терминала или запустите numtrn --window";

INSTANTIATE_TEST_SUITE_P(
    Types, CheckTerminalTypeTest,
    ::testing::Values(
        TypeCase{"Known", "xterm-256color", "", "", ""},
        TypeCase{"GivenOverTerm", nullptr, "xterm-256color", "", ""},
        TypeCase{"Unset", nullptr, "", "TERM is not set" + kWhatToDo,
                 "переменная TERM не задана" + kWhatToDoRussian},
        TypeCase{"Empty", "", "", "TERM is not set" + kWhatToDo,
                 "переменная TERM не задана" + kWhatToDoRussian},
        TypeCase{"Unknown", "nonexistent", "",
                 "terminal type \"nonexistent\" is unknown: terminfo has no usable description "
                 "of it" +
                     kWhatToDo,
                 "тип терминала \"nonexistent\" неизвестен: в terminfo нет его пригодного "
                 "описания" +
                     kWhatToDoRussian},
        TypeCase{"WithoutCursorAddressing", "dumb", "",
                 "terminal type \"dumb\" cannot move the cursor" + kWhatToDo,
                 "терминал типа \"dumb\" не умеет перемещать курсор" + kWhatToDoRussian}),
    [](const ::testing::TestParamInfo<TypeCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

}  // namespace
}  // namespace numtrn::platform
