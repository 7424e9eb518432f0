/*
 * Checks how text is read as a double, both for decimal numbers and for numbers with an ampersand
 * prefix. Tables of cases go through two helpers: one compares the resulting value bit by bit, the
 * other only the code of the error raised, with 0 for none. Together the tables fix the order of
 * the rules: which blanks are passed over, where the number ends, how many digits and bytes count,
 * and that a type mark is tested before overflow is reported.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "console/numeric_value.h"

namespace numtrn::console {
namespace {

using namespace std::string_literals;

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();

// The text is a std::string and not a C string, so that a case can hold a zero byte in the middle.
struct ValueCase {
  const char* meaning;
  std::string text;
  double expected;
};

// Compares the bits, so that -0 is not +0 and the last bit of the rounding counts.
void expectValues(const ValueCase* first, const ValueCase* last) {
  for (; first != last; ++first) {
    double value = -1.0;
    try {
      value = numericValue(first->text);
    } catch (const RuntimeError& error) {
      // Records the failure and goes on, so one case that raises an error does not keep the rest
      // of the table from being checked.
      ADD_FAILURE() << first->meaning << ": raised error " << error.code;
      continue;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(first->expected))
        << first->meaning << ": \"" << first->text << "\" gave " << value;
  }
}

// Takes the table's size from its type, so a case can be added without adjusting a count. The call
// inside has two arguments and therefore reaches the pointer version above.
template <std::size_t n>
void expectValues(const ValueCase (&cases)[n]) {
  expectValues(cases, cases + n);
}

struct ErrorCase {
  const char* meaning;
  std::string text;
  int expected;
};

// The value read is discarded. A case that expects 0 shows only that no error was raised; values
// are checked by expectValues.
template <std::size_t n>
void expectErrors(const ErrorCase (&cases)[n]) {
  for (const auto& c : cases) {
    int code = 0;
    try {
      numericValue(c.text);
    } catch (const RuntimeError& error) {
      code = error.code;
    }
    EXPECT_EQ(code, c.expected) << c.meaning << ": \"" << c.text << "\"";
  }
}

TEST(NumericValue, ReadsDecimalNumbersPassingOverBlanks) {
  // Blanks, tabs and line ends are passed over even between digits, so "1 0 1 0" is 1010. An
  // exponent letter or sign without digits behind it adds nothing: "1E-" is 1. A negative zero has
  // to come out as +0, which the comparison of bits can tell apart from -0.
  const ValueCase cases[] = {
      {"the empty text", "", 0.0},
      {"no number at all", "abc", 0.0},
      {"only blanks", " \t\n ", 0.0},
      {"leading blanks", "  42", 42.0},
      {"leading tabs and line feeds", "\t\n42", 42.0},
      {"blanks between digits", "1 0 1 0", 1010.0},
      {"a thousands blank", "1 000", 1000.0},
      {"tabs, line feeds and carriage returns inside", "1\t2\n3\r4", 1234.0},
      {"a blank behind the sign", "- 5", -5.0},
      {"leading zeros of a binary answer", "0011111101", 11111101.0},
      {"a plus sign", "+7", 7.0},
      {"a minus sign", "-7", -7.0},
      {"only a fraction", ".5", 0.5},
      {"a point at the end", "5.", 5.0},
      {"zeros behind the point first", "0.0025", 0.0025},
      {"an exponent with E", "1.01E3", 1010.0},
      {"an exponent with d", "1.01d3", 1010.0},
      {"a negative exponent", "25e-2", 0.25},
      {"blanks inside the exponent", "1 E + 2", 100.0},
      {"an exponent letter without digits", "1E", 1.0},
      {"an exponent sign without digits", "1E-", 1.0},
      {"letters behind the number", "12abc", 12.0},
      {"a comma ends the number", "1,5", 1.0},
      {"a second point ends the number", "1.2.3", 1.2},
      {"a second sign", "--5", 0.0},
      {"a sign and nothing", "-", 0.0},
      {"a zero byte ends the number",
       "12\0"s
       "3",
       12.0},
      {"negative zero is positive", "-0", 0.0},
      {"negative zero with a fraction", "-0.000", 0.0},
      {"negative zero with an exponent", "-0E5", 0.0},
      {"an exponent behind no digits", "E5", 0.0},
      {"a carriage return before the number is passed over", "\r5", 5.0},
  };
  expectValues(cases);
}

TEST(NumericValue, KeepsEighteenSignificantDigitsAndRoundsOnceToDouble) {
  // Digits past the 18th are cut off but still count for the size of the number. Doubles just
  // above 2^60 lie 256 apart, so 2^60 + 129 would round up to the next one if all its 19 digits
  // were kept; without the last digit it falls back to 2^60. The exponent 4294967297 is 2^32 + 1
  // and would wrap to 1 in 32 bits, giving 0.1 where 0 is expected.
  const ValueCase cases[] = {
      {"a whole number below 2^53 is exact", "9007199254740991", 9007199254740991.0},
      {"the 19th digit is dropped, not rounded: 2^60 + 129 reads as 2^60 + 100",
       "1152921504606847105", 1152921504606846976.0},
      {"dropped digits still count for the point", "1234567890123456789012",
       1.23456789012345678e21},
      {"dropped digits behind the point", "1.2345678901234567891", 1.23456789012345678},
      {"leading zeros are not significant", "0000000000000000000001.5", 1.5},
      {"the largest double", "1.7976931348623157E308", kLargest},
      {"cut to 18 digits just below the overflow midpoint", "1.797693134862315808E308", kLargest},
      {"a subnormal", "1E-310", 1e-310},
      {"the smallest subnormal", "5E-324", kSmallestSubnormal},
      {"just above half the smallest subnormal", "2.4703282292062328E-324", kSmallestSubnormal},
      {"just below half the smallest subnormal", "2.4703282292062327E-324", 0.0},
      {"underflow to zero", "1E-400", 0.0},
      {"negative underflow is positive zero", "-1E-400", 0.0},
      {"the exponent is capped, not wrapped", "1E-4294967297", 0.0},
      {"the most negative exponent with many digits", std::string(200, '9') + "E-32767", 0.0},
  };
  expectValues(cases);
}

TEST(NumericValue, OverflowIsAnErrorWhateverTheSign) {
  // The midpoint above the largest double is about 1.797693134862315808E308. Cut to 18 digits,
  // 1.79769313486231580819 ends in 580 and stays below it, while 1.79769313486231581 has exactly
  // 18 digits and lies above. In "1E-20E32767" the second E ends the number, so the large exponent
  // is not read.
  const ErrorCase cases[] = {
      {"too large", "1E400", kOverflow},
      {"too large and negative", "-1E400", kOverflow},
      {"digits past the 18th do not push it over", "1.79769313486231580819E308", 0},
      {"just past the midpoint in 18 digits", "1.79769313486231581E308", kOverflow},
      {"the exponent is capped, not wrapped to 1", "1E4294967297", kOverflow},
      {"the capped exponent with many zeros behind the point",
       "." + std::string(200, '0') + "1E32767", kOverflow},
      {"the capped exponent and a tiny value", "1E-20E32767", 0},
      {"zero never overflows", "0E99999", 0},
      {"a mark that is accepted does not hide the overflow", "1E400#", kOverflow},
      {"the single mark neither", "1E400!", kOverflow},
  };
  expectErrors(cases);
}

TEST(NumericValue, ReadsPrefixedNumbersIn16Or32Bits) {
  // Without a sign, digits that fit 16 bits are read as a signed 16-bit value: &HFFFF is -1. A
  // higher bit, a sign or an ampersand behind the digits makes it 32-bit, so &H10000 is 65536,
  // &H-FFFF is -65535 and &HFFFF& is 65535. Blanks are passed over before the ampersand but not
  // after it, so "&H1 2" stops at 1.
  const ValueCase cases[] = {
      {"hexadecimal", "&HA", 10.0},
      {"hexadecimal in small letters", "&ha", 10.0},
      {"octal", "&O12", 10.0},
      {"a bare ampersand is octal", "&12", 10.0},
      {"a bare ampersand with a sign", "&-17", -15.0},
      {"a plus sign", "&H+F", 15.0},
      {"no digits", "&H", 0.0},
      {"only the ampersand", "&", 0.0},
      {"a digit outside octal", "&8", 0.0},
      {"octal stops at 8", "&O178", 15.0},
      {"no blank after the prefix", "&H 1", 0.0},
      {"no blank inside the digits", "&H1 2", 1.0},
      {"leading blanks before the ampersand", " &HFF", 255.0},
      {"16 bits read signed", "&HFFFF", -1.0},
      {"the smallest 16-bit value", "&H8000", -32768.0},
      {"the largest 16-bit value", "&H7FFF", 32767.0},
      {"16 bits in octal", "&O177777", -1.0},
      {"upper bits make it 32-bit", "&H10000", 65536.0},
      {"an ampersand behind makes it 32-bit", "&HFFFF&", 65535.0},
      {"32 bits read signed", "&HFFFFFFFF", -1.0},
      {"the sign negates all 32 bits", "&H-1", -1.0},
      {"a negated 16-bit pattern stays 32-bit", "&H-FFFF", -65535.0},
      {"negative zero is positive", "&H-0", 0.0},
      {"the smallest 32-bit value", "&H80000000", -2147483648.0},
  };
  expectValues(cases);
}

TEST(NumericValue, TestsTheTypeMarkBeforeOverflow) {
  // For prefixed numbers the two whole-number marks look at different things. The short mark tests
  // the signed result, so &HFFFFFFFF% passes as -1. The long mark tests the digits with their
  // written sign, so &HFFFFFFFF& is 4294967295 and fails while &H-1& passes. In "\r&H5" the
  // carriage return keeps the ampersand from being taken as a prefix; it then counts as a long
  // mark behind no digits.
  const ErrorCase cases[] = {
      {"a short whole number", "12%", 0},
      {"a blank before the short mark", "12 %", 0},
      {"the smallest short", "-32768%", 0},
      {"zero as a short", "0%", 0},
      {"many leading zeros as a short", std::string(30, '0') + "12%", 0},
      {"one past the largest short", "32768%", kTypeMismatch},
      {"one below the smallest short", "-32769%", kTypeMismatch},
      {"a fraction as a short", "1.5%", kTypeMismatch},
      {"a point as a short", "12.%", kTypeMismatch},
      {"a large short", "40000%", kTypeMismatch},
      {"only the mark", "%", kTypeMismatch},
      {"a sign and the mark", "-%", kTypeMismatch},
      {"a point and the mark", ".%", kTypeMismatch},
      {"an exponent as a short", "1E2%", kTypeMismatch},
      {"an exponent without digits as a short", "E%", kTypeMismatch},
      {"the blank before the mark is passed over", "1.5 %", kTypeMismatch},
      {"overflow with a short mark", "1E400%", kTypeMismatch},
      {"overflow with a long mark", "1E400&", kTypeMismatch},
      {"a long whole number", "5&", 0},
      {"the largest long", "2147483647&", 0},
      {"the smallest long", "-2147483648&", 0},
      {"one past the largest long", "2147483648&", kTypeMismatch},
      {"a fraction as a long", "1.5&", kTypeMismatch},
      {"a fraction as a double", "1.5#", 0},
      {"a fraction as a single", "1.5!", 0},
      {"a prefixed -1 as a short", "&HFFFF%", 0},
      {"a prefixed 65536 as a short", "&H10000%", kTypeMismatch},
      {"a prefixed 32-bit -1 as a short", "&HFFFFFFFF%", 0},
      {"no blank is passed over after a prefixed number", "&HFF %", 0},
      {"a prefix without digits as a short", "&H%", kTypeMismatch},
      {"the largest long, prefixed", "&H7FFFFFFF&", 0},
      {"a prefixed minus one as a long", "&H-1&", 0},
      {"the smallest long, prefixed", "&H-80000000&", 0},
      {"the 32 bits of -1 as a long", "&HFFFFFFFF&", kTypeMismatch},
      {"2^31 as a long", "&H80000000&", kTypeMismatch},
      {"digits beyond 32 bits as a long", "&H123456789&", kTypeMismatch},
      {"a bare ampersand and a long mark", "&&", kTypeMismatch},
      {"behind a carriage return an ampersand is a mark", "\r&H5", kTypeMismatch},
  };
  expectErrors(cases);

  // These show what is returned once a mark has been accepted. In "&HFF %" the blank ends the
  // number, so the percent sign is not tested and 255 comes back.
  const ValueCase values[] = {
      {"a mark ends the number", "12%34", 12.0},
      {"a long mark", "5&", 5.0},
      {"a double mark", "1.5#", 1.5},
      {"a single mark", "1.5!", 1.5},
      {"the prefixed -1 as a short", "&HFFFF%", -1.0},
      {"the prefixed largest long", "&H7FFFFFFF&", 2147483647.0},
      {"a blank after a prefixed number", "&HFF %", 255.0},
  };
  expectValues(values);
}

// The count starts at the first byte of the number, behind any leading blanks, and includes
// prefix, sign, point and the blanks inside. Bytes beyond it have no effect, be they digits,
// exponent digits or marks.
TEST(NumericValue, ReadsOnly255BytesFromWhereTheNumberBegins) {
  // One digit, these 253 blanks and a second digit make exactly 255 bytes. One more blank pushes
  // the second digit to byte 256.
  const std::string blanks253(253, ' ');
  const ValueCase cases[] = {
      {"the last digit at byte 255", "1" + blanks253 + "5", 15.0},
      {"a digit at byte 256 is not read", "1" + blanks253 + " 5", 1.0},
      {"leading blanks do not count", std::string(300, ' ') + "1" + blanks253 + "5", 15.0},
      {"a mark at byte 256 is not tested", "1.5" + std::string(252, ' ') + "%", 1.5},
      {"a prefixed digit at byte 255", "&H" + std::string(252, '0') + "F", 15.0},
      {"a prefixed digit at byte 256 is not read", "&H" + std::string(253, '0') + "F", 0.0},
      {"an exponent digit at byte 256 is not read", "1E" + std::string(253, '0') + "5", 1.0},
  };
  expectValues(cases);

  // The counterpart of the 252-blank case above: 3 + 251 bytes come before the mark, which puts it
  // at byte 255, where it still counts.
  const ErrorCase errors[] = {
      {"a mark at byte 255 is tested", "1.5" + std::string(251, ' ') + "%", kTypeMismatch},
  };
  expectErrors(errors);
}

TEST(NumericValue, TheErrorNamesTheCallersSite) {
  // The call to numericValue must stay exactly two lines below this one. A line put in between
  // would shift the expected number and fail the test.
  const unsigned line = __LINE__ + 2;
  try {
    numericValue("1E400");
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code, kOverflow);
    EXPECT_EQ(error.site.line(), line);
    // Leaves the test here so that the failure at the end is reached only when no error was
    // raised.
    return;
  }
  FAIL() << "no error was raised";
}

}  // namespace
}  // namespace numtrn::console
