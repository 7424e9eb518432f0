#include "platform/terminal/terminal_key_source.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace numtrn::platform {
namespace {

KeyDecoder::FunctionKeyNumbering numberingOf(std::string_view terminalType) {
  return terminalType.starts_with("linux") ? KeyDecoder::FunctionKeyNumbering::LinuxConsole
                                           : KeyDecoder::FunctionKeyNumbering::Xterm;
}

constexpr ports::Key kCtrlC{ports::Key::Kind::Character, 3};

}  // namespace

TerminalKeySource::TerminalKeySource(TerminalSession& session, std::function<void()> onResize,
                                     std::function<bool()> inputHeld)
    : session_(session),
      onResize_(std::move(onResize)),
      inputHeld_(std::move(inputHeld)),
      decoder_(numberingOf(session.terminalType())) {
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
  }
}

// At the first read rather than at the start, where it would hold back the first screen.
void TerminalKeySource::learnKeys() {
  for (int code = KEY_MIN; code <= KEY_MAX; ++code) {
    // A key that sends a single control character (the Linux console's Ctrl+Z as "suspend")
    // is that character on the PC.
    if (char* sequence = keybound(code, 0)) {
      if (std::strlen(sequence) == 1) keyok(code, FALSE);
      std::free(sequence);
    }
  }
  nameExtendedKeys();
  keysLearnt_ = true;
}

void TerminalKeySource::nameExtendedKeys() {
  constexpr std::array<std::string_view, 10> kKeys = {"kUP",  "kDN",  "kLFT", "kRIT", "kHOM",
                                                      "kEND", "kPRV", "kNXT", "kIC",  "kDC"};
  // xterm's modifier numbers: 2 Shift, 3 Alt, 5 Ctrl, and their combinations up to 8.
  constexpr char kFirstModifier = '2';
  constexpr char kLastModifier = '8';
  for (const std::string_view key : kKeys) {
    for (char modifier = kFirstModifier; modifier <= kLastModifier; ++modifier) {
      std::string name(key);
      name += modifier;
      const std::string sequence = session_.capability(name.c_str());
      if (sequence.empty()) continue;
      const int code = key_defined(sequence.c_str());
      if (code > 0) decoder_.nameKeyCode(code, name);
    }
  }
}

TerminalKeySource::~TerminalKeySource() {
  if (wakeRead_ >= 0) ::close(wakeRead_);
  if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

bool TerminalKeySource::keyWaiting() {
  const auto locked = session_.lock();
  takeDeliveredLocked();
  return !keys_.empty() || ended_;
}

void TerminalKeySource::waitForKey() {
  auto locked = session_.lock();
  waitForKeyLocked(locked);
}

void TerminalKeySource::waitForKeyLocked(std::unique_lock<std::mutex>& locked) {
  for (;;) {
    takeDeliveredLocked();
    if (!keys_.empty() || ended_) return;
    locked.unlock();
    const bool inputLeft = waitForInput();
    locked.lock();
    if (!inputLeft) {
      ended_ = true;
      return;
    }
  }
}

std::optional<ports::Key> TerminalKeySource::nextKey() {
  auto locked = session_.lock();
  waitForKeyLocked(locked);
  if (keys_.empty()) return std::nullopt;
  const ports::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void TerminalKeySource::flush() {
  const auto locked = session_.lock();
  takeDeliveredLocked();
  if (session_.isOpen()) flushinp();
  decoder_.clear();
  keys_.clear();
}

void TerminalKeySource::takeTypedAheadLocked() {
  takeDeliveredLocked();
  // A waiting reader has nothing left on the terminal to wake it.
  if (!keys_.empty() && wakeWrite_ >= 0) {
    constexpr char kWake = 'k';
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &kWake, 1);
  }
}

void TerminalKeySource::takeDeliveredLocked() {
  if (!session_.isOpen()) {
    ended_ = true;
    return;
  }
  if (!keysLearnt_) learnKeys();
  // Everything read now was typed before a new size that comes with it: what was typed
  // while the input was held stays dropped even when the size frees it.
  bool dropping = inputHeld_ && inputHeld_();
  wint_t received = 0;
  for (;;) {
    const int kind = wget_wch(stdscr, &received);
    if (kind == ERR) break;
    if (kind == KEY_CODE_YES) {
      if (received == KEY_RESIZE) {
        if (onResize_) onResize_();
        dropping = dropping || (inputHeld_ && inputHeld_());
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
  while (const auto key = decoder_.takeKey()) {
    if (!dropping || *key == kCtrlC) keys_.push_back(*key);
  }
}

bool TerminalKeySource::waitForInput() {
  std::array<pollfd, 2> waits = {{
      {.fd = session_.inputFd(), .events = POLLIN, .revents = 0},
      {.fd = wakeRead_, .events = POLLIN, .revents = 0},
  }};
  if (::poll(waits.data(), waits.size(), -1) < 0) {
    // A signal, such as the one of a new terminal size, which ncurses reports as a key.
    return errno == EINTR;
  }
  if ((waits[1].revents & POLLIN) != 0) {
    char wakes[16];
    while (::read(wakeRead_, wakes, sizeof wakes) > 0) {
    }
    return true;
  }
  const pollfd& input = waits[0];
  if ((input.revents & (POLLERR | POLLNVAL)) != 0) return false;
  // A hangup with nothing left to read is the end; readable with nothing to read otherwise
  // is input that the resize watcher has taken meanwhile.
  if ((input.revents & POLLHUP) == 0) return true;
  int waiting = 0;
  return ioctl(input.fd, FIONREAD, &waiting) != 0 || waiting > 0;
}

}  // namespace numtrn::platform
