// The screen on other kinds of terminal and with redirected streams: the Linux console's
// eight colours, a locale without UTF-8, standard output to a file while the keys come from
// the terminal, and no terminal at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "programs.h"
#include "tmux_pane.h"

namespace numtrn::e2e {
namespace {

const std::string kFixture = kScreenFixture;
constexpr int kCyan = 37;

// The process id keeps test processes that run at the same time from writing to the same file.
std::string temporaryPath(std::string_view name) {
  return ::testing::TempDir() + std::string(name) + "." + std::to_string(getpid());
}

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(TerminalKinds, TheLinuxConsoleGetsTheAnsiColoursWithBrightThroughBold) {
  PaneOptions linux;
  linux.term = "linux";
  TmuxPane pane(kFixture + " key", linux);
  ASSERT_TRUE(pane.waitForText("Row 25"));
  const PaneGrid grid = pane.capture();
  struct Case {
    const char* meaning;
    int row;
    int column;
    int fg;
    int bg;
    bool bold;
  };
  // In row 0 the column is the PC colour number. PC numbers have blue as bit 1 and red as bit 4,
  // ANSI numbers the reverse, and the PC's bit 8 becomes bold. Column 14 is 8 + 6: 6 (binary 110)
  // turns into 3 (011), so the cell is ANSI 3 with bold.
  const Case cases[] = {
      {"black", 0, 0, 0, 0, false},
      {"blue is ANSI 4", 0, 1, 4, 0, false},
      {"red is ANSI 1", 0, 4, 1, 0, false},
      {"brown is ANSI 3", 0, 6, 3, 0, false},
      {"dark grey is bold black", 0, 8, 0, 0, true},
      {"light blue is bold blue", 0, 9, 4, 0, true},
      {"yellow is bold brown", 0, 14, 3, 0, true},
      {"bright white is bold white", 0, 15, 7, 0, true},
      {"cyan background", 3, 0, 7, 6, true},
      {"blue background", 2, 0, 7, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    const PaneCell& cell = grid.at(c.row, c.column);
    EXPECT_EQ(cell.fg, c.fg);
    EXPECT_EQ(cell.bg, c.bg);
    EXPECT_EQ(cell.bold, c.bold);
  }
  // Blinking must survive beside bold, which here already stands for the bright foreground.
  EXPECT_TRUE(grid.at(2, 0).blink);
  EXPECT_EQ(grid.text(3, 0, 13), "Правильно Ёё№");
}

TEST(TerminalKinds, ALocaleWithoutUtf8StillShowsTheCodePage) {
  PaneOptions plain;
  // LC_ALL overrides the other locale variables, so the C locale applies whatever the tests
  // themselves run in.
  plain.environment = {{"LC_ALL", "C"}, {"LANG", ""}};
  TmuxPane pane(kFixture + " key", plain);
  ASSERT_TRUE(pane.waitForText("Row 25"));
  const PaneGrid grid = pane.capture();
  // The Cyrillic and the box characters must match what a UTF-8 locale gives.
  EXPECT_EQ(grid.text(3, 0, 13), "Правильно Ёё№");
  EXPECT_EQ(grid.text(5, 0, 4), "╔═╗│");
}

TEST(TerminalKinds, WithStandardOutputInAFileTheScreenIsOnTheControllingTerminal) {
  const std::string output = temporaryPath("screen_output");
  TmuxPane pane(kFixture + " key > " + shellQuote(output));
  // The printed text goes to the file; the cleared screen shows on the terminal.
  ASSERT_TRUE(pane.waitUntil([](const PaneGrid& grid) {
    // "Row 25" cannot serve as the signal here because it goes to the file. Cyan in two opposite
    // corners shows that the clearing has reached the whole screen.
    return grid.at(0, 0).bg == kCyan && grid.at(24, 79).bg == kCyan;
  }));
  EXPECT_FALSE(pane.capture().contains("Row 25"));
  pane.sendText("k");
  // The file is read only after the exit, when everything the program buffered has been written
  // out.
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_NE(fileText(output).find("Правильно Ёё№"), std::string::npos);
  EXPECT_NE(fileText(output).find("Row 25"), std::string::npos);
  // ESC [ opens the terminal's control sequences, so finding none shows that the file received
  // text alone.
  EXPECT_EQ(fileText(output).find("\x1b["), std::string::npos) << "the screen stays out of it";
  std::remove(output.c_str());
}

TEST(TerminalKinds, WithoutATerminalNothingIsShownAndTheEndOfInputEnds) {
  const std::string output = temporaryPath("silent_output");
  TmuxPane pane(kFixture + " key < /dev/null > " + shellQuote(output));
  // No key is sent: /dev/null reports the end of input at once, and that alone must end the
  // program with status 0.
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_FALSE(pane.capture().contains("Row 25"));
  const std::string text = fileText(output);
  // The text must still reach the file in full, down to the last row, though the pane shows none
  // of it.
  EXPECT_NE(text.find("Row 25"), std::string::npos);
  EXPECT_EQ(text.find("\x1b["), std::string::npos) << "no screen control in the output";
  std::remove(output.c_str());
}

}  // namespace
}  // namespace numtrn::e2e
