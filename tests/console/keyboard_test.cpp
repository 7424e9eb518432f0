/*
 * Checks how keys are sorted into classes, how a waiting key is polled as text, and how a line
 * read ends, breaks or fails. The classes are checked for all 256 character codes and all 256 scan
 * codes. The other tests script keys or bytes into a TestConsole, call its keyboard, and then look
 * at the text returned, the screen cells, the cursor and the output stream. The TestConsole flags
 * tell whether input and output are the console or redirected, which changes what the end of input
 * means and where the accepted line is written.
 */
#include "console/keyboard.h"
#include "console/key_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ports/scan_codes.h"
#include "support/typing_keys.h"
#include "virtual/scripted_key_source.h"

namespace numtrn::testing {
namespace {

using console::KeyClass;
using console::StayOnLine;
using console::Text;
using namespace keys;

TEST(ClassifyKey, EveryCharacterCode) {
  // The codes that edit or move within a line. The other control codes, such as 1, 4 and 26, are
  // plain characters; only 0 is refused.
  constexpr std::array<int, 20> kEditingCodes = {2,  3,  5,  6,  7,  8,  9,  10, 11, 12,
                                                 13, 14, 18, 20, 21, 27, 28, 29, 30, 31};
  for (int code = 0; code <= 255; ++code) {
    const bool editing = std::ranges::find(kEditingCodes, code) != kEditingCodes.end();
    const KeyClass expected = code == 0 ? KeyClass::RefusedKey
                              : editing ? KeyClass::EditingCode
                                        : KeyClass::Character;
    EXPECT_EQ(console::classifyKey(virtual_ports::characterKey(static_cast<std::uint8_t>(code))),
              expected)
        << "character " << code;
  }
  // Ctrl+Break has no character code of its own, so the loop above can't reach it.
  EXPECT_EQ(console::classifyKey(virtual_ports::breakKey()), KeyClass::EditingCode);
}

TEST(ClassifyKey, EveryScanCode) {
  struct Range {
    int first;
    int last;
    KeyClass keyClass;
    const char* keys;
  };
  // The ranges don't overlap, and a code outside them all is expected to be unassigned: 76 falls
  // between Left at 75 and Right at 77, and everything from 141 up is unassigned too.
  const std::vector<Range> ranges = {
      {3, 3, KeyClass::RefusedKey, "Ctrl+2"},
      {15, 15, KeyClass::RefusedKey, "Shift+Tab"},
      {16, 25, KeyClass::FunctionKey, "Alt+Q to Alt+P"},
      {30, 38, KeyClass::FunctionKey, "Alt+A to Alt+L"},
      {44, 50, KeyClass::FunctionKey, "Alt+Z to Alt+M"},
      {59, 68, KeyClass::FunctionKey, "F1 to F10"},
      {71, 72, KeyClass::EditingCode, "Home, Up"},
      {73, 73, KeyClass::RefusedKey, "PgUp"},
      {75, 75, KeyClass::EditingCode, "Left"},
      {77, 77, KeyClass::EditingCode, "Right"},
      {79, 80, KeyClass::EditingCode, "End, Down"},
      {81, 81, KeyClass::RefusedKey, "PgDn"},
      {82, 83, KeyClass::EditingCode, "Ins, Del"},
      {84, 113, KeyClass::RefusedKey, "F1 to F10 with Shift, Ctrl, Alt"},
      {114, 114, KeyClass::RefusedKey, "Ctrl+PrtSc"},
      {115, 119, KeyClass::EditingCode, "Ctrl+Left, Right, End, PgDn, Home"},
      {120, 131, KeyClass::RefusedKey, "Alt+1 to Alt+="},
      {132, 132, KeyClass::RefusedKey, "Ctrl+PgUp"},
      {133, 140, KeyClass::FunctionKey, "F11, F12, and with Shift, Ctrl, Alt"},
  };
  for (int code = 0; code <= 255; ++code) {
    const auto range = std::ranges::find_if(
        ranges, [code](const Range& r) { return code >= r.first && code <= r.last; });
    const KeyClass expected = range == ranges.end() ? KeyClass::UnassignedKey : range->keyClass;
    EXPECT_EQ(console::classifyKey(virtual_ports::extendedKey(static_cast<std::uint8_t>(code))),
              expected)
        << "scan code " << code << (range == ranges.end() ? "" : range->keys);
  }
}

// A key without a character is polled as two characters, a zero and its scan code. The braces
// build the string from a list of characters; a C string would end at the zero.
std::string keyText(std::uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

// Each case lists the answers of successive polls. Ctrl+C is plain text here, while in readLine it
// breaks. Ctrl+Break is dropped within a poll, so the same call already gives the "a" behind it;
// an unassigned key uses up a poll, which answers "" and leaves the "a" for the next.
TEST(PollKey, AnswersAtOnceWithTheTextOfTheWaitingKey) {
  struct Case {
    const char* name;
    std::vector<Press> presses;
    std::vector<std::string> polls;
  } cases[] = {
      {"NoKey", {}, {""}},
      {"SpaceBar", {" "}, {" ", ""}},
      {"ControlCharactersAreCharacters", {"\r\x1b\x03\x08"}, {"\r", "\x1b", "\x03", "\x08"}},
      {"CodePageCharacters", {"\xa0\xfd\xff"}, {"\xa0", "\xfd", "\xff"}},
      {"CursorKey", {kRight}, {keyText(77)}},
      {"FunctionKey", {kF1}, {keyText(59)}},
      {"AltLetter", {virtual_ports::extendedKey(ports::scan::kAltA)}, {keyText(30)}},
      {"RefusedKey", {kPageUp}, {keyText(73)}},
      {"Ctrl2", {virtual_ports::extendedKey(ports::scan::kCtrl2)}, {keyText(3)}},
      {"CtrlBreakIsDropped", {virtual_ports::breakKey()}, {""}},
      {"CtrlBreakGivesTheKeyBehindIt", {virtual_ports::breakKey(), "a"}, {"a", ""}},
      {"UnassignedKeyAnswersAsNoKey", {virtual_ports::extendedKey(76), "a"}, {"", "a"}},
  };
  for (const Case& c : cases) {
    TestConsole console;
    console.keys.type(c.presses);
    for (const std::string& expected : c.polls) {
      EXPECT_EQ(console.keyboard.pollKey(), expected) << c.name;
    }
    // Polling neither shows the cursor nor echoes the key: row 1 stays blank.
    EXPECT_FALSE(console.screen.cursorView().visible) << c.name;
    EXPECT_EQ(console.rowText(1), std::string(80, ' ')) << c.name;
  }
}

TEST(PollKey, RedirectedInputGivesEveryByteAndEndsTheProgramAtItsEnd) {
  TestConsole console(false, true);
  // The length is given because the bytes begin with a zero, which would otherwise end the string.
  // That zero is polled as a single character, not as the start of a scan code pair.
  console.keys.type({std::string("\0\x03\xfd\x1b", 4)});
  for (const char byte : std::string("\0\x03\xfd\x1b", 4)) {
    EXPECT_EQ(console.keyboard.pollKey(), std::string(1, byte));
  }
  // With redirected input an empty answer would not tell the end from a missing key, so the end
  // throws.
  EXPECT_THROW(console.keyboard.pollKey(), console::OrderlyEnd);
}

// Home puts the cursor back on column 10, and the break then moves it behind the three characters
// typed, to column 13. The "2" and Enter after the break are never taken, and the caller's text
// keeps its old value.
TEST(ReadLine, BreakMovesTheCursorToTheEndAndStops) {
  const ports::Key breaks[] = {kCtrlC, virtual_ports::breakKey()};
  for (const ports::Key& key : breaks) {
    TestConsole console;
    console.screen.setCursor(5, 10);
    console.keys.type({"101", kHome, key, "2", kEnter});
    Text line = "old";
    EXPECT_THROW(console.keyboard.readLine("", line, StayOnLine::No), console::BreakRequest);
    EXPECT_EQ(line, "old");
    EXPECT_EQ(console.cellsFrom(5, 10, 3), "101");
    EXPECT_EQ(console.screen.cursorRow(), 5);
    EXPECT_EQ(console.screen.cursorColumn(), 13);
    EXPECT_FALSE(console.screen.cursorView().visible);
  }
}

TEST(ReadLine, BreakLeavesTheConsoleCursorWhereTheLineEnds) {
  // The line fills its row to column 80, so the cursor rests at the start of the next row;
  // the break's message must follow there, not one column further.
  TestConsole console;
  // Ten characters from column 71 fill columns 71 to 80.
  console.screen.setCursor(5, 71);
  console.keys.type({"1234567890", kCtrlC});
  Text line;
  EXPECT_THROW(console.keyboard.readLine("", line, StayOnLine::No), console::BreakRequest);
  EXPECT_EQ(console.screen.cursorRow(), 6);
  EXPECT_EQ(console.screen.cursorColumn(), 1);
  console.screen.writeConsole("*Break*");
  EXPECT_EQ(console.cellsFrom(6, 1, 7), "*Break*");
}

// When console keys run out in the middle of a line the program ends in order; redirected input
// that runs out there raises error 62 instead.
TEST(ReadLine, EndOfTheConsoleInputEndsTheProgram) {
  TestConsole console;
  console.keys.type({"ab"});
  Text line;
  EXPECT_THROW(console.keyboard.readLine("", line, StayOnLine::No), console::OrderlyEnd);
}

TEST(ReadLine, RedirectedInputBytesAreKeys) {
  // The bytes go through the same editing as keys. Tab in "a\tb" fills up to the next multiple of
  // eight with 7 blanks, and Esc erases everything before the "d". Literals are split where the
  // next character would otherwise be read as part of the escape.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CarriageReturnEndsALineAndLineFeedDoesNothing", "12\r\n34\r", {"12", "34"}},
      {"LineFeedInsideALine", "12\n34\r", {"1234"}},
      {"ZeroByteIsCharacter254",
       std::string("\0"
                   "1\r",
                   3),
       {"\xfe"
        "1"}},
      {"HighBytesAreCharacters", "\xfd\xfe\xff\r", {"\xfd\xfe\xff"}},
      {"BackspaceTabAndEscEdit",
       "ab\x08\tc\x1b"
       "d\r",
       {"d"}},
      {"TabStops", "a\tb\r", {"a       b"}},
      {"LongerThanAGroup", std::string(40, 'z') + "\r", {std::string(40, 'z')}},
  };
  for (const Case& c : cases) {
    TestConsole console(false, true);
    console.keys.type({c.bytes});
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      Text line;
      // Each call stops at its carriage return and leaves the rest for the next one, so the line
      // feed of "\r\n" opens the second line and is ignored there.
      console.keyboard.readLine("", line, StayOnLine::No);
      EXPECT_EQ(line, c.lines[i]) << c.name;
      // Echoed as if typed, one line below the other.
      EXPECT_EQ(console.cellsFrom(static_cast<int>(i) + 1, 1, static_cast<int>(line.size())), line)
          << c.name;
    }
    EXPECT_TRUE(console.streams.output.empty()) << c.name;
  }
}

// Before the error is raised the cursor goes to the end of what was typed: after "abc" and two
// moves left it still ends at column 7 + 3 = 10. The caller's text isn't changed.
TEST(ReadLine, RedirectedInputEndingInsideALineIsError62) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"NoCarriageReturn", "12\n34", "1234"},
      {"CursorInsideTheLine", "abc\x1d\x1d", "abc"},
      {"Empty", "", ""},
  };
  for (const Case& c : cases) {
    TestConsole console(false, true);
    console.screen.setCursor(3, 7);
    console.keys.type({c.bytes});
    Text line = "old";
    unsigned callLine = 0;
    try {
      // The comma keeps the assignment and the call on one source line, so callLine is the line
      // that the error's site must name.
      callLine = __LINE__, console.keyboard.readLine("", line, StayOnLine::No);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const console::RuntimeError& error) {
      EXPECT_EQ(error.code, console::kInputPastEndOfFile) << c.name;
      EXPECT_EQ(error.site.line(), callLine) << c.name;
    }
    EXPECT_EQ(line, "old") << c.name;
    EXPECT_EQ(console.cellsFrom(3, 7, static_cast<int>(c.shown.size())), c.shown) << c.name;
    EXPECT_EQ(console.screen.cursorColumn(), 7 + static_cast<int>(c.shown.size())) << c.name;
  }
}

