// What the display writes to a real terminal (a pseudo-terminal): glyphs and colours, the
// cursor's visibility and shape, the bell, the notice of a small terminal, and the last frame
// left on the normal screen at the end.
#include "platform/terminal/terminal_display.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/terminal/last_screen.h"
#include "platform/terminal/terminal_key_source.h"
#include "platform/terminal/terminal_session.h"
#include "pseudo_terminal.h"

namespace numtrn::platform {
namespace {

ports::CellGrid questionFrame() {
  ports::CellGrid cells{};
  for (ports::Cell& cell : cells) cell = {' ', 0x3F};
  cells[0] = {0x86, 0x3F};  // Ж, bright white on cyan
  cells[1] = {0xc9, 0x36};  // ╔, brown on cyan
  cells[2] = {0x01, 0x9F};  // ☺, blinking bright white on blue
  return cells;
}

constexpr ports::CursorView kHidden{.row = 5, .column = 3, .visible = false};
constexpr ports::CursorView kNormal{
    .row = 5, .column = 3, .visible = true, .startLine = 7, .endLine = 7};
constexpr ports::CursorView kInsert{
    .row = 5, .column = 3, .visible = true, .startLine = 4, .endLine = 7};

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Whether the glyphs come out in this order (colour changes may stand between them).
bool showsInOrder(const std::string& text, std::initializer_list<std::string_view> glyphs) {
  std::size_t from = 0;
  for (const std::string_view glyph : glyphs) {
    from = text.find(glyph, from);
    if (from == std::string::npos) return false;
    from += glyph.size();
  }
  return true;
}

// Whether an SGR sequence between the two glyphs turns blinking on.
bool blinkSelectedBetween(const std::string& text, std::string_view before,
                          std::string_view glyph) {
  const std::size_t start = text.find(before);
  const std::size_t end = text.find(glyph, start);
  if (start == std::string::npos || end == std::string::npos) return false;
  const std::string between = text.substr(start, end - start);
  const std::regex sgr("\x1b\\[([0-9;]*)m");
  for (auto match = std::sregex_iterator(between.begin(), between.end(), sgr);
       match != std::sregex_iterator(); ++match) {
    std::vector<int> parameters;
    std::stringstream list((*match)[1].str());
    for (std::string item; std::getline(list, item, ';');)
      parameters.push_back(std::atoi(item.c_str()));
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      // 38;5;n and 48;5;n select colours: their 5 is no blink.
      if ((parameters[i] == 38 || parameters[i] == 48) && i + 1 < parameters.size() &&
          parameters[i + 1] == 5) {
        i += 2;
      } else if (parameters[i] == 5) {
        return true;
      }
    }
  }
  return false;
}

// The pseudo-terminal's own output processing turns every line feed into CR LF once the
// terminal modes are back to the user's.
std::string withoutAddedReturns(std::string text) {
  for (std::size_t at; (at = text.find("\r\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

struct TerminalCase {
  const char* terminalType;
  const char* colours;      // how the first cell's colours are selected
  const char* brown;        // how brown is selected
  const char* normalShape;  // what shows the cursor as an underline
  const char* insertShape;  // what shows it as a block
  const char* hidden;       // what hides it
};

const TerminalCase kTerminals[] = {
    {"xterm-256color", "\x1b[38;5;231m\x1b[48;5;37m", "\x1b[38;5;130m", "\x1b[3 q", "\x1b[1 q",
     "\x1b[?25l"},
    {"linux", "\x1b[37m\x1b[46m", "\x1b[33m", "\x1b[?25h\x1b[?0c", "\x1b[?25h\x1b[?8c",
     "\x1b[?25l"},
};

TEST(TerminalDisplayTest, DrawsGlyphsColoursAndTheCursorShapes) {
  for (const TerminalCase& c : kTerminals) {
    SCOPED_TRACE(c.terminalType);
    testing::PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    TerminalSession session(pty.slave(), pty.slave(), c.terminalType);
    TerminalDisplay display(session);
    pty.output();

    display.present(questionFrame(), kHidden);
    const std::string frame = pty.output();
    EXPECT_TRUE(showsInOrder(frame, {"Ж", "╔", "☺"})) << frame;
    EXPECT_TRUE(contains(frame, c.colours)) << frame;
    EXPECT_TRUE(contains(frame, c.brown)) << frame;
    EXPECT_TRUE(blinkSelectedBetween(frame, "╔", "☺")) << frame;
    EXPECT_FALSE(blinkSelectedBetween(frame, "Ж", "╔")) << frame;

    display.present(questionFrame(), kNormal);
    EXPECT_TRUE(contains(pty.output(), c.normalShape));
    display.present(questionFrame(), kInsert);
    EXPECT_TRUE(contains(pty.output(), c.insertShape));
    display.present(questionFrame(), kHidden);
    EXPECT_TRUE(contains(pty.output(), c.hidden));

    display.ringBell();
    EXPECT_TRUE(contains(pty.output(), "\x07"));
  }
}

TEST(TerminalDisplayTest, OnlyWhatChangedIsWritten) {
  testing::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  TerminalSession session(pty.slave(), pty.slave(), "xterm-256color");
  TerminalDisplay display(session);
  ports::CellGrid cells = questionFrame();
  display.present(cells, kHidden);
  pty.output();

  display.present(cells, kHidden);
  EXPECT_EQ(pty.output(), "") << "an unchanged frame writes nothing";
  cells[500] = {0x9f, 0x3F};  // Я
  display.present(cells, kHidden);
  const std::string change = pty.output();
  EXPECT_TRUE(contains(change, "Я"));
  EXPECT_LT(change.size(), 100u) << change;
}

TEST(TerminalDisplayTest, TheEndLeavesTheLastFrameOnTheNormalScreen) {
  testing::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  TerminalSession session(pty.slave(), pty.slave(), "xterm-256color");
  TerminalDisplay display(session);
  display.present(questionFrame(), kNormal);
  pty.output();

  const std::string farewell = display.farewellText();
  EXPECT_TRUE(farewell.starts_with("\r\x1b(B\x1b[m\x1b[38;5;231m\x1b[48;5;37mЖ")) << farewell;
  // Back up to the cursor's row and column, then on to a row of its own for the shell.
  EXPECT_TRUE(farewell.ends_with("\x1b[20A\r\x1b[2C\r\n")) << farewell;
  session.end(farewell);
  const std::string end = withoutAddedReturns(pty.output());
  // The attributes reset, the user's cursor shape (DECSCUSR 0), the cursor shown, the
  // keypad back in normal mode.
  const std::string expected = farewell + "\x1b(B\x1b[m\x1b[0 q\x1b[?12l\x1b[?25h\x1b[?1l\x1b>";
  const std::size_t leftFullScreen = end.find("\x1b[?1049l");
  ASSERT_NE(leftFullScreen, std::string::npos) << end;
  ASSERT_GE(end.size(), expected.size());
  EXPECT_EQ(end.substr(end.size() - expected.size()), expected);
  EXPECT_LT(leftFullScreen, end.size() - expected.size());
  EXPECT_FALSE(session.isOpen());
}

TEST(TerminalDisplayTest, ASmallTerminalShowsTheNoticeUntilItIsLargeEnough) {
  testing::PseudoTerminal pty(20, 60);
  ASSERT_TRUE(pty.ok());
  TerminalSession session(pty.slave(), pty.slave(), "xterm-256color");
  TerminalDisplay display(session);
  TerminalKeySource keys(session, [&display] { display.resizedLocked(); });
  display.present(questionFrame(), kNormal);
  const std::string notice = pty.output();
  EXPECT_TRUE(contains(notice, "Окно терминала слишком мало: нужно 80×25")) << notice;
  EXPECT_TRUE(contains(notice, "Terminal too small: 80×25 needed")) << notice;
  EXPECT_FALSE(contains(notice, "Ж"));
  EXPECT_FALSE(contains(notice, "\x1b[3 q")) << "no cursor over the notice";

  ASSERT_TRUE(pty.resize(25, 80));
  EXPECT_FALSE(keys.keyWaiting());
  const std::string screen = pty.output();
  EXPECT_TRUE(showsInOrder(screen, {"Ж", "╔", "☺"})) << screen;
  EXPECT_TRUE(contains(screen, "\x1b[3 q")) << "the cursor is back";
}

// A locale of another code set, made with localedef in a private directory and set for the
// test through LOCPATH and LC_ALL.
class LocaleCodeSetTest : public ::testing::Test {
 protected:
  bool makeLocale(const char* charmap, const std::string& name) {
    const std::string command = "mkdir -p " + directory_ + " && localedef -i ru_RU -f " +
                                std::string(charmap) + " " + directory_ + "/" + name +
                                " 2>/dev/null";
    if (std::system(command.c_str()) != 0) return false;
    setenv("LOCPATH", directory_.c_str(), 1);
    setenv("LC_ALL", name.c_str(), 1);
    return true;
  }
  void TearDown() override {
    unsetenv("LC_ALL");
    unsetenv("LOCPATH");
    std::setlocale(LC_CTYPE, "C");
    std::system(("rm -rf " + directory_).c_str());
  }

  std::string directory_ = ::testing::TempDir() + "numtrn_locales." + std::to_string(getpid());
};

TEST_F(LocaleCodeSetTest, TheScreenAndTheLastScreenAreInTheLocalesBytes) {
  struct Case {
    const char* charmap;
    const char* locale;
    std::string zhe;     // Ж
    std::string corner;  // ╔, or its fallback
  };
  const Case cases[] = {
      {"KOI8-R", "ru_RU.KOI8-R", "\xF6", "\xA5"},
      {"CP1251", "ru_RU.CP1251", "\xC6", "+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    ASSERT_TRUE(makeLocale(c.charmap, c.locale));
    testing::PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    TerminalSession session(pty.slave(), pty.slave(), "xterm-256color");
    TerminalDisplay display(session);
    pty.output();

    display.present(questionFrame(), kHidden);
    const std::string frame = pty.output();
    // The smiley of code 1 is in neither code set.
    EXPECT_TRUE(showsInOrder(frame, {c.zhe, c.corner, "?"})) << frame;
    EXPECT_FALSE(contains(frame, "Ж")) << "no UTF-8";
    const std::string farewell = display.farewellText();
    EXPECT_TRUE(showsInOrder(farewell, {c.zhe, c.corner, "?"})) << farewell;
    EXPECT_FALSE(contains(farewell, "Ж"));
  }
}

}  // namespace
}  // namespace numtrn::platform
