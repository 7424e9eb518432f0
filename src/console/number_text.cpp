#include "console/number_text.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "console/private/decimal_conversion.h"

namespace numtrn::console {

namespace {

constexpr int kSignificantDigits = 7;
// More digits than the exact decimal expansion of any float has (at most 112 significant
// digits): the value is written exactly, so the digit behind the seventh is not rounded.
constexpr int kExactDigits = 160;

// The seven significant digits of a positive finite value, rounded half away from zero on its
// exact decimal value, and the power of ten of the first digit.
struct RoundedDigits {
  std::string digits;
  int exponent = 0;
};

RoundedDigits roundToSignificantDigits(double magnitude) {
  const ScientificDigits exact = scientificDigits(magnitude, kExactDigits);
  RoundedDigits rounded;
  rounded.digits = exact.digits.substr(0, kSignificantDigits);
  const char firstDropped = exact.digits[kSignificantDigits];
  rounded.exponent = exact.exponent;
  if (firstDropped >= '5') {
    int position = kSignificantDigits - 1;
    while (position >= 0 && rounded.digits[static_cast<std::size_t>(position)] == '9') {
      rounded.digits[static_cast<std::size_t>(position)] = '0';
      --position;
    }
    if (position < 0) {
      rounded.digits.insert(rounded.digits.begin(), '1');
      rounded.digits.pop_back();
      ++rounded.exponent;
    } else {
      ++rounded.digits[static_cast<std::size_t>(position)];
    }
  }
  return rounded;
}

// "E", the sign and at least two digits.
std::string exponentText(int exponent) {
  std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return std::string("E") + (exponent < 0 ? '-' : '+') + digits;
}

}  // namespace

std::string numberText(float value) {
  std::string text(1, value < 0 ? '-' : ' ');
  if (!std::isfinite(value)) {
    text += std::isnan(value) ? "NAN" : "INF";
    return text;
  }
  if (value == 0) return text + "0";

  RoundedDigits rounded = roundToSignificantDigits(std::fabs(static_cast<double>(value)));
  std::string& digits = rounded.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());
  // value = digits x 10^scale; pointPosition digits stand before the decimal point.
  const int scale = rounded.exponent - count + 1;
  const int pointPosition = count + scale;

  if (std::abs(scale) <= kSignificantDigits && pointPosition <= kSignificantDigits) {
    if (scale >= 0) {
      text += digits;
      text.append(static_cast<std::size_t>(scale), '0');
    } else if (pointPosition > 0) {
      text.append(digits, 0, static_cast<std::size_t>(pointPosition));
      text += '.';
      text.append(digits, static_cast<std::size_t>(pointPosition));
    } else {
      text += '.';
      text.append(static_cast<std::size_t>(-pointPosition), '0');
      text += digits;
    }
    return text;
  }

  text += digits[0];
  if (count > 1) {
    text += '.';
    text.append(digits, 1);
  }
  return text + exponentText(rounded.exponent);
}

}  // namespace numtrn::console
