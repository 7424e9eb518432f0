#include "platform/system/startup_failure.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace numtrn::platform {
namespace {

struct DescribeCase {
  const char* name;
  StartupFailure failure;
  const char* english;
  const char* russian;
};

void PrintTo(const DescribeCase& c, std::ostream* os) {
  *os << c.name;
}

class DescribeTest : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(DescribeTest, IsOneLineOfTheStepItsReasonAndWhatToDoInEachLanguage) {
  const Wording line = describe(GetParam().failure);
  EXPECT_EQ(line.english, GetParam().english);
  EXPECT_EQ(line.russian, GetParam().russian);
}

const Wording kNoDisplay{"no display to open the window on", "нет дисплея"};
const Wording kNoVideo{"SDL's video cannot start", "не запускается видео"};
const Wording kNoTerm{"TERM is not set", "TERM не задана"};
const Wording kSetTerm{"set TERM to the terminal's type", "укажите тип в TERM"};
const Wording kNoWindow{"the window cannot be made", "не создаётся окно"};

INSTANTIATE_TEST_SUITE_P(
    Failures, DescribeTest,
    ::testing::Values(
        DescribeCase{"StepAlone", {kNoDisplay}, "no display to open the window on", "нет дисплея"},
        DescribeCase{"WithItsReasonAsItCame",
                     {kNoVideo, untranslated("x11 not available")},
                     "SDL's video cannot start: x11 not available",
                     "не запускается видео: x11 not available"},
        DescribeCase{"WithWhatToDo",
                     {kNoTerm, {}, kSetTerm},
                     "TERM is not set; set TERM to the terminal's type",
                     "TERM не задана; укажите тип в TERM"},
        DescribeCase{"WithAllThree",
                     {{"terminal type \"vt52x\" is unknown", "тип \"vt52x\" неизвестен"},
                      {"no terminfo database was found", "нет базы terminfo"},
                      kSetTerm},
                     "terminal type \"vt52x\" is unknown: no terminfo database was found; set "
                     "TERM to the terminal's type",
                     "тип \"vt52x\" неизвестен: нет базы terminfo; укажите тип в TERM"},
        DescribeCase{"AReasonOfLinesOnOne",
                     {kNoWindow, untranslated("Could not create GL context:\nno visual\n")},
                     "the window cannot be made: Could not create GL context: no visual",
                     "не создаётся окно: Could not create GL context: no visual"},
        DescribeCase{"AReasonOfBlanksLeftOut",
                     {kNoWindow, untranslated(" \r\n")},
                     "the window cannot be made",
                     "не создаётся окно"}),
    [](const ::testing::TestParamInfo<DescribeCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

}  // namespace
}  // namespace numtrn::platform
