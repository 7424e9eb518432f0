/*
 * Checks how a single-precision value is turned into text: a sign place, at most seven significant
 * digits, and either fixed or exponent form. Every row of the table becomes a test of its own,
 * named after its description. The rows lie mostly at the borders where the form changes or where
 * rounding carries into a further digit.
 */
#include "console/number_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>

namespace numtrn::console {
namespace {

struct NumberCase {
  const char* meaning;
  // The literal is first rounded to the nearest float, and it is that value which gets printed:
  // 9.9999996f is already 10.
  float value;
  // Includes the sign place, which is a blank for zero and positive values and a minus sign
  // otherwise.
  const char* text;
};

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

// Exact halves go away from zero, so 1234564.5 gives 1234565 and not the even neighbour. The form
// is chosen after rounding: 99999997952 becomes 9999999.8 in units of its seventh digit, carries
// to 1 followed by zeros, and prints as 1E+11.
TEST_P(NumberTextTest, PrintsTheRoundedExactValue) {
  EXPECT_EQ(numberText(GetParam().value), GetParam().text) << GetParam().meaning;
}

// Float literals below carry enough digits to name one single-precision value exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextTest,
    ::testing::Values(
        NumberCase{"zero", 0.0f, " 0"}, NumberCase{"negative zero", -0.0f, " 0"},
        NumberCase{"drill number 75", 75.0f, " 75"}, NumberCase{"drill number 253", 253.0f, " 253"},
        NumberCase{"a tenth has no leading zero", 0.1f, " .1"},
        NumberCase{"negative fraction", -2.5f, "-2.5"},
        NumberCase{"point inside the digits", 12.5f, " 12.5"},
        NumberCase{"zeros behind the point", 0.05f, " .05"},
        NumberCase{"seven digits fixed", 1234567.0f, " 1234567"},
        NumberCase{"eight digits round into exponent form", 12345678.0f, " 1.234568E+07"},
        NumberCase{"ten million is exponent form", 1.0e7f, " 1E+07"},
        NumberCase{"largest seven-digit whole number", 9999999.0f, " 9999999"},
        NumberCase{"seven places behind the point", 1.0e-7f, " .0000001"},
        NumberCase{"negative small fixed", -1.0e-7f, "-.0000001"},
        NumberCase{"two digits ending seven places behind", 0.0000012f, " .0000012"},
        NumberCase{"eight places behind is exponent form", 0.00000015f, " 1.5E-07"},
        NumberCase{"one hundred-millionth", 1.0e-8f, " 1E-08"},
        NumberCase{"seven digits ending nine places behind", 0.01234567f, " 1.234567E-02"},
        NumberCase{"largest exponent", 1.0e38f, " 1E+38"},
        NumberCase{"largest float", std::numeric_limits<float>::max(), " 3.402823E+38"},
        NumberCase{"smallest subnormal", std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
        NumberCase{"nearest float to 9.9999996 is ten", 9.9999996f, " 10"},
        NumberCase{"carry adds a digit", 99999.99609375f, " 100000"},
        NumberCase{"carry into exponent form", 99999997952.0f, " 1E+11"},
        NumberCase{"carry below one", 0.009999999776482582f, " .01"},
        NumberCase{"exact half rounds up from an even digit", 1234564.5f, " 1234565"},
        NumberCase{"exact half after a zero digit", 1000000.5f, " 1000001"},
        NumberCase{"exact half behind the point", 1.2578125f, " 1.257813"},
        NumberCase{"negative exact half rounds away from zero", -1.2578125f, "-1.257813"},
        NumberCase{"just below a half is rounded down", 1.2348664999008179f, " 1.234866"},
        NumberCase{"just above a half is rounded up", 1.2451545000076294f, " 1.245155"}),
    [](const ::testing::TestParamInfo<NumberCase>& caseInfo) {
      std::string name;
      for (const char* c = caseInfo.param.meaning; *c != '\0'; ++c) {
        // GoogleTest does not accept blanks or points in a test name, so they are dropped;
        // descriptions must still differ in their letters and digits. The cast is needed because
        // isalnum is undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

}  // namespace
}  // namespace numtrn::console
