/*
 * Plays a script of keys to the real drill with silent, virtual devices around it and hands back
 * the screen it leaves. The drill is stopped from within: when the script is used up, the key
 * source throws ScriptEnd, which unwinds the drill and is caught where the screen still exists.
 */
#include "screen_script.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "console/melody_player.h"
#include "console/text_console.h"
#include "drill/numtrn.h"
#include "virtual/fixed_time_of_day.h"
#include "virtual/memory_streams.h"
#include "virtual/scripted_key_source.h"
#include "virtual/silent_display.h"
#include "virtual/silent_tone_generator.h"
#include "virtual/virtual_tick_source.h"

namespace numtrn::tools {

namespace {

struct ScriptEnd {};

}  // namespace

std::optional<ports::TimeOfDay> timeOf(const std::string& text) {
  ports::TimeOfDay time;
  char end = 0;
  // The trailing %c is there to fail: "10:20:30.40" converts four fields and passes,
  // "10:20:30.40x" converts five and is refused.
  if (std::sscanf(text.c_str(), "%d:%d:%d.%d%c", &time.hours, &time.minutes, &time.seconds,
                  &time.hundredths, &end) != 4) {
    return std::nullopt;
  }
  return time;
}

std::string keysOf(std::string_view text) {
  std::string keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      // A backslash makes any character but r stand for itself; one at the very end of the text is
      // kept as it is.
      keys += text[i + 1] == 'r' ? '\r' : text[i + 1];
      ++i;
    } else {
      keys += text[i];
    }
  }
  return keys;
}

ScriptedScreen screenAfterScript(ports::TimeOfDay time, std::string_view keys) {
  virtual_ports::SilentDisplay display;
  virtual_ports::MemoryStreams streams;
  virtual_ports::ScriptedKeySource script;
  script.addText(keys);
  // Set before the drill starts, since this throw is what ends a drill that goes on asking for
  // keys.
  script.whenUsedUp = [] { throw ScriptEnd{}; };
  console::TextConsole textConsole(display, script, streams);
  console::TextScreen& screen = textConsole.screen;
  virtual_ports::SilentToneGenerator tones;
  virtual_ports::InstantTickSource ticks;
  console::MelodyPlayer player(tones, ticks);
  virtual_ports::FixedTimeOfDay timeOfDay(time);
  screen.initTextScreen();
  player.initPlayer();
  try {
    drill::runDrill({screen, textConsole.keyboard, player, timeOfDay});
  } catch (const ScriptEnd&) {
  }
  return {screen.cells(), screen.cursorView()};
}

}  // namespace numtrn::tools
