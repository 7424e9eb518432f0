// The error mark blinks in step with the buzz: measured in ticks of virtual time.
#include <gtest/gtest.h>

#include <string>

#include "drill/drill.h"
#include "drill_rig.h"
#include "screen_cells.h"

namespace numtrn::testing {
namespace {

constexpr std::uint8_t kMarkStart = 0x8E;        // "О", the first letter of the mark
constexpr std::uint8_t kCorrectionStart = 0x8F;  // "П" of "Правильный ответ"
constexpr std::uint16_t kFirstBuzzDivisor = 1193180 / 87;
constexpr std::uint16_t kSecondBuzzDivisor = 1193180 / 73;

TEST(Blink, TheMarkIsShownWhileTheFirstNoteOfEachBuzzSoundsAndGoneDuringTheSecond) {
  DrillRig rig;
  rig.screen.setColor(15, 1);
  rig.screen.clearScreen();
  drill::Drill& drill = rig.drill;
  drill.labelColumn = 11;
  drill.answerRow = 10;
  drill.questionNumber = 10;
  drill.octalForm = "12";
  drill.binaryForm = "1010";
  drill.currentSystem = drill::NumberSystem::Octal;
  drill.answerText = "13";
  rig.display.watch(10, 41);
  rig.display.changes.clear();

  drill.judgeAnswer();

  const std::vector<SoundedTone> tones = rig.tones.sounded();
  ASSERT_FALSE(tones.empty());
  ASSERT_EQ(tones.front().divisor, kFirstBuzzDivisor);
  const std::int64_t start = tones.front().beginTick;

  // Each change of the mark's first cell, in ticks from the beginning of the first buzz.
  std::vector<std::pair<std::int64_t, std::uint8_t>> changes;
  for (const WatchingDisplay::Change& change : rig.display.changes) {
    changes.emplace_back(change.tick - start, change.code);
  }
  const std::vector<std::pair<std::int64_t, std::uint8_t>> expected = {
      // The mark is printed in the tick before the one that begins the buzz.
      {-1, kMarkStart},  {68, ' '},  {180, kMarkStart},       {382, ' '},
      {494, kMarkStart}, {696, ' '}, {808, kCorrectionStart},
  };
  EXPECT_EQ(changes, expected);

  auto markShownAt = [&changes](std::int64_t tick) {
    std::uint8_t code = ' ';
    for (const auto& [when, what] : changes) {
      if (when <= tick) code = what;
    }
    return code == kMarkStart;
  };
  int buzzNotes = 0;
  for (const SoundedTone& tone : tones) {
    if (tone.divisor == kFirstBuzzDivisor) {
      ++buzzNotes;
      EXPECT_TRUE(markShownAt(tone.beginTick - start)) << "at " << tone.beginTick - start;
    }
    if (tone.divisor == kSecondBuzzDivisor) {
      EXPECT_FALSE(markShownAt(tone.beginTick - start)) << "at " << tone.beginTick - start;
    }
  }
  EXPECT_EQ(buzzNotes, 3);
  EXPECT_EQ(drill.errorCount, 1.0f);
}

}  // namespace
}  // namespace numtrn::testing
