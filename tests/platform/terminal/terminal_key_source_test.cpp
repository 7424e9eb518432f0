// The real path of a key: bytes as a terminal sends them, through a pseudo-terminal and
// ncursesw, to the key source.
#include "platform/terminal/terminal_key_source.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <chrono>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_session.h"
#include "ports/scan_codes.h"
#include "pseudo_terminal.h"

namespace numtrn::platform {
namespace {

using Kind = ports::Key::Kind;
using namespace std::chrono_literals;

ports::Key chr(std::uint8_t code) {
  return {Kind::Character, code};
}
ports::Key ext(std::uint8_t scanCode) {
  return {Kind::Extended, scanCode};
}
// Expected where a key was read but has no code of its own: the euro sign, Alt+Left and keypad 5
// each come out as this one key, not as nothing.
const ports::Key kDropped = ext(ports::scan::kUnassigned);
// Ctrl+A gives code 1. No row of the case tables may expect chr(1), since keysOf would take it for
// the end.
const ports::Key kSentinel = chr(1);

// Only a safety net against a hang; no test depends on how long anything takes.
constexpr auto kSafetyTimeout = 5s;

// The parameter is the terminal type the session is opened with, so each TEST_P below runs once
// for every type in the list at INSTANTIATE_TEST_SUITE_P.
class TerminalKeySourceTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The keys that the bytes give: typed, then (once a key has come) a Ctrl+A behind them
  // marks where they end.
  std::vector<ports::Key> keysOf(std::string_view bytes) {
    std::vector<ports::Key> keys;
    EXPECT_TRUE(pty_.type(bytes));
    // The marker must wait for a first key. Sent straight behind a lone Esc it could be joined to
    // it, just as "\x1bx" is read as Alt+X, and the "Esc alone" case would give something other
    // than chr(27).
    if (!waitUntilKeyWaiting()) {
      ADD_FAILURE() << "no key came";
      return keys;
    }
    EXPECT_TRUE(pty_.type("\x01"));
    for (;;) {
      if (!waitUntilKeyWaiting()) {
        ADD_FAILURE() << "the marker did not come";
        return keys;
      }
      const auto key = source_.nextKey();
      // The marker itself is left out of the result, and so is the end of the input, which nextKey
      // gives as nullopt. For "1\x1b[D2" the loop collects '1', ext(75) and '2', then meets the
      // marker and returns.
      if (!key || *key == kSentinel) return keys;
      keys.push_back(*key);
    }
  }

