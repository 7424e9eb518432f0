/*
 * Draws the digits of the icon from the VGA font into a square, centred by their ink rather than
 * by their glyph cells. iconDots() scans the glyphs through inkAt() for the box the ink fills,
 * then asks inkAt() again for each icon dot, shifted so that the box lands in the middle. Dots
 * outside the text read as paper, so the shift may be negative.
 */
#include "icon_picture.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/text_mode/text_mode_palette.h"
#include "platform/text_mode/vga_font.h"

namespace numtrn::tools {
namespace {

constexpr std::string_view kIconText = "10";
// The colours of the drill's questions.
constexpr std::uint32_t kInk = platform::kTextModePalette[15];
constexpr std::uint32_t kPaper = platform::kTextModePalette[1];

// Whether the text's glyphs, side by side from 0, 0, have a dot at x, y.
bool inkAt(int x, int y) {
  const auto cell = static_cast<std::size_t>(x / platform::kGlyphWidth);
  // x needs its own test because division rounds toward zero: x = -3 gives cell 0, which passes
  // the cell test.
  if (x < 0 || y < 0 || y >= platform::kGlyphHeight || cell >= kIconText.size()) return false;
  const platform::Glyph& glyph = platform::vgaFont()[static_cast<unsigned char>(kIconText[cell])];
  return (glyph[static_cast<std::size_t>(y)] & (0x80 >> (x % platform::kGlyphWidth))) != 0;
}

}  // namespace

Picture iconDots() {
  const int width = static_cast<int>(kIconText.size()) * platform::kGlyphWidth;
  // Starts inside out, so that the first ink dot sets all four sides.
  int left = width;
  int top = platform::kGlyphHeight;
  int right = 0;
  int bottom = 0;
  for (int y = 0; y < platform::kGlyphHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!inkAt(x, y)) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  // The icon's dot 0, 0 in the glyphs' dots.
  const int originX = left - (kIconDots - (right - left)) / 2;
  // An odd spare row goes below the ink: of 3 spare rows, 3 / 2 = 1 lies above and 2 below.
  const int originY = top - (kIconDots - (bottom - top)) / 2;
  Picture icon{kIconDots, kIconDots,
               std::vector<std::uint32_t>(std::size_t{kIconDots} * kIconDots, kPaper)};
  for (int y = 0; y < kIconDots; ++y) {
    for (int x = 0; x < kIconDots; ++x) {
      if (inkAt(originX + x, originY + y)) {
        icon.pixels[static_cast<std::size_t>(y) * kIconDots + x] = kInk;
      }
    }
  }
  return icon;
}

}  // namespace numtrn::tools
