/*
 * Checks the text functions for cutting, joining, measuring, comparing and number conversion,
 * mostly through tables of cases run in a loop. Texts are treated as plain bytes, so zero bytes
 * and bytes above 127 appear among the inputs. Arguments out of range must raise an illegal
 * function call, which errorOf() turns into a number that a table can hold.
 */
#include "console/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

namespace numtrn::console {
namespace {

using namespace std::string_literals;

// The code of the run-time error that call raises, or 0 when it returns.
int errorOf(const std::function<void()>& call) {
  // Catches RuntimeError only; an exception of another type leaves this function and fails the
  // test.
  try {
    call();
  } catch (const RuntimeError& error) {
    return error.code;
  }
  return 0;
}

// The cut is stored as a callable, so it runs inside the loop, where a wrong result is reported
// with its meaning.
struct CutCase {
  const char* meaning;
  std::function<Text()> cut;
  Text expected;
};

TEST(Substrings, CutBytesCountedFromOne) {
  // A count past the end is cut down to what is there, and a start past the end gives an empty
  // text. With start 3 and count INT_MAX the sum of the two does not fit an int, so the end may
  // not be found by adding them.
  const CutCase cases[] = {
      {"left of the empty text", [] { return leftText("", 1); }, ""},
      {"left with count 0", [] { return leftText("abc", 0); }, ""},
      {"left within the text", [] { return leftText("abc", 2); }, "ab"},
      {"left past the end", [] { return leftText("abc", 9); }, "abc"},
      {"left with a count beyond 16 bits", [] { return leftText("abc", INT_MAX); }, "abc"},
      {"right of the empty text", [] { return rightText("", 1); }, ""},
      {"right of one byte with count 0", [] { return rightText("x", 0); }, ""},
      {"right within the text", [] { return rightText("abc", 2); }, "bc"},
      {"right past the end", [] { return rightText("abc", 4); }, "abc"},
      {"middle one byte", [] { return middleText("375", 2, 1); }, "7"},
      {"middle starting just past the end", [] { return middleText("12", 3, 1); }, ""},
      {"middle starting far past the end", [] { return middleText("12", INT_MAX, 1); }, ""},
      {"middle with count 0", [] { return middleText("375", 1, 0); }, ""},
      {"middle running past the end", [] { return middleText("375", 2, 5); }, "75"},
      {"middle with counts at the int limit", [] { return middleText("375", 3, INT_MAX); }, "5"},
      {"middle of the empty text", [] { return middleText("", 1, 1); }, ""},
      {"bytes above 127 and zero bytes", [] { return middleText("\x80\0\xFF"s, 2, 2); }, "\0\xFF"s},
  };
  for (const auto& c : cases) EXPECT_EQ(c.cut(), c.expected) << c.meaning;
}

// An expected value of 0 means that the call must return without raising an error.
struct ErrorCase {
  const char* meaning;
  std::function<void()> call;
  int expected;
};

TEST(TextArguments, OutOfRangeIsAnIllegalFunctionCall) {
  // The arguments are checked even where the text is empty and nothing could be cut. For joins the
  // limit itself is allowed: kMaxTextLength - 1 bytes plus one pass, and one byte more is refused.
  const ErrorCase cases[] = {
      {"left with count -1", [] { leftText("abc", -1); }, kIllegalFunctionCall},
      {"right with count -1", [] { rightText("abc", -1); }, kIllegalFunctionCall},
      {"right of the empty text with count -1", [] { rightText("", -1); }, kIllegalFunctionCall},
      {"middle with count -1", [] { middleText("abc", 1, -1); }, kIllegalFunctionCall},
      {"middle with start 0", [] { middleText("abc", 0, 1); }, kIllegalFunctionCall},
      {"middle with start 0 and count -1", [] { middleText("abc", 0, -1); }, kIllegalFunctionCall},
      {"middle of the empty text with start 0", [] { middleText("", 0, 0); }, kIllegalFunctionCall},
      {"code -1", [] { charText(-1); }, kIllegalFunctionCall},
      {"code 256", [] { charText(256); }, kIllegalFunctionCall},
      {"code 0", [] { charText(0); }, 0},
      {"code 255", [] { charText(255); }, 0},
      {"join of two 20000-byte texts",
       [] { joinText(std::string(20000, 'a'), std::string(20000, 'b')); }, kIllegalFunctionCall},
      {"join one byte past the longest text",
       [] { joinText(std::string(kMaxTextLength, 'a'), "b"); }, kIllegalFunctionCall},
      {"join up to the longest text", [] { joinText(std::string(kMaxTextLength - 1, 'a'), "b"); },
       0},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.call), c.expected) << c.meaning;
}

TEST(TextArguments, TheErrorNamesTheCallersSite) {
  // The offset ties this line to the failing call two lines below; the two must move together.
  const unsigned line = __LINE__ + 2;
  try {
    charText(300);
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.site.line(), line);
    return;
  }
  FAIL() << "no error was raised";
}

