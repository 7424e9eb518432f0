#include "console/melody_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_sound.h"
#include "virtual/virtual_tick_source.h"

namespace numtrn::console {
namespace {

using testing::FakeToneGenerator;
using testing::SoundedTone;
using testing::ToneEvent;
using virtual_ports::InstantTickSource;

constexpr std::uint16_t kSilence = 18;

struct Tone {
  std::uint16_t divisor;
  std::int64_t ticks;
  friend bool operator==(const Tone&, const Tone&) = default;
};

void PrintTo(const Tone& tone, std::ostream* out) {
  *out << "{" << tone.divisor << ", " << tone.ticks << "}";
}

// Every case runs with the handler run at every tick, and with it run only at the ticks at
// which it said something can change, as the real tick does: the two sound and return alike.
class MelodyPlayerTest : public ::testing::TestWithParam<InstantTickSource::Stepping> {
 protected:
  void SetUp() override { player.initPlayer(); }

  // The tones in the order they sounded, without their places in time.
  std::vector<Tone> tonesHeard() const {
    std::vector<Tone> heard;
    for (const SoundedTone& tone : tones.sounded()) heard.push_back({tone.divisor, tone.ticks});
    return heard;
  }

  // The tick the first tone began at: virtual time counts from there.
  std::int64_t firstToneTick() const { return tones.sounded().at(0).beginTick; }

  // The tick at which the speaker was last switched off.
  std::int64_t stopTick() const {
    for (auto event = tones.events.rbegin(); event != tones.events.rend(); ++event) {
      if (event->what == ToneEvent::What::SpeakerOff) return event->tick;
    }
    return -1;
  }

