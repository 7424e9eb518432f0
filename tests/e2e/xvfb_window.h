// The real program in a window on an X display of its own: Xvfb on a free display number, with
// no window manager, numtrn started there without a controlling terminal (as a desktop launcher
// starts it), real key events through the XTEST extension (xdotool), and the window's picture read
// back (xwd).
//
// Use:
//   XvfbWindow window({"--window"});
//   ASSERT_TRUE(window.waitForText("Для продолжения нажмите ПРОБЕЛ"));
//   window.pressKeys({"space"});                        // X key names: Return, ctrl+Pause...
//   window.typeText("1010");
//   const WindowScreen screen = window.screen();
//   ASSERT_TRUE(window.waitForExit());
//   EXPECT_EQ(window.exitStatus(), 0);
//
// Each XvfbWindow has its own X server, so tests may run in parallel. Waiting polls with a
// generous safety timeout; tests must never assert on elapsed time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "window_screen.h"
#include "xwd_image.h"

namespace numtrn::e2e {

class XvfbWindow {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{20000};

  // Starts the X server, then numtrn with arguments, with SDL's dummy audio driver and the
  // environment given in addition.
  explicit XvfbWindow(const std::vector<std::string>& arguments,
                      const std::vector<std::pair<std::string, std::string>>& environment = {});
  ~XvfbWindow();
  XvfbWindow(const XvfbWindow&) = delete;
  XvfbWindow& operator=(const XvfbWindow&) = delete;

  // Presses and releases each key in turn (xdotool key names, with modifiers: "ctrl+Pause").
  void pressKeys(std::initializer_list<std::string_view> keys);
  // Types UTF-8 text as the keys that give it.
  void typeText(std::string_view utf8);
  // Asks the window to close, as a window manager's close button does.
  void closeWindow();
  // Destroys the window from a connection of its own, as any other program can.
  void destroyWindow();
  // Has the X server close the program's connection, as xkill does.
  void killClient();
  // Ends the X server under the running program, as a logout does, and waits for it to end.
  // (Killed outright, the server would leave its lock behind for the display number, which
  // servers starting at the same time may then both take.)
  void stopServer();

  // What xprop says of the window with arguments, the property's type left out:
  // property({"WM_CLASS"}) gives "WM_CLASS = \"name\", \"class\"\n"; empty without a window.
  std::string property(const std::vector<std::string>& arguments);

  // Whether the program's window is on the display.
  bool windowShown();
  // The window's picture; throws when there is no window.
  XwdImage capture();
  WindowScreen screen();

  // Polls the window until condition holds; the failure message shows the last screen read.
  ::testing::AssertionResult waitUntil(const std::function<bool(const WindowScreen&)>& condition,
                                       std::chrono::milliseconds timeout = kDefaultTimeout);
  ::testing::AssertionResult waitForText(std::string_view utf8,
                                         std::chrono::milliseconds timeout = kDefaultTimeout);
  ::testing::AssertionResult waitForExit(std::chrono::milliseconds timeout = kDefaultTimeout);

  // Of an ended program: its exit status, or the signal that ended it.
  std::optional<int> exitStatus() const;
  std::optional<int> exitSignal() const;
  int pid() const { return program_; }
  // What the program wrote on its standard output and standard error.
  std::string output() const;

 private:
  std::vector<std::string> x(std::vector<std::string> command) const;
  std::optional<std::string> windowId();
  void focus();
  bool reap(bool wait);

  int server_ = -1;
  int program_ = -1;
  std::string display_;
  std::string outputPath_;
  std::optional<int> status_;
};

}  // namespace numtrn::e2e
