// The terminal taken over by ncursesw for the length of the run: the locale's character type
// (platform/terminal/glyph_encoding.h), keys read raw (Ctrl+C, Ctrl+Z, Ctrl+S and Ctrl+Q are keys,
// not signals) without echo when they come from the terminal, the keypad's keys decoded, an Esc
// delay of 100 ms unless a valid ESCDELAY says otherwise, colours on, the cursor hidden. The size
// is the terminal's own, whatever LINES and COLUMNS say.
//
// One session at a time. The terminal library's screen stays inside this module and the
// display and key source built on it; every use of the library holds lock(), as a change of
// size is handled on a thread of its own (platform/terminal/resize_watcher.h) and the frames
// are drawn on another (platform/terminal/frame_painter.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/system/startup_failure.h"

struct screen;  // the terminal library's screen

namespace numtrn::platform {

// Whether the terminal can show the screen: its type (an empty one means $TERM) is set and
// known to terminfo, and can place the cursor; else which of them fails, and what to do.
// Checked before a session takes the terminal, as curses leaves one it cannot use half set up;
// the terminal is left as it was.
StartupResult<void> checkTerminalType(const std::string& terminalType, int outputFd);

// Where the keys come from: when not from the terminal, Ctrl+C and Ctrl+Z at the terminal
// keep their usual signals, as nothing would ever read them as keys.
enum class KeysFrom : std::uint8_t { Terminal, Elsewhere };

class TerminalSession {
 public:
  inline static constexpr int kEscDelayMs = 100;
  // The longest ESCDELAY taken from the user; anything longer is as good as no Esc key.
  inline static constexpr int kLongestEscDelayMs = 10000;

  // The Esc delay that ESCDELAY (null when unset) asks for: a whole number of milliseconds
  // up to kLongestEscDelayMs, or kEscDelayMs for anything else, which the terminal library
  // would take as its own one-second wait.
  static int escDelayMsFor(const char* escDelay);

  // Takes the terminal whose keys come from inputFd and whose screen is outputFd (the caller
  // keeps both open), of a type that passed checkTerminalType(); an empty terminalType means
  // $TERM. When curses cannot take it all the same, the session is not open.
  TerminalSession(int inputFd, int outputFd, const std::string& terminalType = {},
                  KeysFrom keys = KeysFrom::Terminal);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Leaves full-screen mode and puts the terminal modes back, then writes farewell on the
  // normal screen (cleared first where the run had no screen of its own), then the attributes
  // reset, the cursor shown in the terminal's default shape and the keypad back in its normal mode.
  void end(std::string_view farewell = {});

  bool isOpen() const { return screen_ != nullptr; }
  // Of a session that is not open: why, in the system's words where it gave some.
  StartupFailure openFailure() const;
  int inputFd() const { return inputFd_; }
  int outputFd() const { return outputFd_; }
  // The terminal type in use, as its description names it.
  const std::string& terminalType() const { return terminalType_; }
  // The terminfo string of a capability; empty when the terminal has none.
  std::string capability(const char* name) const;
  // Held around every use of the terminal library. It is taken once, at a public entry of the
  // session, the display or the key source; what runs with it held is named ...Locked.
  [[nodiscard]] std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }

 private:
  std::mutex mutex_;
  ::screen* screen_ = nullptr;
  std::FILE* output_ = nullptr;
  std::FILE* input_ = nullptr;
  int inputFd_ = -1;
  int outputFd_ = -1;
  std::string terminalType_;
  std::string restoreBytes_;
  std::string leaveScreen_;
  std::error_code openError_;
};

}  // namespace numtrn::platform
