// The melody player: reads music-macro texts and sounds them through the tone queue and its
// tick on the tone generator.
#pragma once

#include <memory>
#include <string_view>

#include "console/runtime_error.h"
#include "ports/tick_source.h"
#include "ports/tone_generator.h"

namespace numtrn::console {

class MelodyPlayer {
 public:
  MelodyPlayer(ports::ToneGenerator& tones, ports::TickSource& ticks);
  ~MelodyPlayer();
  MelodyPlayer(const MelodyPlayer&) = delete;
  MelodyPlayer& operator=(const MelodyPlayer&) = delete;

  // Start-up, before any melody: reserves the queue (error 7 when it cannot be had), silences
  // the output, sets the default settings.
  void initPlayer(CallSite site = CallSite::current());
  // Queues the whole text and, in the foreground mode, returns by the wait rule: while the
  // last note may still be sounding. A faulty text raises error 5 at the faulty command.
  void playMelody(std::string_view text, CallSite site = CallSite::current());
  // Blocks until the output has run dry (the bell waits for this); at once when it is idle.
  void waitUntilSilent();
  // The end of the program: stops any sound at once and releases the queue. The destructor
  // does the same, so the tick never outlives the player.
  void shutdownPlayer();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace numtrn::console
