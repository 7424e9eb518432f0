#include "platform/web/catch_up_ticks.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ports/timer_rates.h"

namespace numtrn::platform {
namespace {

constexpr double kTickMs = 1000.0 / ports::kTickHz;

// The page's clock, set by the test; a wait advances it a millisecond at a time, as the page's
// timers would, and lets the ticks catch up after each step.
struct Page {
  double nowMs = 1000.0;
  CatchUpTicks* ticks = nullptr;
  void wait(const std::function<bool()>& done) {
    while (!done()) {
      nowMs += 1.0;
      ticks->runDue(nowMs);
    }
  }
};

struct Counter final : ports::TickHandler {
  std::vector<double> at;
  const Page* page = nullptr;
  CatchUpTicks* ticks = nullptr;
  int stopAfter = -1;
  std::uint32_t onTick(std::uint32_t ticksPassed) override {
    EXPECT_EQ(ticksPassed, 1u);
    at.push_back(page->nowMs);
    if (static_cast<int>(at.size()) == stopAfter) ticks->stop();
    return 1;
  }
};

struct Rig {
  ToneTimeline timeline;
  Page page;
  CatchUpTicks ticks{timeline, [this] { return page.nowMs; },
                     [this](const std::function<bool()>& done) { page.wait(done); }};
  Counter counter;
  Rig() {
    page.ticks = &ticks;
    counter.page = &page;
    counter.ticks = &ticks;
  }
};

TEST(CatchUpTicks, EachTickIsDueAtItsOwnTimeAfterTheStart) {
  Rig rig;
  rig.ticks.start(rig.counter);
  rig.ticks.runDue(1000.0 + kTickMs * 10 - 0.001);
  EXPECT_EQ(rig.counter.at.size(), 9u);
  rig.ticks.runDue(1000.0 + kTickMs * 10);
  EXPECT_EQ(rig.counter.at.size(), 10u);
  ASSERT_TRUE(rig.ticks.nextTickMs());
  EXPECT_NEAR(*rig.ticks.nextTickMs(), 1000.0 + kTickMs * 11, 1e-6);
  // A page that comes back after a minute in the background runs every tick it missed.
  rig.ticks.runDue(1000.0 + 60'000.0);
  EXPECT_EQ(rig.counter.at.size(), static_cast<std::size_t>(60'000.0 / kTickMs));
}

// A handler that names the ticks it can pass over, and sounds a tone at each tick it runs.
struct Skipper final : ports::TickHandler {
  ToneTimeline* timeline = nullptr;
  std::vector<std::uint32_t> skips;
  std::vector<std::uint32_t> passed;
  std::uint32_t onTick(std::uint32_t ticksPassed) override {
    passed.push_back(ticksPassed);
    timeline->setDivisor(static_cast<std::uint16_t>(1000 + passed.size()));
    return skips[passed.size() - 1];
  }
};

TEST(CatchUpTicks, OnlyTheTicksTheHandlerAsksForRunAndTheWorkletMayRenderUpToTheNext) {
  Rig rig;
  Skipper skipper;
  skipper.timeline = &rig.timeline;
  skipper.skips = {3, 1, 5, 2, 1};
  rig.ticks.start(skipper);
  ASSERT_TRUE(rig.ticks.nextTickMs());
  EXPECT_NEAR(*rig.ticks.nextTickMs(), 1000.0 + kTickMs, 1e-6);

  // Each: the page comes to look at this tick's time; the ticks run by then, as passed; the
  // next tick due; how far the worklet may render.
  struct Step {
    double atTicks;
    std::vector<std::uint32_t> passed;
    double nextTick;
    std::int64_t quietUntil;
  };
  const std::vector<Step> steps = {
      {1.0, {1}, 4, 4},
      {3.9, {1}, 4, 4},
      {4.0, {1, 3}, 5, 5},
      {9.5, {1, 3, 1}, 10, 10},
      {12.0, {1, 3, 1, 5, 2}, 13, 13},
  };
  const std::uint32_t run = rig.timeline.front()->run;
  for (const Step& step : steps) {
    rig.ticks.runDue(1000.0 + kTickMs * step.atTicks);
    EXPECT_EQ(skipper.passed, step.passed) << "at tick " << step.atTicks;
    ASSERT_TRUE(rig.ticks.nextTickMs());
    EXPECT_NEAR(*rig.ticks.nextTickMs(), 1000.0 + kTickMs * step.nextTick, 1e-6);
    EXPECT_EQ(rig.timeline.ticksBegun(run), step.quietUntil) << "at tick " << step.atTicks;
  }

  // Every tone is stamped with the tick that set it.
  rig.timeline.pop();
  std::vector<std::int64_t> stamps;
  for (; rig.timeline.front() != nullptr; rig.timeline.pop()) {
    stamps.push_back(rig.timeline.front()->tick);
  }
  EXPECT_EQ(stamps, (std::vector<std::int64_t>{1, 4, 5, 10, 12}));
}

TEST(CatchUpTicks, AWaitEndsAtTheTickItsConditionHoldsAndTheRestWaits) {
  Rig rig;
  rig.ticks.start(rig.counter);
  // The page only comes back after 100 ticks, but the wait ends right after tick 7.
  rig.page.nowMs += kTickMs * 100;
  rig.ticks.waitUntil([&] { return rig.counter.at.size() >= 7; });
  EXPECT_EQ(rig.counter.at.size(), 7u);
  rig.ticks.runDue(rig.page.nowMs);
  EXPECT_GE(rig.counter.at.size(), 100u);
}

TEST(CatchUpTicks, AConditionThatAlreadyHoldsDoesNotWait) {
  Rig rig;
  rig.ticks.start(rig.counter);
  rig.ticks.waitUntil([] { return true; });
  EXPECT_TRUE(rig.counter.at.empty());
  EXPECT_EQ(rig.page.nowMs, 1000.0);
}

TEST(CatchUpTicks, TheTickStopsFromInsideItsHandlerAndTheTimelineSeesTheRunEnd) {
  Rig rig;
  rig.counter.stopAfter = 3;
  rig.ticks.start(rig.counter);
  rig.ticks.runDue(1000.0 + kTickMs * 50);
  EXPECT_EQ(rig.counter.at.size(), 3u);
  EXPECT_FALSE(rig.ticks.running());
  EXPECT_FALSE(rig.ticks.nextTickMs());
  ASSERT_NE(rig.timeline.front(), nullptr);
  EXPECT_EQ(rig.timeline.front()->what, TimelineEvent::What::RunBegins);
  rig.timeline.pop();
  ASSERT_NE(rig.timeline.front(), nullptr);
  EXPECT_EQ(rig.timeline.front()->what, TimelineEvent::What::RunEnds);
  EXPECT_EQ(rig.timeline.front()->tick, 3);
}

}  // namespace
}  // namespace numtrn::platform
