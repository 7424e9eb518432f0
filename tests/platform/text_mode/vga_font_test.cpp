/*
 * Checks the shapes of the 256 glyphs behind vgaFont(), which is indexed by character code, by
 * their properties and not against stored pictures. The helpers read a glyph as one byte per pixel
 * row with the highest bit leftmost, and reduce it to the widths and edges of its rows with dots
 * for the tests to compare.
 */
#include "platform/text_mode/vga_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <vector>

namespace numtrn::platform {
namespace {

bool isBlank(const Glyph& glyph) {
  return std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t row) { return row == 0; });
}

// The widths of a glyph's rows with dots, and whether those rows all start (or all end) in
// one column.
std::vector<int> rowWidths(const Glyph& glyph) {
  std::vector<int> widths;
  for (const std::uint8_t row : glyph) {
    if (row != 0) widths.push_back(std::popcount(row));
  }
  return widths;
}
bool alignedLeft(const Glyph& glyph) {
  std::set<int> starts;
  for (const std::uint8_t row : glyph) {
    // Rows without dots are left out, because their 8 leading zeros would add a start that no dot
    // has; 0x3C starts at column 2.
    if (row != 0) starts.insert(std::countl_zero(row));
  }
  // A blank glyph leaves the set empty and so does not count as aligned.
  return starts.size() == 1;
}
bool alignedRight(const Glyph& glyph) {
  std::set<int> ends;
  for (const std::uint8_t row : glyph) {
    if (row != 0) ends.insert(std::countr_zero(row));
  }
  return ends.size() == 1;
}

TEST(VgaFontTest, OnlyTheBlanksOfTheCodePageHaveNoDots) {
  const std::set<int> blanks = {0x00, 0x20, 0xFF};
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(isBlank(vgaFont()[code]), blanks.contains(code)) << "code " << code;
  }
}

TEST(VgaFontTest, EveryCyrillicLetterHasItsOwnGlyph) {
  std::vector<int> letters;
  for (int code = 0x80; code <= 0xAF; ++code) letters.push_back(code);
  for (int code = 0xE0; code <= 0xF1; ++code) letters.push_back(code);
  std::set<Glyph> glyphs;
  for (const int code : letters) glyphs.insert(vgaFont()[code]);
  // The set merges equal glyphs, so the 48 and 18 codes must give 66 different shapes.
  EXPECT_EQ(glyphs.size(), letters.size());
}

TEST(VgaFontTest, TheTrianglesOfCodes10hAnd11hPointRightAndLeft) {
  const Glyph& right = vgaFont()[0x10];
  const Glyph& left = vgaFont()[0x11];
  // Two blank glyphs would also have equal widths, so this rules them out first.
  EXPECT_FALSE(rowWidths(right).empty());
  EXPECT_EQ(rowWidths(right), rowWidths(left));
  EXPECT_TRUE(alignedLeft(right));
  EXPECT_FALSE(alignedRight(right));
  EXPECT_TRUE(alignedRight(left));
  EXPECT_FALSE(alignedLeft(left));
}

TEST(VgaFontTest, TheHorizontalLineC4hIsOneFullRowAcrossTheGlyph) {
  const Glyph& line = vgaFont()[0xC4];
  EXPECT_EQ(std::count(line.begin(), line.end(), 0xFF), 1);
  EXPECT_EQ(std::count(line.begin(), line.end(), 0x00), kGlyphHeight - 1);
}

}  // namespace
}  // namespace numtrn::platform
