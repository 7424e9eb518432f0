// The value of the number a text begins with.
#pragma once

#include <string_view>

#include "console/runtime_error.h"

namespace numtrn::console {

// The value of the number written at the start of text: decimal with blanks passed over
// inside it, or "&H"/"&O"/"&" prefixed, with an optional type mark behind it. A text that
// does not begin with a number is 0. Error 13 for a "%" or "&" mark the number does not fit,
// then error 6 for a magnitude beyond the double range.
double numericValue(std::string_view text, CallSite site = CallSite::current());

}  // namespace numtrn::console
