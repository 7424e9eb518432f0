// The answer line in a real terminal: keys sent through tmux, the echo and the stored line
// read back from the pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "programs.h"
#include "tmux_pane.h"

namespace numtrn::e2e {
namespace {

// Holds the fixture's path as a string, so that the tests below can hand it to the pane bare or
// join it into a longer shell command.
const std::string kFixture = kLineFixture;

// The line is read at row 2, column 10; rows 22 and 23 show what was stored, row 24 how
// reading ended (0-based below).
constexpr int kLineRow = 1;
// Zero-based, so the first typed character of "12" stands at column 9 and the waiting cursor then
// at column 11.
constexpr int kLineColumn = 9;
constexpr int kStoredRow = 21;
constexpr int kCodesRow = 22;
constexpr int kEndRow = 23;

// Cuts trailing spaces only: "12   " has its last other character at index 1, so the erase starts
// at 2. For empty or blank text the search gives npos, and adding 1 wraps to 0, which erases
// everything.
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct Text {
  std::string utf8;
};
// Key names as tmux knows them, sent one by one in this order.
struct Keys {
  std::vector<std::string> names;
};
// Waits until the line shows this echo. After Esc the terminal's escape delay must pass
// before the next key, or the two would be read as Alt with that key.
struct WaitForEcho {
  std::string utf8;
};
using Step = std::variant<Text, Keys, WaitForEcho>;

// One typed line and what must come of it. The echo is expected both on the answer line and
// between the brackets of the stored row. Each code carries its own leading space, so an empty
// line has empty codes.
struct LineCase {
  const char* name;
  std::vector<Step> steps;
  std::string echo;
  std::string codes;
};

// Plays one step on the pane. It returns void because ASSERT_TRUE needs that; a failed wait leaves
// this call only, and the caller sees it as a recorded failure.
void send(TmuxPane& pane, const Step& step) {
  if (const auto* text = std::get_if<Text>(&step)) {
    pane.sendText(text->utf8);
  } else if (const auto* keys = std::get_if<Keys>(&step)) {
    for (const std::string& name : keys->names) pane.sendKeys({name});
  } else {
    const std::string echo = std::get<WaitForEcho>(step).utf8;
    // Comparing trimmed text lets an empty echo stand for an erased line. Only 20 columns are
    // read, so a longer echo would not match.
    ASSERT_TRUE(pane.waitUntil([&](const PaneGrid& grid) {
      return trimmed(grid.text(kLineRow, kLineColumn, 20)) == echo;
    }));
  }
}

// The fixture reads its first line once the cursor shows at the start of it.
::testing::AssertionResult waitForLineStart(TmuxPane& pane) {
  // The grid is not used: the cursor is asked for anew at each check, and it must be both visible
  // and exactly on the first column of the line.
  return pane.waitUntil([&](const PaneGrid&) {
    const PaneCursor cursor = pane.cursor();
    return cursor.visible && cursor.row == kLineRow && cursor.column == kLineColumn;
  });
}

class LineEditorEndToEndTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineEditorEndToEndTest, EchoesAndStoresTheLine) {
  const LineCase& c = GetParam();
  TmuxPane pane(kFixture);
  ASSERT_TRUE(waitForLineStart(pane));
  for (const Step& step : c.steps) send(pane, step);
  pane.sendKeys({"Enter"});
  // Enter only sends the key; the stored row appearing shows that the line was taken, so the
  // capture waits for it.
  ASSERT_TRUE(pane.waitUntil(
      [](const PaneGrid& grid) { return grid.rowText(kStoredRow).starts_with("stored ["); }));
  const PaneGrid grid = pane.capture();
  EXPECT_EQ(trimmed(grid.text(kLineRow, kLineColumn, 40)), c.echo);
  EXPECT_EQ(trimmed(grid.rowText(kCodesRow)), "codes:" + c.codes);
  // The closing bracket keeps blanks at the end of the stored text from being trimmed away, so
  // they would show up as a difference.
  EXPECT_EQ(trimmed(grid.rowText(kStoredRow)), "stored [" + c.echo + "]");
}

// Typing overwrites until IC switches to inserting: "12", Home, "3" gives "32", but with IC after
// Home "312". Two steps left by words from the end of "ab, cd" reach the "a", which X replaces.
// Backspace at the start takes the character under the cursor. Tab after "ab" fills six spaces up
// to offset 8, where "c" lands.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditorEndToEndTest,
    ::testing::Values(
        LineCase{"EnterAlone", {}, "", ""},
        LineCase{
            "HomeThenTypingOverwrites", {Text{"12"}, Keys{{"Home"}}, Text{"3"}}, "32", " 51 50"},
        LineCase{
            "InsertAfterHome", {Text{"12"}, Keys{{"Home", "IC"}}, Text{"3"}}, "312", " 51 49 50"},
        LineCase{"CtrlLeftByWords",
                 {Text{"ab, cd"}, Keys{{"C-Left", "C-Left"}}, Text{"X"}},
                 "Xb, cd",
                 " 88 98 44 32 99 100"},
        LineCase{"BackspaceAtTheStart", {Text{"abc"}, Keys{{"Home", "BSpace"}}}, "bc", " 98 99"},
        LineCase{"DelAndEnd",
                 {Text{"abc"}, Keys{{"Left", "Left", "DC", "End"}}, Text{"d"}},
                 "acd",
                 " 97 99 100"},
        LineCase{"EscErasesTheLine",
                 {Text{"abc"}, WaitForEcho{"abc"}, Keys{{"Escape"}}, WaitForEcho{""}, Text{"x"}},
                 "x",
                 " 120"},
        LineCase{"TabToTheNextStop",
                 {Text{"ab"}, Keys{{"Tab"}}, Text{"c"}},
                 "ab      c",
                 " 97 98 32 32 32 32 32 32 99"},
        LineCase{"CyrillicLettersInCodePage866", {Text{"дом"}}, "дом", " 164 174 172"}),
    [](const ::testing::TestParamInfo<LineCase>& caseInfo) {
      // GoogleTest accepts only letters, digits and underscores here, and each name must be unique
      // within the suite.
      return std::string(caseInfo.param.name);
    });

