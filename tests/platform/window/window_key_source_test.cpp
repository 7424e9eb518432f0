/*
 * Checks the key queue between the window's thread and the drill's: first in, first out, emptied
 * by a flush, and able to end a wait from another thread.
 */
#include "platform/window/window_key_source.h"

#include <gtest/gtest.h>

#include <thread>

namespace numtrn::platform {
namespace {

using ports::Key;

TEST(WindowKeySourceTest, KeysComeInTheOrderTypedAndFlushDropsThem) {
  WindowKeySource keys;
  EXPECT_FALSE(keys.keyWaiting());
  keys.push({Key::Kind::Character, '1'});
  keys.push({Key::Kind::Break, 0});
  EXPECT_TRUE(keys.keyWaiting());
  EXPECT_EQ(keys.nextKey(), (Key{Key::Kind::Character, '1'}));
  EXPECT_EQ(keys.nextKey(), (Key{Key::Kind::Break, 0}));
  keys.push({Key::Kind::Character, '2'});
  keys.flush();
  EXPECT_FALSE(keys.keyWaiting());
}

TEST(WindowKeySourceTest, AKeyFromTheWindowsThreadEndsTheDrillsWait) {
  WindowKeySource keys;
  std::thread window([&keys] { keys.push({Key::Kind::Extended, 75}); });
  // Either thread may get here first: a key pushed before the wait must end it too.
  keys.waitForKey();
  EXPECT_EQ(keys.nextKey(), (Key{Key::Kind::Extended, 75}));
  window.join();
}

}  // namespace
}  // namespace numtrn::platform
