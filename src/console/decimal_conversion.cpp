#include "console/private/decimal_conversion.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace numtrn::console {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

ScientificDigits scientificDigits(double positive, int fractionDigits) {
  // d, the locale's decimal point (one byte or several), the fraction, e, sign, exponent.
  const int length = std::snprintf(nullptr, 0, "%.*e", fractionDigits, positive);
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, "%.*e", fractionDigits, positive);
  ScientificDigits result;
  result.digits.reserve(static_cast<std::size_t>(fractionDigits) + 1);
  result.digits.push_back(text[0]);
  std::size_t at = 1;
  while (at < text.size() && !isDigit(text[at]) && text[at] != 'e') ++at;
  while (at < text.size() && isDigit(text[at])) result.digits.push_back(text[at++]);
  const std::size_t mark = text.find('e', at);
  result.exponent = std::atoi(text.data() + mark + 1);
  return result;
}

ScaledDecimal scaledDecimal(std::string_view digits, int exponent10) {
  // Digits and an exponent only: strtod reads that the same in every locale.
  std::string text(digits);
  text += 'e';
  text += std::to_string(exponent10);
  errno = 0;
  const double value = std::strtod(text.c_str(), nullptr);
  // strtod also flags a result that is merely subnormal; only an infinite result and one
  // that lost every digit are out of range.
  const bool nonZero = text.find_first_of("123456789") < digits.size();
  if (errno == ERANGE && (std::isinf(value) || (value == 0.0 && nonZero))) {
    return {0.0, true};
  }
  return {value, false};
}

}  // namespace numtrn::console
