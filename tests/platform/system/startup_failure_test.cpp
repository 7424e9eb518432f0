/*
 * Checks how describe() joins a failure's step, reason and advice into one line, with ": " before
 * the reason, "; " before the advice, and no separator for a part that is empty.
 */
#include "platform/system/startup_failure.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace numtrn::platform {
namespace {

struct DescribeCase {
  const char* name;
  StartupFailure failure;
  const char* line;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DescribeCase.
void PrintTo(const DescribeCase& c, std::ostream* os) {
  *os << c.name;
}

class DescribeTest : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(DescribeTest, IsOneLineOfTheStepItsReasonAndWhatToDo) {
  EXPECT_EQ(describe(GetParam().failure), GetParam().line);
}

// In the case of a reason in lines, the inner line end becomes a space and the last one goes. A
// reason of blanks alone counts as empty, so no colon is left behind.
INSTANTIATE_TEST_SUITE_P(
    Failures, DescribeTest,
    ::testing::Values(
        DescribeCase{
            "StepAlone", {"no display to open the window on"}, "no display to open the window on"},
        DescribeCase{"WithItsReason",
                     {"SDL's video cannot start", "x11 not available"},
                     "SDL's video cannot start: x11 not available"},
        DescribeCase{"WithWhatToDo",
                     {"TERM is not set", "", "set TERM to the terminal's type"},
                     "TERM is not set; set TERM to the terminal's type"},
        DescribeCase{"WithAllThree",
                     {"terminal type \"vt52x\" is unknown", "no terminfo database was found",
                      "set TERM to the terminal's type"},
                     "terminal type \"vt52x\" is unknown: no terminfo database was found; set "
                     "TERM to the terminal's type"},
        DescribeCase{"AReasonOfLinesOnOne",
                     {"the window cannot be made", "Could not create GL context:\nno visual\n"},
                     "the window cannot be made: Could not create GL context: no visual"},
        DescribeCase{"AReasonOfBlanksLeftOut",
                     {"the window cannot be made", " \r\n"},
                     "the window cannot be made"}),
    [](const ::testing::TestParamInfo<DescribeCase>& caseInfo) {
      // The name becomes part of the test's name, so it must be unique here and hold only letters,
      // digits and underscores.
      return std::string(caseInfo.param.name);
    });

}  // namespace
}  // namespace numtrn::platform
