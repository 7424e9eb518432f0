/*
 * Checks that an emergency restore gives the terminal back to the user: the line modes return and
 * one fixed sequence of bytes is written, once. Each test opens a session on a pseudo-terminal,
 * restores, and compares what arrived at the other end. The restore works together with the
 * session's lock: it waits while another thread holds it but goes ahead on the holding thread.
 * After it, the session counts as closed and writes nothing more.
 */
#include "platform/terminal/terminal_restore.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "platform/system/posix_streams.h"
#include "platform/terminal/terminal_session.h"
#include "pseudo_terminal.h"

namespace numtrn::platform {
namespace {

// Line editing, echo, and signals from keys such as Ctrl+C: on in an ordinary terminal, off while
// the session reads keys raw.
constexpr tcflag_t kLineModes = ICANON | ECHO | ISIG;
constexpr std::string_view kRestore =
    "\x1b(B\x1b[m\x1b[0 q\x1b[?12l\x1b[?25h\x1b[?1l\x1b>\x1b[?1049l\x1b[23;0;0t";

TEST(TerminalRestoreTest, PutsBackTheModesAndLeavesFullScreenOnce) {
  testing::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave(), &before), 0);
  // All three must be on at the start, or finding them on after the restore would prove nothing.
  ASSERT_EQ(before.c_lflag & kLineModes, kLineModes);

  TerminalSession session(pty.slave(), pty.slave(), "xterm-256color");
  termios raw{};
  ASSERT_EQ(tcgetattr(pty.slave(), &raw), 0);
  EXPECT_EQ(raw.c_lflag & kLineModes, 0u) << "keys are read raw";
  // Discards what opening the session wrote, so that the next output is the restore's alone.
  pty.output();

  emergencyRestoreTerminal();
  termios after{};
  ASSERT_EQ(tcgetattr(pty.slave(), &after), 0);
  EXPECT_EQ(after.c_lflag & kLineModes, kLineModes);
  // The attributes reset, the user's cursor shape, the cursor shown, the keypad in normal
  // mode, the alternate screen left: every sequence xterm-256color's own.
  EXPECT_EQ(pty.output(), kRestore);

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

TEST(TerminalRestoreTest, WaitsForAFrameInFlightOnAnotherThreadToEnd) {
  testing::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  TerminalSession session(pty.slave(), pty.slave(), "xterm-256color");
  pty.output();
  std::atomic<bool> restoring = false;
  std::thread restorer;
  {
    const auto locked = session.lock();
    ASSERT_TRUE(session.isOpen());
    restorer = std::thread([&restoring] {
      restoring = true;
      emergencyRestoreTerminal();
    });
    while (!restoring) std::this_thread::yield();
    // Given the time to write, the restore would come first.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Written while the lock is still held, so it must come out whole and ahead of the restore
    // sequence.
    writeFully(pty.slave(), "frame");
  }
  restorer.join();
  EXPECT_EQ(pty.output(), "frame" + std::string(kRestore));
}

TEST(TerminalRestoreTest, LeavesNothingToWriteOnceTheTerminalIsTakenBack) {
  testing::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  TerminalSession session(pty.slave(), pty.slave(), "xterm-256color");
  pty.output();
  emergencyRestoreTerminal();
  pty.output();
  const auto locked = session.lock();
  EXPECT_FALSE(session.isOpen());
}

TEST(TerminalRestoreTest, GoesAheadOnTheThreadThatHoldsTheTerminal) {
  testing::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  TerminalSession session(pty.slave(), pty.slave(), "xterm-256color");
  pty.output();
  {
    const auto locked = session.lock();
    // Waiting for the lock here would never end, since this same thread holds it.
    emergencyRestoreTerminal();
  }
  EXPECT_EQ(pty.output(), kRestore);
  session.end();
  EXPECT_EQ(pty.output(), "") << "the session ends without writing";
}

}  // namespace
}  // namespace numtrn::platform
