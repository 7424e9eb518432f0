// The terminal front end: adapts a POSIX terminal, driven through ncursesw, to the display
// and key source ports. It chooses where the screen is shown and where the keys come from
// for standard input and output as they are, refuses a terminal that cannot show the screen
// before touching it, and gives the terminal back as it was found at the end.
//
//   standard output a terminal          the screen on it (ncursesw)
//   only standard input a terminal      the screen on the controlling terminal (/dev/tty)
//   neither                             no screen: the display shows nothing
//   standard input a terminal           keys decoded from it, raw: Ctrl+C, Ctrl+Z, Ctrl+S arrive
//   standard input redirected           every byte of it is a character key; Ctrl+C at the
//                                       terminal is the usual signal
//
// While the terminal is too small for the screen, keys typed at it are dropped unread, so
// that no answer is judged that was typed blind; only Ctrl+C comes through.
//
// How main uses it:
//
//   platform::PosixStreams streams;
//   platform::Terminal terminal(streams);  // nothing touched yet
//   if (auto opened = terminal.open(); !opened)  // raw keys, no echo, the full-screen display
//     ...opened.failure()...                    // or why the terminal cannot be used
//   console::TextConsole textConsole(terminal.display(), terminal.keys(), streams);
//   ...
//   terminal.close();                      // on every way out, after the sound has stopped
//
// close() leaves full-screen mode and writes the last frame presented, in its colours, on the
// terminal's normal screen, with the cursor shown in the user's shape where the last frame
// had it; the shell prompt then comes right below the program's last output. It is safe to
// call more than once, and the destructor calls it.
//
// Signal handlers do not call close(): they call emergencyRestoreTerminal() from
// platform/terminal/terminal_restore.h, which only writes fixed bytes and puts the modes back.
#pragma once

#include <memory>

#include "platform/system/startup_failure.h"
#include "ports/display.h"
#include "ports/key_source.h"
#include "ports/streams.h"

namespace numtrn::platform {

class Terminal {
 public:
  explicit Terminal(const ports::Streams& streams);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Takes the terminal; when a terminal is there but cannot show the screen (TERM unset,
  // unknown or without cursor addressing), leaves it untouched and says why.
  StartupResult<void> open();
  void close();

  // Valid from construction to destruction; before open() and after close() the display
  // draws nothing and the key source reports the end of the input.
  ports::Display& display();
  ports::KeySource& keys();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace numtrn::platform
