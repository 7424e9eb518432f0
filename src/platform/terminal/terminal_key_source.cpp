#include "platform/terminal/terminal_key_source.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace numtrn::platform {
namespace {

KeyDecoder::FunctionKeyNumbering numberingOf(std::string_view terminalType) {
  return terminalType.starts_with("linux") ? KeyDecoder::FunctionKeyNumbering::LinuxConsole
                                           : KeyDecoder::FunctionKeyNumbering::Xterm;
}

// ncurses gives the modified keys of the terminal description codes above KEY_MAX, known by
// their terminfo names.
constexpr int kNamedCodesSearched = 2048;

}  // namespace

TerminalKeySource::TerminalKeySource(TerminalSession& session, std::function<void()> onResize)
    : session_(session),
      onResize_(std::move(onResize)),
      decoder_(numberingOf(session.terminalType())) {
  if (!session_.isOpen()) return;
  for (int code = KEY_MIN; code <= KEY_MAX + kNamedCodesSearched; ++code) {
    // A key that sends a single control character (the Linux console's Ctrl+Z as "suspend")
    // is that character on the PC.
    if (char* sequence = keybound(code, 0)) {
      if (std::strlen(sequence) == 1) keyok(code, FALSE);
      std::free(sequence);
    }
    if (code > KEY_MAX) {
      if (const char* name = keyname(code)) decoder_.nameKeyCode(code, name);
    }
  }
}

bool TerminalKeySource::keyWaiting() {
  takeDelivered();
  return decoder_.hasKey() || ended_;
}

void TerminalKeySource::waitForKey() {
  takeDelivered();
  while (!decoder_.hasKey() && !ended_) {
    if (!waitForInput()) {
      ended_ = true;
      break;
    }
    takeDelivered();
  }
}

std::optional<ports::Key> TerminalKeySource::nextKey() {
  waitForKey();
  return decoder_.takeKey();
}

void TerminalKeySource::flush() {
  takeDelivered();
  if (session_.isOpen()) flushinp();
  decoder_.clear();
}

void TerminalKeySource::takeDelivered() {
  if (!session_.isOpen()) {
    ended_ = true;
    return;
  }
  wint_t received = 0;
  for (;;) {
    const int kind = wget_wch(stdscr, &received);
    if (kind == ERR) break;
    if (kind == KEY_CODE_YES) {
      if (received == KEY_RESIZE) {
        if (onResize_) onResize_();
      } else {
        decoder_.feedKeyCode(static_cast<int>(received));
      }
    } else {
      decoder_.feedCharacter(static_cast<char32_t>(received));
    }
  }
  // ncurses has already waited the Esc delay for whatever follows an Esc, so nothing more
  // coming now means that the delay has passed.
  if (decoder_.waitingForMore()) decoder_.timeoutPassed();
}

bool TerminalKeySource::waitForInput() {
  pollfd input{.fd = session_.inputFd(), .events = POLLIN, .revents = 0};
  if (::poll(&input, 1, -1) < 0) {
    // A signal, such as the one of a new terminal size, which ncurses reports as a key.
    return errno == EINTR;
  }
  if ((input.revents & (POLLERR | POLLNVAL)) != 0) return false;
  // Readable with nothing to read is the end of the input or a hangup.
  int waiting = 0;
  return ioctl(input.fd, FIONREAD, &waiting) != 0 || waiting > 0;
}

}  // namespace numtrn::platform
