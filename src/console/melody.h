// The reading half of the melody player: reads a music-macro text command by command, keeps
// the settings that persist from call to call, and hands the tones to the tone queue.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/runtime_error.h"
#include "console/tone_queue.h"
#include "ports/tick_source.h"

namespace numtrn::console {

// The codes of Staccato and Normal are the shift counts of the articulation arithmetic.
enum class Articulation : std::uint8_t { Legato = 1, Staccato = 2, Normal = 3 };
enum class PlayMode : std::uint8_t { Foreground, Background };

struct MelodySettings {
  std::uint8_t tempo = 120;        // quarter notes per minute, 32 to 255
  std::uint8_t defaultLength = 4;  // 1 = whole note, 4 = quarter note, up to 64
  std::uint8_t octave = 4;         // 0 to 6
  Articulation articulation = Articulation::Normal;
  PlayMode playMode = PlayMode::Foreground;

  friend bool operator==(const MelodySettings&, const MelodySettings&) = default;
};

// C to B of octave 6 in Hz.
inline constexpr std::array<std::uint16_t, 12> kNoteFrequencies{4186, 4435, 4699, 4978, 5274, 5588,
                                                                5920, 6272, 6645, 7040, 7459, 7902};

// The frequency of a semitone (0 = C to 11 = B) in an octave (0 to 6): the octave-6 value
// halved once per octave below, a half rounded upwards.
std::uint16_t noteFrequency(int octave, int semitone);
// floor(96000 / (tempo * length)); each dot adds half of what was added last.
std::uint16_t noteUnits(int tempo, int length, int dots);

// The sounding part and the silent gap of a note of some units.
struct NoteParts {
  std::uint16_t soundingUnits = 0;
  std::uint16_t gapUnits = 0;
};
NoteParts articulate(Articulation articulation, std::uint16_t units);

class MelodyReader {
 public:
  MelodyReader(ToneQueue& queue, ports::TickSource& ticks);

  // Back to the defaults of start-up, with no note half queued.
  void reset();
  // Reads and executes the whole text, queues its tones, starts the output and, in the
  // foreground mode, returns by the wait rule. A faulty text raises error 5 at the faulty
  // command; what came before it has taken effect.
  void play(std::string_view text, CallSite site);

  const MelodySettings& settings() const { return settings_; }

 private:
  class Pass;

  bool outputFree() const;

  ToneQueue& queue_;
  ports::TickSource& ticks_;
  MelodySettings settings_;
  // The sounding part of the note being read is queued, its gap not yet.
  bool soundingQueued_ = false;
};

}  // namespace numtrn::console
