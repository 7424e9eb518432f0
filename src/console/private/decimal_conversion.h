// Exact conversions between doubles and decimal digits that no locale can change: the C
// library does the arithmetic (it is exact in both directions), and the texts exchanged with
// it never contain a decimal point, so a locale whose LC_NUMERIC has a decimal comma reads
// and writes the same digits as the C locale.
#pragma once

#include <string>
#include <string_view>

namespace numtrn::console {

// A positive finite value as d.ddd...d x 10^exponent: the first significant digit and
// fractionDigits more, rounded to nearest on the value's exact decimal expansion (exact as
// soon as fractionDigits reaches the length of that expansion).
struct ScientificDigits {
  std::string digits;
  int exponent = 0;
};
ScientificDigits scientificDigits(double positive, int fractionDigits);

// The decimal integer `digits` times 10^exponent10, rounded to the nearest double. Out of
// range when that is infinite or when a value other than 0 rounds to 0; the value is then 0.
struct ScaledDecimal {
  double value = 0.0;
  bool outOfRange = false;
};
ScaledDecimal scaledDecimal(std::string_view digits, int exponent10);

}  // namespace numtrn::console
