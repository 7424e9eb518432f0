#include "platform/terminal/terminal_session.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/system/posix_streams.h"
#include "platform/terminal/terminal_restore.h"

namespace numtrn::platform {
namespace {

constexpr int kEscDelayMs = 25;

// ncursesw draws Cyrillic and box drawing only in a UTF-8 character type; a locale that is
// unset, "C" or of another code set gets C.UTF-8 for the terminal's characters.
void useUtf8CharacterType() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::FILE* openStream(int fd, const char* mode) {
  const int copy = ::dup(fd);
  if (copy < 0) return nullptr;
  std::FILE* stream = ::fdopen(copy, mode);
  if (stream == nullptr) ::close(copy);
  return stream;
}

}  // namespace

TerminalSession::TerminalSession(int inputFd, int outputFd, const std::string& terminalType)
    : inputFd_(inputFd), outputFd_(outputFd) {
  useUtf8CharacterType();
  termios modes{};
  const bool haveModes = tcgetattr(outputFd, &modes) == 0;

  output_ = openStream(outputFd, "w");
  input_ = openStream(inputFd, "r");
  SCREEN* screen = nullptr;
  if (output_ != nullptr && input_ != nullptr) {
    screen = newterm(terminalType.empty() ? nullptr : terminalType.c_str(), output_, input_);
  }
  if (screen == nullptr) {
    if (output_ != nullptr) std::fclose(output_);
    if (input_ != nullptr) std::fclose(input_);
    output_ = input_ = nullptr;
    throw std::runtime_error("the terminal cannot be used");
  }
  screen_ = screen;
  set_term(screen);
  terminalType_ = termname();

  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscDelayMs);
  raw();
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

  restoreBytes_ = "\x1b[0m" + capability("Se") + capability("cnorm");
  if (haveModes) armEmergencyRestore(outputFd, modes, restoreBytes_ + capability("rmcup"));
}

TerminalSession::~TerminalSession() {
  end();
}

std::string TerminalSession::capability(const char* name) const {
  if (screen_ == nullptr) return {};
  const char* value = tigetstr(name);
  // tigetstr answers (char*)-1 for a name that is no string capability.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

void TerminalSession::end(std::string_view farewell) {
  if (screen_ == nullptr) return;
  disarmEmergencyRestore();
  endwin();
  std::string bytes(farewell);
  bytes += restoreBytes_;
  writeFully(outputFd_, bytes);
  delscreen(screen_);
  screen_ = nullptr;
  std::fclose(output_);
  std::fclose(input_);
  output_ = input_ = nullptr;
}

}  // namespace numtrn::platform
