// The test screen on a real terminal: glyphs, colours, blinking, the hidden cursor, and the
// screen's place in panes larger and smaller than 80x25.
#include <gtest/gtest.h>

#include <string>

#include "programs.h"
#include "tmux_pane.h"

namespace numtrn::e2e {
namespace {

// The xterm-256 entries nearest to the PC palette's colours.
constexpr int kBlack = 16;
// Entries 16 to 231 form a colour cube, 16 + 36 * red + 6 * green + blue with levels 0 to 5: blue
// 19 is 16 + 3, and brown 130 is 16 + 108 + 6, red 3 and green 1.
constexpr int kBlue = 19;
constexpr int kCyan = 37;
constexpr int kBrown = 130;
// Both greys come from the ramp that starts at 232 with level 8 and rises by 10: 248 has level
// 168, and 240 has level 88.
constexpr int kWhite = 248;
constexpr int kDarkGrey = 240;
constexpr int kYellow = 227;
constexpr int kBrightWhite = 231;

std::string fixture(std::string_view mode) {
  return kScreenFixture + " " + std::string(mode);
}

// One expected cell; meaning only labels a failure. The glyph is compared as UTF-8, so one cell
// may hold several bytes.
struct CellCase {
  const char* meaning;
  int row;  // 0-based, in the 80x25 screen
  int column;
  const char* glyph;
  int fg;
  int bg;
  bool blink;
};

// The PC colour numbers in the labels reduce to what shows: foreground 31 is 16 + 15, blinking
// bright white, and background 11 is 8 + 3, plain cyan. Cells with a space still have their
// foreground checked.
constexpr CellCase kCells[] = {
    {"black on black", 0, 0, "A", kBlack, kBlack, false},
    {"brown, not the theme's yellow", 0, 6, "G", kBrown, kBlack, false},
    {"white is light grey", 0, 7, "H", kWhite, kBlack, false},
    {"dark grey", 0, 8, "I", kDarkGrey, kBlack, false},
    {"yellow", 0, 14, "O", kYellow, kBlack, false},
    {"bright white", 0, 15, "P", kBrightWhite, kBlack, false},
    {"blue background", 1, 1, " ", kBrightWhite, kBlue, false},
    {"background 11 shows as 3", 1, 11, " ", kBrightWhite, kCyan, false},
    {"foreground 31 blinks bright white", 2, 0, "B", kBrightWhite, kBlue, true},
    {"brown on cyan", 2, 5, "b", kBrown, kCyan, false},
    {"Cyrillic capital", 3, 0, "П", kBrightWhite, kCyan, false},
    {"capital Yo at 240", 3, 10, "Ё", kBrightWhite, kCyan, false},
    {"numero sign at 252", 3, 12, "№", kBrightWhite, kCyan, false},
    {"a cleared cell takes the background", 20, 70, " ", kBrightWhite, kCyan, false},
    {"row 25", 24, 0, "R", kBrightWhite, kCyan, false},
};

TEST(TestScreen, ShowsGlyphsColoursAndBlinkAndHidesTheCursor) {
  TmuxPane pane(fixture("key"));
  // This text stands on the screen's last row, so the capture waits until the output has got that
  // far.
  ASSERT_TRUE(pane.waitForText("Row 25"));
  const PaneGrid grid = pane.capture();
  for (const CellCase& c : kCells) {
    SCOPED_TRACE(c.meaning);
    const PaneCell& cell = grid.at(c.row, c.column);
    EXPECT_EQ(cell.utf8(), c.glyph);
    EXPECT_EQ(cell.fg, c.fg);
    EXPECT_EQ(cell.bg, c.bg);
    EXPECT_EQ(cell.blink, c.blink);
  }
  // The last argument counts cells, not bytes: nine letters, a space and three more glyphs make
  // 13.
  EXPECT_EQ(grid.text(3, 0, 13), "Правильно Ёё№");
  EXPECT_EQ(grid.text(4, 0, 22), "☺☻♥♦♣♠◘♫☼►◄↕‼¶§▬↨↑↓→←⌂");
  EXPECT_EQ(grid.text(5, 0, 14), "╔═╗│─┼┌┐└┘█░▒▓");
  EXPECT_EQ(grid.text(24, 0, 6), "Row 25");
  EXPECT_FALSE(pane.cursor().visible);
}

TEST(TestScreen, StandsCentredInALargerPane) {
  PaneOptions large;
  large.columns = 100;
  large.rows = 31;
  TmuxPane pane(fixture("key"), large);
  ASSERT_TRUE(pane.waitForText("Row 25"));
  const PaneGrid grid = pane.capture();
  // The margins are (100 - 80) / 2 = 10 columns and (31 - 25) / 2 = 3 rows, so the screen covers
  // columns 10 to 89 and rows 3 to 27.
  EXPECT_EQ(grid.text(3, 10, 5), "ABCDE");
  EXPECT_EQ(grid.text(27, 10, 6), "Row 25");
  EXPECT_EQ(grid.at(27, 89).bg, kCyan);
  // Two opposite corners of the pane, and cells directly above, left and right of the screen,
  // where a placement off by one would show.
  for (const auto& [row, column] : {std::pair{0, 0}, {2, 50}, {27, 9}, {27, 90}, {30, 99}}) {
    const PaneCell& outside = grid.at(row, column);
    EXPECT_EQ(outside.utf8(), " ") << row << "," << column;
    // The margin may be left in the default colour or painted in either black of the palette, 0 or
    // 16.
    EXPECT_TRUE(outside.bg == kDefaultColour || outside.bg == 0 || outside.bg == kBlack)
        << row << "," << column << " has background " << outside.bg;
  }
}

TEST(TestScreen, AsksForALargerTerminalAndComesBackAfterAResize) {
  TmuxPane pane(fixture("key"));
  ASSERT_TRUE(pane.waitForText("Row 25"));
  pane.resize(60, 20);
  ASSERT_TRUE(pane.waitUntil([](const PaneGrid& grid) {
    // "Row 25" must be gone first, because it contains "25" itself and would satisfy part of the
    // check for the size in the notice.
    return !grid.contains("Row 25") && grid.contains("80") && grid.contains("25");
  }));
  pane.resize(80, 25);
  ASSERT_TRUE(pane.waitForText("Row 25"));
  const PaneGrid grid = pane.capture();
  // Text, background and blinking are checked again, since the return to full size must bring back
  // attributes as well as characters.
  EXPECT_EQ(grid.text(3, 0, 13), "Правильно Ёё№");
  EXPECT_EQ(grid.at(2, 0).bg, kBlue);
  EXPECT_TRUE(grid.at(2, 0).blink);
}

}  // namespace
}  // namespace numtrn::e2e
