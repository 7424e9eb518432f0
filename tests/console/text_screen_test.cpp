/*
 * Drives a TextScreen through its printing, colour, cursor and console calls, then compares the
 * cells, the cursor and the frame count that reach a fake display. Two positions matter
 * throughout: the one where printing continues, and the one the display shows, which a bare move
 * leaves behind while the cursor is hidden. Printing scrolls rows 1 to 24 and leaves row 25 in
 * place, whereas console output scrolls all 25 rows. With redirected output, printed text goes to
 * a memory stream instead, and line fitting follows the column of that stream.
 */
#include "console/text_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/fake_display.h"
#include "virtual/memory_streams.h"

namespace numtrn::console {
namespace {

using ports::Cell;
using ports::CursorView;

// A place on the screen, counted from 1. Column 81 is a legal value here: it means the row is full
// and the wrap is still pending.
struct Position {
  int row = 1;
  int column = 1;
  friend bool operator==(const Position&, const Position&) = default;
};

// Lets a failed comparison print the two positions as numbers.
std::ostream& operator<<(std::ostream& out, const Position& position) {
  return out << "(" << position.row << ", " << position.column << ")";
}

// Gives each test a fresh screen that has been initialised but not yet used, so no frame has been
// presented when the test body starts.
class ScreenTest : public ::testing::Test {
 protected:
  explicit ScreenTest(bool outputIsConsole = true) : streams(true, outputIsConsole) {
    screen.initTextScreen();
  }

  // The drill's own start: the screen in bright white on cyan.
  void startLikeTheDrill() {
    screen.setScreenMode(0);
    // Foreground 15 and background 3 make the attribute 3 * 16 + 15 = 0x3F, the value the tests
    // look for in untouched cells. The clear has to come after the colour, because a colour change
    // leaves existing cells as they are.
    screen.setColor(15, 3);
    screen.clearScreen();
  }

  // Returns all 80 columns, blanks included, so a comparison also proves that the rest of the row
  // is empty.
  std::string rowText(int row) const {
    std::string text;
    for (int column = 1; column <= ports::kScreenColumns; ++column) {
      text += static_cast<char>(screen.cell(row, column).code);
    }
    return text;
  }

