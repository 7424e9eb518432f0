/*
 * Checks the icon's dots against the font itself: two colours only, ink that is exactly the glyphs
 * of "10", and equal margins. inkAt() and inkCount() read the picture, and textAt() compares it
 * with the glyphs at one offset. The first test tries offsets until one fits, so no position is
 * written down; the second measures the box around the ink.
 */
#include "icon_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "platform/text_mode/text_mode_palette.h"
#include "platform/text_mode/vga_font.h"

namespace numtrn::tools {
namespace {

constexpr std::uint32_t kBlue = platform::kTextModePalette[1];
constexpr std::uint32_t kBrightWhite = platform::kTextModePalette[15];

bool inkAt(const Picture& icon, int x, int y) {
  // A dot off the icon counts as no ink, so textAt() can be tried at offsets that hang over the
  // edge.
  return x >= 0 && y >= 0 && x < icon.width && y < icon.height &&
         icon.pixels[static_cast<std::size_t>(y) * icon.width + x] == kBrightWhite;
}

int inkCount(const Picture& icon) {
  return static_cast<int>(std::count(icon.pixels.begin(), icon.pixels.end(), kBrightWhite));
}

// Whether the icon's ink is exactly the font's glyphs of `text` side by side in 8-dot cells,
// with the first cell's top left at left, top: every dot of the glyphs inside it, nothing else.
bool textAt(const Picture& icon, std::string_view text, int left, int top) {
  int dots = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const platform::Glyph& glyph = platform::vgaFont()[static_cast<unsigned char>(text[at])];
    for (int row = 0; row < platform::kGlyphHeight; ++row) {
      for (int column = 0; column < platform::kGlyphWidth; ++column) {
        // The top bit is the leftmost dot: column 0 tests 0x80, column 7 tests 0x01.
        if ((glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) == 0) continue;
        const int x = left + static_cast<int>(at) * platform::kGlyphWidth + column;
        if (!inkAt(icon, x, top + row)) return false;
        ++dots;
      }
    }
  }
  // Each glyph dot was found inked by now, so equal counts rule out ink anywhere else.
  return dots == inkCount(icon);
}

TEST(IconPictureTest, IsTheFontsDigitsOneAndZeroInBrightWhiteOnTheDrillsBlue) {
  const Picture icon = iconDots();
  ASSERT_EQ(icon.width, kIconDots);
  ASSERT_EQ(icon.height, kIconDots);
  EXPECT_TRUE(std::all_of(icon.pixels.begin(), icon.pixels.end(), [](std::uint32_t pixel) {
    return pixel == kBlue || pixel == kBrightWhite;
  }));
  bool found = false;
  // Starts above and left of the icon, since the blank margins of the glyph cells may lie outside
  // it; only the ink has to fit.
  for (int top = -platform::kGlyphHeight; top <= kIconDots && !found; ++top) {
    for (int left = -2 * platform::kGlyphWidth; left <= kIconDots && !found; ++left) {
      found = textAt(icon, "10", left, top);
    }
  }
  EXPECT_TRUE(found) << "the icon is not the whole of \"10\" in the font's glyphs";
}

TEST(IconPictureTest, TheDigitsFillTheWidthAndSitInTheMiddle) {
  const Picture icon = iconDots();
  // The box starts inside out, so the first ink dot sets all four sides. right and bottom are one
  // past the last ink.
  int left = icon.width;
  int top = icon.height;
  int right = 0;
  int bottom = 0;
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      if (!inkAt(icon, x, y)) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  // Together with the equal side margins below, this allows at most one blank column on each side.
  EXPECT_GE(right - left, kIconDots - 2);
  EXPECT_EQ(left, icon.width - right);
  // An odd number of spare rows cannot be halved, so the margins above and below may differ by
  // one.
  EXPECT_LE(std::abs(top - (icon.height - bottom)), 1);
}

}  // namespace
}  // namespace numtrn::tools
