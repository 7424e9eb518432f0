#include "console/melody.h"

#include <algorithm>

namespace numtrn::console {

namespace {

constexpr int kEnd = -1;
constexpr int kMaxDigits = 5;
constexpr int kInvalid = -1;

// Semitone of each letter A to G: flat, plain, sharp.
constexpr std::array<std::array<int, 3>, 7> kLetterSemitones{{
    {8, 9, 10},
    {10, 11, kInvalid},
    {kInvalid, 0, 1},
    {1, 2, 3},
    {3, 4, kInvalid},
    {kInvalid, 5, 6},
    {6, 7, 8},
}};

bool isDigit(int c) {
  return c >= '0' && c <= '9';
}

bool isLetter(int c) {
  return c >= 'A' && c <= 'Z';
}

}  // namespace

std::uint16_t noteFrequency(int octave, int semitone) {
  const int top = kNoteFrequencies[static_cast<std::size_t>(semitone)];
  if (octave >= 6) return static_cast<std::uint16_t>(top);
  const int halvings = 6 - octave;
  return static_cast<std::uint16_t>((top + (1 << (halvings - 1))) >> halvings);
}

std::uint16_t noteUnits(int tempo, int length, int dots) {
  int added = 96000 / (tempo * length);
  int units = added;
  for (int dot = 0; dot < dots && added > 0; ++dot) {
    added /= 2;
    units += added;
  }
  return static_cast<std::uint16_t>(units);
}

NoteParts articulate(Articulation articulation, std::uint16_t units) {
  const auto atLeastOne = [](unsigned value) {
    return static_cast<std::uint16_t>(std::max(value, 1u));
  };
  switch (articulation) {
    case Articulation::Legato:
      return {units, 0};
    case Articulation::Staccato:
      return {atLeastOne(3u * units / 4u), static_cast<std::uint16_t>(units / 4u)};
    case Articulation::Normal:
      break;
  }
  return {atLeastOne(7u * units / 8u), static_cast<std::uint16_t>(units / 8u)};
}

// One reading of a text, kept across the passes of a full-queue wait.
class MelodyReader::Pass {
 public:
  Pass(MelodyReader& reader, std::string_view text, CallSite site)
      : reader_(reader), text_(text), site_(site) {}

  // Executes commands until the text is used up (true) or one finds the queue full (false);
  // that command is read again from its beginning on the next run.
  bool run() {
    while (peek() != kEnd) {
      const std::size_t commandStart = position_;
      if (!command()) {
        position_ = commandStart;
        return false;
      }
    }
    return true;
  }

  bool anyNoteQueued() const { return anyNoteQueued_; }

 private:
  [[noreturn]] void fail() const { raiseRuntimeError(kIllegalFunctionCall, site_); }

  // The next character that is not a blank or a tab, a to z read as A to Z.
  int peek() {
    while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t')) {
      ++position_;
    }
    if (position_ == text_.size()) return kEnd;
    const auto c = static_cast<unsigned char>(text_[position_]);
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
  }

  int next() {
    const int c = peek();
    if (c != kEnd) ++position_;
    return c;
  }

  // Digits, at most five and then nothing behind them; a ";" directly behind is skipped.
  int digits() {
    int value = 0;
    int count = 0;
    while (count < kMaxDigits && isDigit(peek())) {
      value = value * 10 + (next() - '0');
      ++count;
    }
    if (count == kMaxDigits && peek() != kEnd) fail();
    if (peek() == ';') next();
    return value;
  }

  // The required argument of N, O, L, T and P: signs, then digits.
  int argument(int lowest, int highest) {
    int c = peek();
    if (c == kEnd || isLetter(c)) fail();
    bool negative = false;
    while (c == '+' || c == '-') {
      if (c == '-') negative = !negative;
      next();
      c = peek();
      if (c == kEnd) fail();
    }
    const int value = negative ? -digits() : digits();
    if (value < lowest || value > highest) fail();
    return value;
  }

  // The length behind a note: digits only; none or 0 means the default length.
  int length() {
    const int value = digits();
    if (value > 64) fail();
    return value == 0 ? reader_.settings_.defaultLength : value;
  }

  int dots() {
    int count = 0;
    while (peek() == '.') {
      next();
      ++count;
    }
    return count;
  }

  std::uint16_t units(int noteLength, int dotCount) const {
    return noteUnits(reader_.settings_.tempo, noteLength, dotCount);
  }