  // The row's text without the blanks at its end.
  std::string rowStart(int row) const {
    std::string text = rowText(row);
    // On a blank row the search returns npos, and npos + 1 wraps to 0, so the whole text is erased
    // and the result is empty.
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  // The position where printing continues. It can differ from consoleCursor(), which reads the
  // cursor handed to the display.
  Position cursor() const { return {screen.cursorRow(), screen.cursorColumn()}; }
  Position consoleCursor() const {
    const CursorView view = screen.cursorView();
    return {view.row, view.column};
  }

  // Makes scrolling visible: after one scroll, row 1 reads "row 2". The texts are printed without
  // a line end, since one on row 24 would itself scroll the window. Row 25 is left untouched.
  void fillWindowWithRowNumbers() {
    for (int row = 1; row <= 24; ++row) {
      screen.setCursor(row, 1);
      screen.printText("row " + std::to_string(row), LineEnd::No);
    }
  }

  // The display and the streams must be declared before the screen, because members are
  // constructed in this order and the screen is built from both.
  testing::FakeDisplay display;
  virtual_ports::MemoryStreams streams;
  TextScreen screen{display, streams};
};

// Runs the same setup with standard output marked as not being the console, which sends printed
// text to streams.output instead of the cells.
class RedirectedScreenTest : public ScreenTest {
 protected:
  RedirectedScreenTest() : ScreenTest(false) {}
};

TEST_F(ScreenTest, StartsBlankAndPresentsNothingBeforeTheFirstOperation) {
  // Neither call may present a frame while the screen is unused; setScreenMode() below is the
  // first operation that does.
  screen.hideCursor();
  screen.restoreTextScreen();
  EXPECT_EQ(display.frames, 0);

  screen.setScreenMode(0);
  EXPECT_EQ(display.frames, 1);
  EXPECT_EQ(display.lastCursor, (CursorView{1, 1, false, 7, 7}));
  for (const Cell& cell : display.lastCells) EXPECT_EQ(cell, (Cell{' ', 0x07}));
  EXPECT_EQ(screen.attribute(), 0x07);
}

TEST_F(ScreenTest, PresentsOnceForEachOperationThatChangesTheScreen) {
  startLikeTheDrill();
  const int before = display.frames;
  // The text fills two and a half rows, then moves by carriage return, tab and cursor right, and
  // ends the line. All of it must arrive as one frame, not one per character.
  screen.printText(std::string(200, 'x') + "\r\t\x1c", LineEnd::Yes);
  EXPECT_EQ(display.frames, before + 1);
  EXPECT_EQ(display.lastCells, screen.cells());
  screen.setColor(6);
  EXPECT_EQ(display.frames, before + 1) << "a new colour alone changes nothing visible";
}

TEST_F(ScreenTest, ColourChangesApplyOnlyToLaterOutput) {
  startLikeTheDrill();
  for (const Cell& cell : screen.cells()) EXPECT_EQ(cell, (Cell{' ', 0x3F}));
  screen.printText("A", LineEnd::No);
  screen.setColor(6);
  EXPECT_EQ(screen.background(), 3) << "a foreground alone keeps the background";
  EXPECT_EQ(screen.attribute(), 0x36);
  screen.printText("B", LineEnd::No);
  // Foreground 31 is accepted although it exceeds 15. Its low four bits give the F of 0x9F, and
  // the high half reads 9, the background passed here.
  screen.setColor(31, 9);
  screen.printText("C", LineEnd::No);
  EXPECT_EQ(screen.cell(1, 1), (Cell{'A', 0x3F}));
  EXPECT_EQ(screen.cell(1, 2), (Cell{'B', 0x36}));
  EXPECT_EQ(screen.cell(1, 3), (Cell{'C', 0x9F}));

  screen.clearScreen();
  for (const Cell& cell : screen.cells()) EXPECT_EQ(cell, (Cell{' ', 0x9F}));
  EXPECT_EQ(cursor(), (Position{1, 1}));
}

TEST_F(ScreenTest, ClearScreenModes) {
  startLikeTheDrill();
  screen.setCursor(25, 1);
  screen.printText("bottom", LineEnd::No);
  screen.setCursor(10, 10);
  screen.printText("middle", LineEnd::No);

  // Mode 1 leaves both text and cursor alone: "middle" has six characters from column 10, so the
  // cursor is still at column 16.
  screen.clearScreen(1);
  EXPECT_EQ(rowStart(10), "         middle");
  EXPECT_EQ(cursor(), (Position{10, 16}));

  screen.clearScreen(2);
  EXPECT_EQ(rowStart(10), "");
  EXPECT_EQ(rowStart(25), "bottom") << "mode 2 blanks the window only";
  EXPECT_EQ(cursor(), (Position{1, 1}));

  // Mode 0 also reaches row 25, which mode 2 has just left standing.
  screen.clearScreen(0);
  EXPECT_EQ(rowStart(25), "");
}

// Each refused call must raise an illegal function call and leave colours, cursor and cells as
// they were. The cases run on one screen in turn, so a change that slipped through would also show
// up in the cases after it.
TEST_F(ScreenTest, RefusedArgumentsChangeNothing) {
  struct Case {
    const char* meaning;
    std::function<void(TextScreen&)> call;
  };
  const std::vector<Case> cases = {
      {"mode other than 0", [](TextScreen& s) { s.setScreenMode(1); }},
      {"negative mode", [](TextScreen& s) { s.setScreenMode(-1); }},
      {"colour without arguments", [](TextScreen& s) { s.setColor(std::nullopt); }},
      {"foreground 32", [](TextScreen& s) { s.setColor(32, 1); }},
      {"negative foreground", [](TextScreen& s) { s.setColor(-1); }},
      {"background 16", [](TextScreen& s) { s.setColor(4, 16); }},
      {"border 16", [](TextScreen& s) { s.setColor(4, 1, 16); }},
      {"argument beyond 255", [](TextScreen& s) { s.setColor(4, 1, 256); }},
      {"clear mode 3", [](TextScreen& s) { s.clearScreen(3); }},
      {"row 0", [](TextScreen& s) { s.setCursor(0, 1); }},
      {"row 26", [](TextScreen& s) { s.setCursor(26, 1); }},
      {"column 0", [](TextScreen& s) { s.setCursor(1, 0); }},
      {"column 81", [](TextScreen& s) { s.setCursor(1, 81); }},
      {"row beyond 255", [](TextScreen& s) { s.setCursor(300, 1); }},
      {"visible 2", [](TextScreen& s) { s.setCursor(1, 1, 2); }},
      {"start line 32", [](TextScreen& s) { s.setCursor(1, 1, 1, 32, 7); }},
      {"stop line without start line",
       [](TextScreen& s) { s.setCursor(1, 1, 1, std::nullopt, 7); }},
  };
  startLikeTheDrill();
  screen.setCursor(5, 10);
  screen.printText("keep", LineEnd::No);
  for (const Case& c : cases) {
    // A copy taken before the call, so that the comparison below does not look at the same grid
    // twice.
    const ports::CellGrid cellsBefore = screen.cells();
    try {
      c.call(screen);
      ADD_FAILURE() << c.meaning << ": accepted";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code, kIllegalFunctionCall) << c.meaning;
    }
    EXPECT_EQ(screen.attribute(), 0x3F) << c.meaning;
    EXPECT_EQ(screen.foreground(), 15) << c.meaning;
    EXPECT_EQ(screen.background(), 3) << c.meaning;
    // "keep" has four characters from column 10, which puts the cursor at column 14.
    EXPECT_EQ(cursor(), (Position{5, 14})) << c.meaning;
    // Two cases ask for a visible cursor together with unusable shape lines. The cursor must stay
    // hidden, so visibility may not be stored before the lines are checked.
    EXPECT_FALSE(screen.cursorView().visible) << c.meaning;
    EXPECT_EQ(screen.cells(), cellsBefore) << c.meaning;
  }
}

TEST_F(ScreenTest, AnErrorNamesTheCallersSite) {
  startLikeTheDrill();
  // The refused call must stay two lines below, as its line number is the expected value.
  const unsigned line = __LINE__ + 2;
  try {
    screen.setCursor(0, 1);
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.site.line(), line);
    return;
  }
  FAIL() << "row 0 was accepted";
}

TEST_F(ScreenTest, RowTwentyFiveIsReachableOnlyWhileTheKeyLineIsOff) {
  startLikeTheDrill();
  screen.setCursor(25, 1);
  EXPECT_EQ(cursor(), (Position{25, 1}));
  // Leaves row 25 before the key line is switched on, and sets the position that the refused move
  // must preserve.
  screen.setCursor(3, 3);
  screen.setFunctionKeyLine(true);
  EXPECT_THROW(screen.setCursor(25, 1), RuntimeError);
  EXPECT_EQ(cursor(), (Position{3, 3}));
}

TEST_F(ScreenTest, OmittedRowOrColumnKeepsTheCurrentOne) {
  startLikeTheDrill();
  // Starts from values that differ from both later arguments, so a row or column reset to 1 would
  // be noticed.
  screen.setCursor(7, 30);
  screen.setCursor(std::nullopt, 12);
  EXPECT_EQ(cursor(), (Position{7, 12}));
  screen.setCursor(9, std::nullopt);
  EXPECT_EQ(cursor(), (Position{9, 12}));
}

// One run of control codes, with the cursor position before and after it. An end column of 81 is a
// pending wrap.
struct ControlCase {
  const char* meaning;
  Position start;
  std::string codes;
  Position end;
};

TEST_F(ScreenTest, ControlCodesMoveTheCursor) {
  // Tab stops lie at columns 1, 9, 17 and so on. From column 8 one blank is enough, from column 9
  // a full eight are needed, and from column 73 the tab ends at 81 without wrapping. Left, right,
  // up and down stop at the window's edges instead of scrolling it.
  const std::vector<ControlCase> cases = {
      {"tab from column 1", {5, 1}, "\t", {5, 9}},
      {"tab from column 8 writes one blank", {5, 8}, "\t", {5, 9}},
      {"tab on a tab stop writes a whole tab", {5, 9}, "\t", {5, 17}},
      {"tab to the end of the line", {5, 73}, "\t", {5, 81}},
      {"carriage return", {5, 40}, "\r", {6, 1}},
      {"line feed", {5, 40}, "\n", {6, 1}},
      {"carriage return and line feed are two new lines", {5, 40}, "\r\n", {7, 1}},
      {"home", {9, 40}, "\x0b", {1, 1}},
      {"right", {5, 40}, "\x1c", {5, 41}},
      {"right at the edge goes to the next row", {5, 80}, "\x1c", {6, 1}},
      {"right at the edge of the window bottom stays", {24, 80}, "\x1c", {24, 80}},
      {"right on the last row stays at the edge", {25, 80}, "\x1c", {25, 80}},
      {"left", {5, 40}, "\x1d", {5, 39}},
      {"left from column 1 goes to the row above", {5, 1}, "\x1d", {4, 80}},
      {"left from the window top stays", {1, 1}, "\x1d", {1, 1}},
      {"left from row 25 enters the window", {25, 1}, "\x1d", {24, 80}},
      {"up", {5, 40}, "\x1e", {4, 40}},
      {"up from the window top stays", {1, 40}, "\x1e", {1, 40}},
      {"up from row 25 stays", {25, 40}, "\x1e", {25, 40}},
      {"down", {5, 40}, "\x1f", {6, 40}},
      {"down from the window bottom stays", {24, 40}, "\x1f", {24, 40}},
      {"down from row 25 stays", {25, 40}, "\x1f", {25, 40}},
  };
  startLikeTheDrill();
  for (const ControlCase& c : cases) {
    screen.setCursor(c.start.row, c.start.column);
    // Sends the codes one at a time through putCharacter(), so the rule that moves a whole text to
    // the next row cannot affect the result.
    for (const char code : c.codes) screen.putCharacter(static_cast<std::uint8_t>(code));
    EXPECT_EQ(cursor(), c.end) << c.meaning;
  }
  // Tabs do write to this row, but only blanks, so it must still read as empty.
  EXPECT_EQ(rowText(5), std::string(80, ' ')) << "no control code here leaves a glyph";
}

TEST_F(ScreenTest, PendingWrapMovesLeftAndRightFromTheEdge) {
  startLikeTheDrill();
  // Ten characters from column 71 fill the row up to column 80 and leave the cursor at 81.
  screen.setCursor(5, 71);
  screen.printText("0123456789", LineEnd::No);
  ASSERT_EQ(cursor(), (Position{5, 81}));
  // Code 29 is cursor left. From the pending column 81 it steps back to 80, the last character
  // written, so the next "9" overwrites the old one.
  screen.putCharacter(29);
  EXPECT_EQ(cursor(), (Position{5, 80}));
  screen.printText("9", LineEnd::No);
  // Code 28 is cursor right. With the wrap pending again, it goes to the start of the next row.
  screen.putCharacter(28);
  EXPECT_EQ(cursor(), (Position{6, 1}));
}

TEST_F(ScreenTest, ClearCodeActsAsClearScreen) {
  startLikeTheDrill();
  screen.setCursor(25, 1);
  screen.printText("bottom", LineEnd::No);
  // A new colour before the clear shows that code 12 fills with the current attribute, 1 * 16 + 15
  // = 0x1F. The text on row 25 shows that the clear covers that row too.
  screen.setColor(15, 1);
  screen.setCursor(10, 10);
  screen.putCharacter(12);
  for (const Cell& cell : screen.cells()) EXPECT_EQ(cell, (Cell{' ', 0x1F}));
  EXPECT_EQ(cursor(), (Position{1, 1}));
}

TEST_F(ScreenTest, OtherControlCodesAndHighCodesAreGlyphs) {
  std::string glyphs;
  for (int code = 0; code < 32; ++code) {
    // Leaves out the codes that act: 7, 9 to 13 and 28 to 31. The other 22, zero included, must
    // appear as glyphs; with the three high codes that makes 25 characters, and the cursor ends at
    // column 26.
    if (code != 7 && code != 9 && code != 10 && code != 11 && code != 12 && code != 13 &&
        code < 28) {
      glyphs += static_cast<char>(code);
    }
  }
  glyphs += "\x7f\xff\xa0";
  startLikeTheDrill();
  screen.printText(glyphs, LineEnd::No);
  EXPECT_EQ(rowText(1).substr(0, glyphs.size()), glyphs);
  EXPECT_EQ(cursor(), (Position{1, static_cast<int>(glyphs.size()) + 1}));
}

TEST_F(ScreenTest, BellWaitsForTheMelodyThenRings) {
  std::vector<std::string> events;
  // Records the bell count at the moment of the wait. A 0 there proves that the wait came before
  // the ring, which the final count alone could not show.
  screen.setBellWait([&] { events.push_back("wait, " + std::to_string(display.bells)); });
  startLikeTheDrill();
  screen.setCursor(5, 5);
  screen.printText("a\ab", LineEnd::No);
  EXPECT_EQ(events, std::vector<std::string>{"wait, 0"});
  EXPECT_EQ(display.bells, 1);
  // The bell takes no column: "a" and "b" stay side by side.
  EXPECT_EQ(rowStart(5), "    ab");
}

TEST_F(ScreenTest, LineEndsInsideAText) {
  startLikeTheDrill();
  screen.setCursor(3, 5);
  screen.printText("A\rB", LineEnd::No);
  screen.setCursor(10, 5);
  // Carriage return and line feed each start a new row here, so from row 10 the pair leads to row
  // 12 and leaves row 11 empty.
  screen.printText("A\r\nB", LineEnd::No);
  EXPECT_EQ(rowStart(3), "    A");
  EXPECT_EQ(rowStart(4), "B");
  EXPECT_EQ(rowStart(10), "    A");
  EXPECT_EQ(rowStart(11), "");
  EXPECT_EQ(rowStart(12), "B");
}

TEST_F(ScreenTest, WrapAtTheRightEdgeIsDeferred) {
  startLikeTheDrill();
  fillWindowWithRowNumbers();
  screen.setCursor(24, 1);
  // Eighty characters fill row 24 exactly. The scroll is put off until another character arrives,
  // so a full last row can stand without pushing row 1 out.
  screen.printText(std::string(80, 'a'), LineEnd::No);
  EXPECT_EQ(cursor(), (Position{24, 81}));
  EXPECT_EQ(rowStart(1), "row 1") << "the screen does not scroll before the next character";

  screen.printText("b", LineEnd::No);
  EXPECT_EQ(cursor(), (Position{24, 2}));
  EXPECT_EQ(rowStart(1), "row 2");
  EXPECT_EQ(rowText(23), std::string(80, 'a'));
  EXPECT_EQ(rowStart(24), "b");
}

// A text printed on row 5 from a given column, with the place where it must begin and the cursor
// afterwards.
struct FitCase {
  const char* meaning;
  int startColumn;
  std::string text;
  Position first;  // where the text's first character lands
  Position end;
};

TEST_F(ScreenTest, TextThatDoesNotFitStartsOnTheNextRow) {
  // The rule compares the text's length with the columns left. Column 75 leaves six, too few for
  // ten characters; column 71 leaves exactly ten. From column 76 five are left, and "01234" plus
  // its carriage return counts as six, so it moves. In column 1 a longer text wraps in place, as
  // 100 characters take 80 and then 20.
  const std::vector<FitCase> cases = {
      {"ten characters in column 75 move", 75, "0123456789", {6, 1}, {6, 11}},
      {"ten characters in column 71 fit", 71, "0123456789", {5, 71}, {5, 81}},
      {"a long text in column 1 wraps", 1, std::string(100, 'x'), {5, 1}, {6, 21}},
      {"a long text elsewhere starts at column 1", 30, std::string(100, 'x'), {6, 1}, {7, 21}},
      {"a control code counts for the fit", 76, "01234\r", {6, 1}, {7, 1}},
  };
  startLikeTheDrill();
  for (const FitCase& c : cases) {
    screen.clearScreen();
    screen.setCursor(5, c.startColumn);
    screen.printText(c.text, LineEnd::No);
    EXPECT_EQ(screen.cell(c.first.row, c.first.column).code, c.text[0]) << c.meaning;
    // A blank to the left proves that the text did not start earlier. In column 1 there is no such
    // cell to read.
    if (c.first.column > 1) {
      EXPECT_EQ(screen.cell(c.first.row, c.first.column - 1).code, ' ') << c.meaning;
    }
    EXPECT_EQ(cursor(), c.end) << c.meaning;
  }
}

TEST_F(ScreenTest, EmptyTextFitsEvenOnAFullLine) {
  startLikeTheDrill();
  screen.setCursor(5, 1);
  screen.printText(std::string(80, 'x'), LineEnd::No);
  // No columns are left at 81, but an empty text needs none, so the pending wrap must stay
  // pending.
  screen.printText("", LineEnd::No);
  EXPECT_EQ(cursor(), (Position{5, 81}));
}

TEST_F(ScreenTest, PrintedNumbersCarryBlanksAndFitAsAWhole) {
  startLikeTheDrill();
  screen.setCursor(4, 10);
  // A number prints with a blank behind it, and a non-negative one with a blank in front as well.
  // " 253 " takes five columns and "-2.5 " another five, so the cursor goes from 10 to 20.
  screen.printNumber(253);
  screen.printNumber(-2.5f);
  EXPECT_EQ(rowStart(4), std::string(9, ' ') + " 253 -2.5");
  EXPECT_EQ(cursor(), (Position{4, 20}));

  screen.setCursor(6, 78);
  screen.printNumber(5);
  EXPECT_EQ(rowText(6).substr(77), " 5 ") << "three columns left: it fits";
  // Two columns are left for the three characters of " 5 ", so the number moves down as a whole,
  // blanks included.
  screen.setCursor(8, 79);
  screen.printNumber(5);
  EXPECT_EQ(rowStart(8), "");
  EXPECT_EQ(rowStart(9), " 5");
  EXPECT_EQ(cursor(), (Position{9, 4}));
}

TEST_F(ScreenTest, LineEndOnTheWindowBottomScrollsRowsOneToTwentyFourOnly) {
  startLikeTheDrill();
  fillWindowWithRowNumbers();
  screen.setCursor(25, 1);
  screen.printText("status", LineEnd::No);
  // Switches to attribute 0x1F before the scroll, to tell the row that scrolls in from the rows
  // that only move up.
  screen.setColor(15, 1);
  screen.setCursor(24, 10);
  screen.printText("end", LineEnd::Yes);

  EXPECT_EQ(cursor(), (Position{24, 1}));
  EXPECT_EQ(rowStart(1), "row 2");
  EXPECT_EQ(rowStart(23), "row 24   end");
  EXPECT_EQ(rowText(24), std::string(80, ' '));
  EXPECT_EQ(screen.cell(24, 1).attribute, 0x1F) << "the new row takes the current colours";
  EXPECT_EQ(screen.cell(23, 1).attribute, 0x3F) << "moved rows keep theirs";
  EXPECT_EQ(rowStart(25), "status");
}

TEST_F(ScreenTest, OutputOnRowTwentyFiveContinuesAtTheWindowBottom) {
  startLikeTheDrill();
  fillWindowWithRowNumbers();
  // Six columns are left from 75, so "abcdef" fits and leaves a wrap pending on row 25.
  screen.setCursor(25, 75);
  screen.printText("abcdef", LineEnd::No);
  // The wrap from row 25 scrolls the window by one and continues on row 24, so "g" lands there
  // while row 25 keeps its text.
  screen.printText("g", LineEnd::No);
  EXPECT_EQ(rowText(25).substr(74), "abcdef");
  EXPECT_EQ(rowStart(24), "g");
  EXPECT_EQ(rowStart(23), "row 24");
  EXPECT_EQ(cursor(), (Position{24, 2}));

  screen.setCursor(25, 1);
  // A line end on row 25 takes the same way as the wrap. This second scroll moves "row 24" up to
  // row 22.
  screen.printText("", LineEnd::Yes);
  EXPECT_EQ(cursor(), (Position{24, 1}));
  EXPECT_EQ(rowStart(22), "row 24");
  EXPECT_EQ(rowText(25).substr(74), "abcdef");
}

TEST_F(ScreenTest, PrintSpacesCountsModuloTheLineAndOverwrites) {
  struct Case {
    int count;
    int blanks;
  };
  // The count is taken modulo 80: 80 gives no blanks and 85 gives five. A negative count prints
  // nothing and raises no error.
  const std::vector<Case> cases = {{0, 0}, {12, 12}, {80, 0}, {85, 5}, {-3, 0}};
  startLikeTheDrill();
  for (const Case& c : cases) {
    screen.setCursor(5, 1);
    screen.printText(std::string(20, '#'), LineEnd::No);
    // A different foreground shows that the blanks are really written over the "#" cells with the
    // current attribute, 0x34, and are not just a cursor move.
    screen.setColor(4);
    screen.setCursor(5, 1);
    screen.printSpaces(c.count);
    EXPECT_EQ(rowStart(5), std::string(c.blanks, ' ') + std::string(20 - c.blanks, '#')) << c.count;
    EXPECT_EQ(cursor(), (Position{5, 1 + c.blanks})) << c.count;
    if (c.blanks > 0) {
      EXPECT_EQ(screen.cell(5, 1).attribute, 0x34) << c.count;
    }
    screen.setColor(15);
  }
}

TEST_F(ScreenTest, PrintSpacesWrapsWithoutTheFitRule) {
  startLikeTheDrill();
  screen.setCursor(5, 75);
  // Six blanks fill columns 75 to 80 and the other six go to row 6, ending at column 7. Under the
  // rule for texts all twelve would have moved to row 6 and ended at column 13.
  screen.printSpaces(12);
  EXPECT_EQ(cursor(), (Position{6, 7}));
}

TEST_F(ScreenTest, FunctionKeyLineShowsTheKeyNumbersOnRowTwentyFive) {
  startLikeTheDrill();
  screen.setCursor(25, 1);
  screen.printText(std::string(80, '='), LineEnd::No);
  screen.setColor(15, 1);
  screen.setCursor(10, 20);

  screen.setFunctionKeyLine(true);
  std::string labels(80, ' ');
  // Each key owns eight columns, so key 2 starts at index 8, which is column 9. The digit
  // arithmetic works only up to 9, so "10" is placed separately at index 72.
  for (std::size_t key = 1; key <= 9; ++key) labels[(key - 1) * 8] = static_cast<char>('0' + key);
  labels.replace(72, 2, "10");
  EXPECT_TRUE(screen.functionKeyLine());
  EXPECT_EQ(rowText(25), labels);
  for (int column = 1; column <= 80; ++column) EXPECT_EQ(screen.cell(25, column).attribute, 0x1F);
  EXPECT_EQ(cursor(), (Position{10, 20}));

  screen.clearScreen();
  EXPECT_EQ(rowText(25), labels) << "clearing draws the key line anew";
  screen.setCursor(24, 1);
  // A line end on row 24 scrolls the window, and the key line must not move with it.
  screen.printText("scroll", LineEnd::Yes);
  EXPECT_EQ(rowText(25), labels);

  screen.setFunctionKeyLine(false);
  EXPECT_EQ(rowText(25), std::string(80, ' '));
}

TEST_F(ScreenTest, CursorShapes) {
  startLikeTheDrill();
  screen.setCursor(8, 15);
  EXPECT_EQ(screen.cursorView(), (CursorView{1, 1, false, 7, 7})) << "hidden, not moved";

  screen.showCursor(false);
  EXPECT_EQ(display.lastCursor, (CursorView{8, 15, true, 7, 7}));
  screen.showCursor(true);
  EXPECT_EQ(display.lastCursor, (CursorView{8, 15, true, 4, 7}));
  screen.hideCursor();
  EXPECT_FALSE(display.lastCursor.visible);

  // Visibility 1 keeps the cursor shown outside input too, with the given start and stop lines.
  screen.setCursor(9, 3, 1, 0, 7);
  EXPECT_EQ(display.lastCursor, (CursorView{9, 3, true, 0, 7})) << "shown outside input";
  screen.setCursor(9, 4, 1, 2);
  EXPECT_EQ(display.lastCursor, (CursorView{9, 4, true, 2, 7}));
  screen.showCursor(true);
  EXPECT_EQ(display.lastCursor, (CursorView{9, 4, true, 4, 7})) << "input keeps its shapes";
  screen.hideCursor();
  EXPECT_EQ(display.lastCursor, (CursorView{9, 4, true, 2, 7}));
  screen.setCursor(std::nullopt, std::nullopt, 0);
  EXPECT_FALSE(display.lastCursor.visible);
}

TEST_F(ScreenTest, CursorShapeIsStoredEvenWhenThePositionIsRefused) {
  startLikeTheDrill();
  // The shape arguments are valid and take effect before row 0 is refused. A caller that catches
  // the error therefore finds the new shape at the old position.
  EXPECT_THROW(screen.setCursor(0, 1, 1, 3, 5), RuntimeError);
  EXPECT_EQ(screen.cursorView(), (CursorView{1, 1, true, 3, 5}));
}

// What the frame does after an answer line that cannot be converted.
TEST_F(ScreenTest, ErrorReportFollowsThePrintedOutputNotABareCursorMove) {
  screen.setScreenMode(0);
  screen.setColor(15, 1);
  screen.clearScreen();
  screen.setCursor(8, 11);
  screen.printText("Answer: ", LineEnd::No);
  screen.showCursor(false);
  for (const char c : std::string("1E400")) {
    screen.hideCursor();
    screen.putScreenCharacter(static_cast<std::uint8_t>(c));
    screen.showCursor(false);
  }
  screen.hideCursor();
  // Code 13 ends the answer line and takes the output from row 8 to the start of row 9.
  screen.putCharacter(13);
  // A move with the cursor hidden and nothing printed after it. The report must ignore it: counted
  // from here, its first line break would lead to row 9 instead of row 10.
  screen.setCursor(8, 41);

  screen.writeConsole("\r\nOverflow in module NUMTRN   at address 1234:5678\r\n");
  screen.writeConsole("\r\nHit any key to return to system");
  screen.writeConsole("\r\n");
  screen.restoreTextScreen();

  EXPECT_EQ(rowStart(8), "          Answer: 1E400");
  EXPECT_EQ(rowStart(9), "");
  EXPECT_EQ(rowStart(10), "Overflow in module NUMTRN   at address 1234:5678");
  EXPECT_EQ(rowStart(11), "");
  EXPECT_EQ(rowStart(12), "Hit any key to return to system");
  EXPECT_EQ(screen.cell(10, 1).attribute, 0x1F) << "the report keeps the cells' colours";
  // From row 9 the line breaks lead to the message on row 10, the blank row 11, the prompt on row
  // 12 and finally row 13, where the restored cursor stands.
  EXPECT_EQ(display.lastCursor, (CursorView{13, 1, true, 7, 7}));
  EXPECT_EQ(display.lastCells, screen.cells());
}

TEST_F(ScreenTest, BreakFollowsTheTypedText) {
  startLikeTheDrill();
  screen.setCursor(8, 11);
  screen.printText("Answer: ", LineEnd::No);
  for (const char c : std::string("101")) {
    screen.showCursor(false);
    screen.hideCursor();
    screen.putScreenCharacter(static_cast<std::uint8_t>(c));
  }
  // The console continues right behind the last echoed character, although the cursor was hidden
  // when it was written.
  screen.writeConsole("*Break*");
  screen.writeConsole("\r\nHit any key to return to system");
  EXPECT_EQ(rowStart(8), "          Answer: 101*Break*");
  EXPECT_EQ(rowStart(9), "Hit any key to return to system");
}

TEST_F(ScreenTest, ConsoleOutputWrapsAndScrollsTheWholeScreen) {
  startLikeTheDrill();
  fillWindowWithRowNumbers();
  screen.setColor(15, 1);
  screen.setCursor(25, 71);
  screen.printText("status", LineEnd::No);
  // "status" ends at column 76, so "abcd" fills columns 77 to 80. Unlike printed text, console
  // output wraps at once, and the scroll takes row 25 along.
  screen.writeConsole("abcd\x07");
  EXPECT_EQ(display.bells, 1);
  EXPECT_EQ(consoleCursor(), (Position{25, 1})) << "the right edge wraps at once";
  EXPECT_EQ(rowStart(1), "row 2");
  EXPECT_EQ(rowStart(24), std::string(70, ' ') + "statusabcd");
  // The row that scrolls in has the attribute of the earlier clear, not the 0x1F of the colour set
  // since.
  EXPECT_EQ(screen.cell(25, 1).attribute, 0x3F);

  // A bare line feed moves down and keeps the column here, so the cursor ends at column 3; printed
  // text would start a new row at column 1.
  screen.writeConsole("xy\n");
  EXPECT_EQ(rowStart(24), "xy");
  EXPECT_EQ(rowStart(1), "row 3");
  EXPECT_EQ(consoleCursor(), (Position{25, 3}));
}

TEST_F(ScreenTest, ConsoleOutputBeforeTheScreenIsUsedGoesToTheStream) {
  // Initialising the screen does not count as using it. Until the first screen operation the bytes
  // go to the stream unchanged, and no frame is presented.
  screen.writeConsole("\r\nOut of memory\r\n");
  EXPECT_EQ(streams.output, "\r\nOut of memory\r\n");
  EXPECT_EQ(display.frames, 0);
}

TEST_F(ScreenTest, RestoreTurnsTheKeyLineOffAndShowsTheCursor) {
  startLikeTheDrill();
  screen.setFunctionKeyLine(true);
  screen.setCursor(12, 40, 1, 0, 3);
  screen.printText("x", LineEnd::No);
  screen.restoreTextScreen();
  EXPECT_FALSE(screen.functionKeyLine());
  EXPECT_EQ(rowText(25), std::string(80, ' '));
  EXPECT_EQ(display.lastCursor, (CursorView{12, 41, true, 7, 7}));
}

TEST_F(RedirectedScreenTest, WritesCharactersToStandardOutput) {
  startLikeTheDrill();
  screen.setCursor(5, 5);
  screen.printText("AB", LineEnd::Yes);
  screen.putCharacter('C');
  screen.putCharacter(10);
  screen.printText("x\ty\t", LineEnd::No);
  screen.printNumber(75);
  screen.printSpaces(2);
  screen.printText("\a", LineEnd::No);
  // Line ends and code 10 become "\r\n", and tabs are expanded: "x" and "y" get seven blanks each.
  // The eighth blank before 75 belongs to the number, and the three behind it are its own blank
  // plus the two from printSpaces().
  EXPECT_EQ(streams.output, "AB\r\nC\r\nx       y        75   \a");
  EXPECT_EQ(rowText(5), std::string(80, ' ')) << "the screen is left alone";
}

TEST_F(RedirectedScreenTest, FitRuleCountsTheColumnsOfTheStream) {
  startLikeTheDrill();
  // Moves the screen cursor only. If it counted for the stream, six columns would be left and the
  // ten characters below would start a new line.
  screen.setCursor(5, 75);
  screen.printText("0123456789", LineEnd::No);
  EXPECT_EQ(streams.output, "0123456789") << "the stream is at its line start";
  screen.printText(std::string(60, 'a'), LineEnd::No);
  // The stream stands at column 71 after 10 + 60 characters, so these ten just fit. The line is
  // then full, and the next character brings the line break.
  screen.printText("0123456789", LineEnd::No);
  EXPECT_EQ(streams.output, "0123456789" + std::string(60, 'a') + "0123456789");
  screen.printText("b", LineEnd::No);
  EXPECT_EQ(streams.output.substr(80), "\r\nb");
}

TEST_F(RedirectedScreenTest, EchoAndReportsTakeTheirOwnWays) {
  startLikeTheDrill();
  screen.setCursor(8, 11);
  // The echo goes to the cells even when output is redirected, while the report below goes to the
  // stream.
  screen.putScreenCharacter('7');
  EXPECT_EQ(screen.cell(8, 11).code, '7');
  EXPECT_EQ(streams.output, "");
  screen.writeConsole("\r\nOverflow");
  EXPECT_EQ(streams.output, "\r\nOverflow");
}

}  // namespace
}  // namespace numtrn::console
