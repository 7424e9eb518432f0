#include "platform/terminal/resize_watcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/terminal/frame_painter.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_session.h"
#include "pseudo_terminal.h"

namespace numtrn::platform {
namespace {

using namespace std::chrono_literals;

// Only a safety net against a hang; no test depends on how long anything takes.
constexpr auto kSafetyTimeout = 5s;

TEST(ResizeWatcherTest, ANewSizeIsLaidOutWithoutAnyKeyBeingRead) {
  testing::PseudoTerminal pty(20, 60);
  ASSERT_TRUE(pty.ok());
  TerminalSession session(pty.slave(), pty.slave(), "xterm-256color");
  TerminalDisplay display(session);
  ResizeWatcher watcher;
  // The thread that watches for it: the painter's, as in the terminal.
  FramePainter painter(display, {}, {.fd = watcher.wakeFd(), .onReadable = [&] {
                                       if (watcher.takeWakeUps()) display.sizeMayHaveChanged();
                                     }});
  ports::CellGrid cells{};
  cells[0] = {0x86, 0x3F};  // Ж
  display.present(cells, ports::CursorView{});
  ASSERT_NE(pty.output().find("Terminal too small"), std::string::npos);

  // As during a melody: nothing is drawn and no key is read while the size changes.
  ASSERT_TRUE(pty.resize(25, 80));
  std::string shown;
  const auto deadline = std::chrono::steady_clock::now() + kSafetyTimeout;
  while (shown.find("Ж") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
    shown += pty.output();
  }
  EXPECT_NE(shown.find("Ж"), std::string::npos) << shown;
  EXPECT_FALSE(display.tooSmall());
}

}  // namespace
}  // namespace numtrn::platform
