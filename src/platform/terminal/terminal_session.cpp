#include "platform/terminal/terminal_session.h"

#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/system/posix_streams.h"
#include "platform/terminal/glyph_encoding.h"
#include "platform/terminal/last_screen.h"
#include "platform/terminal/terminal_restore.h"

namespace numtrn::platform {

int TerminalSession::escDelayMsFor(const char* escDelay) {
  if (escDelay == nullptr) return kEscDelayMs;
  const char* end = escDelay + std::strlen(escDelay);
  int delayMs = 0;
  const auto [stop, error] = std::from_chars(escDelay, end, delayMs);
  const bool valid = escDelay != end && stop == end && error == std::errc() && delayMs >= 0 &&
                     delayMs <= kLongestEscDelayMs;
  return valid ? delayMs : kEscDelayMs;
}

namespace {

constexpr std::string_view kWhatToDo = "set TERM to the terminal's type, or run numtrn --window";

// A string capability of the terminal set up now; empty when it has none.
std::string stringCapability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr answers (char*)-1 for a name that is no string capability.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

std::FILE* openStream(int fd, const char* mode) {
  const int copy = ::dup(fd);
  if (copy < 0) return nullptr;
  std::FILE* stream = ::fdopen(copy, mode);
  if (stream == nullptr) ::close(copy);
  return stream;
}

// DECSCUSR 0: the shape the user gave the terminal.
constexpr int kDefaultCursorShape = 0;

StartupFailure unusable(std::string step, std::string reason = {}) {
  return {std::move(step), std::move(reason), std::string(kWhatToDo)};
}

}  // namespace

StartupResult<void> checkTerminalType(const std::string& terminalType, int outputFd) {
  const char* type = terminalType.empty() ? std::getenv("TERM") : terminalType.c_str();
  if (type == nullptr || *type == '\0') return unusable("TERM is not set");
  const std::string quoted = "terminal type \"" + std::string(type) + "\"";
  int status = 0;
  if (setupterm(type, outputFd, &status) != OK) {
    // setupterm's own distinction: -1 no database at all, 0 no usable entry in it.
    return unusable(quoted + " is unknown", status < 0
                                                ? "no terminfo database was found"
                                                : "terminfo has no usable description of it");
  }
  const bool placesCursor = !stringCapability("cup").empty();
  del_curterm(cur_term);
  if (!placesCursor) return unusable(quoted + " cannot move the cursor");
  return {};
}

TerminalSession::TerminalSession(int inputFd, int outputFd, const std::string& terminalType,
                                 KeysFrom keys)
    : inputFd_(inputFd), outputFd_(outputFd) {
  // The size from the terminal itself, never from a stale exported LINES or COLUMNS. Not
  // use_env(FALSE): with it ncurses takes the size from terminfo, at the start and at every
  // resize; and use_tioctl(TRUE) writes the first size into the variables and keeps it.
  unsetenv("LINES");
  unsetenv("COLUMNS");
  const char* type = terminalType.empty() ? std::getenv("TERM") : terminalType.c_str();
  useLocaleCharacterType();
  termios modes{};
  const bool haveModes = tcgetattr(outputFd, &modes) == 0;

  output_ = openStream(outputFd, "w");
  input_ = output_ != nullptr ? openStream(inputFd, "r") : nullptr;
  SCREEN* screen = nullptr;
  if (input_ != nullptr) {
    screen = newterm(type, output_, input_);
  } else {
    openError_ = std::error_code(errno, std::generic_category());
  }
  if (screen == nullptr) {
    if (output_ != nullptr) std::fclose(output_);
    if (input_ != nullptr) std::fclose(input_);
    output_ = input_ = nullptr;
    return;
  }
  screen_ = screen;
  set_term(screen);
  terminalType_ = termname();

  set_escdelay(escDelayMsFor(std::getenv("ESCDELAY")));
  if (keys == KeysFrom::Terminal) {
    raw();
  } else {
    cbreak();
  }
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  // Keys typed ahead must not hold back drawing.
  typeahead(-1);
  curs_set(0);
  if (has_colors()) start_color();

  restoreBytes_ = withoutPadding(capability("sgr0")) +
                  withParameter(capability("Ss"), kDefaultCursorShape) +
                  withoutPadding(capability("cnorm")) + withoutPadding(capability("rmkx"));
  // Without an alternate screen the run drew on the normal one: the last screen then starts
  // on a cleared one, at its top.
  const std::string rmcup = capability("rmcup");
  leaveScreen_ = rmcup.empty() ? withoutPadding(capability("clear")) : std::string();
  if (haveModes) {
    armEmergencyRestore(outputFd, modes,
                        restoreBytes_ + (rmcup.empty() ? leaveScreen_ : withoutPadding(rmcup)));
  }
}

TerminalSession::~TerminalSession() {
  end();
}

StartupFailure TerminalSession::openFailure() const {
  return unusable("the terminal cannot be opened", openError_ ? openError_.message() : "");
}

std::string TerminalSession::capability(const char* name) const {
  if (screen_ == nullptr) return {};
  return stringCapability(name);
}

void TerminalSession::end(std::string_view farewell) {
  const auto locked = lock();
  if (screen_ == nullptr) return;
  disarmEmergencyRestore();
  endwin();
  std::string bytes = leaveScreen_;
  bytes += farewell;
  bytes += restoreBytes_;
  writeFully(outputFd_, bytes);
  delscreen(screen_);
  screen_ = nullptr;
  std::fclose(output_);
  std::fclose(input_);
  output_ = input_ = nullptr;
}

}  // namespace numtrn::platform
