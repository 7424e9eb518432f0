// The web page's entry point: prepares the console, keyboard and sound services over the
// page's front end in their fixed order, hands over to the drill, and after its end keeps the
// last screen (and its blinking) on the page, which offers to start again.
#include <optional>

#include "console/keyboard.h"
#include "console/melody_player.h"
#include "console/program_frame.h"
#include "console/text_screen.h"
#include "drill/numtrn.h"
#include "platform/sound/tone/tone_timeline.h"
#include "platform/web/browser/browser_keyboard.h"
#include "platform/web/browser/browser_page.h"
#include "platform/web/browser/browser_streams.h"
#include "platform/web/browser/browser_time_of_day.h"
#include "platform/web/catch_up_ticks.h"
#include "platform/web/page_loop.h"
#include "platform/web/web_display.h"
#include "platform/web/web_key_source.h"

int main() {
  using namespace numtrn;
  using Done = std::function<bool()>;

  platform::BrowserPage page;
  platform::ToneTimeline tones;
  platform::WebDisplay display(page, page.nowMs());
  // The loop and the parts it turns refer to each other: the waits of the tick and the key
  // source are the loop's.
  std::optional<platform::PageLoop> loop;
  const auto wait = [&loop](const Done& done) { loop->waitUntil(done); };
  platform::CatchUpTicks ticks(
      tones, [&page] { return page.nowMs(); }, wait);
  loop.emplace(page, ticks, tones, display);
  platform::WebKeySource keys(wait, [&display] { display.announceChanges(); });
  platform::attachBrowserKeyboard(&keys);
  platform::BrowserStreams streams;

  console::TextScreen screen(display, streams);
  screen.initTextScreen();
  console::MelodyPlayer player(tones, ticks);
  screen.setBellWait([&player] { player.waitUntilSilent(); });
  console::Keyboard keyboard(screen, keys, streams);
  platform::BrowserTimeOfDay timeOfDay;

  console::ProgramFrame frame(
      screen, keys, streams, [&player] { player.shutdownPlayer(); },
      [&loop] { loop->pause(static_cast<double>(console::kPauseBeforeKey.count())); });
  frame.run([&] {
    player.initPlayer();
    drill::runDrill({screen, keyboard, player, timeOfDay});
  });

  // The exit code means nothing to a page: the last screen stays, blinking where it blinks.
  platform::attachBrowserKeyboard(nullptr);
  display.announceChanges();
  page.programEnded();
  loop->waitUntil([] { return false; });
  return 0;
}
