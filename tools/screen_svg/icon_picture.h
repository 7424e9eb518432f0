// The program's icon: the text screen as a small monitor, each run of characters a bar in its
// colour on its background, so it reads at 16 pixels as well as at 256. Drawn from the cells,
// as scalable SVG or as a square RGBA image (PAM) of a given size.
#pragma once

#include <string>

#include "ports/cell.h"

namespace numtrn::tools {

std::string svgIcon(const ports::CellGrid& cells);
std::string pamIcon(const ports::CellGrid& cells, int sizePx);

}  // namespace numtrn::tools