  bool waitUntilKeyWaiting() {
    const auto deadline = std::chrono::steady_clock::now() + kSafetyTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
      // Takes away what the session has written so far. A pseudo-terminal holds only so much
      // unread output, and a writer on the slave side would block once it is full.
      pty_.output();
      if (source_.keyWaiting()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }

  // The order of these members matters: the session uses the slave of pty_ and the source uses
  // session_, so each must be built after the one it needs, and they are destroyed in the reverse
  // order.
  testing::PseudoTerminal pty_;
  TerminalSession session_{pty_.slave(), pty_.slave(), GetParam()};
  int resizes_ = 0;
  // The second argument is called when a new terminal size is taken in; here it only counts.
  TerminalKeySource source_{session_, [this] { ++resizes_; }};
};

struct ByteCase {
  const char* what;
  // A std::string rather than a pointer, because the Ctrl+Space case is a single zero byte, which
  // a C string would take for its end.
  std::string bytes;
  std::vector<ports::Key> keys;
};

// What both xterm and the Linux console send alike.
const ByteCase kCommonCases[] = {
    {"letter", "a", {chr('a')}},
    {"Cyrillic in UTF-8", "\xd0\x96", {chr(134)}},
    {"small yo", "\xd1\x91", {chr(241)}},
    {"outside the code page", "\xe2\x82\xac", {kDropped}},
    {"Backspace as ^?", "\x7f", {chr(8)}},
    {"Backspace as ^H", "\x08", {chr(8)}},
    {"Ctrl+C is a key", "\x03", {chr(3)}},
    {"Ctrl+Z is a key", "\x1a", {chr(26)}},
    {"Ctrl+S is a key", "\x13", {chr(19)}},
    {"Ctrl+Q is a key", "\x11", {chr(17)}},
    {"Enter stays CR", "\r", {chr(13)}},
    {"Ctrl+J stays LF", "\n", {chr(10)}},
    {"Tab", "\t", {chr(9)}},
    {"Ctrl+Space", std::string(1, '\0'), {ext(3)}},
    {"Esc alone", "\x1b", {chr(27)}},
    {"Alt+X", "\x1bx", {ext(45)}},
    {"Alt+1",
     "\x1b"
     "1",
     {ext(120)}},
    {"Left", "\x1b[D", {ext(75)}},
    {"Right", "\x1b[C", {ext(77)}},
    {"Up", "\x1b[A", {ext(72)}},
    {"Down", "\x1b[B", {ext(80)}},
    {"Home as CSI 1 ~", "\x1b[1~", {ext(71)}},
    {"End as CSI 4 ~", "\x1b[4~", {ext(79)}},
    {"Ins", "\x1b[2~", {ext(82)}},
    {"Del", "\x1b[3~", {ext(83)}},
    {"PgUp", "\x1b[5~", {ext(73)}},
    {"PgDn", "\x1b[6~", {ext(81)}},
    {"F6", "\x1b[17~", {ext(64)}},
    {"F10", "\x1b[21~", {ext(68)}},
    {"F11", "\x1b[23~", {ext(133)}},
    {"F12", "\x1b[24~", {ext(134)}},
    {"Ctrl+Left even where the description lacks it", "\x1b[1;5D", {ext(115)}},
    {"Ctrl+Right", "\x1b[1;5C", {ext(116)}},
    {"Ctrl+PgDn", "\x1b[6;5~", {ext(118)}},
    {"Shift+F5", "\x1b[15;2~", {ext(88)}},
    {"typed ahead in one burst", "1\x1b[D2", {chr('1'), ext(75), chr('2')}},
};

// Used for tmux-256color as well as xterm-256color. The number behind the semicolon is the
// modifier: 2 for Shift, 3 for Alt, 5 for Ctrl. So F1 in its three modified forms gives 84, 104
// and 94.
const ByteCase kXtermCases[] = {
    {"Left in application mode", "\x1bOD", {ext(75)}},
    {"F1", "\x1bOP", {ext(59)}},
    {"F4", "\x1bOS", {ext(62)}},
    {"Home as CSI H", "\x1b[H", {ext(71)}},
    {"Home in application mode", "\x1bOH", {ext(71)}},
    {"End in application mode", "\x1bOF", {ext(79)}},
    {"Ctrl+Home", "\x1b[1;5H", {ext(119)}},
    {"Ctrl+End", "\x1b[1;5F", {ext(117)}},
    {"Ctrl+PgUp", "\x1b[5;5~", {ext(132)}},
    {"Shift+F1", "\x1b[1;2P", {ext(84)}},
    {"Ctrl+F1", "\x1b[1;5P", {ext(94)}},
    {"Alt+F1", "\x1b[1;3P", {ext(104)}},
    {"Shift+F11", "\x1b[23;2~", {ext(135)}},
    {"Ctrl+F12", "\x1b[24;5~", {ext(138)}},
    {"Alt+F12", "\x1b[24;3~", {ext(140)}},
    {"Shift+Tab", "\x1b[Z", {ext(15)}},
    {"Alt+Left", "\x1b[1;3D", {kDropped}},
};

// Here a shifted function key arrives as a higher function key and has to be turned back: F13 must
// give the code of Shift+F3, 84 + 2 = 86, and F20 that of Shift+F10, 84 + 9 = 93.
const ByteCase kLinuxCases[] = {
    {"F1", "\x1b[[A", {ext(59)}},
    {"F5", "\x1b[[E", {ext(63)}},
    {"Shift+F3 comes as F13", "\x1b[25~", {ext(86)}},
    {"Shift+F10 comes as F20", "\x1b[34~", {ext(93)}},
    {"keypad 5", "\x1b[G", {kDropped}},
};

TEST_P(TerminalKeySourceTest, BytesBecomeKeys) {
  ASSERT_TRUE(pty_.ok());
  // One source reads all the cases in turn, so bytes left over from one case would show up as
  // extra keys in the next.
  for (const ByteCase& c : kCommonCases) EXPECT_EQ(keysOf(c.bytes), c.keys) << c.what;
  const bool linux = std::string_view(GetParam()) == "linux";
  // The two arrays differ in length and therefore in type; as spans they share the one type that
  // the conditional needs.
  for (const ByteCase& c :
       linux ? std::span<const ByteCase>(kLinuxCases) : std::span<const ByteCase>(kXtermCases)) {
    EXPECT_EQ(keysOf(c.bytes), c.keys) << c.what;
  }
}

TEST_P(TerminalKeySourceTest, FlushDropsTypedAheadKeys) {
  ASSERT_TRUE(pty_.ok());
  ASSERT_TRUE(pty_.type("abc\x1b[D"));
  ASSERT_TRUE(waitUntilKeyWaiting());
  // The bytes went out in one write and at least one key is known to be waiting, so the flush has
  // something to drop. The later "z" coming alone shows that neither the letters nor any piece of
  // the arrow sequence survived.
  source_.flush();
  EXPECT_FALSE(source_.keyWaiting());
  EXPECT_EQ(keysOf("z"), std::vector<ports::Key>{chr('z')});
}

TEST_P(TerminalKeySourceTest, ANewSizeReachesTheDisplayAndTheWaitGoesOn) {
  ASSERT_TRUE(pty_.ok());
  ASSERT_TRUE(pty_.resize(30, 100));
  // The size change is met during the wait for 'k'. It must not come out as a key or end the wait,
  // and the callback must run exactly once for it.
  EXPECT_EQ(keysOf("k"), std::vector<ports::Key>{chr('k')});
  EXPECT_EQ(resizes_, 1);
}

TEST_P(TerminalKeySourceTest, AHangupEndsTheInput) {
  ASSERT_TRUE(pty_.ok());
  pty_.hangUp();
  EXPECT_EQ(source_.nextKey(), std::nullopt);
  // After a hangup keyWaiting answers true, so a caller that polls it before calling nextKey
  // reaches the nullopt instead of waiting for ever. The end also lasts: the next call gives
  // nullopt again.
  EXPECT_TRUE(source_.keyWaiting());
  EXPECT_EQ(source_.nextKey(), std::nullopt);
}

TEST_P(TerminalKeySourceTest, AnArrowSplitByASlowLinkStaysAnArrow) {
  ASSERT_TRUE(pty_.ok());
  // Well inside the Esc delay, and longer than the library's own default of old.
  constexpr auto kGap = 40ms;
  ASSERT_TRUE(pty_.type("\x1b"));
  std::this_thread::sleep_for(kGap);
  // One key is expected for the joined bytes, not an Esc followed by '[' and 'A'.
  EXPECT_EQ(keysOf("[A"), std::vector<ports::Key>{ext(ports::scan::kUp)});
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalKeySourceTest,
                         ::testing::Values("xterm-256color", "tmux-256color", "linux"),
                         [](const auto& param) {
                           std::string name = param.param;
                           // GoogleTest does not accept a hyphen in a test name, so
                           // "xterm-256color" becomes "xterm256color".
                           std::erase(name, '-');
                           return name;
                         });

TEST(TerminalKeySourceHoldTest, WhileTheInputIsHeldOnlyCtrlCComesThrough) {
  testing::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  TerminalSession session(pty.slave(), pty.slave(), "xterm-256color");
  bool held = true;
  // The third argument is asked whether the input is held. It captures the flag by reference, so
  // clearing the flag further down takes effect on the same source.
  TerminalKeySource source(
      session, [] {}, [&held] { return held; });
  // The literal is split because a hex escape swallows every hex digit behind it: "\x031" would be
  // one escape, not Ctrl+C and then '1'.
  ASSERT_TRUE(
      pty.type("10\x1b[A\r\x03"
               "1"));
  const auto deadline = std::chrono::steady_clock::now() + kSafetyTimeout;
  while (!source.keyWaiting() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(source.nextKey(), chr(3));
  EXPECT_FALSE(source.keyWaiting()) << "what came around it is gone";

  held = false;
  ASSERT_TRUE(pty.type("7"));
  while (!source.keyWaiting() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(source.nextKey(), chr('7'));
}

TEST(TerminalKeySourceHoldTest, KeysTypedOnTheNoticeStayDroppedWhenTheSizeComesWithThem) {
  testing::PseudoTerminal pty(20, 60);
  ASSERT_TRUE(pty.ok());
  TerminalSession session(pty.slave(), pty.slave(), "xterm-256color");
  TerminalDisplay display(session);
  // The two callbacks are linked through the display: taking in a new size can change the answer
  // to whether the input is held. Keys typed before the size must still be dropped by the old
  // answer.
  TerminalKeySource source(
      session, [&display] { display.resizedLocked(); }, [&display] { return display.tooSmall(); });
  ASSERT_TRUE(display.tooSmall());
  // Typed blind, then the terminal made large enough before anything was read.
  ASSERT_TRUE(pty.type("101\r"));
  const auto arrived = std::chrono::steady_clock::now() + kSafetyTimeout;
  int waiting = 0;
  // FIONREAD tells how many bytes can be read without taking them. Waiting for all four puts the
  // keys in the input before the resize below, so that the source meets both at once.
  while (ioctl(pty.slave(), FIONREAD, &waiting) == 0 && waiting < 4 &&
         std::chrono::steady_clock::now() < arrived) {
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(waiting, 4);
  ASSERT_TRUE(pty.resize(25, 80));
  // This one call has to do both things: drop the four keys and take in the new size, which the
  // next line confirms.
  EXPECT_FALSE(source.keyWaiting());
  EXPECT_FALSE(display.tooSmall());

  ASSERT_TRUE(pty.type("7"));
  const auto deadline = std::chrono::steady_clock::now() + kSafetyTimeout;
  while (!source.keyWaiting() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(source.nextKey(), chr('7'));
}

TEST(TerminalSessionTest, TheEscDelayIsAboutATenthOfASecondUnlessTheUserSetsAValidOne) {
  struct Case {
    const char* what;
    const char* escDelay;  // ESCDELAY, or null for unset
    int delayMs;
  };
  const Case cases[] = {
      {"unset", nullptr, TerminalSession::kEscDelayMs},
      {"the user's own", "300", 300},
      {"none at all", "0", 0},
      {"the longest taken", "10000", TerminalSession::kLongestEscDelayMs},
      {"empty", "", TerminalSession::kEscDelayMs},
      {"not a number", "abc", TerminalSession::kEscDelayMs},
      {"a number with more behind it", "300ms", TerminalSession::kEscDelayMs},
      {"negative", "-5", TerminalSession::kEscDelayMs},
      {"longer than anyone waits", "10001", TerminalSession::kEscDelayMs},
      {"beyond any int", "99999999999999999999", TerminalSession::kEscDelayMs},
  };
  // The table refers to the default by its constant, so its value is pinned here.
  ASSERT_EQ(TerminalSession::kEscDelayMs, 100);
  // The variable is set before each session is built, and each case gets a new session. Values
  // from 0 to 10000 are taken as they are; 10001 falls back to 100 and is not cut down to the
  // limit.
  for (const Case& c : cases) {
    if (c.escDelay != nullptr) {
      setenv("ESCDELAY", c.escDelay, 1);
    } else {
      unsetenv("ESCDELAY");
    }
    testing::PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    TerminalSession session(pty.slave(), pty.slave(), "xterm-256color");
    EXPECT_EQ(get_escdelay(), c.delayMs) << c.what;
  }
  // The environment belongs to the whole process, so the last case's value must not reach later
  // tests.
  unsetenv("ESCDELAY");
}

}  // namespace
}  // namespace numtrn::platform
