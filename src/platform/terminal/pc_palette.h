// The sixteen colours of the PC text palette on a terminal, whatever its colour theme.
#pragma once

#include <cstdint>

namespace numtrn::platform {

// What the terminal can show: 8 colours (bright foregrounds through bold), 16, or xterm's 256,
// where the fixed entries 16-255 are used so the user's theme cannot change the colours.
enum class ColourDepth : std::uint8_t { Eight, Sixteen, Xterm256 };

ColourDepth colourDepthFor(int terminalColours);

// The nearest of xterm's fixed entries 16-255 to a 0xRRGGBB colour.
int nearestXtermColour(std::uint32_t rgb);

// The terminal's colour number for a PC colour 0-15 (a background is 0-7).
int terminalColour(ColourDepth depth, int pcColour);

// Whether the PC foreground needs bold to look bright (only where 8 colours exist).
bool brightThroughBold(ColourDepth depth, int pcForeground);

}  // namespace numtrn::platform
