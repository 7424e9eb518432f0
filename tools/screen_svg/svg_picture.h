// A picture of the text screen: the 80x25 cells as SVG, in the PC text palette, each glyph
// as its Unicode character.
#pragma once

#include <string>

#include "ports/display.h"

namespace numtrn::tools {

std::string svgPicture(const ports::CellGrid& cells);

}  // namespace numtrn::tools
