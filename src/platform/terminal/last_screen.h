// The last frame as text for the terminal's normal screen once full-screen mode has ended:
// the 25 rows from the cursor's line on, each row's attributes reset at its end, and then the
// cursor moved back up to where the frame had it, so that what the shell prints next comes
// right below the program's last output. Every sequence is the terminal's own from terminfo;
// colours, bold and blinking only where the terminal has them.
#pragma once

#include <string>

#include "platform/terminal/glyph_encoding.h"
#include "platform/terminal/pc_palette.h"
#include "ports/display.h"

namespace numtrn::platform {

// The terminfo strings the last screen is written with (empty where the terminal has none;
// the parameterised ones as terminfo keeps them), its colours and its width.
struct LastScreenTerminal {
  ColourDepth depth = ColourDepth::Eight;
  int widthColumns = ports::kScreenColumns;
  std::string resetAttributes;  // sgr0
  std::string boldOn;
  std::string blinkOn;
  std::string setForeground;   // setaf
  std::string setBackground;   // setab
  std::string cursorUp;        // cuu
  std::string cursorUpOne;     // cuu1
  std::string cursorRight;     // cuf
  std::string cursorRightOne;  // cuf1
};

// A capability with its padding ($<...>) left out, and one with its parameter filled in too.
std::string withoutPadding(std::string capability);
std::string withParameter(const std::string& capability, int parameter);

// The sequence that selects a cell attribute's colours and blinking from plain text.
std::string attributeSequence(const LastScreenTerminal& terminal, std::uint8_t attribute);

// Rows wider than the terminal are cut so that they do not wrap.
std::string lastScreenText(const ports::CellGrid& cells, const ports::CursorView& cursor,
                           const LastScreenTerminal& terminal, const GlyphEncoding& glyphs);

}  // namespace numtrn::platform
