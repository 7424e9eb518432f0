// The terminal taken over by ncursesw for the length of the run: a UTF-8 character type, keys
// read raw (Ctrl+C, Ctrl+Z, Ctrl+S and Ctrl+Q are keys, not signals), without echo, with the
// keypad's keys decoded and a short Esc delay, colours on, the cursor hidden.
//
// One session at a time. The terminal library's screen stays inside this module and the
// display and key source built on it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

struct screen;  // the terminal library's screen

namespace numtrn::platform {

class TerminalSession {
 public:
  // Takes the terminal whose keys come from inputFd and whose screen is outputFd (the caller
  // keeps both open). An empty terminalType means $TERM. Throws std::runtime_error when the
  // terminal type is unknown.
  TerminalSession(int inputFd, int outputFd, const std::string& terminalType = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Leaves full-screen mode and puts the terminal modes back, then writes farewell on the
  // normal screen, then the colours reset and the cursor shown in the user's shape.
  void end(std::string_view farewell = {});

  bool isOpen() const { return screen_ != nullptr; }
  int inputFd() const { return inputFd_; }
  int outputFd() const { return outputFd_; }
  // The terminal type in use, as its description names it.
  const std::string& terminalType() const { return terminalType_; }
  // The terminfo string of a capability; empty when the terminal has none.
  std::string capability(const char* name) const;

 private:
  ::screen* screen_ = nullptr;
  std::FILE* output_ = nullptr;
  std::FILE* input_ = nullptr;
  int inputFd_ = -1;
  int outputFd_ = -1;
  std::string terminalType_;
  std::string restoreBytes_;
};

}  // namespace numtrn::platform