TEST(LineEditorEndToEndCursor, ShownWhileWaitingBehindTheTypedText) {
  TmuxPane pane(kFixture);
  ASSERT_TRUE(waitForLineStart(pane));
  pane.sendText("12");
  ASSERT_TRUE(pane.waitUntil(
      [](const PaneGrid& grid) { return grid.text(kLineRow, kLineColumn, 2) == "12"; }));
  // The text and the cursor are waited for separately, since seeing the echo does not yet show
  // that the cursor has come to rest behind it.
  ASSERT_TRUE(pane.waitUntil([&](const PaneGrid&) {
    const PaneCursor cursor = pane.cursor();
    return cursor.visible && cursor.row == kLineRow && cursor.column == kLineColumn + 2;
  }));
}

TEST(LineEditorEndToEndBreak, CtrlCShowsBreakBehindTheTypedText) {
  TmuxPane pane(kFixture);
  ASSERT_TRUE(waitForLineStart(pane));
  pane.sendText("101");
  ASSERT_TRUE(pane.waitUntil(
      [](const PaneGrid& grid) { return grid.text(kLineRow, kLineColumn, 3) == "101"; }));
  // Home moves the cursor off the end first, so the mark standing behind "101" shows that it goes
  // to the end of the text and not to the cursor.
  pane.sendKeys({"Home"});
  pane.sendKeys({"C-c"});
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
  const PaneGrid grid = pane.capture();
  EXPECT_EQ(grid.text(kLineRow, kLineColumn, 10), "101*Break*");
  // A line that is broken off is not stored.
  EXPECT_EQ(trimmed(grid.rowText(kStoredRow)), "");
}

TEST(LineEditorEndToEndRedirected, BytesOfTheStandardInputAreTheKeys) {
  // A carriage return ends a line and a line feed adds nothing to it: "12\r\n34\r" gives two
  // lines, the last one stored being "34", while "12\n34" runs together as "1234" and, never
  // ended, stores nothing. Both inputs then run out with error 62.
  struct Case {
    const char* name;
    const char* bytes;  // as printf writes them
    std::vector<std::string> echoRows;
    std::string stored;
  } cases[] = {
      {"TwoLines", "12\\r\\n34\\r", {"12", "34"}, "stored [34]"},
      {"NoCarriageReturn", "12\\n34", {"1234", ""}, ""},
  };
  for (const Case& c : cases) {
    // The bytes become printf's format inside single quotes, so a case may hold neither a quote
    // nor a stray percent sign.
    TmuxPane pane("printf '" + std::string(c.bytes) + "' | " + shellQuote(kFixture));
    ASSERT_TRUE(pane.waitForExit()) << c.name;
    EXPECT_EQ(pane.exitStatus(), 0) << c.name;
    const PaneGrid grid = pane.capture();
    for (std::size_t i = 0; i < c.echoRows.size(); ++i) {
      // Successive lines are echoed two rows apart: index 0 on row 1, index 1 on row 3.
      EXPECT_EQ(trimmed(grid.text(kLineRow + 2 * static_cast<int>(i), kLineColumn, 20)),
                c.echoRows[i])
          << c.name;
    }
    EXPECT_EQ(trimmed(grid.rowText(kStoredRow)), c.stored) << c.name;
    EXPECT_EQ(trimmed(grid.rowText(kEndRow)), "error 62 Input past end of file") << c.name;
  }
}

TEST(LineEditorEndToEndRedirected, RedirectedOutputGetsTheLineWhileTheScreenShowsTheEcho) {
  char path[] = "/tmp/numtrn_line_output_XXXXXX";
  // mkstemp replaces the X's in path itself, which is why path is a writable array. The descriptor
  // is not needed, as the shell opens the file again by name.
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  TmuxPane pane(shellQuote(kFixture) + " > " + shellQuote(path));
  ASSERT_TRUE(waitForLineStart(pane));
  pane.sendText("12");
  pane.sendKeys({"Left"});
  pane.sendText("3");
  // Left puts the cursor on the "2", which the "3" overwrites. Seeing "13" on the screen also
  // shows that the echo does not go into the redirected output.
  ASSERT_TRUE(pane.waitUntil(
      [](const PaneGrid& grid) { return grid.text(kLineRow, kLineColumn, 2) == "13"; }));
  pane.sendKeys({"Enter"});
  // Enter finishes the first line; Ctrl+C ends the program, which would otherwise go on reading.
  pane.sendKeys({"C-c"});
  ASSERT_TRUE(pane.waitForExit());

  std::ifstream file(path, std::ios::binary);
  const std::string output((std::istreambuf_iterator<char>(file)), {});
  std::remove(path);
  // Only the beginning is compared, because more output may follow the first line.
  EXPECT_TRUE(output.starts_with("13\r\n")) << output;
}

}  // namespace
}  // namespace numtrn::e2e
