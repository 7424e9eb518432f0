/*
 * Builds one tone queue and the reader that fills it, and forwards the player's calls to them.
 */
#include "console/melody_player.h"

#include "console/melody.h"
#include "console/tone_queue.h"

namespace numtrn::console {

struct MelodyPlayer::State {
  State(ports::ToneGenerator& tones, ports::TickSource& tickSource)
      : queue(tones, tickSource), reader(queue, tickSource), ticks(tickSource) {}

  // Declared before reader, whose constructor takes a reference to it; members are built in this
  // order and destroyed in reverse.
  ToneQueue queue;
  MelodyReader reader;
  ports::TickSource& ticks;
};

MelodyPlayer::MelodyPlayer(ports::ToneGenerator& tones, ports::TickSource& ticks)
    : state_(std::make_unique<State>(tones, ticks)) {}

// Defaulted here, where State is complete, because unique_ptr needs the full type to delete it.
MelodyPlayer::~MelodyPlayer() = default;

void MelodyPlayer::initPlayer(CallSite site) {
  if (!state_->queue.reserve()) raiseRuntimeError(kOutOfMemory, site);
  state_->reader.reset();
}

void MelodyPlayer::playMelody(std::string_view text, CallSite site) {
  state_->reader.play(text, site);
}

void MelodyPlayer::waitUntilSilent() {
  ToneQueue& queue = state_->queue;
  state_->ticks.waitUntil([&queue] { return !queue.outputRunning(); });
}

void MelodyPlayer::shutdownPlayer() {
  state_->queue.release();
}

}  // namespace numtrn::console