TEST(CharText, IsTheOneByteOfTheCode) {
  EXPECT_EQ(charText(34), "\"");
  // The s suffix keeps the zero byte. As a plain literal "\0" would convert to an empty text.
  EXPECT_EQ(charText(0), "\0"s);
  EXPECT_EQ(charText(0xE0), "\xE0");
}

TEST(JoinText, PutsBBehindA) {
  EXPECT_EQ(joinText("12", "34"), "1234");
  EXPECT_EQ(joinText("", ""), "");
  // Zero bytes on both sides of the seam show that neither text is cut at its first zero.
  EXPECT_EQ(joinText("a\0"s, "\0b"s), "a\0\0b"s);
  EXPECT_EQ(textLength(joinText(std::string(kMaxTextLength - 1, 'a'), "b")), kMaxTextLength);
}

TEST(TextLength, CountsBytes) {
  EXPECT_EQ(textLength(""), 0);
  EXPECT_EQ(textLength("\0\0"s), 2);
  EXPECT_EQ(textLength("\x8F\xE0\xA0"), 3);
}

// Reduces a comparison result to -1, 0 or 1, so the tests depend on its sign and not on its size.
int signOf(int value) {
  return (value > 0) - (value < 0);
}

TEST(CompareText, OrdersByUnsignedBytesThenLength) {
  const struct {
    const char* meaning;
    std::string a;
    std::string b;
    int expected;
  } cases[] = {
      {"equal texts", "FD", "FD", 0},
      {"two empty texts", "", "", 0},
      {"the empty text before a blank", "", " ", -1},
      {"capitals before small letters", "FD", "fd", -1},
      {"a trailing blank counts", "1 ", "1", 1},
      {"the first differing byte decides", "12", "2", -1},
      {"bytes above 127 are large", "\x80", "\x7F", 1},
      {"byte 255 is the largest", "\xFF", "\xFE\xFF", 1},
      {"a zero byte is a byte", "a\0"s, "a", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(signOf(compareText(c.a, c.b)), c.expected) << c.meaning;
    // Swapping the texts must flip the sign, and equal texts must give 0 both ways.
    EXPECT_EQ(signOf(compareText(c.b, c.a)), -c.expected) << c.meaning << ", swapped";
  }
}

TEST(DigitTexts, WriteThe32BitsUnsigned) {
  const struct {
    std::int32_t value;
    const char* hex;
    const char* octal;
  } cases[] = {
      {0, "0", "0"},
      {8, "8", "10"},
      {10, "A", "12"},
      {253, "FD", "375"},
      {0xABCDEF, "ABCDEF", "52746757"},
      {-1, "FFFFFFFF", "37777777777"},
      {-8, "FFFFFFF8", "37777777770"},
      {INT32_MIN, "80000000", "20000000000"},
      {INT32_MAX, "7FFFFFFF", "17777777777"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hexText(c.value), c.hex) << c.value;
    EXPECT_EQ(octalText(c.value), c.octal) << c.value;
  }
}

}  // namespace
}  // namespace numtrn::console
