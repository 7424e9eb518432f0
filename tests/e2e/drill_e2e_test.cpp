// The drill as a pupil meets it: the real program in a terminal, keys typed, cells read back.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "programs.h"
#include "support/digits.h"
#include "tmux_pane.h"

namespace numtrn::e2e {
namespace {

// The PC colours as the program shows them on a 256-colour terminal.
constexpr std::array<int, 16> kPcColour = {16,  19, 34, 37, 124, 127, 130, 248,
                                           240, 63, 83, 87, 203, 207, 227, 231};

// Besides being checked, this is the sign the tests wait for before they press the space bar.
constexpr std::string_view kPrompt = "Для продолжения нажмите ПРОБЕЛ";
constexpr std::string_view kQuestion = "Переведите число  ( ";

// SDL's dummy audio driver lets the drill run on a machine with no sound device.
PaneOptions drillTerminal() {
  PaneOptions options;
  options.environment = {{"SDL_AUDIODRIVER", "dummy"}};
  return options;
}

std::string drillCommand() {
  return shellQuote(kNumtrnProgram);
}

// The drill with its standard input from printf: the bytes of a format with \r for Enter.
std::string drillReading(std::string_view printfFormat) {
  // A C++ literal "\\r" reaches printf as \r, which printf turns into the Enter byte. A percent
  // sign in the format would be read as a conversion. The screen still goes to the pane, as only
  // the input is a pipe.
  return "printf " + shellQuote(printfFormat) + " | " + drillCommand();
}

// The cells of a stretch all in one pair of PC colours.
::testing::AssertionResult inColours(const PaneGrid& grid, int row, int column, int count,
                                     int foreground, int background) {
  // Stops at the first cell that differs and names it. Colours are given as PC numbers and looked
  // up in kPcColour: 15 on 1 expects 231 on 19.
  for (int c = column; c < column + count; ++c) {
    const PaneCell& cell = grid.at(row, c);
    if (cell.fg != kPcColour[foreground] || cell.bg != kPcColour[background]) {
      return ::testing::AssertionFailure()
             << "row " << row << " column " << c << ": fg " << cell.fg << " bg " << cell.bg;
    }
  }
  return ::testing::AssertionSuccess();
}

int cellCount(std::string_view utf8) {
  int count = 0;
  // Counts the bytes that do not continue a UTF-8 character, so "Ё", two bytes long, counts as
  // one.
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string trimmed(std::string text) {
  // For a row of blanks the search gives npos, and npos + 1 is 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

using numtrn::testing::digitsOf;
// The number of the question on the screen, read in the system the question names.
int questionNumber(const PaneGrid& grid) {
  // The line must already hold a question, so callers wait for questionShown first. From "(  18
  // )" the part between "( " and " )" is " 18 ", and the two erasures leave "18".
  const std::string line = grid.rowText(3);
  const std::size_t open = line.find("( ") + 2;
  const std::size_t close = line.find(" )", open);
  std::string digits = line.substr(open, close - open);
  digits.erase(0, digits.find_first_not_of(' '));
  digits.erase(digits.find_last_not_of(' ') + 1);
  // Stays 10 when the line names none of the other three systems.
  int base = 10;
  if (line.find("из двоичной") != std::string::npos) base = 2;
  if (line.find("из восьмеричной") != std::string::npos) base = 8;
  if (line.find("из шестнадцатеричной") != std::string::npos) base = 16;
  return std::stoi(digits, nullptr, base);
}

// A fresh question screen: the whole question line, and no pause prompt yet.
bool questionShown(const PaneGrid& grid) {
  const std::string line = trimmed(grid.rowText(3));
  // The ending is the last part of the line, so once it is there the number before it is complete.
  return line.find(kQuestion) != std::string::npos && line.ends_with(" системы счисления") &&
         grid.rowText(19).find(kPrompt) == std::string::npos;
}

// Keys typed before the short pause after the key request are dropped, so the key is pressed
// again until the program has taken one.
::testing::AssertionResult pressKeyUntilExit(TmuxPane& pane, std::string_view key) {
  for (int attempt = 0; attempt < 40; ++attempt) {
    pane.sendKeys({key});
    // This wait also spaces out the presses: up to 40 of them, a second apart.
    if (pane.waitForExit(std::chrono::milliseconds(1000))) return ::testing::AssertionSuccess();
  }
  return pane.waitForExit();
}

// Leaves the title with one space and returns when the first question is complete. It returns void
// because ASSERT_TRUE leaves its function without a value.
void startQuestions(TmuxPane& pane) {
  ASSERT_TRUE(pane.waitForText(kPrompt));
  pane.sendKeys({"Space"});
  ASSERT_TRUE(pane.waitUntil(questionShown));
}

TEST(DrillEndToEnd, TitleScreenInItsRowsColumnsAndColours) {
  TmuxPane pane(drillCommand(), drillTerminal());
  ASSERT_TRUE(pane.waitForText(kPrompt));
  const PaneGrid grid = pane.capture();
  // Rows and columns count from 0 here, one less than the drill's own numbering, which starts at
  // 1.
  struct Line {
    int row;
    int column;
    std::string text;
    int foreground;
  };
  const Line lines[] = {
      {8, 9, "Эта программа предназначена для тренировки учащихся по теме :", 15},
      {10, 19, "\" С И С Т Е М Ы   С Ч И С Л Е Н И Й \"", 4},
      {16, 54, "автор", 10},
      {16, 60, "Зельтрак Е.Н.", 10},
      {17, 50, "Тральмская средняя школа № 1", 5},
      {19, 19, std::string(kPrompt), 6},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(line.text);
    const int cells = cellCount(line.text);
    EXPECT_EQ(grid.text(line.row, line.column, cells), line.text);
    EXPECT_TRUE(inColours(grid, line.row, line.column, cells, line.foreground, 3));
  }
  EXPECT_EQ(trimmed(grid.rowText(0)), "");
  // The full width is checked, so the background must also fill cells without text.
  EXPECT_TRUE(inColours(grid, 0, 0, 80, 15, 3));
  EXPECT_TRUE(inColours(grid, 24, 0, 80, 15, 3));
}

TEST(DrillEndToEnd, QuestionAnsweredRightAndWrongWithTheBlinkingMark) {
  TmuxPane pane(drillCommand(), drillTerminal());
  startQuestions(pane);
  const PaneGrid question = pane.capture();
  // The right answers are worked out from the number on the screen, so the test does not depend on
  // which number the drill chose.
  const int n = questionNumber(question);
  ASSERT_GE(n, 10);
  ASSERT_LE(n, 253);
  EXPECT_EQ(trimmed(question.rowText(3)), "         Переведите число  (  " + std::to_string(n) +
                                              "  ) из десятичной системы счисления");
  EXPECT_TRUE(inColours(question, 3, 0, 80, 15, 1));

  pane.sendText(digitsOf(n, 2));
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitUntil([](const PaneGrid& g) { return g.text(7, 40, 9) == "Правильно"; }));
  // The 11 cells are "в двоичную " with its blank; the digits typed follow.
  EXPECT_EQ(pane.capture().text(7, 10, 11 + static_cast<int>(digitsOf(n, 2).size())),
            "в двоичную " + digitsOf(n, 2));

  // A wrong octal answer: the mark blinks, then the right answer stands behind the text.
  pane.sendText("9");
  pane.sendKeys({"Enter"});
  // The mark's last blank is part of the comparison: 12 cells in all, the same stretch that
  // markGone wants empty.
  const auto markShown = [](const PaneGrid& g) { return g.text(9, 40, 12) == "О Ш И Б К А "; };
  const auto markGone = [](const PaneGrid& g) { return g.text(9, 40, 12) == std::string(12, ' '); };
  // Shown, gone and shown again, in this order: a single wait could not tell a blinking mark from
  // a steady one.
  ASSERT_TRUE(pane.waitUntil(markShown));
  ASSERT_TRUE(pane.waitUntil(markGone));
  ASSERT_TRUE(pane.waitUntil(markShown));
  const std::string correction = "Правильный ответ -  " + digitsOf(n, 8);
  // Waiting for the end of the correction makes sure that all its digits are drawn before the
  // screen is captured.
  ASSERT_TRUE(pane.waitUntil(
      [&correction](const PaneGrid& g) { return trimmed(g.rowText(9)).ends_with(correction); }));
  const PaneGrid judged = pane.capture();
  EXPECT_EQ(judged.text(9, 10, 16), "в восьмеричную 9");
  EXPECT_EQ(judged.text(9, 40, 20 + static_cast<int>(digitsOf(n, 8).size())), correction);
  EXPECT_TRUE(inColours(judged, 9, 0, 80, 15, 1));

  pane.sendText(digitsOf(n, 16));
  pane.sendKeys({"Enter"});
  // The prompt belongs to the condition because it comes only after the third answer has been
  // judged.
  ASSERT_TRUE(pane.waitUntil([](const PaneGrid& g) {
    return g.text(11, 40, 9) == "Правильно" && g.rowText(19).find(kPrompt) != std::string::npos;
  }));
  EXPECT_EQ(pane.capture().text(19, 19, 30), kPrompt);
}

TEST(DrillEndToEnd, SeriesEndsWithThePercentAndTheMark) {
  TmuxPane pane(drillCommand(), drillTerminal());
  startQuestions(pane);
  struct Plan {
    std::array<int, 3> bases;
  };
  // The systems each question asks for, in order; the one left out is the system its number is
  // given in. The first leaves out 10, for a decimal number.
  const std::array<Plan, 4> series = {{{{2, 8, 16}}, {{10, 16, 8}}, {{16, 10, 2}}, {{8, 10, 2}}}};
  // Runs on across the four questions, from 0 to 11, so the wrong answers can be placed anywhere
  // in the series.
  int answer = 0;
  for (const Plan& plan : series) {
    ASSERT_TRUE(pane.waitUntil(questionShown));
    const int n = questionNumber(pane.capture());
    for (const int base : plan.bases) {
      // The second and the seventh answer are wrong.
      const bool wrong = answer == 1 || answer == 6;
      // Index 1 falls on octal, where 9 is not a digit. Index 6 falls on hexadecimal, where 9 is a
      // digit and is wrong only because the number is not nine.
      pane.sendText(wrong ? "9" : digitsOf(n, base));
      pane.sendKeys({"Enter"});
      ++answer;
    }
    ASSERT_TRUE(pane.waitForText(kPrompt));
    pane.sendKeys({"Space"});
  }
  ASSERT_TRUE(pane.waitForText("Процент усвоенности материала"));
  // The percentage is drawn before the rest, so the capture waits for the prompt at the bottom as
  // well.
  ASSERT_TRUE(pane.waitForText(kPrompt));
  const PaneGrid summary = pane.capture();
  // Two wrong answers of twelve leave 10 * 100 / 12 = 83.3, shown as 83.
  EXPECT_EQ(trimmed(summary.rowText(9)), "               Процент усвоенности материала =  83 %");
  EXPECT_EQ(trimmed(summary.rowText(11)),
            "               На зачёте Вы бы получили \" Ч Е Т В Ё Р К У \"");
  EXPECT_TRUE(inColours(summary, 11, 40, 19, 12, 1));
  EXPECT_TRUE(inColours(summary, 19, 19, 30, 6, 1));
  pane.sendKeys({"Space"});
  ASSERT_TRUE(pane.waitForText("Продолжим тренировку."));
  EXPECT_EQ(pane.capture().text(17, 23, 21), "Продолжим тренировку.");
  pane.sendKeys({"Space"});
  ASSERT_TRUE(pane.waitUntil(questionShown));
  // After the summary the series starts over with a decimal number.
  EXPECT_NE(pane.capture().rowText(3).find("из десятичной"), std::string::npos);
}

TEST(DrillEndToEnd, AnAnswerBeyondTheDoubleRangeEndsTheRunWithAReport) {
  TmuxPane pane(drillCommand(), drillTerminal());
  startQuestions(pane);
  // A double ends near 1.8E308, so this number cannot be held.
  pane.sendText("1E400");
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("Hit any key to return to system"));
  const PaneGrid report = pane.capture();
  EXPECT_EQ(trimmed(report.rowText(7)), "          в двоичную 1E400");
  EXPECT_EQ(trimmed(report.rowText(8)), "");
  const std::string line = trimmed(report.rowText(9));
  // The row is plain ASCII, so bytes are cells: 39 for the text up to the address, then nine for
  // the address, with its colon in the middle at 43. The address digits themselves are not
  // checked.
  ASSERT_EQ(line.size(), 48u) << line;
  EXPECT_EQ(line.substr(0, 39), "Overflow in module NUMTRN   at address ");
  EXPECT_EQ(line[43], ':');
  EXPECT_EQ(trimmed(report.rowText(10)), "");
  EXPECT_EQ(trimmed(report.rowText(11)), "Hit any key to return to system");
  ASSERT_TRUE(pressKeyUntilExit(pane, "x"));
  EXPECT_EQ(pane.exitStatus(), 0);
  // The drill's screen stays on the terminal after the end.
  const PaneGrid after = pane.capture();
  EXPECT_TRUE(after.contains("Переведите число")) << after.dump();
  EXPECT_TRUE(after.contains("в двоичную 1E400")) << after.dump();
  EXPECT_TRUE(after.contains("Overflow in module NUMTRN")) << after.dump();
}

TEST(DrillEndToEnd, CtrlCWhileTypingAnAnswerBreaks) {
  TmuxPane pane(drillCommand(), drillTerminal());
  startQuestions(pane);
  pane.sendText("101");
  pane.sendKeys({"C-c"});
  ASSERT_TRUE(pane.waitForText("Hit any key to return to system"));
  const PaneGrid grid = pane.capture();
  // The break is reported right behind the typed digits, with no module or address.
  EXPECT_EQ(trimmed(grid.rowText(7)), "          в двоичную 101*Break*");
  EXPECT_EQ(trimmed(grid.rowText(8)), "Hit any key to return to system");
  ASSERT_TRUE(pressKeyUntilExit(pane, "Enter"));
  EXPECT_EQ(pane.exitStatus(), 0);
}

TEST(DrillEndToEnd, RedirectedInputEndingInThePauseEndsSilently) {
  // The title's space and three wrong answers; then the input ends in the pause.
  TmuxPane pane(drillReading(" a\\rb\\rc\\r"), drillTerminal());
  // No key is sent: the program has to end by itself when its input does.
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
  const PaneGrid after = pane.capture();
  EXPECT_TRUE(after.contains("в шестнадцатеричную c")) << after.dump();
  EXPECT_TRUE(after.contains(kPrompt)) << after.dump();
  // Neither a request for a key nor an error line, unlike an input that ends inside an answer.
  EXPECT_FALSE(after.contains("Hit any key")) << after.dump();
  EXPECT_FALSE(after.contains(" in module ")) << after.dump();
}

TEST(DrillEndToEnd, RedirectedInputEndingInAnAnswerReportsError62) {
  // The title's space and two answers, so the input runs out while the third is being asked.
  TmuxPane pane(drillReading(" 1\\r2\\r"), drillTerminal());
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
  const PaneGrid after = pane.capture();
  EXPECT_TRUE(after.contains("в шестнадцатеричную")) << after.dump();
  EXPECT_TRUE(after.contains("Input past end of file in module NUMTRN   at address "))
      << after.dump();
  // The report comes without a wait for a key, unlike the overflow at a live keyboard.
  EXPECT_FALSE(after.contains("Hit any key")) << after.dump();
}

}  // namespace
}  // namespace numtrn::e2e
