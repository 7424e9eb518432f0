/*
 * Tests the melody reader in two layers: first the plain arithmetic of notes, then whole texts
 * played through a ToneQueue into a fake tone generator. In the fixture one tick source serves the
 * generator, the queue and the reader, so what a text sounds can be compared as a list of divisors
 * and tick lengths. The reader keeps its settings from one call to the next, so a test that
 * depends on the defaults has to start from a reset. Faulty texts are judged by the code of the
 * error they raise.
 */
#include "console/melody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_sound.h"
#include "virtual/virtual_tick_source.h"

namespace numtrn::console {
namespace {

using testing::FakeToneGenerator;
using testing::SoundedTone;
using virtual_ports::InstantTickSource;

// The divisor that gaps and rests are heard with. Silence is therefore an entry of its own in the
// expected lists, not a missing tone.
constexpr std::uint16_t kSilence = 18;

// Each octave down halves the frequency, so A falls from 1760 Hz in octave 4 to 440 Hz in octave
// 2. Semitones count from 0 for C to 11 for B, and octaves run from 0 to 6.
TEST(MelodyArithmetic, NoteFrequencyHalvesTheTopOctaveRoundingUp) {
  struct Case {
    const char* meaning;
    int octave;
    int semitone;
    std::uint16_t frequencyHz;
  };
  const Case cases[] = {
      {"C of octave 0", 0, 0, 65},   {"A of octave 2", 2, 9, 440}, {"A of octave 4", 4, 9, 1760},
      {"E of octave 4", 4, 4, 1319}, {"F of octave 0", 0, 5, 87},  {"B of octave 6", 6, 11, 7902},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(noteFrequency(c.octave, c.semitone), c.frequencyHz) << c.meaning;
  }
}

// The expected values fit 96000 / (tempo * length) with the fraction cut off: 120 and 13 give
// 61.5, hence 61. Each dot adds half of what was added before it, again cut: 61 + 30 = 91, then +
// 15 = 106, then + 7 = 113. With 5 units the additions are 2 and 1 and then nothing, so 40 dots
// still give 8.
TEST(MelodyArithmetic, UnitsFromTempoLengthAndDots) {
  struct Case {
    const char* meaning;
    int tempo;
    int length;
    int dots;
    std::uint16_t units;
  };
  const Case cases[] = {
      {"a quarter", 120, 4, 0, 200},    {"a tenth", 120, 10, 0, 80},
      {"a thirteenth", 120, 13, 0, 61}, {"one dot", 120, 13, 1, 91},
      {"two dots", 120, 13, 2, 106},    {"three dots", 120, 13, 3, 113},
      {"a fifteenth", 120, 15, 0, 53},  {"the longest", 32, 1, 0, 3000},
      {"the shortest", 255, 64, 0, 5},  {"dots run out", 255, 64, 40, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(noteUnits(c.tempo, c.length, c.dots), c.units) << c.meaning;
  }
}

// The two parts are cut to whole units separately, so their sum can fall short: 61 units give 53
// (7/8) and 7 (1/8), together 60. A note of one unit would have a sounding part of 0 by that rule,
// but it must keep 1 and lose its gap.
TEST(MelodyArithmetic, ArticulationSplitsANoteIntoSoundAndGap) {
  struct Case {
    const char* meaning;
    Articulation articulation;
    std::uint16_t units;
    std::uint16_t sounding;
    std::uint16_t gap;
  };
  const Case cases[] = {
      {"normal, a unit short in all", Articulation::Normal, 61, 53, 7},
      {"normal, one unit", Articulation::Normal, 1, 1, 0},
      {"normal, eight units", Articulation::Normal, 8, 7, 1},
      {"staccato", Articulation::Staccato, 200, 150, 50},
      {"staccato, one unit", Articulation::Staccato, 1, 1, 0},
      {"legato", Articulation::Legato, 61, 61, 0},
  };
  for (const Case& c : cases) {
    const NoteParts parts = articulate(c.articulation, c.units);
    EXPECT_EQ(parts.soundingUnits, c.sounding) << c.meaning;
    EXPECT_EQ(parts.gapUnits, c.gap) << c.meaning;
  }
}

class MelodyReaderTest : public ::testing::Test {
 protected:
  // A failed reserve() is fatal here, so the test body does not run with a queue that has no room.
  void SetUp() override {
    ASSERT_TRUE(queue.reserve());
    reader.reset();
  }

  // Plays the text to its end and returns what it sounded, tick lengths included.
  std::vector<std::pair<std::uint16_t, std::int64_t>> sound(const std::string& text) {
    // Without this, tones of an earlier call on the same fixture would be counted as part of this
    // text.
    tones.events.clear();
    reader.play(text, CallSite::current());
    ticks.runUntilStopped();
    std::vector<std::pair<std::uint16_t, std::int64_t>> heard;
    for (const SoundedTone& tone : tones.sounded()) heard.emplace_back(tone.divisor, tone.ticks);
    return heard;
  }

  // Returns the code of the error that the text raises, or 0 if it plays without one. It does not
  // run the ticks, so notes queued before the fault stay where they are.
  int errorOf(const std::string& text) {
    try {
      reader.play(text, CallSite::current());
    } catch (const RuntimeError& error) {
      return error.code;
    }
    return 0;
  }

  // The order of these four members matters: each is built with references to the ones above it,
  // and they are destroyed in reverse, so the reader goes first.
  virtual_ports::InstantTickSource ticks;
  FakeToneGenerator tones{ticks};
  ToneQueue queue{tones, ticks};
  MelodyReader reader{queue, ticks};
};

TEST_F(MelodyReaderTest, StartsWithTheDefaultSettings) {
  const MelodySettings expected{120, 4, 4, Articulation::Normal, PlayMode::Foreground};
  EXPECT_EQ(reader.settings(), expected);
}

TEST_F(MelodyReaderTest, CommandsSoundAsTheyShould) {
  using Heard = std::vector<std::pair<std::uint16_t, std::int64_t>>;
  struct Case {
    const char* meaning;
    const char* text;
    Heard heard;
  };
  // The tick lengths follow from the units at 1.5 ticks each, cut to whole ticks. A default
  // quarter has 200 units, split into 175 and 25, which gives 262 and 37 ticks. At T255L64 a note
  // has 5 units: 4 sound for 6 ticks, and the gap of 5/8 becomes 0 and leaves no entry. N counts
  // semitones from 1 at the C of octave 0, so N6 is the F there whatever octave is set.
  const Case cases[] = {
      {"C of octave 4 as a quarter", "C", {{1139, 262}, {kSilence, 37}}},
      {"a flat is the semitone below", "A-", {{718, 262}, {kSilence, 37}}},
      {"sharp with #", "A#", {{639, 262}, {kSilence, 37}}},
      {"sharp with +", "C+", {{1075, 262}, {kSilence, 37}}},
      {"D flat is C sharp", "D-", {{1075, 262}, {kSilence, 37}}},
      {"B flat is A sharp", "B-", {{639, 262}, {kSilence, 37}}},
      {"length 0 is the default length", "C0", {{1139, 262}, {kSilence, 37}}},
      {"a note's own length", "C8", {{1139, 130}, {kSilence, 18}}},
      {"the semicolon ends N's number", "N6;4", {{13714, 262}, {kSilence, 37}}},
      {"a blank does not end a number", "N6 4", {{479, 262}, {kSilence, 37}}},
      {"N does not depend on the octave", "O1N6", {{13714, 262}, {kSilence, 37}}},
      {"N0 is a rest of the default length", "N0", {{kSilence, 300}}},
      {"P with dots", "P10.", {{kSilence, 180}}},
      {"P with a semicolon and dots", "P10;.", {{kSilence, 180}}},
      {"P0 does nothing", "P0", {}},
      {"> stops at octave 6", "O6>C", {{285, 262}, {kSilence, 37}}},
      {"< stops at octave 0", "O0<C", {{18356, 262}, {kSilence, 37}}},
      {"> and <", "O3>C<B", {{1139, 262}, {kSilence, 37}, {1207, 262}, {kSilence, 37}}},
      {"O; is octave 0", "O;C", {{18356, 262}, {kSilence, 37}}},
      {"signs in a number", "O--+4C", {{1139, 262}, {kSilence, 37}}},
      {"a five-digit number ends the text", "T00120", {}},
      {"four digits may be followed", "T0120C", {{1139, 262}, {kSilence, 37}}},
      {"staccato", "MSC", {{1139, 225}, {kSilence, 75}}},
      {"legato has no gap", "MLC", {{1139, 300}}},
      {"a gap of no units is not queued", "T255L64C", {{1139, 6}}},
      {"a faster tempo", "T240C", {{1139, 130}, {kSilence, 18}}},
      {"blanks and tabs anywhere", " M\tS C ", {{1139, 225}, {kSilence, 75}}},
  };
  for (const Case& c : cases) {
    // Cases such as "O6>C" or "MSC" change settings that would otherwise carry over into the next
    // text.
    reader.reset();
    EXPECT_EQ(sound(c.text), c.heard) << c.meaning << ": " << c.text;
  }
}

// No reset is needed between these texts, because each sets both octave and length itself and none
// touches tempo or articulation.
TEST_F(MelodyReaderTest, EquivalentTextsSoundTheSame) {
  const auto reference = sound("O4L13EFGA.GA.");
  for (const char* text : {"o4l13efga.ga.", "O4 L13 E F G A. G A.", "O4;L13;EFGA.GA.",
                           "O4L13E0F0G0A.G;A13.", "L13O3>EFGA.GA."}) {
    EXPECT_EQ(sound(text), reference) << text;
  }
}

// The first text has no notes, only settings. The second changes articulation and play mode alone,
// so the octave of 5 must survive it.
TEST_F(MelodyReaderTest, SettingsPersistFromCallToCall) {
  sound("O5L13T200MSMB");
  const MelodySettings expected{200, 13, 5, Articulation::Staccato, PlayMode::Background};
  EXPECT_EQ(reader.settings(), expected);
  sound("MNMFE");
  EXPECT_EQ(reader.settings().articulation, Articulation::Normal);
  EXPECT_EQ(reader.settings().playMode, PlayMode::Foreground);
  EXPECT_EQ(reader.settings().octave, 5);
  reader.reset();
  EXPECT_EQ(reader.settings(), MelodySettings{});
}

TEST_F(MelodyReaderTest, FaultyTextsRaiseIllegalFunctionCall) {
  struct Case {
    const char* meaning;
    const char* text;
  };
  // Some limits depend on the command: a length of 0 is refused after L but means the default
  // length after a note. The octave -250 would be 6 if only its low 8 bits were checked, so this
  // case demands a range check on the full number.
  const Case cases[] = {
      {"octave above 6", "O7"},
      {"length 0", "L0"},
      {"length above 64", "L65"},
      {"tempo below 32", "T31"},
      {"tempo above 255", "T256"},
      {"N above 84", "N85"},
      {"P above 64", "P65"},
      {"note length above 64", "C65"},
      {"a negative octave", "O-250"},
      {"a negative length", "L-1"},
      {"B sharp", "B#"},
      {"C flat", "C-"},
      {"E sharp", "E+"},
      {"F flat", "F-"},
      {"a digit as a command", "1"},
      {"a dot as a command", "."},
      {"a dot after O's number", "O4."},
      {"# as a command", "#"},
      {"a comma", "C,D"},
      {"a semicolon alone", ";"},
      {"a second semicolon", "C4;;"},
      {"X is not offered", "X"},
      {"= is not offered", "O=4"},
      {"a byte above 127", "\x80"},
      {"O at the end", "O"},
      {"L followed by a letter", "LC"},
      {"N at the end", "N"},
      {"T followed by a letter", "T C"},
      {"P at the end", "P"},
      {"M at the end", "M"},
      {"M with another letter", "MX"},
      {"a sign at the end", "O-"},
      {"signs at the end", "T+-"},
      {"a character behind five digits", "T00120C"},
      {"a semicolon behind five digits", "T00120;"},
      {"six digits", "T000120"},
      {"a note length of six digits", "C000004"},
  };
  for (const Case& c : cases) {
    reader.reset();
    EXPECT_EQ(errorOf(c.text), kIllegalFunctionCall) << c.meaning << ": " << c.text;
    // In "C,D" the C comes before the fault and stays queued, so output is stopped before the next
    // text.
    queue.stopOutput();
  }
}

TEST_F(MelodyReaderTest, CommandsBeforeAFaultyOneHaveTakenEffect) {
  EXPECT_EQ(errorOf("O5L8C X"), kIllegalFunctionCall);
  EXPECT_EQ(reader.settings().octave, 5);
  EXPECT_EQ(reader.settings().defaultLength, 8);
  // A normal quarter or eighth makes two entries, one for the sounding part and one for the
  // silence behind it.
  EXPECT_EQ(queue.entryCount(), 2u) << "the note and its gap stay queued";
  EXPECT_FALSE(queue.outputRunning()) << "and do not sound";
}

}  // namespace
}  // namespace numtrn::console
