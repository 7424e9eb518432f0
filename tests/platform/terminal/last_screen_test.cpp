#include "platform/terminal/last_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace numtrn::platform {
namespace {

ports::CellGrid filled(std::uint8_t attribute) {
  ports::CellGrid cells{};
  for (ports::Cell& cell : cells) cell = {' ', attribute};
  return cells;
}

std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

TEST(LastScreenTest, AttributesBecomeSgrSequences) {
  struct Case {
    const char* what;
    ColourDepth depth;
    std::uint8_t attribute;
    std::string sgr;
  };
  const Case cases[] = {
      {"bright white on cyan, 256 colours", ColourDepth::Xterm256, 0x3F,
       "\x1b[0;38;5;231;48;5;37m"},
      {"brown on blue, 256 colours", ColourDepth::Xterm256, 0x16, "\x1b[0;38;5;130;48;5;19m"},
      {"blinking bright white on blue", ColourDepth::Xterm256, 0x9F, "\x1b[0;5;38;5;231;48;5;19m"},
      {"light red on blue, 16 colours", ColourDepth::Sixteen, 0x1C, "\x1b[0;91;44m"},
      {"brown on cyan, 16 colours", ColourDepth::Sixteen, 0x36, "\x1b[0;33;46m"},
      {"light red on blue, 8 colours", ColourDepth::Eight, 0x1C, "\x1b[0;1;31;44m"},
      {"blinking yellow on black, 8 colours", ColourDepth::Eight, 0x8E, "\x1b[0;1;5;33;40m"},
  };
  for (const Case& c : cases) EXPECT_EQ(attributeSgr(c.depth, c.attribute), c.sgr) << c.what;
}

TEST(LastScreenTest, RowsFollowEachOtherAndTheCursorGoesBackUpToItsRow) {
  ports::CellGrid cells = filled(0x3F);
  cells[0] = {0x8f, 0x3F};   // П
  cells[1] = {'1', 0x34};    // red 1
  cells[79] = {0xfc, 0x3F};  // № in the last column
  const ports::CursorView cursor{.row = 5, .column = 3, .visible = true};

  const std::string text = lastScreenText(cells, cursor, ColourDepth::Eight, 80);

  const std::string cyan = "\x1b[0;1;37;46m";
  const std::string red = "\x1b[0;31;46m";
  std::string expected = "\r" + cyan + "П" + red + "1" + cyan + blanks(77) + "№\x1b[0m\r\n";
  for (int row = 2; row <= 25; ++row) {
    expected += cyan + blanks(80) + "\x1b[0m";
    if (row < 25) expected += "\r\n";
  }
  expected += "\x1b[20A\r\x1b[2C";
  EXPECT_EQ(text, expected);
}

TEST(LastScreenTest, CursorPlacesAtTheEdges) {
  const ports::CellGrid cells = filled(0x07);
  struct Case {
    const char* what;
    int row;
    int column;
    int terminalColumns;
    std::string tail;
  };
  const Case cases[] = {
      {"row 25, column 1: no move up", 25, 1, 80, "\x1b[0m\r"},
      {"row 1, column 1", 1, 1, 80, "\x1b[0m\x1b[24A\r"},
      {"pending wrap shows in column 80", 24, 81, 80, "\x1b[0m\x1b[1A\r\x1b[79C"},
      {"a narrower terminal keeps the cursor inside it", 25, 70, 60, "\x1b[0m\r\x1b[59C"},
  };
  for (const Case& c : cases) {
    const ports::CursorView cursor{.row = c.row, .column = c.column, .visible = true};
    const std::string text = lastScreenText(cells, cursor, ColourDepth::Sixteen, c.terminalColumns);
    ASSERT_GE(text.size(), c.tail.size()) << c.what;
    EXPECT_EQ(text.substr(text.size() - c.tail.size()), c.tail) << c.what;
  }
}

TEST(LastScreenTest, ANarrowerTerminalGetsTheRowsCut) {
  const std::string text =
      lastScreenText(filled(0x07), ports::CursorView{}, ColourDepth::Sixteen, 40);
  const std::string grey = "\x1b[0;37;40m";
  EXPECT_EQ(text.substr(0, 1 + grey.size() + 40 + 6), "\r" + grey + blanks(40) + "\x1b[0m\r\n");
}

}  // namespace
}  // namespace numtrn::platform
