/*
 * Checks the hand-over of frames to the window: a present replaces the frame not yet taken, and
 * the wake-up callback runs once until that frame is taken.
 */
#include "platform/window/window_display.h"

#include <gtest/gtest.h>

namespace numtrn::platform {
namespace {

ports::CellGrid gridWith(std::uint8_t code) {
  ports::CellGrid cells{};
  cells[0].code = code;
  return cells;
}

TEST(WindowDisplayTest, FramesFasterThanTheWindowMergeIntoTheLatestWithOneWakeUp) {
  int wakeUps = 0;
  WindowDisplay display([&wakeUps] { ++wakeUps; });
  EXPECT_FALSE(display.takeFrame().has_value());

  display.present(gridWith('a'), {});
  display.present(gridWith('b'), {3, 4, true, 4, 7});
  EXPECT_EQ(wakeUps, 1);
  const std::optional<ScreenFrame> taken = display.takeFrame();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->cells[0].code, 'b');
  EXPECT_EQ(taken->cursor, (ports::CursorView{3, 4, true, 4, 7}));
  EXPECT_FALSE(display.takeFrame().has_value());

  // Taking the frame armed the wake-up again, so this present calls back a second time.
  display.present(gridWith('c'), {});
  EXPECT_EQ(wakeUps, 2);
}

}  // namespace
}  // namespace numtrn::platform
