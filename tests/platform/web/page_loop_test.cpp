/*
 * Checks how long the page sleeps while the program waits for a key, and how many pictures it
 * draws meanwhile. The wait of the key source runs through the loop, which sleeps on a fake page;
 * that page moves its own clock by the timeout and types a key at a planned sleep, which ends the
 * wait without real time passing.
 */
#include "platform/web/page_loop.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/text_mode/text_mode_renderer.h"
#include "platform/web/web_key_source.h"

namespace numtrn::platform {
namespace {

// A page whose sleeps pass at once on its clock, recorded with their timeouts; after the
// last one planned a key is typed.
struct FakePage final : PageHost {
  double clockMs = 0.0;
  std::vector<std::optional<double>> sleeps;
  std::size_t sleepsBeforeKey = 3;
  WebKeySource* keys = nullptr;
  int pictures = 0;

  double nowMs() override { return clockMs; }
  void sleep(std::optional<double> timeoutMs) override {
    sleeps.push_back(timeoutMs);
    // A sleep without a timeout leaves the clock alone, since only an event could end it.
    if (timeoutMs) clockMs += *timeoutMs;
    // The equality makes the key come exactly once, at the third sleep by default. Without it a
    // wait for a key would never end.
    if (sleeps.size() == sleepsBeforeKey) keys->push({ports::Key::Kind::Character, 'x'});
  }
  std::optional<StageSize> stageSize() override { return StageSize{720, 540}; }
  void placeCanvas(const ScreenFit&) override {}
  void drawPixels(std::span<const std::uint8_t>, const PixelRect&) override {}
  void pictureDrawn() override { ++pictures; }
  void showText(std::string_view) override {}
  void announce(std::string_view) override {}
  void sendTones(std::span<const std::int32_t>) override {}
  bool soundOn() override { return false; }
};

struct Rig {
  FakePage page;
  ToneTimeline tones;
  WebDisplay display{page, 0.0};
  // The loop needs the ticks, while the ticks and the keys wait through the loop. The optional
  // breaks this circle: the lambdas only look at the loop when called, after the constructor has
  // filled it. They hold the address of this rig, so it must stay where it was built.
  std::optional<PageLoop> loop;
  CatchUpTicks ticks{tones, [this] { return page.clockMs; },
                     [this](const std::function<bool()>& done) { loop->waitUntil(done); }};
  WebKeySource keys{[this](const std::function<bool()>& done) { loop->waitUntil(done); }, [] {}};
  Rig() {
    loop.emplace(page, ticks, tones, display);
    page.keys = &keys;
  }
};

TEST(PageLoop, WithNothingBlinkingAKeyWaitSleepsUntilThePupilActs) {
  Rig rig;
  rig.display.present(ports::CellGrid{}, ports::CursorView{});
  rig.keys.waitForKey();
  ASSERT_EQ(rig.page.sleeps.size(), 3u);
  for (const std::optional<double>& timeout : rig.page.sleeps) EXPECT_FALSE(timeout);
  EXPECT_EQ(rig.page.pictures, 1);
}

TEST(PageLoop, ABlinkingCursorWakesThePageForEachPhaseAndNoMore) {
  Rig rig;
  rig.display.present(ports::CellGrid{}, ports::CursorView{1, 1, true, 7, 7});
  rig.keys.waitForKey();
  ASSERT_EQ(rig.page.sleeps.size(), 3u);
  // There are kFramesPerKilosecond frames in 1000 seconds, which are 1e6 milliseconds, so this is
  // the length of kCursorPhaseFrames frames in milliseconds.
  const double phaseMs = 1e6 * kCursorPhaseFrames / static_cast<double>(kFramesPerKilosecond);
  for (const std::optional<double>& timeout : rig.page.sleeps) {
    ASSERT_TRUE(timeout);
    EXPECT_NEAR(*timeout, phaseMs, 1.0);
  }
  // The first picture, then the next phase after each of the three sleeps.
  EXPECT_EQ(rig.page.pictures, 4);
}

}  // namespace
}  // namespace numtrn::platform
