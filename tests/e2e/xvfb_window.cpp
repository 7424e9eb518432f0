/*
 * Runs the program in a window on a private Xvfb server, sends it input through xdotool and Xlib,
 * and reads its window back through xwd. The server must be accepting connections before the
 * program is spawned, and at the end the program is stopped before the server. Since the program
 * reacts in its own time, tests act and then poll with the wait methods, each look at the window
 * being a fresh search and capture. The end of the program is collected in one place, reap, whose
 * stored status the exit queries read.
 */
#include "xvfb_window.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/text_mode/text_mode_renderer.h"
#include "programs.h"
#include "run_command.h"

namespace numtrn::e2e {

namespace {

using namespace std::chrono_literals;

constexpr auto kPollPeriod = 50ms;
// Limits each wait at the start: for every byte of the display number, and then, counted in
// sleeps, for the first connection.
constexpr int kServerStartMs = 10000;
// The file descriptor on which Xvfb tells the display number it took.
constexpr int kDisplayFd = 3;

// The test's environment without a display of its own, and with the entries given.
std::vector<std::string> environmentWith(
    const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<std::string> environment;
  for (std::string& entry : currentEnvironment()) {
    // A view into entry, so it has to be used before entry is moved away below.
    const std::string_view name = std::string_view(entry).substr(0, entry.find('='));
    // Both display variables are dropped even when entries does not name them, so nothing started
    // here can open on the desktop the tests are run from.
    bool replaced = name == "DISPLAY" || name == "WAYLAND_DISPLAY";
    for (const auto& [key, value] : entries) replaced = replaced || name == key;
    if (!replaced) environment.push_back(std::move(entry));
  }
  for (const auto& [key, value] : entries) {
    std::string entry = key;
    entry += '=';
    entry += value;
    environment.push_back(std::move(entry));
  }
  return environment;
}

// Starts Xvfb on the first free display number and returns that number.
std::string startServer(int& server) {
  // Xvfb chooses the number itself and writes it with a newline to the descriptor, so tests
  // running side by side do not compete for a fixed display.
  const PipedProgram xvfb = spawnWithPipe({"Xvfb", "-displayfd", std::to_string(kDisplayFd),
                                           "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                                          environmentWith({}), kDisplayFd, OtherOutput::Discarded);
  server = xvfb.pid;
  std::string number;
  pollfd ready{xvfb.readFd, POLLIN, 0};
  while (poll(&ready, 1, kServerStartMs) > 0) {
    char c = 0;
    // Ends at the newline, or at end of file if the server died. The digits 99 become the display
    // name :99.
    if (read(xvfb.readFd, &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(xvfb.readFd);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  // A server that has named its display may still refuse connections on a loaded machine.
  std::string display = ":" + number;
  for (int waitedMs = 0; waitedMs < kServerStartMs; waitedMs += 20) {
    // XOpenDisplay returns null while the server refuses. The connection is only a probe and is
    // closed at once.
    if (Display* connection = XOpenDisplay(display.c_str())) {
      XCloseDisplay(connection);
      return display;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  throw std::runtime_error("Xvfb takes no connections on " + display);
}

}  // namespace

XvfbWindow::XvfbWindow(const std::vector<std::string>& arguments,
                       const std::vector<std::pair<std::string, std::string>>& environment) {
  display_ = startServer(server_);
  // The process id and the display number without its colon keep the logs of parallel tests apart,
  // as in numtrn_window_1234_99.log.
  outputPath_ = ::testing::TempDir() + "numtrn_window_" + std::to_string(getpid()) + "_" +
                display_.substr(1) + ".log";
  std::vector<std::pair<std::string, std::string>> entries = {
      {"DISPLAY", display_},
      {"SDL_AUDIODRIVER", "dummy"},
      // The X and GL libraries keep memory until the process ends.
      {"ASAN_OPTIONS", "detect_leaks=0"},
  };
  entries.insert(entries.end(), environment.begin(), environment.end());
  std::vector<std::string> command = {kNumtrnProgram};
  command.insert(command.end(), arguments.begin(), arguments.end());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input is no terminal either, whatever the test itself was started from.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath_.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Has to come after the open above: standard error becomes a copy of the log's descriptor, so
  // both streams share one file position and do not overwrite each other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // A session of its own: no controlling terminal, as from a desktop launcher.
  program_ = spawnProgram(command, environmentWith(entries), actions, POSIX_SPAWN_SETSID);
  posix_spawn_file_actions_destroy(&actions);
}

XvfbWindow::~XvfbWindow() {
  // Asking first keeps the signal from going to a process id that was already collected and may
  // since belong to another process.
  if (!reap(false)) {
    kill(program_, SIGKILL);
    // SIGKILL cannot be caught, so this blocking wait comes to an end and leaves no zombie behind.
    reap(true);
  }
  kill(server_, SIGTERM);
  // Waits until the server is gone, trying again when a signal interrupts the wait.
  while (waitpid(server_, nullptr, 0) < 0 && errno == EINTR) {
  }
  std::remove(outputPath_.c_str());
}

// Puts env and this server's DISPLAY in front of a command: xwd becomes env DISPLAY=:99 xwd. The
// test's own environment stays as it is.
std::vector<std::string> XvfbWindow::x(std::vector<std::string> command) const {
  command.insert(command.begin(), {"env", "DISPLAY=" + display_});
  return command;
}

// Searches anew on each call, since the window appears some time after the start and may vanish at
// any moment. No visible window with exactly this title gives nullopt; of several, the first is
// taken.
std::optional<std::string> XvfbWindow::windowId() {
  const CommandResult found =
      runCommand(x({"xdotool", "search", "--onlyvisible", "--name", "^NUMTRN$"}));
  if (found.status != 0 || found.output.empty()) return std::nullopt;
  return found.output.substr(0, found.output.find('\n'));
}

// No window manager runs on this server to hand out the keyboard focus, and xdotool's key events
// go to whichever window has it. With --sync the command returns only once the focus has moved.
void XvfbWindow::focus() {
  if (const std::optional<std::string> id = windowId()) {
    runCommand(x({"xdotool", "windowfocus", "--sync", *id}));
  }
}

// The names are xdotool's, such as space or ctrl+Pause. The command's status is not looked at, so
// a key that did not arrive shows only in a later wait.
void XvfbWindow::pressKeys(std::initializer_list<std::string_view> keys) {
  focus();
  std::vector<std::string> command = {"xdotool", "key", "--delay", "30"};
  for (const std::string_view key : keys) command.emplace_back(key);
  runCommand(x(command));
}

void XvfbWindow::typeText(std::string_view utf8) {
  focus();
  runCommand(x({"xdotool", "type", "--delay", "30", std::string(utf8)}));
}

// Sends the message a window manager sends for its close button. The program is asked to close and
// not killed, so follow this with waitForExit. Without a window nothing is sent.
void XvfbWindow::closeWindow() {
  const std::optional<std::string> id = windowId();
  if (!id) return;
  Display* x = XOpenDisplay(display_.c_str());
  if (x == nullptr) throw std::runtime_error("cannot reach " + display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(*id);
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  // Format 32 means the data is read as the long values set below.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
  // XSendEvent only queues the message; closing the connection flushes it to the server.
  XCloseDisplay(x);
}

bool XvfbWindow::windowShown() {
  return windowId().has_value();
}

// Throws when there is no window, or when it goes away before xwd has read it. waitUntil catches
// this and tries again, while a direct caller gets the exception.
XwdImage XvfbWindow::capture() {
  const std::optional<std::string> id = windowId();
  if (!id) throw std::runtime_error("no window on " + display_);
  const CommandResult dump = runCommand(x({"xwd", "-silent", "-id", *id}));
  const std::optional<XwdImage> image = parseXwd(dump.output);
  if (dump.status != 0 || !image) throw std::runtime_error("xwd gave no picture of the window");
  return *image;
}

WindowScreen XvfbWindow::screen() {
  return WindowScreen(capture());
}

::testing::AssertionResult XvfbWindow::waitUntil(
    const std::function<bool(const WindowScreen&)>& condition, std::chrono::milliseconds timeout) {
  // The deadline is checked after each look, so the condition gets at least one chance and a slow
  // capture may run past the timeout.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string last = "(no window)";
  // Pauses of varying length: a poll whose period happened to match the blink's would read
  // the same phase of it every time.
  std::minstd_rand pauses(static_cast<std::uint32_t>(timeout.count()));
  // The length of one full blink, shown and hidden, rounded up to whole milliseconds. The random
  // part of the pause runs from 0 to one less than this, so the looks spread over the whole cycle.
  const auto blinkCycleMs =
      static_cast<std::uint32_t>(std::chrono::ceil<std::chrono::milliseconds>(
                                     platform::frameStart(2 * platform::kCursorPhaseFrames))
                                     .count());
  for (;;) {
    if (windowShown()) {
      try {
        const WindowScreen read = screen();
        if (condition(read)) return ::testing::AssertionSuccess();
        // Kept for the failure message, which can then show the last picture even if the window
        // has gone.
        last = read.dump();
      } catch (const std::runtime_error&) {
        // The window went away between the search and the dump.
      }
    }
    if (std::chrono::steady_clock::now() > deadline) {
      return ::testing::AssertionFailure() << "timed out; the window showed:\n"
                                           << last << "program output:\n"
                                           << output();
    }
    std::this_thread::sleep_for(kPollPeriod + std::chrono::milliseconds(pauses() % blinkCycleMs));
  }
}

::testing::AssertionResult XvfbWindow::waitForText(std::string_view utf8,
                                                   std::chrono::milliseconds timeout) {
  return waitUntil([utf8](const WindowScreen& s) { return s.contains(utf8); }, timeout);
}

::testing::AssertionResult XvfbWindow::waitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Asked before the deadline is checked, so a program that has already ended counts as success
  // even with a timeout of zero.
  while (!reap(false)) {
    if (std::chrono::steady_clock::now() > deadline) {
      return ::testing::AssertionFailure() << "the program did not end";
    }
    std::this_thread::sleep_for(kPollPeriod);
  }
  return ::testing::AssertionSuccess();
}

// Collects the program's end, blocking only if wait is set, and tells whether it has ended. The
// system hands out the status once, so it is stored and later calls answer from status_.
bool XvfbWindow::reap(bool wait) {
  if (status_) return true;
  int status = 0;
  pid_t got = -1;
  do {
    got = waitpid(program_, &status, wait ? 0 : WNOHANG);
  } while (got < 0 && errno == EINTR);
  // With WNOHANG waitpid returns 0 while the program still runs, which is not its process id.
  if (got != program_) return false;
  status_ = status;
  return true;
}

// Empty while no end has been collected and also when a signal ended the program; exitSignal has a
// value in that second case.
std::optional<int> XvfbWindow::exitStatus() const {
  if (!status_ || !WIFEXITED(*status_)) return std::nullopt;
  return WEXITSTATUS(*status_);
}

std::optional<int> XvfbWindow::exitSignal() const {
  if (!status_ || !WIFSIGNALED(*status_)) return std::nullopt;
  return WTERMSIG(*status_);
}

// Reads the log afresh, so it can be called while the program runs and gives what has been written
// so far.
std::string XvfbWindow::output() const {
  std::ifstream in(outputPath_);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace numtrn::e2e
