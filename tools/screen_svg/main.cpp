// Draws the drill's screen as an SVG picture: the drill runs against a fixed time of day and a
// script of keys, silently and in virtual time, and the screen it shows when the script is
// used up is written to the picture file.
//
//   numtrn_screen_svg PICTURE.svg HH:MM:SS.CC [KEYS]
//
// In KEYS "\r" stands for Enter and "\\" for a backslash.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "console/melody_player.h"
#include "console/text_screen.h"
#include "drill/numtrn.h"
#include "svg_picture.h"
#include "virtual/fixed_time_of_day.h"
#include "virtual/memory_streams.h"
#include "virtual/scripted_key_source.h"
#include "virtual/silent_display.h"
#include "virtual/silent_tone_generator.h"
#include "virtual/virtual_tick_source.h"

namespace numtrn::tools {

namespace {

struct ScriptEnd {};

std::optional<ports::TimeOfDay> timeOf(const std::string& text) {
  ports::TimeOfDay time;
  char end = 0;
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
      keys += text[i + 1] == 'r' ? '\r' : text[i + 1];
      ++i;
    } else {
      keys += text[i];
    }
  }
  return keys;
}

int drawScreen(ports::TimeOfDay time, std::string_view keys, const char* picturePath) {
  virtual_ports::SilentDisplay display;
  virtual_ports::MemoryStreams streams;
  console::TextScreen screen(display, streams);
  virtual_ports::ScriptedKeySource script;
  script.addText(keys);
  script.whenUsedUp = [] { throw ScriptEnd{}; };
  console::Keyboard keyboard(screen, script, streams);
  virtual_ports::SilentToneGenerator tones;
  virtual_ports::InstantTickSource ticks;
  console::MelodyPlayer player(tones, ticks);
  virtual_ports::FixedTimeOfDay timeOfDay(time);
  screen.initTextScreen();
  player.initPlayer();
  try {
    drill::runDrill({screen, keyboard, player, timeOfDay});
  } catch (const ScriptEnd&) {
    std::ofstream picture(picturePath);
    picture << svgPicture(screen.cells());
    return picture.good() ? 0 : 1;
  }
}

}  // namespace

}  // namespace numtrn::tools

int main(int argc, char** argv) {
  const std::optional<numtrn::ports::TimeOfDay> time =
      argc == 3 || argc == 4 ? numtrn::tools::timeOf(argv[2]) : std::nullopt;
  if (!time) {
    std::cerr << "usage: numtrn_screen_svg PICTURE.svg HH:MM:SS.CC [KEYS]\n";
    return 2;
  }
  return numtrn::tools::drawScreen(*time, numtrn::tools::keysOf(argc == 4 ? argv[3] : ""), argv[1]);
}
