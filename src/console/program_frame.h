// The frame around the drill: runs it, and on its way out reports a run-time error or the
// break, asks for a key, stops the sound and gives the screen back.
//
// The report goes through the screen's console output, so on the console it appears at the
// cursor below the drill's last output, in the colours the cells already have. Every end of
// the program ends with exit code 0.
#pragma once

#include <chrono>
#include <functional>

#include "console/runtime_error.h"
#include "console/text_screen.h"
#include "ports/key_source.h"
#include "ports/streams.h"

namespace numtrn::console {

// The wait between "Hit any key to return to system" and reading the key; shortPause sleeps
// it, a front end that must not block waits it its own way.
inline constexpr std::chrono::milliseconds kPauseBeforeKey{200};
void shortPause();

class ProgramFrame {
 public:
  // stopSound silences any melody at once (the player's shutdown); pause is the short wait
  // before the key request.
  ProgramFrame(TextScreen& screen, ports::KeySource& keys, ports::Streams& streams,
               std::function<void()> stopSound, std::function<void()> pause = shortPause);

  // Runs body until it throws a run-time error, the break or the orderly end (or returns),
  // then the termination sequence; returns the exit code.
  int run(const std::function<void()>& body);

 private:
  void reportError(const RuntimeError& error);
  void reportBreak();
  void terminate(bool reported);
  void lineEnd();

  TextScreen& screen_;
  ports::KeySource& keys_;
  ports::Streams& streams_;
  std::function<void()> stopSound_;
  std::function<void()> pause_;
};

}  // namespace numtrn::console