TEST(ReadLine, RedirectedInputByte3Breaks) {
  TestConsole console(false, true);
  // The literal is split because 8 is a hex digit and would be taken into the escape.
  console.keys.type(
      {"7\x03"
       "8\r"});
  Text line;
  EXPECT_THROW(console.keyboard.readLine("", line, StayOnLine::No), console::BreakRequest);
}

// The "x" overwrites the "c" after the move left, and the output gets only the finished "abx", not
// the keys that led to it. A line end is added unless the read stays on the line. When input is
// redirected as well, nothing is echoed and the cursor stays on row 4.
TEST(ReadLine, RedirectedOutputGetsTheAcceptedLine) {
  struct Case {
    const char* name;
    bool inputIsConsole;
    StayOnLine stayOnLine;
    std::string output;
    std::string screenRow;
    int cursorRow;
  } cases[] = {
      {"EchoOnScreenLineAndLineEndToBoth", true, StayOnLine::No, "abx\r\n", "abx", 5},
      {"EchoOnScreenStayingOnTheLine", true, StayOnLine::Yes, "abx", "abx", 4},
      {"NeitherIsAConsole", false, StayOnLine::No, "abx\r\n", "", 4},
  };
  for (const Case& c : cases) {
    TestConsole console(c.inputIsConsole, false);
    console.screen.setCursor(4, 1);
    // A redirected source holds bytes only, so the move left is given as control code 0x1d.
    console.keys.type({"abc", c.inputIsConsole ? Press(kLeft) : Press("\x1d"), "x\r"});
    Text line;
    console.keyboard.readLine("", line, c.stayOnLine);
    EXPECT_EQ(line, "abx") << c.name;
    EXPECT_EQ(console.streams.output, c.output) << c.name;
    EXPECT_EQ(console.cellsFrom(4, 1, 4), c.screenRow + std::string(4 - c.screenRow.size(), ' '))
        << c.name;
    EXPECT_EQ(console.screen.cursorRow(), c.cursorRow) << c.name;
  }
}

}  // namespace
}  // namespace numtrn::testing
