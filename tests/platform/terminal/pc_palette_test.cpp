/*
 * Checks how the 16 PC colours map to terminal colours at each colour depth, and how the depth
 * follows from a terminal's colour count. The tables hold the expected numbers outright, so a
 * changed mapping shows up as a named colour. The last test feeds RGB values straight to the
 * nearest-colour search.
 */
#include "platform/terminal/pc_palette.h"

#include <gtest/gtest.h>

namespace numtrn::platform {
namespace {

TEST(PcPaletteTest, XtermEntriesAreTheNearestFixedOnesToTheVgaColours) {
  struct Case {
    const char* what;
    int pcColour;
    int entry;
  };
  // Entries from 16 on are a colour cube, 16 + 36r + 6g + b with levels 0 to 5, and a grey ramp.
  // Brown (AA5500) is nearest to levels 3, 1, 0: 16 + 108 + 6 = 130.
  const Case cases[] = {
      {"black", 0, 16},
      {"blue", 1, 19},
      {"green", 2, 34},
      {"cyan", 3, 37},
      {"red", 4, 124},
      {"magenta", 5, 127},
      {"brown, not yellow", 6, 130},
      {"light grey", 7, 248},
      {"dark grey", 8, 240},
      {"light blue", 9, 63},
      {"light green", 10, 83},
      {"light cyan", 11, 87},
      {"light red", 12, 203},
      {"light magenta", 13, 207},
      {"yellow", 14, 227},
      {"bright white", 15, 231},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminalColour(ColourDepth::Xterm256, c.pcColour), c.entry) << c.what;
  }
}

TEST(PcPaletteTest, AnsiTerminalsSwapRedAndBlueAndShowBrightThroughBoldWithEightColours) {
  struct Case {
    const char* what;
    int pcColour;
    int sixteen;
    int eight;
    bool bold;
  };
  // PC colours keep blue in bit 0 and red in bit 2, ANSI the reverse, so 1 becomes 4 while black
  // stays 0. Light blue 9 is 12 with sixteen colours, but 4 plus bold with eight.
  const Case cases[] = {
      {"black", 0, 0, 0, false},         {"blue", 1, 4, 4, false},
      {"cyan", 3, 6, 6, false},          {"red", 4, 1, 1, false},
      {"brown", 6, 3, 3, false},         {"light grey", 7, 7, 7, false},
      {"dark grey", 8, 8, 0, true},      {"light blue", 9, 12, 4, true},
      {"light red", 12, 9, 1, true},     {"yellow", 14, 11, 3, true},
      {"bright white", 15, 15, 7, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminalColour(ColourDepth::Sixteen, c.pcColour), c.sixteen) << c.what;
    EXPECT_EQ(terminalColour(ColourDepth::Eight, c.pcColour), c.eight) << c.what;
    EXPECT_EQ(brightThroughBold(ColourDepth::Eight, c.pcColour), c.bold) << c.what;
    EXPECT_FALSE(brightThroughBold(ColourDepth::Sixteen, c.pcColour)) << c.what;
    EXPECT_FALSE(brightThroughBold(ColourDepth::Xterm256, c.pcColour)) << c.what;
  }
}

// A count between two depths takes the lower one: 88 gives Sixteen.
TEST(PcPaletteTest, DepthFollowsTheTerminalsColourCount) {
  EXPECT_EQ(colourDepthFor(0), ColourDepth::Eight);
  EXPECT_EQ(colourDepthFor(8), ColourDepth::Eight);
  EXPECT_EQ(colourDepthFor(16), ColourDepth::Sixteen);
  EXPECT_EQ(colourDepthFor(88), ColourDepth::Sixteen);
  EXPECT_EQ(colourDepthFor(256), ColourDepth::Xterm256);
  EXPECT_EQ(colourDepthFor(0x1000000), ColourDepth::Xterm256);
}

TEST(PcPaletteTest, NearestXtermColourUsesTheGreyRampToo) {
  // The ramp's ends, 232 and 255; the last value is cube levels 1, 2, 3.
  EXPECT_EQ(nearestXtermColour(0x080808), 232);
  EXPECT_EQ(nearestXtermColour(0xEEEEEE), 255);
  EXPECT_EQ(nearestXtermColour(0x5F87AF), 67);
}

}  // namespace
}  // namespace numtrn::platform
