// A square picture of dots as scalable SVG: each run of equal dots on a line is one rectangle,
// one unit per dot, so the icon stays as sharp as its pixels at any size.
#pragma once

#include <string>

#include "resampling.h"

namespace numtrn::tools {

// The square picture, shown sizePx wide.
std::string svgIcon(const Picture& square, int sizePx);

}  // namespace numtrn::tools