  bool command() {
    MelodySettings& settings = reader_.settings_;
    const int c = next();
    switch (c) {
      case 'A':
      case 'B':
      case 'C':
      case 'D':
      case 'E':
      case 'F':
      case 'G': {
        int accidental = 1;
        const int mark = peek();
        if (mark == '#' || mark == '+') accidental = 2;
        if (mark == '-') accidental = 0;
        if (accidental != 1) next();
        const int semitone = kLetterSemitones[static_cast<std::size_t>(c - 'A')]
                                             [static_cast<std::size_t>(accidental)];
        if (semitone == kInvalid) fail();
        const int noteLength = length();
        const int dotCount = dots();
        return note(noteFrequency(settings.octave, semitone), units(noteLength, dotCount));
      }
      case 'N': {
        const int number = argument(0, 84);
        const int noteLength = length();
        const int dotCount = dots();
        if (number == 0) return rest(units(noteLength, dotCount));
        return note(noteFrequency((number - 1) / 12, (number - 1) % 12),
                    units(noteLength, dotCount));
      }
      case 'O':
        settings.octave = static_cast<std::uint8_t>(argument(0, 6));
        return true;
      case '>':
        settings.octave = static_cast<std::uint8_t>(std::min(settings.octave + 1, 6));
        return true;
      case '<':
        settings.octave = static_cast<std::uint8_t>(std::max(settings.octave - 1, 0));
        return true;
      case 'L':
        settings.defaultLength = static_cast<std::uint8_t>(argument(1, 64));
        return true;
      case 'T':
        settings.tempo = static_cast<std::uint8_t>(argument(32, 255));
        return true;
      case 'P': {
        const int restLength = argument(0, 64);
        const int dotCount = dots();
        if (restLength == 0) return true;
        return rest(units(restLength, dotCount));
      }
      case 'M':
        return mode();
      default:
        fail();
    }
  }

  bool mode() {
    MelodySettings& settings = reader_.settings_;
    switch (next()) {
      case 'N':
        settings.articulation = Articulation::Normal;
        return true;
      case 'L':
        settings.articulation = Articulation::Legato;
        return true;
      case 'S':
        settings.articulation = Articulation::Staccato;
        return true;
      case 'F':
        settings.playMode = PlayMode::Foreground;
        return true;
      case 'B':
        settings.playMode = PlayMode::Background;
        return true;
      default:
        fail();
    }
  }

  // The sounding part, then the gap; a sounding part queued on an earlier pass is not queued
  // again.
  bool note(std::uint16_t frequencyHz, std::uint16_t noteUnitsCount) {
    anyNoteQueued_ = true;
    const NoteParts parts = articulate(reader_.settings_.articulation, noteUnitsCount);
    ToneQueue& queue = reader_.queue_;
    if (!reader_.soundingQueued_) {
      if (queue.queueEntry(EntryKind::Note, parts.soundingUnits, frequencyHz) ==
          QueueResult::Full) {
        return false;
      }
      reader_.soundingQueued_ = true;
    }
    if (parts.gapUnits != 0 &&
        queue.queueEntry(EntryKind::Gap, parts.gapUnits, 0) == QueueResult::Full) {
      return false;
    }
    reader_.soundingQueued_ = false;
    return true;
  }

  bool rest(std::uint16_t restUnits) {
    anyNoteQueued_ = true;
    return reader_.queue_.queueEntry(EntryKind::Note, restUnits, 0) == QueueResult::Accepted;
  }

  MelodyReader& reader_;
  std::string_view text_;
  CallSite site_;
  std::size_t position_ = 0;
  bool anyNoteQueued_ = false;
};

MelodyReader::MelodyReader(ToneQueue& queue, ports::TickSource& ticks)
    : queue_(queue), ticks_(ticks) {}

void MelodyReader::reset() {
  settings_ = MelodySettings{};
  soundingQueued_ = false;
}

// The wait rule holds now, or held after a tick since the text's last entry went in.
bool MelodyReader::outputFree() const {
  return !queue_.outputBusy() || queue_.outputFreedSinceLastEntry();
}

void MelodyReader::play(std::string_view text, CallSite site) {
  Pass pass(*this, text, site);
  bool outputConsidered = false;
  while (true) {
    const bool usedUp = pass.run();
    if (!outputConsidered) {
      outputConsidered = true;
      if (pass.anyNoteQueued()) queue_.startOutput();
    }
    if (usedUp) break;
    // The queue is full: wait for the tick to make room.
    ticks_.waitUntil([this] { return queue_.hasRoom() || outputFree(); });
    if (!queue_.outputBusy()) queue_.startOutput();
  }
  if (settings_.playMode == PlayMode::Foreground) {
    // A text that queued nothing waits from this moment on: a window remembered from the
    // entries of an earlier call does not count for it.
    if (pass.anyNoteQueued()) {
      ticks_.waitUntil([this] { return outputFree(); });
    } else {
      ticks_.waitUntil([this] { return !queue_.outputBusy(); });
    }
  }
}

}  // namespace numtrn::console
