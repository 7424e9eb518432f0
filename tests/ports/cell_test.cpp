/*
 * Pins how a cell's colours and blink are packed into one attribute byte and read back, and how
 * the 25 by 80 grid is numbered.
 */
#include "ports/cell.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace numtrn::ports {
namespace {

TEST(CellAttribute, PacksForegroundBackgroundAndBlink) {
  EXPECT_EQ(makeAttribute(15, 3), 0x3F);
  EXPECT_EQ(makeAttribute(15, 1), 0x1F);
  EXPECT_EQ(makeAttribute(6, 3), 0x36);
  EXPECT_EQ(makeAttribute(12, 1), 0x1C);
  EXPECT_EQ(makeAttribute(7, 0), 0x07);
  EXPECT_EQ(makeAttribute(15, 9), 0x1F) << "a bright background shows as its dark colour";
  // 31 is 16 + 15: the 16 becomes bit 7, the 15 stays in the low four bits and background 1 goes
  // to bit 4, so 0x80 + 0x10 + 0x0F = 0x9F.
  EXPECT_EQ(makeAttribute(31, 1), 0x9F) << "foregrounds 16 to 31 blink";
  EXPECT_EQ(makeAttribute(16, 15), 0xF0);
}

TEST(CellAttribute, DecodesWhatItPacks) {
  // Shown values differ from the packed ones where packing folds them: foreground 28 comes back as
  // 12 with blinking set.
  struct Case {
    const char* meaning;
    int foreground;
    int background;
    int shownForeground;
    int shownBackground;
    bool blinking;
  };
  const Case cases[] = {
      {"the start colours", 7, 0, 7, 0, false},
      {"bright white on cyan", 15, 3, 15, 3, false},
      {"a bright background shows dark", 15, 9, 15, 1, false},
      {"a blinking foreground", 28, 1, 12, 1, true},
      {"blinking black on white", 16, 7, 0, 7, true},
  };
  for (const Case& c : cases) {
    const Cell cell{'A', makeAttribute(c.foreground, c.background)};
    EXPECT_EQ(foregroundOf(cell), c.shownForeground) << c.meaning;
    EXPECT_EQ(backgroundOf(cell), c.shownBackground) << c.meaning;
    EXPECT_EQ(blinks(cell), c.blinking) << c.meaning;
  }
}

TEST(CellIndex, CountsRowByRowFromTheTopLeft) {
  EXPECT_EQ(cellIndex(1, 1), 0u);
  EXPECT_EQ(cellIndex(1, 80), 79u);
  // Rows and columns count from 1, so this is (2 - 1) * 80 + (1 - 1) = 80.
  EXPECT_EQ(cellIndex(2, 1), 80u);
  EXPECT_EQ(cellIndex(25, 80), CellGrid{}.size() - 1);
}

}  // namespace
}  // namespace numtrn::ports
