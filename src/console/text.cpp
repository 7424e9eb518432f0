/*
 * Builds the program's texts: the functions that return one pick or generate its bytes as a view,
 * then have newText copy them into a fresh Text. Arguments out of range raise an illegal function
 * call before that copy, and a failed allocation raises out of string space, both with the
 * caller's call site. Lengths and positions count bytes.
 */
#include "console/text.h"

#include <algorithm>
#include <new>

namespace numtrn::console {

namespace {

// Every new text is made here, so running out of memory is always the same run-time error.
Text newText(std::string_view first, std::string_view second, CallSite site) {
  try {
    Text text;
    // Room for both parts is taken at once, so the appends need not grow the buffer again.
    text.reserve(first.size() + second.size());
    text.append(first);
    text.append(second);
    return text;
  } catch (const std::bad_alloc&) {
    raiseRuntimeError(kOutOfStringSpace, site);
  }
}

Text newText(std::string_view bytes, CallSite site) {
  return newText(bytes, {}, site);
}

void requireNotNegative(int count, CallSite site) {
  if (count < 0) raiseRuntimeError(kIllegalFunctionCall, site);
}

// The bits of value written from the low end, bitsPerDigit at a time.
Text digitsOf(std::int32_t value, unsigned bitsPerDigit, CallSite site) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  const std::uint32_t mask = (1u << bitsPerDigit) - 1u;
  // Shifting the unsigned form brings in zeros, so the loop also ends for negative values: -1
  // gives FFFFFFFF in hexadecimal and 37777777777 in octal.
  auto bits = static_cast<std::uint32_t>(value);
  char digits[32];
  char* first = std::end(digits);
  // Testing after the first digit makes 0 come out as "0" instead of an empty text.
  do {
    *--first = kDigits[bits & mask];
    bits >>= bitsPerDigit;
  } while (bits != 0);
  return newText(std::string_view(first, static_cast<std::size_t>(std::end(digits) - first)), site);
}

}  // namespace

Text joinText(std::string_view a, std::string_view b, CallSite site) {
  // A joined length equal to the limit still passes.
  if (a.size() + b.size() > static_cast<std::size_t>(kMaxTextLength)) {
    raiseRuntimeError(kIllegalFunctionCall, site);
  }
  return newText(a, b, site);
}

int textLength(std::string_view text) {
  return static_cast<int>(text.size());
}

Text charText(int code, CallSite site) {
  if (code < 0 || code > 255) raiseRuntimeError(kIllegalFunctionCall, site);
  const char byte = static_cast<char>(static_cast<unsigned char>(code));
  return newText(std::string_view(&byte, 1), site);
}

Text leftText(std::string_view text, int count, CallSite site) {
  requireNotNegative(count, site);
  // substr clips a count beyond the end, so the whole text comes back.
  return newText(text.substr(0, static_cast<std::size_t>(count)), site);
}

Text rightText(std::string_view text, int count, CallSite site) {
  requireNotNegative(count, site);
  // Without the clipping, the subtraction below would wrap around for a count above the length.
  // "ABC" with 5 keeps 3 bytes from offset 0.
  const std::size_t kept = std::min(text.size(), static_cast<std::size_t>(count));
  return newText(text.substr(text.size() - kept), site);
}

Text middleText(std::string_view text, int start, int count, CallSite site) {
  requireNotNegative(count, site);
  if (start < 1) raiseRuntimeError(kIllegalFunctionCall, site);
  const auto offset = static_cast<std::size_t>(start - 1);
  // A start behind the last byte gives an empty text: "ABC" from 4 has offset 3. Without this
  // test, substr would throw std::out_of_range for larger offsets.
  if (offset >= text.size()) return newText({}, site);
  return newText(text.substr(offset, static_cast<std::size_t>(count)), site);
}

// The sign carries the order. A text that is the beginning of a longer one sorts before it, and
// trailing blanks count, so "A" is less than "A ".
int compareText(std::string_view a, std::string_view b) {
  // The character traits of char compare bytes as unsigned char.
  return a.compare(b);
}

Text hexText(std::int32_t value, CallSite site) {
  return digitsOf(value, 4, site);
}

Text octalText(std::int32_t value, CallSite site) {
  return digitsOf(value, 3, site);
}

}  // namespace numtrn::console
