#include "console/tone_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fake_sound.h"
#include "virtual/virtual_tick_source.h"

namespace numtrn::console {
namespace {

using testing::FakeToneGenerator;
using testing::SoundedTone;
using virtual_ports::ManualTickSource;

TEST(ToneQueueConversions, UnitsBecomeOneAndAHalfTicksCappedAtSixteenBits) {
  struct Case {
    const char* meaning;
    std::uint16_t units;
    std::uint16_t ticks;
  };
  const Case cases[] = {
      {"one unit", 1, 1},
      {"two units", 2, 3},
      {"a gap of 7", 7, 10},
      {"a sounding part of 53", 53, 79},
      {"a dotted sounding part of 79", 79, 118},
      {"the last that fits", 43690, 65535},
      {"capped", 60000, 65535},
  };
  for (const Case& c : cases) EXPECT_EQ(ticksForUnits(c.units), c.ticks) << c.meaning;
}

TEST(ToneQueueConversions, FrequencyBecomesTheChannelDivisor) {
  struct Case {
    const char* meaning;
    std::uint16_t frequencyHz;
    std::uint16_t divisor;
  };
  const Case cases[] = {
      {"silence keeps the speaker on at an inaudible tone", 0, kSilentDivisor},
      {"E of octave 4", 1319, 904},
      {"A of octave 5", 3520, 338},
      {"F of octave 0", 87, 13714},
      {"D of octave 0", 73, 16344},
      {"B of octave 6", 7902, 150},
  };
  for (const Case& c : cases) EXPECT_EQ(divisorForFrequency(c.frequencyHz), c.divisor) << c.meaning;
}

class ToneQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(queue.reserve()); }

  virtual_ports::ManualTickSource ticks;
  FakeToneGenerator tones{ticks};
  ToneQueue queue{tones, ticks};
};

TEST_F(ToneQueueTest, TakesThirtyEightEntriesAndRefusesTheNext) {
  for (std::size_t entry = 0; entry < kMaxEntries; ++entry) {
    ASSERT_EQ(queue.queueEntry(EntryKind::Note, 10, 440), QueueResult::Accepted) << entry;
  }
  EXPECT_EQ(kMaxEntries, 38u);
  EXPECT_EQ(queue.bytesInUse(), 190u);
  EXPECT_FALSE(queue.hasRoom());
  EXPECT_EQ(queue.queueEntry(EntryKind::Gap, 10, 0), QueueResult::Full);
  EXPECT_EQ(queue.pendingNotes(), 38);

  queue.startOutput();
  ticks.advance(1);
  EXPECT_EQ(queue.entryCount(), 37u);
  EXPECT_TRUE(queue.hasRoom());
  EXPECT_EQ(queue.queueEntry(EntryKind::Gap, 10, 0), QueueResult::Accepted);
}

TEST_F(ToneQueueTest, PendingNotesCountsNotesButNotGaps) {
  queue.queueEntry(EntryKind::Note, 4, 440);
  queue.queueEntry(EntryKind::Gap, 4, 0);
  queue.queueEntry(EntryKind::Note, 4, 0);
  EXPECT_EQ(queue.pendingNotes(), 2);
  queue.startOutput();
  ticks.advance(1);
  EXPECT_EQ(queue.pendingNotes(), 1);
  EXPECT_EQ(queue.ticksLeft(), 6);
  ticks.advance(6);  // the gap begins
  EXPECT_EQ(queue.pendingNotes(), 1);
  ticks.advance(6);  // the rest begins
  EXPECT_EQ(queue.pendingNotes(), 0);
}

TEST_F(ToneQueueTest, EachEntrySoundsItsTicksFromTheTickThatEndsTheOneBefore) {
  queue.queueEntry(EntryKind::Note, 2, 1000);  // 3 ticks
  queue.queueEntry(EntryKind::Gap, 1, 0);      // 1 tick
  queue.queueEntry(EntryKind::Note, 4, 2000);  // 6 ticks
  ticks.advance(5);
  EXPECT_TRUE(tones.sounded().empty()) << "nothing sounds before the output starts";

  queue.startOutput();
  EXPECT_TRUE(tones.speakerOn());
  ticks.runUntilStopped();
  const std::vector<SoundedTone> expected{{6, 3, 1193}, {9, 1, kSilentDivisor}, {10, 6, 596}};
  EXPECT_EQ(tones.sounded(), expected);
  EXPECT_EQ(ticks.now(), 16) << "the tick that finds the queue empty stops the output";
  EXPECT_FALSE(tones.speakerOn());
  EXPECT_FALSE(queue.outputRunning());
}