  virtual_ports::InstantTickSource ticks{GetParam()};
  FakeToneGenerator tones{ticks};
  MelodyPlayer player{tones, ticks};
};

INSTANTIATE_TEST_SUITE_P(Ticks, MelodyPlayerTest,
                         ::testing::Values(InstantTickSource::Stepping::EveryTick,
                                           InstantTickSource::Stepping::ChangesOnly),
                         [](const ::testing::TestParamInfo<InstantTickSource::Stepping>& stepping) {
                           return stepping.param == InstantTickSource::Stepping::EveryTick
                                      ? "EveryTick"
                                      : "ChangesOnly";
                         });

TEST_P(MelodyPlayerTest, TheFourTextsSoundTheirEntries) {
  struct Case {
    const char* text;
    std::vector<Tone> heard;
  };
  const Case cases[] = {
      {"O4L13EFGA.GA.",
       {{904, 79},
        {kSilence, 10},
        {854, 79},
        {kSilence, 10},
        {760, 79},
        {kSilence, 10},
        {677, 118},
        {kSilence, 16},
        {760, 79},
        {kSilence, 10},
        {677, 118},
        {kSilence, 16}}},
      {"O5L13EFGA.GA.",
       {{452, 79},
        {kSilence, 10},
        {427, 79},
        {kSilence, 10},
        {380, 79},
        {kSilence, 10},
        {338, 118},
        {kSilence, 16},
        {380, 79},
        {kSilence, 10},
        {338, 118},
        {kSilence, 16}}},
      {"L15N6N3.", {{13714, 69}, {kSilence, 9}, {16344, 103}, {kSilence, 13}}},
      {"P10", {{kSilence, 120}}},
  };
  for (const Case& c : cases) {
    tones.events.clear();
    player.playMelody(c.text);
    player.waitUntilSilent();
    EXPECT_EQ(tonesHeard(), c.heard) << c.text;
    EXPECT_FALSE(tones.speakerOn()) << c.text;
  }
}

TEST_P(MelodyPlayerTest, TheTitleMelodyReturnsAtTick479AndStopsAt624) {
  player.playMelody("O4L13EFGA.GA.");
  EXPECT_EQ(ticks.now() - firstToneTick(), 479);
  EXPECT_TRUE(tones.speakerOn()) << "the last notes sound while the drill goes on";
  player.waitUntilSilent();
  EXPECT_EQ(stopTick() - firstToneTick(), 624);
}

TEST_P(MelodyPlayerTest, TheBuzzIsTheSameWhicheverOctaveWasLeftBehind) {
  for (const char* before : {"O4L13EFGA.GA.", "O5L13EFGA.GA."}) {
    player.playMelody(before);
    player.waitUntilSilent();
    tones.events.clear();
    player.playMelody("L15N6N3.");
    player.waitUntilSilent();
    const std::vector<Tone> expected{{13714, 69}, {kSilence, 9}, {16344, 103}, {kSilence, 13}};
    EXPECT_EQ(tonesHeard(), expected) << "after " << before;
  }
}

TEST_P(MelodyPlayerTest, AWrongAnswerMakesOneUnbrokenStreamOfThreeBlinks) {
  // Each call's return is the drill's next screen step: the mark shown or erased.
  std::vector<std::int64_t> returns;
  for (int blink = 0; blink < 3; ++blink) {
    player.playMelody("L15N6N3.");
    returns.push_back(ticks.now());
    player.playMelody("P10");
    returns.push_back(ticks.now());
  }
  player.waitUntilSilent();

  const std::int64_t origin = firstToneTick();
  std::vector<std::int64_t> returnTicks;
  returnTicks.reserve(returns.size());
  for (const std::int64_t tick : returns) returnTicks.push_back(tick - origin);
  EXPECT_EQ(returnTicks, (std::vector<std::int64_t>{68, 180, 382, 494, 696, 808}));

  const std::vector<SoundedTone> expected{
      {0, 69, 13714},       {69, 9, kSilence},    {78, 103, 16344},    {181, 13, kSilence},
      {194, 120, kSilence}, {314, 69, 13714},     {383, 9, kSilence},  {392, 103, 16344},
      {495, 13, kSilence},  {508, 120, kSilence}, {628, 69, 13714},    {697, 9, kSilence},
      {706, 103, 16344},    {809, 13, kSilence},  {822, 120, kSilence}};
  std::vector<SoundedTone> heard = tones.sounded();
  for (SoundedTone& tone : heard) tone.beginTick -= origin;
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(stopTick() - origin, 942);
  EXPECT_EQ(ticks.starts(), 1) << "the output never stopped in between";
}

TEST_P(MelodyPlayerTest, ALoneNoteOrRestReturnsAtOnceAndSoundsWhileTheCallerGoesOn) {
  struct Case {
    const char* text;
    std::vector<Tone> heard;
  };
  const Case cases[] = {
      {"C", {{1139, 262}, {kSilence, 37}}},
      {"P10", {{kSilence, 120}}},
  };
  for (const Case& c : cases) {
    tones.events.clear();
    const std::int64_t before = ticks.now();
    player.playMelody(c.text);
    EXPECT_EQ(ticks.now(), before) << c.text << " returned before the first tick";
    EXPECT_TRUE(ticks.running()) << c.text;
    player.waitUntilSilent();
    EXPECT_EQ(tonesHeard(), c.heard) << c.text;
  }
}

TEST_P(MelodyPlayerTest, TextsThatQueueNothingDoNotStartTheOutput) {
  for (const char* text : {"", "O4L13", "P0", "T200 MS MB MF"}) {
    player.playMelody(text);
    EXPECT_EQ(ticks.starts(), 0) << '"' << text << '"';
    EXPECT_EQ(ticks.now(), 0) << '"' << text << '"';
  }
  player.waitUntilSilent();
  EXPECT_EQ(ticks.now(), 0) << "nothing to wait for";
}

TEST_P(MelodyPlayerTest, ATextThatQueuesNothingWaitsByTheRuleFromItsOwnCall) {
  // The title melody returns at tick 479, as the fifth note has one tick left; six ticks
  // later its gap has five left, and the rule holds again when the gap has one: tick 489.
  // A window that closed before the call does not let it return at once.
  for (const char* text : {"", "O4", "P0"}) {
    tones.events.clear();
    player.playMelody("O4L13EFGA.GA.");
    ticks.advance(6);
    player.playMelody(text);
    EXPECT_EQ(ticks.now() - firstToneTick(), 489) << '"' << text << '"';
    player.waitUntilSilent();
  }
}

TEST_P(MelodyPlayerTest, TwentyNotesFillTheQueueAndTheCallWaitsForRoom) {
  // A quarter note at tempo 120: 262 ticks sounding and 37 silent, 299 in all.
  struct Case {
    const char* mode;
    std::int64_t returnTick;
  };
  const Case cases[] = {
      // Queued up to the last gap, which fits once the first gap begins.
      {"MB", 262},
      // Then the wait rule: the 19th note has one tick left.
      {"MF", 18 * 299 + 261},
  };
  for (const Case& c : cases) {
    tones.events.clear();
    const std::int64_t before = ticks.now();
    player.playMelody(std::string(c.mode) + std::string(20, 'C'));
    EXPECT_EQ(ticks.now() - before - 1, c.returnTick) << c.mode;
    player.waitUntilSilent();
    std::vector<Tone> expected;
    for (int note = 0; note < 20; ++note) {
      expected.push_back({1139, 262});
      expected.push_back({kSilence, 37});
    }
    EXPECT_EQ(tonesHeard(), expected) << c.mode;
    EXPECT_EQ(stopTick() - firstToneTick(), 20 * 299) << c.mode;
  }
}

TEST_P(MelodyPlayerTest, AMelodyGivenDuringTheTailFollowsWithoutABreak) {
  player.playMelody("O4L13EFGA.GA.");
  player.playMelody("O5L13EFGA.GA.");
  player.waitUntilSilent();
  const std::vector<SoundedTone> heard = tones.sounded();
  ASSERT_EQ(heard.size(), 24u);
  for (std::size_t tone = 1; tone < heard.size(); ++tone) {
    EXPECT_EQ(heard[tone].beginTick, heard[tone - 1].beginTick + heard[tone - 1].ticks) << tone;
  }
  EXPECT_EQ(ticks.starts(), 1);
}

TEST_P(MelodyPlayerTest, ShutdownStopsASoundingMelodyAtOnce) {
  player.playMelody("O4L13EFGA.GA.");
  const std::int64_t now = ticks.now();
  player.shutdownPlayer();
  EXPECT_FALSE(tones.speakerOn());
  EXPECT_FALSE(ticks.running());
  EXPECT_EQ(stopTick(), now);
}

TEST_P(MelodyPlayerTest, AFaultyTextRaisesFiveAtTheCallersSite) {
  const int line = __LINE__ + 2;
  try {
    player.playMelody("O4 C X");
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code, kIllegalFunctionCall);
    EXPECT_EQ(error.site.line(), static_cast<unsigned>(line));
  }
}

TEST(MelodyTicks, TheTickRunsOnlyWhereAnEntryBeginsOrTheWaitRuleCanComeToHold) {
  // Each entry begins on a tick; while one note at most is waiting, the tick that leaves an
  // entry one tick to run is one more; the tick that finds the queue empty ends the run.
  struct Case {
    const char* text;
    std::int64_t ticksRun;
  };
  const Case cases[] = {
      // Twelve entries; the fifth note's, the last note's and their gaps' last ticks.
      {"O4L13EFGA.GA.", 12 + 4 + 1},
      // Four entries, with one note at most waiting from the first on.
      {"L15N6N3.", 4 + 4 + 1},
      {"P10", 1 + 1 + 1},
  };
  for (const Case& c : cases) {
    InstantTickSource ticks(InstantTickSource::Stepping::ChangesOnly);
    FakeToneGenerator tones{ticks};
    MelodyPlayer player{tones, ticks};
    player.initPlayer();
    player.playMelody(c.text);
    player.waitUntilSilent();
    EXPECT_EQ(ticks.ticksRun(), c.ticksRun) << c.text;
  }
}

}  // namespace
}  // namespace numtrn::console
