#include "platform/sound/tick_clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "console/tone_queue.h"
#include "platform/sound/timer_ticks.h"
#include "platform/sound/tone_stream.h"

namespace numtrn::platform {
namespace {

using console::EntryKind;

TEST(TickClockTest, AWaiterCatchesAConditionThatHoldsForOneTick) {
  // Three notes of three ticks: the wait rule holds only after the sixth tick, while the
  // second note has one tick left; the next tick begins the third note.
  for (int round = 0; round < 20; ++round) {
    ToneStream stream(48000);
    console::ToneQueue queue(stream.tones(), stream.clock());
    ASSERT_TRUE(queue.reserve());
    for (int note = 0; note < 3; ++note) queue.queueEntry(EntryKind::Note, 2, 1000);
    queue.startOutput();

    std::atomic<bool> waiting{false};
    std::atomic<bool> rendering{true};
    std::thread renderer([&] {
      std::vector<float> block(256);
      // The ticks begin once the waiter has registered, whatever the scheduler does; then as
      // fast as the processor goes: the window is a few microseconds long.
      while (!waiting.load()) std::this_thread::yield();
      while (rendering.load()) stream.render(block.data(), block.size());
    });
    bool caughtTheWindow = false;
    stream.clock().waitUntil([&] {
      // The first look happens while the waiter registers, with the tick held off.
      waiting.store(true);
      if (queue.outputRunning() && !queue.outputBusy()) {
        caughtTheWindow = queue.pendingNotes() == 1 && queue.ticksLeft() == 1;
        return true;
      }
      return !queue.outputRunning();
    });
    rendering.store(false);
    renderer.join();
    EXPECT_TRUE(caughtTheWindow) << "round " << round;
    queue.release();
  }
}

// Counts its ticks and stops the tick from inside the fifth.
class CountingHandler final : public ports::TickHandler {
 public:
  explicit CountingHandler(ports::TickSource& ticks) : ticks_(ticks) {}
  void onTick() override {
    if (++count == 5) ticks_.stop();
  }
  std::atomic<int> count{0};

 private:
  ports::TickSource& ticks_;
};

TEST(TimerTicksTest, TicksUntilStoppedFromInsideATickAndStartsAgain) {
  TickClock clock;
  TimerTicks timer(clock);
  CountingHandler handler(clock);
  for (int run = 1; run <= 2; ++run) {
    handler.count = 0;
    clock.start(handler);
    timer.wake();
    clock.waitUntil([&] { return handler.count == 5; });
    EXPECT_EQ(handler.count, 5) << "run " << run;
  }
  clock.release();
  EXPECT_EQ(handler.count, 5) << "no tick after the stop";
}

}  // namespace
}  // namespace numtrn::platform
