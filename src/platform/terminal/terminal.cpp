#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <unistd.h>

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

}  // namespace

struct Terminal::State {
  bool inputIsTerminal = false;
  bool outputIsTerminal = false;
  int ttyFd = -1;
  std::unique_ptr<TerminalSession> session;
  std::unique_ptr<TerminalDisplay> terminalDisplay;
  std::unique_ptr<FramePainter> painter;
  std::unique_ptr<ResizeWatcher> resizeWatcher;
  std::unique_ptr<TerminalKeySource> terminalKeys;
  std::unique_ptr<StreamKeySource> streamKeys;
  virtual_ports::SilentDisplay silent;
  NoKeys noKeys;
  DisplayRelay display;
  KeyRelay keys;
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

std::optional<std::string> Terminal::open() {
  State& s = *state_;
  if (s.session || s.streamKeys) return std::nullopt;
  int screenFd = -1;
  int keyFd = -1;
  if (s.outputIsTerminal) {
    screenFd = STDOUT_FILENO;
    keyFd = s.inputIsTerminal ? STDIN_FILENO : STDOUT_FILENO;
  } else if (s.inputIsTerminal) {
    s.ttyFd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    screenFd = keyFd = s.ttyFd;
  }
  if (screenFd >= 0) {
    try {
      s.session = std::make_unique<TerminalSession>(
          keyFd, screenFd, std::string(),
          s.inputIsTerminal ? KeysFrom::Terminal : KeysFrom::Elsewhere);
    } catch (const TerminalUnusable& unusable) {
      if (s.ttyFd >= 0) ::close(s.ttyFd);
      s.ttyFd = -1;
      return unusable.what();
    }
  }
  if (s.session) {
    s.terminalDisplay = std::make_unique<TerminalDisplay>(*s.session);
    s.painter = std::make_unique<FramePainter>(*s.terminalDisplay);
    s.display.target = s.painter.get();
  }
  if (s.session && s.inputIsTerminal) {
    TerminalDisplay* display = s.terminalDisplay.get();
    s.terminalKeys = std::make_unique<TerminalKeySource>(
        *s.session, [display] { display->resized(); }, [display] { return display->tooSmall(); });
    s.keys.target = s.terminalKeys.get();
  } else {
    s.streamKeys = std::make_unique<StreamKeySource>(STDIN_FILENO);
    s.keys.target = s.streamKeys.get();
  }
  if (s.session) {
    TerminalSession* session = s.session.get();
    TerminalDisplay* display = s.terminalDisplay.get();
    TerminalKeySource* keys = s.terminalKeys.get();
    s.resizeWatcher = std::make_unique<ResizeWatcher>([session, display, keys] {
      const auto locked = session->lock();
      // What was typed on the notice of too small a terminal goes before the screen is back.
      if (keys != nullptr && display->tooSmall()) keys->takeTypedAhead();
      display->sizeMayHaveChanged();
    });
  }
  return std::nullopt;
}

void Terminal::close() {
  State& s = *state_;
  s.display.target = &s.silent;
  s.keys.target = &s.noKeys;
  // The last frame presented is drawn before the farewell is taken from it.
  s.painter.reset();
  s.resizeWatcher.reset();
  if (s.session) s.session->end(s.terminalDisplay->farewellText());
  s.terminalKeys.reset();
  s.terminalDisplay.reset();
  s.session.reset();
  s.streamKeys.reset();
  if (s.ttyFd >= 0) {
    ::close(s.ttyFd);
    s.ttyFd = -1;
  }
}

ports::Display& Terminal::display() {
  return state_->display;
}

ports::KeySource& Terminal::keys() {
  return state_->keys;
}

}  // namespace numtrn::platform
