// Text values and the conversions between numbers and texts.
//
// A text is a string of code page 866 bytes, at most 32767 of them. Every operation counts,
// cuts and compares bytes. Failures raise run-time errors: 5 for an argument out of range,
// 6 and 13 from numericValue, 14 when no storage is left for a new text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/runtime_error.h"

namespace numtrn::console {

using Text = std::string;

inline constexpr int kMaxTextLength = 32767;

Text joinText(std::string_view a, std::string_view b, CallSite site = CallSite::current());
int textLength(std::string_view text);
Text charText(int code, CallSite site = CallSite::current());
Text leftText(std::string_view text, int count, CallSite site = CallSite::current());
Text rightText(std::string_view text, int count, CallSite site = CallSite::current());
Text middleText(std::string_view text, int start, int count, CallSite site = CallSite::current());
// Negative, zero or positive as a is less than, equal to or greater than b, byte by byte.
int compareText(std::string_view a, std::string_view b);

// The digits of the 32 bits of value taken unsigned, without leading zeros.
Text hexText(std::int32_t value, CallSite site = CallSite::current());
Text octalText(std::int32_t value, CallSite site = CallSite::current());

// The value of the number written at the start of text: decimal with blanks passed over
// inside it, or "&H"/"&O"/"&" prefixed, with an optional type mark behind it.
double numericValue(std::string_view text, CallSite site = CallSite::current());

}  // namespace numtrn::console
