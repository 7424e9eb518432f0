// The locale-free conversions agree with the standard library's own (std::to_chars and
// std::from_chars, which never look at a locale) on every kind of value, and keep agreeing
// under a locale with a decimal comma.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <random>
#include <string>

#include "console/private/decimal_conversion.h"

namespace numtrn::console {
namespace {

// No float has more than 112 significant decimal digits, so 160 digits after the point write its
// value out exactly, with zeros behind: nothing is rounded at this length.
constexpr int kExactDigits = 160;

std::string standardScientific(double value, int fractionDigits) {
  std::string buffer(static_cast<std::size_t>(fractionDigits) + 32, '\0');
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, fractionDigits);
  buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
  return buffer;
}

// Lays the digits out as std::to_chars does, so that the two can be compared as text: digits "125"
// with exponent -3 become "1.25e-03". A lone digit gets no point, and the exponent has at least
// two digits.
std::string asScientific(const ScientificDigits& digits) {
  std::string text = digits.digits.substr(0, 1);
  if (digits.digits.size() > 1) text += '.' + digits.digits.substr(1);
  text += 'e';
  const int magnitude = digits.exponent < 0 ? -digits.exponent : digits.exponent;
  text += digits.exponent < 0 ? '-' : '+';
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

// std::from_chars reports overflow and underflow alike as result_out_of_range and then leaves the
// value untouched, so such a number comes back as 0.0 with the flag set.
ScaledDecimal standardScaled(const std::string& digits, int exponent10) {
  const std::string text = digits + 'e' + std::to_string(exponent10);
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return {value, result.ec == std::errc::result_out_of_range};
}

// Floats of every binary exponent and doubles of every decimal order, as the number texts and
// the answers meet them.
void expectAgreement(std::uint32_t seed) {
  std::mt19937 random(seed);
  for (int i = 0; i < 20000; ++i) {
    // The mask clears the sign bit and the lowest exponent bit, so the exponent field can't be all
    // ones: no infinity, NaN or negative value comes up.
    const float single = std::bit_cast<float>(static_cast<std::uint32_t>(random() & 0x7F7FFFFFu));
    if (single == 0.0f) continue;
    const double value = single;
    ASSERT_EQ(asScientific(scientificDigits(value, kExactDigits)),
              standardScientific(value, kExactDigits))
        << value;
    const int shortDigits = static_cast<int>(random() % 20);
    ASSERT_EQ(asScientific(scientificDigits(value, shortDigits)),
              standardScientific(value, shortDigits))
        << value;
  }
  std::uniform_int_distribution<int> length(1, 18);
  std::uniform_int_distribution<int> exponent(-345, 310);
  for (int i = 0; i < 50000; ++i) {
    // The first digit is never 0, so the number is never zero. Its exponent runs past both ends of
    // the double range, so overflow and underflow come up too.
    std::string digits(1, static_cast<char>('1' + random() % 9));
    for (int n = length(random); n > 1; --n) digits += static_cast<char>('0' + random() % 10);
    const int exponent10 = exponent(random);
    const ScaledDecimal ours = scaledDecimal(digits, exponent10);
    const ScaledDecimal standard = standardScaled(digits, exponent10);
    ASSERT_EQ(ours.outOfRange, standard.outOfRange) << digits << "e" << exponent10;
    if (!ours.outOfRange) {
      // Comparing bits makes an error in the last binary place fail.
      ASSERT_EQ(std::bit_cast<std::uint64_t>(ours.value),
                std::bit_cast<std::uint64_t>(standard.value))
          << digits << "e" << exponent10;
    }
  }
}

TEST(DecimalConversion, AgreesWithTheStandardLibrary) {
  expectAgreement(1);
}

TEST(DecimalConversion, TheEdgesOfTheDoubleRange) {
  struct Case {
    const char* meaning;
    const char* digits;
    int exponent10;
    double value;
    bool outOfRange;
  };
  // 18e307 is 1.8e308, just above the largest double. The smallest subnormal is about 4.94e-324
  // and half of it about 2.47e-324, so 3e-324 rounds up to it and 1e-324 falls to zero.
  const Case cases[] = {
      {"the largest double", "17976931348623157", 292, 1.7976931348623157e308, false},
      {"past the largest double", "18", 307, 0.0, true},
      {"a subnormal value is a value", "5", -320, 4.99994e-320, false},
      {"half the smallest subnormal and a bit rounds up", "3", -324, 4.9406564584124654e-324,
       false},
      {"below half the smallest subnormal", "1", -324, 0.0, true},
      {"zero is never out of range", "0", -400, 0.0, false},
  };
  for (const Case& c : cases) {
    const ScaledDecimal scaled = scaledDecimal(c.digits, c.exponent10);
    EXPECT_EQ(scaled.outOfRange, c.outOfRange) << c.meaning;
    // The ratio can't be formed for an expected zero, so that case checks the flag alone.
    if (!c.outOfRange && c.value != 0.0) {
      EXPECT_NEAR(scaled.value / c.value, 1.0, 1e-5) << c.meaning;
    }
  }
}

// The program takes its locale from the environment, where a Russian one has a decimal comma.
TEST(DecimalConversion, ADecimalCommaChangesNothing) {
  struct RestoreLocale {
    // setlocale with a null name only asks for the current one. The answer is copied, since a
    // later setlocale call may overwrite the buffer it points to.
    std::string name = std::setlocale(LC_NUMERIC, nullptr);
    ~RestoreLocale() { std::setlocale(LC_NUMERIC, name.c_str()); }
  } restore;
  bool found = false;
  for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    // A locale that isn't installed gives null and changes nothing; the first one found stays in
    // force for the comparison below.
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      found = true;
      break;
    }
  }
  if (!found) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  expectAgreement(2);
}

}  // namespace
}  // namespace numtrn::console
