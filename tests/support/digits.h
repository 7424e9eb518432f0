// A whole number's digits in a base of 2 to 16, capital letters, no leading zeros: the forms
// the drill shows and expects, written independently of it.
#pragma once

#include <string>

namespace numtrn::testing {

inline std::string digitsOf(int n, int base) {
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789ABCDEF"[n % base]);
    n /= base;
  } while (n > 0);
  return digits;
}

}  // namespace numtrn::testing
