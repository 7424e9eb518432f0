// The drill in its window as a pupil meets it: the real program on an X display of its own,
// real key events, and the window's picture read back and held against the renderer's.
#include <signal.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "codepage/cp866.h"
#include "ports/display.h"
#include "programs.h"
#include "run_command.h"
#include "support/digits.h"
#include "xvfb_window.h"

namespace numtrn::e2e {
namespace {

using testing::digitsOf;

constexpr std::string_view kPrompt = "Для продолжения нажмите ПРОБЕЛ";
constexpr std::string_view kKeyRequest = "Hit any key to return to system";

// A screen of blanks in one pair of colours, with texts put on it.
class ExpectedScreen {
 public:
  ExpectedScreen(int foreground, int background) {
    cells.fill({' ', ports::makeAttribute(foreground, background)});
  }
  // row and column 0-based, as the screen is read.
  ExpectedScreen& put(int row, int column, std::string_view utf8, int foreground, int background) {
    const std::string codes = codepage::inputFromUtf8(utf8);
    for (std::size_t i = 0; i < codes.size(); ++i) {
      cells[ports::cellIndex(row + 1, column + 1 + static_cast<int>(i))] = {
          static_cast<std::uint8_t>(codes[i]), ports::makeAttribute(foreground, background)};
    }
    return *this;
  }

