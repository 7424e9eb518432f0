// The printed form of a single-precision number.
#pragma once

#include <string>

namespace numtrn::console {

// A sign position (blank or "-") and at most seven significant digits of the exact value, a
// half rounded away from zero, in fixed or exponent notation.
std::string numberText(float value);

}  // namespace numtrn::console
