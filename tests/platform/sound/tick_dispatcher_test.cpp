#include "platform/sound/tick_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "console/tone_queue.h"
#include "platform/sound/steady_ticks.h"
#include "platform/sound/tone/tone_timeline.h"
#include "ports/timer_rates.h"

namespace numtrn::platform {
namespace {

using console::EntryKind;

TEST(TickDispatcherTest, AWaiterCatchesAConditionThatHoldsForOneTick) {
  // Three notes of three ticks: the wait rule holds only after the sixth tick, while the
  // second note has one tick left; the next tick begins the third note.
  for (int round = 0; round < 20; ++round) {
    ToneTimeline timeline;
    TickDispatcher dispatcher;
    console::ToneQueue queue(timeline, dispatcher);
    ASSERT_TRUE(queue.reserve());
    for (int note = 0; note < 3; ++note) queue.queueEntry(EntryKind::Note, 2, 1000);
    queue.startOutput();

    std::atomic<bool> waiting{false};
    std::atomic<bool> ticking{true};
    std::thread ticker([&] {
      // The ticks begin once the waiter has registered, whatever the scheduler does; then as
      // fast as the processor goes: the window is a few microseconds long.
      while (!waiting.load()) std::this_thread::yield();
      while (ticking.load()) dispatcher.tick(1);
    });
    bool caughtTheWindow = false;
    dispatcher.waitUntil([&] {
      // The first look happens while the waiter registers, with the tick held off.
      waiting.store(true);
      if (queue.outputRunning() && !queue.outputBusy()) {
        caughtTheWindow = queue.pendingNotes() == 1 && queue.ticksLeft() == 1;
        return true;
      }
      return !queue.outputRunning();
    });
    ticking.store(false);
    ticker.join();
    EXPECT_TRUE(caughtTheWindow) << "round " << round;
    queue.release();
  }
}

// Counts its ticks and notes when each ran; stops the tick from inside the last, and stalls
// inside one as a stopped process would.
class CountingHandler final : public ports::TickHandler {
 public:
  CountingHandler(ports::TickSource& ticks, int lastTick, int stallingTick = 0)
      : ticks_(ticks), lastTick_(lastTick), stallingTick_(stallingTick) {
    moments.reserve(static_cast<std::size_t>(lastTick));
  }
  std::uint32_t onTick(std::uint32_t /*ticksPassed*/) override {
    moments.push_back(SteadyClock::now());
    if (++count == stallingTick_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (count == lastTick_) ticks_.stop();
    return 1;
  }
  std::atomic<int> count{0};
  std::vector<SteadyClock::time_point> moments;

 private:
  ports::TickSource& ticks_;
  const int lastTick_;
  const int stallingTick_;
};

TEST(SteadyTicksTest, TicksUntilStoppedFromInsideATickAndStartsAgain) {
  ToneTimeline timeline;
  SteadyTicks ticks(timeline);
  CountingHandler handler(ticks, 5);
  for (int run = 1; run <= 2; ++run) {
    handler.count = 0;
    ticks.start(handler);
    ticks.waitUntil([&] { return handler.count == 5; });
    EXPECT_EQ(handler.count, 5) << "run " << run;
  }
  ticks.release();
  EXPECT_EQ(handler.count, 5) << "no tick after the stop";
}

// Asks for every fortieth tick and sets a tone at each, stopping at the fourth.
class SparseHandler final : public ports::TickHandler {
 public:
  static constexpr std::uint32_t kPeriods = 40;

  SparseHandler(ports::TickSource& ticks, ToneTimeline& timeline)
      : ticks_(ticks), timeline_(timeline) {}
  std::uint32_t onTick(std::uint32_t ticksPassed) override {
    passed.push_back(ticksPassed);
    timeline_.setDivisor(static_cast<std::uint16_t>(1000 + passed.size()));
    if (passed.size() == 4) ticks_.stop();
    return kPeriods;
  }
  std::vector<std::uint32_t> passed;

 private:
  ports::TickSource& ticks_;
  ToneTimeline& timeline_;
};

TEST(SteadyTicksTest, SleepsToTheTickTheHandlerAsksForAndStampsItsNumber) {
  ToneTimeline timeline;
  SteadyTicks ticks(timeline);
  SparseHandler handler(ticks, timeline);
  handler.passed.reserve(4);
  ticks.start(handler);
  ticks.waitUntil([&] { return handler.passed.size() == 4; });
  ticks.release();
  EXPECT_EQ(handler.passed, (std::vector<std::uint32_t>{1, 40, 40, 40}))
      << "the first tick, then every fortieth";
  std::vector<std::int64_t> stamps;
  for (const TimelineEvent* event = timeline.front(); event != nullptr;
       timeline.pop(), event = timeline.front()) {
    if (event->what == TimelineEvent::What::Divisor) stamps.push_back(event->tick);
  }
  EXPECT_EQ(stamps, (std::vector<std::int64_t>{1, 41, 81, 121}));
}

TEST(SteadyTicksTest, KeepsTimeWhileNothingConsumesTheSound) {
  // No stream ever reads the timeline, and it gets more tone changes than its ring holds,
  // one a tick. Every tick still runs, each no earlier than its deadline, and stamps its
  // tone change with its own number.
  ToneTimeline timeline;
  SteadyTicks ticks(timeline);
  console::ToneQueue queue(timeline, ticks);
  ASSERT_TRUE(queue.reserve());
  const int entries = static_cast<int>(ToneTimeline::kCapacity) + 100;
  const SteadyClock::time_point started = SteadyClock::now();
  for (int entry = 0; entry < entries; ++entry) {
    while (queue.queueEntry(EntryKind::Note, 1, entry % 2 == 0 ? 1000 : 2000) ==
           console::QueueResult::Full) {
      queue.startOutput();
      ticks.waitUntil([&] { return queue.hasRoom(); });
    }
  }
  queue.startOutput();
  ticks.waitUntil([&] { return !queue.outputRunning(); });
  EXPECT_GE(SteadyClock::now() - started, ports::TickPeriod(entries));
  EXPECT_TRUE(timeline.takeOverflow()) << "the ring did fill";

  std::int64_t tick = 0;
  for (const TimelineEvent* event = timeline.front(); event != nullptr;
       timeline.pop(), event = timeline.front()) {
    if (event->what != TimelineEvent::What::Divisor) continue;
    EXPECT_EQ(event->tick, ++tick) << "one entry a tick, the first at tick 1";
  }
  EXPECT_GT(tick, 1000);
  queue.release();
}

TEST(SteadyTicksTest, AfterAStallTheTickResumesInsteadOfCatchingUp) {
  // Tick 10 takes 100 ms, as when the process is stopped and continued: ticks 11 and 12 do
  // not run back to back to make up for it.
  ToneTimeline timeline;
  SteadyTicks ticks(timeline);
  CountingHandler handler(ticks, 20, 10);
  ticks.start(handler);
  ticks.waitUntil([&] { return handler.count == 20; });
  ticks.release();
  ASSERT_EQ(handler.moments.size(), 20u);
  EXPECT_GE(handler.moments[11] - handler.moments[10], ports::TickPeriod(1) / 2)
      << "the tick after the late one keeps its period";
}

}  // namespace
}  // namespace numtrn::platform