  ports::CellGrid cells{};
};

::testing::AssertionResult looksLike(const WindowScreen& screen, const ExpectedScreen& expected,
                                     const ports::CursorView& cursor = {}) {
  const auto unlike = screen.cellsUnlike(expected.cells, cursor);
  if (unlike.empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << unlike.size() << " cells unlike the renderer's, the first at row "
          << unlike.front().first << " column " << unlike.front().second << "; the window shows:\n"
          << screen.dump();
  return failure;
}

constexpr std::string_view kQuestionStart = "Переведите число  (  ";
constexpr std::string_view kQuestionEnd = "  ) из десятичной системы счисления";

// The first question (always in decimal) once its line is whole; 0 until then.
int questionNumber(const WindowScreen& screen) {
  constexpr int kRow = 3;
  constexpr int kColumn = 9;
  if (!screen.shows(kRow, kColumn, kQuestionStart)) return 0;
  const int from = kColumn + static_cast<int>(codepage::inputFromUtf8(kQuestionStart).size());
  std::string digits = screen.text(kRow, from, 3);
  digits.erase(digits.find_last_not_of(' ') + 1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  if (!screen.shows(kRow, from + static_cast<int>(digits.size()), kQuestionEnd)) return 0;
  return std::stoi(digits);
}

ExpectedScreen questionScreen(int n) {
  ExpectedScreen screen(15, 1);
  screen.put(3, 9, std::string(kQuestionStart) + std::to_string(n) + std::string(kQuestionEnd), 15,
             1);
  return screen;
}

// The first question's number, once the title is passed.
int startQuestions(XvfbWindow& window) {
  EXPECT_TRUE(window.waitForText(kPrompt));
  window.pressKeys({"space"});
  int n = 0;
  EXPECT_TRUE(
      window.waitUntil([&n](const WindowScreen& s) { return (n = questionNumber(s)) != 0; }));
  return n;
}

// Keys pressed before the short pause after the key request are dropped, so the key is
// pressed again until the program has taken one.
::testing::AssertionResult pressKeyUntilExit(XvfbWindow& window, std::string_view key) {
  for (int attempt = 0; attempt < 40; ++attempt) {
    if (window.windowShown()) window.pressKeys({key});
    if (window.waitForExit(std::chrono::milliseconds(500))) return ::testing::AssertionSuccess();
  }
  return window.waitForExit();
}

TEST(WindowEndToEnd, TitleScreenPixelForPixel) {
  XvfbWindow window({"--window"});
  ASSERT_TRUE(window.waitForText(kPrompt));
  ExpectedScreen title(15, 3);
  title.put(8, 9, "Эта программа предназначена для тренировки учащихся по теме :", 15, 3)
      .put(10, 19, "\" С И С Т Е М Ы   С Ч И С Л Е Н И Й \"", 4, 3)
      .put(16, 54, "автор Зельтрак Е.Н.", 10, 3)
      .put(17, 50, "Тральмская средняя школа № 1", 5, 3)
      .put(19, 19, kPrompt, 6, 3);
  EXPECT_TRUE(window.waitUntil([&](const WindowScreen& s) { return looksLike(s, title); }));
  const WindowScreen screen = window.screen();
  EXPECT_EQ(screen.at(10, 21).foreground, 4);
  EXPECT_EQ(screen.at(10, 21).background, 3);
  EXPECT_TRUE(looksLike(screen, title));
}

TEST(WindowEndToEnd, WithoutATerminalTheWindowOpensByItself) {
  XvfbWindow window({});
  EXPECT_TRUE(window.waitForText(kPrompt));
}

TEST(WindowEndToEnd, AnAnswerTypedAndJudged) {
  XvfbWindow window({"--window"});
  const int n = startQuestions(window);
  ASSERT_GE(n, 10);
  ASSERT_LE(n, 253);
  // The answer line waits with the underline cursor behind the label.
  const ports::CursorView binaryCursor{8, 22, true, 7, 7};
  ExpectedScreen asked = questionScreen(n);
  asked.put(7, 10, "в двоичную ", 15, 1);
  ASSERT_TRUE(
      window.waitUntil([&](const WindowScreen& s) { return looksLike(s, asked, binaryCursor); }));
  // It blinks there: shown, the only cell unlike the screen without it, and hidden again.
  const std::vector<std::pair<int, int>> cursorCell = {{7, 21}};
  EXPECT_TRUE(window.waitUntil(
      [&](const WindowScreen& s) { return s.cellsUnlike(asked.cells, {}) == cursorCell; }));
  EXPECT_TRUE(window.waitUntil(
      [&](const WindowScreen& s) { return s.cellsUnlike(asked.cells, {}).empty(); }));

  window.typeText(digitsOf(n, 2));
  window.pressKeys({"Return"});
  ExpectedScreen judged = questionScreen(n);
  judged.put(7, 10, "в двоичную " + digitsOf(n, 2), 15, 1)
      .put(7, 40, "Правильно", 15, 1)
      .put(9, 10, "в восьмеричную ", 15, 1);
  const ports::CursorView octalCursor{10, 26, true, 7, 7};
  EXPECT_TRUE(
      window.waitUntil([&](const WindowScreen& s) { return looksLike(s, judged, octalCursor); }));
}

TEST(WindowEndToEnd, CtrlPauseBreaksAndTheWindowClosesAfterAKey) {
  XvfbWindow window({"--window"});
  const int n = startQuestions(window);
  ASSERT_NE(n, 0);
  // A Cyrillic letter arrives as text, whatever the keyboard's layout.
  window.typeText("10ж1");
  window.pressKeys({"ctrl+Pause"});
  ExpectedScreen broken = questionScreen(n);
  broken.put(7, 10, "в двоичную 10ж1*Break*", 15, 1).put(8, 0, kKeyRequest, 15, 1);
  EXPECT_TRUE(window.waitUntil([&](const WindowScreen& s) { return looksLike(s, broken); }));

  ASSERT_TRUE(pressKeyUntilExit(window, "space"));
  EXPECT_EQ(window.exitStatus(), 0) << window.output();
  EXPECT_FALSE(window.windowShown());
}

TEST(WindowEndToEnd, ClosingTheWindowEndsTheProgramAtOnceWithoutAsking) {
  XvfbWindow window({"--window"});
  ASSERT_TRUE(window.waitForText(kPrompt));
  window.closeWindow();
  ASSERT_TRUE(window.waitForExit());
  EXPECT_EQ(window.exitStatus(), 0) << window.output();
}

TEST(WindowEndToEnd, ClosingTheWindowWhileAnAnswerIsTypedEndsItToo) {
  XvfbWindow window({"--window"});
  ASSERT_NE(startQuestions(window), 0);
  window.typeText("10");
  window.closeWindow();
  ASSERT_TRUE(window.waitForExit());
  EXPECT_EQ(window.exitStatus(), 0) << window.output();
}

TEST(WindowEndToEnd, WithoutADisplayTheWindowIsRefusedWithStatusOne) {
  // No X server listens on the display named.
  EXPECT_EQ(
      runCommand({"env", "-u", "WAYLAND_DISPLAY", "DISPLAY=:4095", kNumtrnProgram, "--window"})
          .status,
      1);
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> environment;  // as env takes it
  const char* line;                      // how the one line on standard error starts
  const char* reasonNames;               // what SDL's reason in it names
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WindowRefusalTest, IsOneLineWithTheStepThatFailedAndSdlsReason) {
  std::vector<std::string> command = {"env", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"};
  command.insert(command.end(), GetParam().environment.begin(), GetParam().environment.end());
  // SDL's D-Bus library keeps memory until the process ends.
  command.emplace_back("ASAN_OPTIONS=detect_leaks=0");
  // Standard error alone, where the line goes.
  command.insert(command.end(),
                 {"sh", "-c", "exec \"$0\" --window 2>&1 >/dev/null", kNumtrnProgram});
  const CommandResult refused = runCommand(command);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.output.rfind(GetParam().line, 0), 0u) << refused.output;
  EXPECT_NE(refused.output.find(GetParam().reasonNames), std::string::npos) << refused.output;
  EXPECT_EQ(refused.output.find('\n'), refused.output.size() - 1) << refused.output;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, WindowRefusalTest,
    ::testing::Values(
        RefusalCase{
            "NoDisplayNamed", {"-u", "DISPLAY"}, "numtrn: no display to open the window on\n", ""},
        RefusalCase{
            "NoServerOnTheDisplay", {"DISPLAY=:4095"}, "numtrn: SDL's video cannot start: ", "x11"},
        RefusalCase{"AVideoDriverThatIsNotThere",
                    {"DISPLAY=:4095", "SDL_VIDEODRIVER=nonexistent"},
                    "numtrn: SDL's video cannot start: ",
                    "nonexistent"}),
    [](const ::testing::TestParamInfo<RefusalCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

TEST(WindowEndToEnd, ASignalStillEndsIt) {
  XvfbWindow window({"--window"});
  ASSERT_TRUE(window.waitForText(kPrompt));
  kill(window.pid(), SIGTERM);
  ASSERT_TRUE(window.waitForExit());
  EXPECT_EQ(window.exitSignal(), SIGTERM);
}

}  // namespace
}  // namespace numtrn::e2e
