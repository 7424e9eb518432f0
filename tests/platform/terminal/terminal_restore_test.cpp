#include "platform/terminal/terminal_restore.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <string>

#include "platform/terminal/terminal_session.h"
#include "pseudo_terminal.h"

namespace numtrn::platform {
namespace {

constexpr tcflag_t kLineModes = ICANON | ECHO | ISIG;

TEST(TerminalRestoreTest, PutsBackTheModesAndLeavesFullScreenOnce) {
  testing::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave(), &before), 0);
  ASSERT_EQ(before.c_lflag & kLineModes, kLineModes);

  TerminalSession session(pty.slave(), pty.slave(), "xterm-256color");
  termios raw{};
  ASSERT_EQ(tcgetattr(pty.slave(), &raw), 0);
  EXPECT_EQ(raw.c_lflag & kLineModes, 0u) << "keys are read raw";
  pty.output();

  emergencyRestoreTerminal();
  termios after{};
  ASSERT_EQ(tcgetattr(pty.slave(), &after), 0);
  EXPECT_EQ(after.c_lflag & kLineModes, kLineModes);
  // The attributes reset, the user's cursor shape, the cursor shown, the keypad in normal
  // mode, the alternate screen left: every sequence xterm-256color's own.
  EXPECT_EQ(pty.output(),
            "\x1b(B\x1b[m\x1b[0 q\x1b[?12l\x1b[?25h\x1b[?1l\x1b>\x1b[?1049l\x1b[23;0;0t");

  emergencyRestoreTerminal();
  EXPECT_EQ(pty.output(), "") << "a second restore writes nothing";
}

TEST(TerminalRestoreTest, DoesNothingOnceTheSessionHasEnded) {
  testing::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  { TerminalSession session(pty.slave(), pty.slave(), "xterm-256color"); }
  pty.output();
  emergencyRestoreTerminal();
  EXPECT_EQ(pty.output(), "");
}

}  // namespace
}  // namespace numtrn::platform
