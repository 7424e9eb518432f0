// The program's terminal: where the screen is shown and where the keys come from, chosen for
// standard input and output as they are, and the terminal given back at the end.
//
//   standard output a terminal          the screen on it (ncursesw)
//   only standard input a terminal      the screen on the controlling terminal (/dev/tty)
//   neither                             no screen: the display shows nothing
//   standard input a terminal           keys decoded from it, raw: Ctrl+C, Ctrl+Z, Ctrl+S arrive
//   standard input redirected           every byte of it is a character key
//
// How main uses it:
//
//   platform::PosixStreams streams;
//   platform::Terminal terminal(streams);  // nothing touched yet
//   terminal.open();                       // raw keys, no echo, the full-screen display
//   console::TextScreen screen(terminal.display(), streams);
//   console::Keyboard keyboard(screen, terminal.keys(), streams);
//   ...
//   terminal.close();                      // on every way out, after the sound has stopped
//
// close() leaves full-screen mode and writes the last frame presented, in its colours, on the
// terminal's normal screen, with the cursor shown in the user's shape where the last frame
// had it; the shell prompt then comes right below the program's last output. It is safe to
// call more than once, and the destructor calls it.
//
// Signal handlers do not call close(): they call emergencyRestoreTerminal() from
// platform/terminal_restore.h, which only writes fixed bytes and puts the terminal modes back.
#pragma once

#include <memory>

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

  void open();
  void close();

  // Valid from construction to destruction; before open() and after close() the display
  // draws nothing and the key source reports the end of the input.
  ports::Display& display();
  ports::KeySource& keys();

  // Whether a terminal shows the screen (false when neither stream is a terminal).
  bool showsScreen() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace numtrn::platform
