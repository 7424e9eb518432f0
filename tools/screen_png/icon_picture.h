// The desktop icon: "10", the base of every number system written in that system, as two
// digits of the adapter's font in bright white on the blue of the drill's questions, side by
// side in 8-dot character cells (the adapter's narrower character clock) so that the pair sits
// in the middle. It is a square of 16 by 16 dots, each drawn square: at 16 pixels a dot is a
// pixel and at every multiple of 16 a block of whole pixels, so the digits stay as sharp and
// as large at 16 and 32 pixels as at 256.
#pragma once

#include "resampling.h"

namespace numtrn::tools {

inline constexpr int kIconDots = 16;

// The icon's dots, the digits centred on their ink.
Picture iconDots();

}  // namespace numtrn::tools
