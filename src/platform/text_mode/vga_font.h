// The window's font: the 8x16 glyph of every code page 866 code, as the colour text adapter's
// character generator holds it.
#pragma once

#include <array>
#include <cstdint>

namespace numtrn::platform {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

// A glyph's rows from the top; bit 7 of a row is its leftmost dot.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;
using GlyphTable = std::array<Glyph, 256>;

const GlyphTable& vgaFont();

}  // namespace numtrn::platform
