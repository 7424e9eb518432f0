#include "console/numeric_value.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "console/private/decimal_conversion.h"

namespace numtrn::console {

namespace {

// Only this many bytes from where the number begins are read.
constexpr std::size_t kWindowBytes = 255;
// Digits from the 19th significant one on are dropped without rounding.
constexpr int kSignificantDigits = 18;
// Exponent digits accumulate up to this and stay there.
constexpr int kExponentCap = 32767;
// Beyond these decimal exponents of the leading digit a double overflows or is zero.
constexpr int kLargestLeadingExponent = 308;
constexpr int kSmallestLeadingExponent = -324;

// Stands for the end of the window; a zero byte ends a number just the same.
constexpr char kEnd = '\0';

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

// What the type mark behind a number tests.
struct Number {
  double value = 0.0;
  bool overflows = false;
  // Whole: at least one digit, no decimal point, no exponent letter.
  bool isWhole = false;
  bool fitsShort = false;
  bool fitsLong = false;
  char mark = kEnd;
};

void checkTypeMark(const Number& number, CallSite site) {
  if (number.mark == '%' && !(number.isWhole && number.fitsShort)) {
    raiseRuntimeError(kTypeMismatch, site);
  }
  if (number.mark == '&' && !(number.isWhole && number.fitsLong)) {
    raiseRuntimeError(kTypeMismatch, site);
  }
}

bool inShortRange(double value) {
  return value >= INT16_MIN && value <= INT16_MAX;
}

bool inLongRange(double value) {
  return value >= INT32_MIN && value <= INT32_MAX;
}

// "&H", "&O" or a bare "&", then an optional sign and digits, nothing passed over.
Number readPrefixed(std::string_view window) {
  std::size_t pos = 1;
  const auto at = [&](std::size_t i) { return i < window.size() ? window[i] : kEnd; };
  std::uint32_t base = 8;
  if (upper(at(pos)) == 'H') {
    base = 16;
    ++pos;
  } else if (upper(at(pos)) == 'O') {
    ++pos;
  }
  const bool negative = at(pos) == '-';
  if (negative || at(pos) == '+') ++pos;

  // bits keeps the low 32 bits; magnitude saturates just above 32 bits for the range test.
  constexpr std::uint64_t kSaturated = std::uint64_t{1} << 33;
  std::uint32_t bits = 0;
  std::uint64_t magnitude = 0;
  bool hasDigit = false;
  for (;; ++pos) {
    const char c = upper(at(pos));
    std::uint32_t digit = base;
    if (isDecimalDigit(c)) digit = static_cast<std::uint32_t>(c - '0');
    if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<std::uint32_t>(c - 'A' + 10);
    if (digit >= base) break;
    hasDigit = true;
    bits = bits * base + digit;
    magnitude = std::min(magnitude * base + digit, kSaturated);
  }
  if (negative) bits = 0u - bits;

  Number number;
  number.mark = at(pos);
  const bool wide = (bits >> 16) != 0 || number.mark == '&';
  const std::int32_t value =
      wide ? static_cast<std::int32_t>(bits) : static_cast<std::int16_t>(bits & 0xFFFFu);
  number.value = value;
  number.isWhole = hasDigit;
  number.fitsShort = value >= INT16_MIN && value <= INT16_MAX;
  number.fitsLong = negative ? magnitude <= std::uint64_t{1} << 31 : magnitude <= INT32_MAX;
  return number;
}

// Reads a decimal number, passing over blanks, tabs, line feeds and carriage returns wherever
// they stand.
class DecimalReader {
 public:
  explicit DecimalReader(std::string_view window) : window_(window) {}

  char peek() {
    while (pos_ < window_.size() && isBlank(window_[pos_])) ++pos_;
    return pos_ < window_.size() ? window_[pos_] : kEnd;
  }
  void take() { ++pos_; }

 private:
  static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  std::string_view window_;
  std::size_t pos_ = 0;
};

// The magnitude digits × 10^exponent10 rounded to the nearest double, or overflow.
void scale(std::string_view digits, int exponent10, Number& number) {
  const int leading = static_cast<int>(digits.size()) - 1 + exponent10;
  if (leading > kLargestLeadingExponent) {
    number.overflows = true;
    return;
  }
  if (leading < kSmallestLeadingExponent) return;

  const ScaledDecimal scaled = scaledDecimal(digits, exponent10);
  if (scaled.outOfRange) {
    number.overflows = leading > 0;
    return;
  }
  number.value = scaled.value;
}

Number readDecimal(std::string_view window) {
  DecimalReader reader(window);
  bool negative = false;
  if (reader.peek() == '+' || reader.peek() == '-') {
    negative = reader.peek() == '-';
    reader.take();
  }

  std::array<char, kSignificantDigits> significant{};
  int kept = 0;
  // The power of ten that turns the kept digits, read as a whole number, into the value.
  int shift = 0;
  bool hasDigit = false;
  bool hasPoint = false;
  for (;; reader.take()) {
    const char c = reader.peek();
    if (c == '.' && !hasPoint) {
      hasPoint = true;
      continue;
    }
    if (!isDecimalDigit(c)) break;
    hasDigit = true;
    const bool leadingZero = c == '0' && kept == 0;
    if (!leadingZero && kept < kSignificantDigits) {
      significant[kept++] = c;
      if (hasPoint) --shift;
    } else if (!leadingZero && !hasPoint) {
      ++shift;
    } else if (leadingZero && hasPoint) {
      --shift;
    }
  }

  bool hasExponent = false;
  int exponent = 0;
  if (upper(reader.peek()) == 'E' || upper(reader.peek()) == 'D') {
    hasExponent = true;
    reader.take();
    bool exponentNegative = false;
    if (reader.peek() == '+' || reader.peek() == '-') {
      exponentNegative = reader.peek() == '-';
      reader.take();
    }
    for (; isDecimalDigit(reader.peek()); reader.take()) {
      exponent = std::min(exponent * 10 + (reader.peek() - '0'), kExponentCap);
    }
    if (exponentNegative) exponent = -exponent;
  }

  Number number;
  number.mark = reader.peek();
  if (kept > 0) {
    // |shift| is at most the window's length, so the sum cannot wrap.
    scale(std::string_view(significant.data(), static_cast<std::size_t>(kept)), shift + exponent,
          number);
    if (negative && number.value != 0.0) number.value = -number.value;
  }
  number.isWhole = hasDigit && !hasPoint && !hasExponent;
  number.fitsShort = !number.overflows && inShortRange(number.value);
  number.fitsLong = !number.overflows && inLongRange(number.value);
  return number;
}

}  // namespace

double numericValue(std::string_view text, CallSite site) {
  const std::size_t start = std::min(text.find_first_not_of(" \t\n"), text.size());
  const std::string_view window = text.substr(start, kWindowBytes);
  const Number number =
      !window.empty() && window.front() == '&' ? readPrefixed(window) : readDecimal(window);
  checkTypeMark(number, site);
  if (number.overflows) raiseRuntimeError(kOverflow, site);
  return number.value;
}

}  // namespace numtrn::console
