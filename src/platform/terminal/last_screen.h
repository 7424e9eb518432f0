// The last frame as text with colour sequences (ECMA-48 SGR), for the terminal's normal
// screen once full-screen mode has ended: the 25 rows from the cursor's line on, the colours
// reset at every row end, and then the cursor moved back up to where the frame had it, so
// that what the shell prints next comes right below the program's last output.
#pragma once

#include <string>

#include "platform/terminal/pc_palette.h"
#include "ports/display.h"

namespace numtrn::platform {

// terminalColumns cuts the rows of a narrower terminal, so that they do not wrap.
std::string lastScreenText(const ports::CellGrid& cells, const ports::CursorView& cursor,
                           ColourDepth depth, int terminalColumns);

// The SGR sequence that selects a cell attribute's colours and blinking from plain text.
std::string attributeSgr(ColourDepth depth, std::uint8_t attribute);

}  // namespace numtrn::platform
