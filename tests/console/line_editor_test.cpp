/*
 * Checks the editing of a typed line: what each key does to the text, the screen cells, the cursor
 * and the bell. Single keys and short sequences come from a table that runs as a parameterized
 * test; separate tests cover the prompt, the full line, wrapping, scrolling, the cursor's shape
 * and the function key line. Each test scripts its keys into a fresh TestConsole, calls readLine
 * and compares what is left behind. A script has to end with Enter, since running out of keys ends
 * the read with an exception.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ports/scan_codes.h"
#include "support/typing_keys.h"
#include "virtual/scripted_key_source.h"

namespace numtrn::testing {
namespace {

using console::LineEnd;
using console::StayOnLine;
using console::Text;
using namespace keys;

// The line starts away from column 1, so a case can show that the cells to its left are left alone
// and that tab stops count from the start of the line: Tab at column 10 gives 8 blanks, while
// stops counted from the screen edge would give 7.
constexpr int kRow = 5;
constexpr int kColumn = 10;

// Keys typed in a line that begins at row 5, column 10, ending with Enter (the cursor stays
// on the line). `shown` is what the cells from the start of the line hold afterwards.
struct EditCase {
  const char* name;
  // Without the closing Enter, which the test adds.
  std::vector<Press> presses;
  std::string line;
  // Longer than the line where characters were removed: "abc" and Backspace expect "ab" and two
  // blanks, which proves that the old "c" was wiped from the screen.
  std::string shown;
  int cursorColumn;  // where Enter found the cursor
  // Checked in every case, so the default of 0 also proves that the other keys are silent.
  int bells = 0;
};

std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// Typing overwrites until Ins is pressed, and moves such as Home and Left turn inserting off
// again, while Backspace keeps it: in "xbc", Home, Ins, Backspace removes the "x" under the cursor
// and "a" is then inserted, giving "abc". Word moves treat the codes \xa0 and \xa1 as separators,
// so Ctrl+Left from the end of "ab\xa0\xa1cd" lands on the "c", and the "X" typed there leaves the
// cursor at 10 + 4 + 1 = 15.
const std::vector<EditCase> kEditCases = {
    {"EnterAloneStoresTheEmptyText", {}, "", "", 10},
    {"TypedCharactersAreEchoed", {"1010"}, "1010", "1010", 14},
    {"HomeThenTypingOverwrites", {"12", kHome, "3"}, "32", "32", 11},
    {"InsAfterHomeInserts", {"12", kHome, kInsert, "3"}, "312", "312", 11},
    {"HomeAfterInsTurnsInsertOff", {"12", kInsert, kHome, "3"}, "32", "32", 11},
    {"LeftTurnsInsertOff", {kInsert, "ab", kLeft, "c"}, "ac", "ac", 12},
    {"InsSwitchesBack", {"ab", kHome, kInsert, kInsert, "c"}, "cb", "cb", 11},
    {"InsertInTheMiddleShiftsTheRest", {"ad", kLeft, kInsert, "bc"}, "abcd", "abcd ", 13},
    {"BackspaceRemovesTheCharacterBefore", {"abc", kBackspace}, "ab", "ab  ", 12},
    {"BackspaceInTheMiddle", {"abc", kLeft, kBackspace}, "ac", "ac  ", 11},
    {"BackspaceAtTheStartRemovesTheCharacterUnder", {"abc", kHome, kBackspace}, "bc", "bc  ", 10},
    {"BackspaceInAnEmptyLineDoesNothing", {kBackspace, "a"}, "a", "a ", 11},
    {"BackspaceKeepsInsertMode", {"xbc", kHome, kInsert, kBackspace, "a"}, "abc", "abc", 11},
    {"DelAtTheEndDoesNothing", {"abc", kDelete}, "abc", "abc ", 13},
    {"DelRemovesTheCharacterUnder", {"abc", kHome, kDelete}, "bc", "bc  ", 10},
    {"TabAtTheStartEntersEightBlanks", {kTab, "x"}, blanks(8) + "x", blanks(8) + "x", 19},
    {"TabAfterThreeLettersEntersFive",
     {"abc", kTab, "x"},
     "abc" + blanks(5) + "x",
     "abc" + blanks(5) + "x",
     19},
    {"TabInsertsInInsertMode",
     {"ab", kHome, kInsert, kTab},
     blanks(8) + "ab",
     blanks(8) + "ab",
     18},
    {"RightAtTheEndEntersABlank", {"12", kRight}, "12 ", "12  ", 13},
    {"RightInsideMovesOver", {"12", kHome, kRight, "x"}, "1x", "1x", 12},
    {"LeftAtTheStartDoesNothing", {"1", kLeft, kLeft, "2"}, "2", "2", 11},
    {"EndAfterHome", {"123", kHome, kEnd, "4"}, "1234", "1234", 14},
    {"ControlKeysMoveLikeTheCursorKeys",
     {"123", virtual_ports::characterKey(11), virtual_ports::characterKey(28),
      virtual_ports::characterKey(14), virtual_ports::characterKey(29), "x"},
     "12x",
     "12x",
     13},
    {"CtrlLeftFromTheEndLandsOnTheLastWord", {"ab, cd", kCtrlLeft, "X"}, "ab, Xd", "ab, Xd", 15},
    {"CtrlLeftTwiceLandsOnTheFirstWord",
     {"ab, cd", kCtrlLeft, kCtrlLeft, "X"},
     "Xb, cd",
     "Xb, cd",
     11},
    {"CtrlRightFromTheStartLandsOnTheNextWord",
     {"ab, cd", kHome, kCtrlRight, "X"},
     "ab, Xd",
     "ab, Xd",
     15},
    {"CtrlRightTwiceReachesTheEnd",
     {"ab, cd", kHome, kCtrlRight, kCtrlRight, "X"},
     "ab, cdX",
     "ab, cdX",
     17},
    {"CtrlBAndCtrlFMoveByWords",
     {"ab cd", virtual_ports::characterKey(2), virtual_ports::characterKey(2),
      virtual_ports::characterKey(6), "X"},
     "ab Xd",
     "ab Xd",
     14},
    {"CyrillicLettersSeparateWords",
     {"ab\xa0\xa1"
      "cd",
      kCtrlLeft, "X"},
     "ab\xa0\xa1Xd",
     "ab\xa0\xa1Xd",
     15},
    {"CtrlEndRemovesTheRestOfTheLine",
     {"abcdef", kHome, kRight, kRight, kCtrlEnd},
     "ab",
     "ab    ",
     12},
    {"EscErasesTheLine", {"abc", kEscape, "x"}, "x", "x  ", 11},
    {"CtrlUErasesTheLine", {"abc", kLeft, virtual_ports::characterKey(21), "x"}, "x", "x  ", 11},
    {"CtrlJDoesNothing", {"a", virtual_ports::characterKey(10), "b"}, "ab", "ab", 12},
    {"ControlCharactersAreStoredAndShown",
     {"\x01\x04\x1a\x7f"},
     "\x01\x04\x1a\x7f",
     "\x01\x04\x1a\x7f",
     14},
    {"CharacterCodesAboveTheAsciiRange", {"\xa0\xfd\xff"}, "\xa0\xfd\xff", "\xa0\xfd\xff", 13},
    {"UpBellsAndChangesNothing", {"1", kUp, "2"}, "12", "12", 12, 1},
    {"BellKeys",
     {virtual_ports::characterKey(7), virtual_ports::characterKey(12),
      virtual_ports::characterKey(30), virtual_ports::characterKey(31),
      virtual_ports::extendedKey(ports::scan::kCtrlHome),
      virtual_ports::extendedKey(ports::scan::kCtrlPageDown)},
     "",
     "",
     10,
     6},
    {"PlainFunctionKeysAreSilent", {"1", kF1, kF12, "2"}, "12", "12", 12, 0},
    {"ModifiedFunctionKeysBell",
     {"1", kAltX, virtual_ports::extendedKey(ports::scan::kShiftF11),
      virtual_ports::extendedKey(ports::scan::kAltF12), "2"},
     "12",
     "12",
     12,
     3},
    {"RefusedKeysBell",
     {"1", kPageUp, virtual_ports::extendedKey(ports::scan::kShiftTab),
      virtual_ports::extendedKey(ports::scan::kShiftF1),
      virtual_ports::extendedKey(ports::scan::kCtrl2), "2"},
     "12",
     "12",
     12,
     4},
    {"UnassignedKeysAreDroppedSilently",
     {"1", virtual_ports::extendedKey(76), virtual_ports::extendedKey(1), "2"},
     "12",
     "12",
     12,
     0},
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

class EditingScenarioTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditingScenarioTest, StoresTheLineAndShowsIt) {
  const EditCase& c = GetParam();
  TestConsole console;
  console.screen.setCursor(kRow, kColumn);
  console.keys.type(c.presses);
  console.keys.type({kEnter});

  // A value that must be replaced, even by the empty text when Enter comes alone.
  Text line = "old";
  // Staying on the line leaves the cursor where Enter found it, so its column can be checked;
  // otherwise it would move to column 1 of the next row.
  console.keyboard.readLine("", line, StayOnLine::Yes);

  EXPECT_EQ(line, c.line);
  // One cell more than expected is read, so a stray character right behind the line is caught.
  EXPECT_EQ(console.cellsFrom(kRow, kColumn, static_cast<int>(c.shown.size()) + 1), c.shown + " ");
  EXPECT_EQ(console.cellsFrom(kRow, 1, kColumn - 1), blanks(kColumn - 1));
  EXPECT_EQ(console.screen.cursorRow(), kRow);
  EXPECT_EQ(console.screen.cursorColumn(), c.cursorColumn);
  EXPECT_EQ(console.display.bells, c.bells);
  EXPECT_FALSE(console.screen.cursorView().visible);
}

// The case names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Keys, EditingScenarioTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LineEditor, PromptIsPrintedBeforeTheLine) {
  TestConsole console;
  console.screen.setCursor(3, 5);
  console.keys.type({"42", kEnter});
  Text line;
  // The prompt takes columns 5 and 6 and the line starts at column 7; the prompt isn't part of the
  // text returned.
  console.keyboard.readLine("N=", line, StayOnLine::Yes);
  EXPECT_EQ(line, "42");
  EXPECT_EQ(console.cellsFrom(3, 5, 5), "N=42 ");
}

TEST(LineEditor, FullLineRefusesGrowthButAllowsOverwriting) {
  TestConsole console;
  console.screen.setCursor(2, 1);
  const std::string full(console::kMaxLineLength, 'a');
  // The gaps end the typed-ahead groups, so each attempt to grow the full line is refused on its
  // own. Home then turns inserting off, and "xy" can replace the first two characters because the
  // length stays the same.
  console.keys.type({full, Gap{}, "b", Gap{}, kRight, kInsert, "c", Gap{}, kHome, "xy", kEnter});
  Text line;
  console.keyboard.readLine("", line, StayOnLine::Yes);

  EXPECT_EQ(line, "xy" + full.substr(2));
  EXPECT_EQ(console.display.bells, 3);  // the extra character, Right at the end, the insert
  // The 255 characters and the blank behind them, read across four rows.
  EXPECT_EQ(console.cellsFrom(2, 1, 256), line + " ");
}

// With 250 characters in the line, five more just fit into 255. Six would make 256, so the whole
// group is refused, not only its last character, and the bell sounds once for the group rather
// than once for each character.
TEST(LineEditor, FullLineTestAppliesToATypedAheadGroupAsAWhole) {
  struct Case {
    int typedAhead;
    std::size_t length;
    int bells;
  } cases[] = {{5, 255, 0}, {6, 250, 1}, {16, 250, 1}};
  for (const Case& c : cases) {
    TestConsole console;
    console.keys.type({std::string(250, 'a'), Gap{}, std::string(c.typedAhead, 'b'), kEnter});
    Text line;
    console.keyboard.readLine("", line, StayOnLine::Yes);
    EXPECT_EQ(line.size(), c.length) << c.typedAhead;
    EXPECT_EQ(console.display.bells, c.bells) << c.typedAhead;
  }
}

// The line typed from column 31 of row 12 fills the row after 50 characters.
TEST(LineEditor, LineWrapsAtTheRightEdgeAndMovesBackAcrossIt) {
  const std::string fifty(50, '5');
  struct Case {
    const char* name;
    std::vector<Press> presses;
    int cursorRow;
    int cursorColumn;
  } cases[] = {
      {"EndingInColumn80RestsInColumn1Below", {fifty}, 13, 1},
      {"LeftFromColumn1GoesToColumn80Above", {fifty, kLeft}, 12, 80},
      {"NextCharacterIsInColumn1Below", {fifty, "x"}, 13, 2},
      {"HomeReturnsToTheStart", {fifty, "x", kHome}, 12, 31},
      {"RightFromColumn80GoesBelow", {fifty, "x", kEnd, kLeft, kLeft, kRight}, 13, 1},
  };
  for (const Case& c : cases) {
    TestConsole console;
    console.screen.setCursor(12, 31);
    console.keys.type(c.presses);
    console.keys.type({kEnter});
    Text line;
    console.keyboard.readLine("", line, StayOnLine::Yes);
    EXPECT_EQ(console.screen.cursorRow(), c.cursorRow) << c.name;
    EXPECT_EQ(console.screen.cursorColumn(), c.cursorColumn) << c.name;
    EXPECT_EQ(console.cellsFrom(12, 31, static_cast<int>(line.size())), line) << c.name;
  }
}

// Six characters from column 75 fill row 24, so the cursor needs a row below and the window
// scrolls up by one. The start of the line moves with it to row 23, and Home has to go there: "X"
// replaces the "a" on row 23 and leaves row 24 blank.
TEST(LineEditor, LineOnTheBottomRowScrollsTheWindowAndKeepsItsPlace) {
  TestConsole console;
  console.screen.setCursor(24, 75);
  console.keys.type({"abcdef", Gap{}, kHome, "X", kEnter});
  Text line;
  console.keyboard.readLine("", line, StayOnLine::Yes);
  EXPECT_EQ(line, "Xbcdef");
  EXPECT_EQ(console.cellsFrom(23, 75, 6), "Xbcdef");
  EXPECT_EQ(console.rowText(24), blanks(80));
  EXPECT_EQ(console.screen.cursorRow(), 23);
  EXPECT_EQ(console.screen.cursorColumn(), 76);
}

TEST(LineEditor, LineBeginsOnTheNextRowWhenTheOutputFilledItsRow) {
  TestConsole console;
  console.screen.setCursor(3, 1);
  console.screen.printText(std::string(80, '-'), LineEnd::No);
  // Column 81 means that the row is full but the move to the next one is still pending. The case
  // depends on that state, so the test stops here without it.
  ASSERT_EQ(console.screen.cursorColumn(), 81);
  console.keys.type({"ab", kEnter});
  Text line;
  console.keyboard.readLine("", line, StayOnLine::Yes);
  EXPECT_EQ(console.cellsFrom(4, 1, 3), "ab ");
  EXPECT_EQ(console.rowText(3), std::string(80, '-'));
}

// Enter goes to the row below the cursor, not below the line. Ninety characters take rows 5 and 6:
// from the end the cursor goes to row 7, but after Home it goes to row 6, where the rest of the
// line is still shown.
TEST(LineEditor, EnterShowsTheWholeLineAndEndsItBelowTheCursorRow) {
  struct Case {
    const char* name;
    std::vector<Press> presses;
    int endRow;
  } cases[] = {
      {"CursorAtTheEnd", {"abc"}, 6},
      {"CursorAtTheStart", {"abc", kHome}, 6},
      {"WrappedLineWithTheCursorOnItsFirstRow", {std::string(90, 'w'), kHome}, 6},
      {"WrappedLineWithTheCursorOnItsSecondRow", {std::string(90, 'w')}, 7},
  };
  for (const Case& c : cases) {
    TestConsole console;
    console.screen.setCursor(5, 1);
    console.keys.type(c.presses);
    console.keys.type({kEnter});
    Text line;
    console.keyboard.readLine("", line, StayOnLine::No);
    EXPECT_EQ(console.screen.cursorRow(), c.endRow) << c.name;
    EXPECT_EQ(console.screen.cursorColumn(), 1) << c.name;
    EXPECT_EQ(console.cellsFrom(5, 1, static_cast<int>(line.size())), line) << c.name;
  }
}

TEST(LineEditor, CursorIsShownInItsShapeOnlyWhileWaiting) {
  TestConsole console;
  std::vector<ports::CursorView> seen;
  // Runs when the editor has to wait for a key, which the script brings about at each gap.
  console.keys.onWait = [&] { seen.push_back(console.screen.cursorView()); };
  console.screen.setCursor(7, 20);
  console.keys.type({"ab", Gap{}, kInsert, Gap{}, kEnter});
  Text line;
  console.keyboard.readLine("", line, StayOnLine::Yes);

  ASSERT_EQ(seen.size(), 2u);  // after "ab" and after Ins
  const ports::CursorView normal = seen[0];
  const ports::CursorView insert = seen[1];
  EXPECT_TRUE(normal.visible);
  EXPECT_EQ(normal.row, 7);
  EXPECT_EQ(normal.column, 22);
  EXPECT_EQ(normal.startLine, 7);
  EXPECT_TRUE(insert.visible);
  EXPECT_EQ(insert.startLine, 4);
  EXPECT_EQ(insert.endLine, 7);
  EXPECT_FALSE(console.screen.cursorView().visible);
}

TEST(LineEditor, CtrlTSwitchesTheFunctionKeyLineAndTheCursorReturns) {
  TestConsole console;
  console.screen.setCursor(9, 40);
  const ports::Key ctrlT = virtual_ports::characterKey(20);
  console.keys.type({"ab", ctrlT, "c", kEnter});
  Text line;
  console.keyboard.readLine("", line, StayOnLine::Yes);
  EXPECT_EQ(line, "abc");
  EXPECT_TRUE(console.screen.functionKeyLine());
  // The ten fields are 8 columns wide, so the tenth begins at 9 * 8 + 1 = 73.
  EXPECT_EQ(console.cellsFrom(25, 1, 2), "1 ");
  EXPECT_EQ(console.cellsFrom(25, 73, 3), "10 ");
  EXPECT_EQ(console.screen.cursorRow(), 9);
  // Drawing row 25 must not move the typing position: three characters from column 40 end at 43.
  EXPECT_EQ(console.screen.cursorColumn(), 43);

  // The function key line stays on after the first read, so a second Ctrl+T in a new read switches
  // it off and clears row 25.
  console.keys.type({ctrlT, kEnter});
  console.keyboard.readLine("", line, StayOnLine::Yes);
  EXPECT_FALSE(console.screen.functionKeyLine());
  EXPECT_EQ(console.rowText(25), blanks(80));
}

}  // namespace
}  // namespace numtrn::testing
