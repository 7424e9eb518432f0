// Any bytes as an answer text: numericValue returns a finite number or raises 6 or 13, and
// nothing it returns depends on bytes it must not read.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/numeric_value.h"

namespace {

using numtrn::console::numericValue;
using numtrn::console::RuntimeError;

void require(bool condition) {
  if (!condition) std::abort();
}

// The value, or the error code as a negative number below any value's range.
struct Outcome {
  double value = 0.0;
  int error = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome outcomeOf(std::string_view text) {
  try {
    return {numericValue(text), 0};
  } catch (const RuntimeError& error) {
    return {0.0, error.code};
  }
}

bool hasExponentLetter(std::string_view text) {
  return text.find_first_of("EeDd") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Outcome outcome = outcomeOf(text);

  if (outcome.error != 0) {
    require(outcome.error == numtrn::console::kOverflow ||
            outcome.error == numtrn::console::kTypeMismatch);
    // Without an exponent the window holds too few digits to overflow.
    require(outcome.error != numtrn::console::kOverflow || hasExponentLetter(text));
  } else {
    require(std::isfinite(outcome.value));
    require(!std::signbit(outcome.value) || outcome.value != 0.0);
  }

  // A prefixed number is a whole 32-bit number.
  const std::size_t start = std::min(text.find_first_not_of(" \t\n"), text.size());
  if (outcome.error == 0 && start < size && text[start] == '&') {
    require(outcome.value == std::trunc(outcome.value));
    require(outcome.value >= INT32_MIN && outcome.value <= INT32_MAX);
  }

  // Bytes past the window from where the number begins are never read, and leading blanks
  // do not move the window.
  require(outcomeOf(text.substr(0, start + 255)) == outcome);
  require(outcomeOf(" " + std::string(text)) == outcome);

  // A plain run of digits is the whole number it spells.
  if (size > 0 && size <= 15 &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    std::int64_t whole = 0;
    std::from_chars(text.data(), text.data() + size, whole);
    require(outcome == Outcome{static_cast<double>(whole), 0});
  }
  return 0;
}
