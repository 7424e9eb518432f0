/*
 * Takes one ToneTimeline through a single run and checks that the count of begun ticks, which runs
 * ahead over a quiet stretch, stays apart from the ticks stamped on the queued events.
 */
#include "platform/sound/tone/tone_timeline.h"

#include <gtest/gtest.h>

namespace numtrn::platform {
namespace {

TEST(ToneTimeline, AQuietStretchLetsTheCallbackRenderAheadWithoutRestampingTheTones) {
  ToneTimeline timeline;
  const std::uint32_t run = timeline.beginRun(SteadyClock::now());
  timeline.tickBegins(run, 5);
  timeline.setDivisor(1000);
  // Moves the count on from 5 to 45, but not the stamp: the SpeakerOff and RunEnds that follow
  // still carry tick 5.
  timeline.quietUntil(run, 45);
  EXPECT_EQ(timeline.ticksBegun(run), 45) << "nothing is set before tick 45";
  // Set from outside the tick meanwhile, as when the program ends: due at once.
  timeline.setSpeaker(false);
  timeline.endRun();
  timeline.quietUntil(run, 90);
  EXPECT_EQ(timeline.ticksBegun(run), ToneTimeline::kRunOver) << "an ended run stays over";

  struct Stamp {
    TimelineEvent::What what;
    std::int64_t tick;
  };
  const Stamp expected[] = {{TimelineEvent::What::RunBegins, 0},
                            {TimelineEvent::What::Divisor, 5},
                            {TimelineEvent::What::SpeakerOff, 5},
                            {TimelineEvent::What::RunEnds, 5}};
  for (const Stamp& stamp : expected) {
    // The front event stays in place until pop(), and a null front means the queue is empty.
    const TimelineEvent* event = timeline.front();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->what, stamp.what);
    EXPECT_EQ(event->tick, stamp.tick);
    timeline.pop();
  }
  EXPECT_EQ(timeline.front(), nullptr);
}

}  // namespace
}  // namespace numtrn::platform
