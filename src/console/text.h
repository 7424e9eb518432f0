// Text values and the texts of numbers in bases 16 and 8.
//
// A text is a string of code page 866 bytes, at most 32767 of them. Every operation counts,
// cuts and compares bytes; positions count from 1. Failures raise run-time errors: 5 for an
// argument out of range, 14 when no storage is left for a new text.
//
// Counts, positions and codes are taken as the int they are, never wrapped to 16 bits: a
// negative one is refused, and a count or start past the end of the text reaches the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/runtime_error.h"

namespace numtrn::console {

using Text = std::string;

inline constexpr int kMaxTextLength = 32767;

// a followed by b; error 5 when that would be longer than kMaxTextLength.
Text joinText(std::string_view a, std::string_view b, CallSite site = CallSite::current());
int textLength(std::string_view text);
// The one-byte text of code 0 to 255; error 5 for any other code.
Text charText(int code, CallSite site = CallSite::current());
// The first (last) count bytes, all of text when it is shorter; error 5 when count < 0.
Text leftText(std::string_view text, int count, CallSite site = CallSite::current());
Text rightText(std::string_view text, int count, CallSite site = CallSite::current());
// count bytes from position start, fewer at the end of text; error 5 when count < 0 (checked
// first) or start < 1.
Text middleText(std::string_view text, int start, int count, CallSite site = CallSite::current());
// Negative, zero or positive as a is less than, equal to or greater than b, byte by byte,
// each byte taken as 0 to 255; a prefix is less than the longer text.
int compareText(std::string_view a, std::string_view b);

// The digits of the 32 bits of value taken unsigned, without leading zeros; capital letters.
Text hexText(std::int32_t value, CallSite site = CallSite::current());
Text octalText(std::int32_t value, CallSite site = CallSite::current());

}  // namespace numtrn::console
