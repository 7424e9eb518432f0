#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/system/stream_key_source.h"
#include "platform/terminal/frame_painter.h"
#include "platform/terminal/resize_watcher.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_key_source.h"
#include "platform/terminal/terminal_session.h"
#include "virtual/silent_display.h"

namespace numtrn::platform {
namespace {

// The keyboard before the terminal is opened and after it is closed.
class NoKeys : public ports::KeySource {
 public:
  bool keyWaiting() override { return true; }
  void waitForKey() override {}
  std::optional<ports::Key> nextKey() override { return std::nullopt; }
  void flush() override {}
};

// Lets the services hold one display and one key source for the whole run while what stands
// behind them changes at open() and close().
class DisplayRelay : public ports::Display {
 public:
  void present(const ports::CellGrid& cells, const ports::CursorView& cursor) override {
    target->present(cells, cursor);
  }
  void ringBell() override { target->ringBell(); }
  ports::Display* target = nullptr;
};

class KeyRelay : public ports::KeySource {
 public:
  bool keyWaiting() override { return target->keyWaiting(); }
  void waitForKey() override { target->waitForKey(); }
  std::optional<ports::Key> nextKey() override { return target->nextKey(); }
  void flush() override { target->flush(); }
  ports::KeySource* target = nullptr;
};

// The controlling terminal, opened for the screen when standard output is not one, and
// closed when it goes.
class ControllingTerminal {
 public:
  ControllingTerminal() = default;
  ~ControllingTerminal() {
    if (fd_ >= 0) ::close(fd_);
  }
  ControllingTerminal(const ControllingTerminal&) = delete;
  ControllingTerminal& operator=(const ControllingTerminal&) = delete;

  // The descriptor, or -1 when there is none.
  int open() {
    fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    return fd_;
  }

 private:
  int fd_ = -1;
};

// Ends the session when it goes, with the display's last frame left on the normal screen.
class SessionEnd {
 public:
  SessionEnd(TerminalSession& session, const TerminalDisplay& display)
      : session_(session), display_(display) {}
  ~SessionEnd() { session_.end(display_.farewellText()); }
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

 private:
  TerminalSession& session_;
  const TerminalDisplay& display_;
};

// What open() takes, given back by its destruction in the reverse order of the members: the
// painter draws the frames still pending and stops watching for a new size, the resize
// watcher lets the signal go, then the session ends with the last frame, and the controlling
// terminal is closed last.
struct TerminalInUse {
  ControllingTerminal tty;
  std::unique_ptr<TerminalSession> session;
  std::unique_ptr<TerminalDisplay> terminalDisplay;
  std::unique_ptr<TerminalKeySource> terminalKeys;
  std::unique_ptr<StreamKeySource> streamKeys;
  std::optional<SessionEnd> sessionEnd;
  std::unique_ptr<ResizeWatcher> resizeWatcher;
  std::unique_ptr<FramePainter> painter;
};

}  // namespace

struct Terminal::State {
  bool inputIsTerminal = false;
  bool outputIsTerminal = false;
  virtual_ports::SilentDisplay silent;
  NoKeys noKeys;
  DisplayRelay display;
  KeyRelay keys;
  std::unique_ptr<TerminalInUse> inUse;
};

Terminal::Terminal(const ports::Streams& streams) : state_(std::make_unique<State>()) {
  state_->inputIsTerminal = streams.inputIsConsole();
  state_->outputIsTerminal = streams.outputIsConsole();
  state_->display.target = &state_->silent;
  state_->keys.target = &state_->noKeys;
}

Terminal::~Terminal() {
  close();
}

StartupResult<void> Terminal::open() {
  State& s = *state_;
  if (s.inUse) return {};
  auto inUse = std::make_unique<TerminalInUse>();
  int screenFd = -1;
  int keyFd = -1;
  if (s.outputIsTerminal) {
    screenFd = STDOUT_FILENO;
    keyFd = s.inputIsTerminal ? STDIN_FILENO : STDOUT_FILENO;
  } else if (s.inputIsTerminal) {
    screenFd = keyFd = inUse->tty.open();
  }
  // On a refusal what was taken goes with inUse, and the terminal is left as it was found.
  if (screenFd >= 0) {
    if (StartupResult<void> usable = checkTerminalType({}, screenFd); !usable) {
      return usable;
    }
    inUse->session = std::make_unique<TerminalSession>(
        keyFd, screenFd, std::string(),
        s.inputIsTerminal ? KeysFrom::Terminal : KeysFrom::Elsewhere);
    if (!inUse->session->isOpen()) return inUse->session->openFailure();
  }
  TerminalSession* session = inUse->session.get();
  if (session != nullptr) {
    inUse->terminalDisplay = std::make_unique<TerminalDisplay>(*session);
    inUse->sessionEnd.emplace(*session, *inUse->terminalDisplay);
  }
  TerminalDisplay* display = inUse->terminalDisplay.get();
  if (session != nullptr && s.inputIsTerminal) {
    inUse->terminalKeys = std::make_unique<TerminalKeySource>(
        *session, [display] { display->resizedLocked(); },
        [display] { return display->tooSmall(); });
  } else {
    inUse->streamKeys = std::make_unique<StreamKeySource>(STDIN_FILENO);
  }
  if (session != nullptr) {
    TerminalKeySource* keys = inUse->terminalKeys.get();
    ResizeWatcher* watcher = (inUse->resizeWatcher = std::make_unique<ResizeWatcher>()).get();
    const auto sizeMayHaveChanged = [session, display, keys, watcher] {
      if (!watcher->takeWakeUps()) return;
      const auto locked = session->lock();
      // What was typed on the notice of too small a terminal goes before the screen is back.
      if (keys != nullptr && display->tooSmall()) keys->takeTypedAheadLocked();
      display->sizeMayHaveChangedLocked();
    };
    inUse->painter = std::make_unique<FramePainter>(
        *display, [display] { display->keepEmergencyFarewell(); },
        PainterWatch{.fd = watcher->wakeFd(), .onReadable = sizeMayHaveChanged});
  }
  if (inUse->painter) s.display.target = inUse->painter.get();
  if (inUse->terminalKeys) {
    s.keys.target = inUse->terminalKeys.get();
  } else {
    s.keys.target = inUse->streamKeys.get();
  }
  s.inUse = std::move(inUse);
  return {};
}

void Terminal::close() {
  State& s = *state_;
  s.display.target = &s.silent;
  s.keys.target = &s.noKeys;
  s.inUse.reset();
}

ports::Display& Terminal::display() {
  return state_->display;
}

ports::KeySource& Terminal::keys() {
  return state_->keys;
}

}  // namespace numtrn::platform