TEST_F(ToneQueueTest, OutputBusyFollowsTheBitwiseOrOfTheTwoCounts) {
  EXPECT_FALSE(queue.outputBusy()) << "idle";
  queue.queueEntry(EntryKind::Note, 2, 1000);
  EXPECT_FALSE(queue.outputBusy()) << "one note waiting";
  queue.queueEntry(EntryKind::Note, 2, 1000);
  EXPECT_TRUE(queue.outputBusy()) << "two notes waiting";
  queue.startOutput();
  ticks.advance(1);
  EXPECT_TRUE(queue.outputBusy()) << "one note waiting, three ticks left";
  ticks.advance(1);
  EXPECT_TRUE(queue.outputBusy()) << "one note waiting, two ticks left";
  ticks.advance(1);
  EXPECT_FALSE(queue.outputBusy()) << "one note waiting, one tick left";
  ticks.advance(1);
  EXPECT_TRUE(queue.outputBusy()) << "nothing waiting, three ticks left";
  ticks.advance(2);
  EXPECT_FALSE(queue.outputBusy()) << "nothing waiting, one tick left";
}

TEST_F(ToneQueueTest, TheTickRemembersAOneTickWindowUntilTheNextEntry) {
  // A waiter that looks only after the window has closed again still learns of it.
  for (int note = 0; note < 3; ++note) queue.queueEntry(EntryKind::Note, 2, 1000);
  queue.startOutput();
  ticks.advance(5);
  EXPECT_FALSE(queue.outputFreedSinceLastEntry()) << "busy so far";
  ticks.advance(1);
  EXPECT_FALSE(queue.outputBusy()) << "the window: one note waiting, one tick left";
  ticks.advance(1);
  EXPECT_TRUE(queue.outputBusy()) << "the last note has begun";
  EXPECT_TRUE(queue.outputFreedSinceLastEntry());
  queue.queueEntry(EntryKind::Note, 2, 1000);
  EXPECT_FALSE(queue.outputFreedSinceLastEntry()) << "a new entry starts a new wait";
}

TEST_F(ToneQueueTest, EntriesSurviveTheRingWrappingInsideAnEntry) {
  // 192 bytes do not hold a whole number of five-byte entries, so the ring wraps
  // inside entries; the queue is kept nearly full while many entries pass through it.
  std::vector<SoundedTone> expected;
  std::int64_t begin = 1;
  int queued = 0;
  auto queueNext = [&] {
    const auto units = static_cast<std::uint16_t>(1 + queued % 3);
    const auto frequency = static_cast<std::uint16_t>(100 + queued);
    if (queue.queueEntry(EntryKind::Note, units, frequency) == QueueResult::Full) return false;
    expected.push_back({begin, ticksForUnits(units), divisorForFrequency(frequency)});
    begin += ticksForUnits(units);
    ++queued;
    return true;
  };
  while (queueNext()) {
  }
  queue.startOutput();
  while (queued < 300) {
    ticks.advance(1);
    while (queue.hasRoom()) queueNext();
    ASSERT_LE(queue.entryCount(), kMaxEntries);
  }
  ticks.runUntilStopped();
  EXPECT_EQ(tones.sounded(), expected);
}

TEST_F(ToneQueueTest, StartingTwiceStartsTheTickOnce) {
  queue.queueEntry(EntryKind::Note, 2, 1000);
  queue.startOutput();
  queue.startOutput();
  EXPECT_EQ(ticks.starts(), 1);
}

TEST_F(ToneQueueTest, StopEmptiesTheQueueSilencesAndStopsTheTick) {
  queue.queueEntry(EntryKind::Note, 20, 1000);
  queue.queueEntry(EntryKind::Note, 20, 1000);
  queue.startOutput();
  ticks.advance(3);
  queue.stopOutput();
  EXPECT_FALSE(queue.outputRunning());
  EXPECT_FALSE(ticks.running());
  EXPECT_FALSE(tones.speakerOn());
  EXPECT_EQ(queue.entryCount(), 0u);
  EXPECT_EQ(queue.pendingNotes(), 0);
  EXPECT_EQ(queue.ticksLeft(), 0);
  EXPECT_FALSE(queue.outputBusy());

  const auto eventsAtStop = tones.events.size();
  queue.onTick(1);  // a tick that was already on its way
  EXPECT_EQ(tones.events.size(), eventsAtStop);
}

}  // namespace
}  // namespace numtrn::console
