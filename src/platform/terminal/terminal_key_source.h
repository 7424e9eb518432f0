// The keyboard of a terminal session: what ncursesw reads from the terminal, decoded into PC
// keys (platform/terminal/key_decoder.h). Waiting for a key blocks on the terminal's descriptor; a
// change of the terminal's size on the way is handed to the display and the wait goes on.
// When the terminal goes away (end of input, hangup) the input has ended. While the input is
// held, keys are dropped as they come, all but Ctrl+C.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_session.h"
#include "ports/key_source.h"

namespace numtrn::platform {

class TerminalKeySource : public ports::KeySource {
 public:
  // onResize is called, from the key source's calls, when the terminal's size has changed;
  // inputHeld says whether keys are to be dropped now. Both are called with the session lock
  // held.
  TerminalKeySource(TerminalSession& session, std::function<void()> onResize,
                    std::function<bool()> inputHeld = {});
  ~TerminalKeySource() override;
  TerminalKeySource(const TerminalKeySource&) = delete;
  TerminalKeySource& operator=(const TerminalKeySource&) = delete;

  bool keyWaiting() override;
  void waitForKey() override;
  std::optional<ports::Key> nextKey() override;
  void flush() override;

  // From any thread, with the session lock held: takes what the terminal has delivered so
  // far, as at a change of size (what was typed while the input was held is dropped), and
  // wakes a waiting reader for the keys kept.
  void takeTypedAheadLocked();

 private:
  // Lets the lock go while it blocks on the terminal, so that a change of size and the
  // frames are handled meanwhile; holds it again when it returns.
  void waitForKeyLocked(std::unique_lock<std::mutex>& locked);
  // Takes whatever the terminal has delivered, without waiting.
  void takeDeliveredLocked();
  // Blocks until the terminal has something to read, with the lock let go; false once the
  // terminal has gone away.
  bool waitForInput();

  // Sets up which key codes the terminal library reports, at the first read (from
  // takeDeliveredLocked, so with the lock held).
  void learnKeys();
  // Tells the decoder the terminal library's codes of the modified keys that it knows by
  // their terminfo names.
  void nameExtendedKeys();

  TerminalSession& session_;
  std::function<void()> onResize_;
  std::function<bool()> inputHeld_;
  KeyDecoder decoder_;
  std::deque<ports::Key> keys_;
  // Wakes waitForInput() when another thread has taken the terminal's input.
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  bool ended_ = false;
  bool keysLearnt_ = false;
};

}  // namespace numtrn::platform
