/*
 * Checks byte for byte the text that draws a 25-row frame on a terminal and then puts the cursor
 * in its place. Each test passes a terminal description to attributeSequence or lastScreenText and
 * compares the result, or one end of it, with literal escape sequences. The first test covers the
 * colours of single cells, and the later ones build on it with whole frames, cursor moves and
 * narrower terminals. The fixture sets a UTF-8 character locale around each test, as the expected
 * text holds UTF-8 glyphs.
 */
#include "platform/terminal/last_screen.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace numtrn::platform {
namespace {

// The entries of terminfo's xterm-256color, the Linux console and the VT100 (no colours,
// padding), written out so that no terminal is needed.
const LastScreenTerminal kXterm256{
    .depth = ColourDepth::Xterm256,
    .widthColumns = 80,
    .resetAttributes = "\x1b(B\x1b[m",
    .boldOn = "\x1b[1m",
    .blinkOn = "\x1b[5m",
    .setForeground = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",
    .setBackground = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m",
    .cursorUp = "\x1b[%p1%dA",
    .cursorUpOne = "\x1b[A",
    .cursorRight = "\x1b[%p1%dC",
    .cursorRightOne = "\x1b[C",
};
const LastScreenTerminal kLinux{
    .depth = ColourDepth::Eight,
    .widthColumns = 80,
    .resetAttributes = "\x1b[m\x0f",
    .boldOn = "\x1b[1m",
    .blinkOn = "\x1b[5m",
    .setForeground = "\x1b[3%p1%dm",
    .setBackground = "\x1b[4%p1%dm",
    .cursorUp = "\x1b[%p1%dA",
    .cursorUpOne = "\x1b[A",
    .cursorRight = "\x1b[%p1%dC",
    .cursorRightOne = "\x1b[C",
};
// An empty string means that the terminal lacks the ability: here colours and counted cursor
// moves. $<2> is terminfo's mark for a 2 ms delay, not text to send, so the expected strings leave
// it out.
const LastScreenTerminal kVt100{
    .depth = ColourDepth::Eight,
    .widthColumns = 80,
    .resetAttributes = "\x1b[m\x0f$<2>",
    .boldOn = "\x1b[1m$<2>",
    .blinkOn = "\x1b[5m$<2>",
    .setForeground = "",
    .setBackground = "",
    .cursorUp = "",
    .cursorUpOne = "\x1b[A$<2>",
    .cursorRight = "",
    .cursorRightOne = "\x1b[C$<2>",
};

// The colour strings of kXterm256 still fit, as their conditions pick short forms below 16: colour
// 9 gives 9 - 8 = 1 and so \x1b[91m.
LastScreenTerminal sixteenColours() {
  LastScreenTerminal terminal = kXterm256;
  terminal.depth = ColourDepth::Sixteen;
  return terminal;
}

ports::CellGrid filled(std::uint8_t attribute) {
  ports::CellGrid cells{};
  for (ports::Cell& cell : cells) cell = {' ', attribute};
  return cells;
}

std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

class LastScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { std::setlocale(LC_CTYPE, "C.UTF-8"); }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

TEST_F(LastScreenTest, AttributesBecomeTheTerminalsOwnSequences) {
  struct Case {
    const char* what;
    LastScreenTerminal terminal;
    std::uint8_t attribute;
    std::string sequence;
  };
  // Bits 0 to 3 of an attribute are the foreground, bits 4 to 6 the background and bit 7 blinking:
  // 0x9F is 15 on 1, blinking. With eight colours, foreground 14 becomes bold plus colour 3.
  const Case cases[] = {
      {"bright white on cyan, 256 colours", kXterm256, 0x3F,
       "\x1b(B\x1b[m\x1b[38;5;231m\x1b[48;5;37m"},
      {"brown on blue, 256 colours", kXterm256, 0x16, "\x1b(B\x1b[m\x1b[38;5;130m\x1b[48;5;19m"},
      {"blinking bright white on blue", kXterm256, 0x9F,
       "\x1b(B\x1b[m\x1b[5m\x1b[38;5;231m\x1b[48;5;19m"},
      {"light red on blue, 16 colours", sixteenColours(), 0x1C, "\x1b(B\x1b[m\x1b[91m\x1b[44m"},
      {"brown on cyan, 16 colours", sixteenColours(), 0x36, "\x1b(B\x1b[m\x1b[33m\x1b[46m"},
      {"light red on blue, 8 colours", kLinux, 0x1C, "\x1b[m\x0f\x1b[1m\x1b[31m\x1b[44m"},
      {"blinking yellow on black, 8 colours", kLinux, 0x8E,
       "\x1b[m\x0f\x1b[1m\x1b[5m\x1b[33m\x1b[40m"},
      {"no colours: bold and blink only, no padding", kVt100, 0x8E, "\x1b[m\x0f\x1b[1m\x1b[5m"},
      {"no colours, a dark foreground", kVt100, 0x17, "\x1b[m\x0f"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(attributeSequence(c.terminal, c.attribute), c.sequence) << c.what;
  }
}

TEST_F(LastScreenTest, RowsFollowEachOtherAndTheCursorGoesBackUpToItsRow) {
  ports::CellGrid cells = filled(0x3F);
  cells[0] = {0x8f, 0x3F};   // П
  cells[1] = {'1', 0x34};    // red 1
  cells[79] = {0xfc, 0x3F};  // № in the last column
  const ports::CursorView cursor{.row = 5, .column = 3, .visible = true};

  const std::string text = lastScreenText(cells, cursor, kLinux, GlyphEncoding());

  const std::string reset = "\x1b[m\x0f";
  const std::string cyan = reset + "\x1b[1m\x1b[37m\x1b[46m";
  const std::string red = reset + "\x1b[31m\x1b[46m";
  // The first row is 1 + 1 + 77 + 1 = 80 cells. The reset before the red is what drops the bold of
  // the bright white.
  std::string expected = "\r" + cyan + "П" + red + "1" + cyan + blanks(77) + "№" + reset + "\r\n";
  const std::string blankRow = cyan + blanks(80) + reset;
  for (int row = 2; row <= 25; ++row) {
    expected += blankRow;
    // A line break after row 25 would leave the cursor one row lower than the move up counts on.
    if (row < 25) expected += "\r\n";
  }
  // 25 - 5 = 20 rows up, then 3 - 1 = 2 steps right from column 1.
  expected += "\x1b[20A\r\x1b[2C";
  EXPECT_EQ(text, expected);
}

TEST_F(LastScreenTest, CursorPlacesAtTheEdges) {
  const ports::CellGrid cells = filled(0x07);
  struct Case {
    const char* what;
    LastScreenTerminal terminal;
    int row;
    int column;
    int terminalColumns;
    std::string tail;
  };
  // The column is first limited to the terminal's width: 81 becomes 80, so 79 steps, and 70 on 60
  // columns becomes 60, so 59 steps. Moves of zero are left out, since terminals take a count of 0
  // as 1.
  const Case cases[] = {
      {"row 25, column 1: no move up", kXterm256, 25, 1, 80, "\x1b(B\x1b[m\r"},
      {"row 1, column 1", kXterm256, 1, 1, 80, "\x1b(B\x1b[m\x1b[24A\r"},
      {"pending wrap shows in column 80", kXterm256, 24, 81, 80, "\x1b(B\x1b[m\x1b[1A\r\x1b[79C"},
      {"a narrower terminal keeps the cursor inside it", kXterm256, 25, 70, 60,
       "\x1b(B\x1b[m\r\x1b[59C"},
      {"single steps where there is no counted move", kVt100, 22, 3, 80,
       "\x1b[m\x0f\x1b[A\x1b[A\x1b[A\r\x1b[C\x1b[C"},
  };
  for (const Case& c : cases) {
    const ports::CursorView cursor{.row = c.row, .column = c.column, .visible = true};
    LastScreenTerminal terminal = c.terminal;
    terminal.widthColumns = c.terminalColumns;
    const std::string text = lastScreenText(cells, cursor, terminal, GlyphEncoding());
    // With a shorter text the subtraction below would wrap around and substr would throw.
    ASSERT_GE(text.size(), c.tail.size()) << c.what;
    EXPECT_EQ(text.substr(text.size() - c.tail.size()), c.tail) << c.what;
  }
}

TEST_F(LastScreenTest, ANarrowerTerminalGetsTheRowsCut) {
  LastScreenTerminal narrow = sixteenColours();
  narrow.widthColumns = 40;
  const std::string text =
      lastScreenText(filled(0x07), ports::CursorView{}, narrow, GlyphEncoding());
  const std::string grey = "\x1b(B\x1b[m\x1b[37m\x1b[40m";
  // The 8 is the reset's 6 bytes plus CR LF, so the row must end right after 40 blanks.
  EXPECT_EQ(text.substr(0, 1 + grey.size() + 40 + 8),
            "\r" + grey + blanks(40) + "\x1b(B\x1b[m\r\n");
}

}  // namespace
}  // namespace numtrn::platform
