// A square of the adapter's picture as scalable SVG: each run of equal dots on a scan line is
// one rectangle, so the icon stays as sharp as the window at any size. The coordinates make a
// dot 20 units wide and a scan line 27 high: the 20:27 shape of a dot on the 4:3 screen.
#pragma once

#include <string>

#include "resampling.h"

namespace numtrn::tools {

inline constexpr int kSvgDotWidth = 20;
inline constexpr int kSvgLineHeight = 27;

// The square from left, top with the side given, all in those units, shown sizePx wide.
std::string svgIcon(const Picture& native, int left, int top, int side, int sizePx);

}  // namespace numtrn::tools
