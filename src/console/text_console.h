// The text screen and the keyboard on one display and one key source, wired as every program
// of the project uses them: the screen draws on the display, and the keyboard reads the keys
// and echoes them on that screen. Both see the same standard streams.
#pragma once

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "ports/display.h"
#include "ports/key_source.h"
#include "ports/streams.h"

namespace numtrn::console {

struct TextConsole {
  TextConsole(ports::Display& display, ports::KeySource& keys, ports::Streams& streams)
      : screen(display, streams), keyboard(screen, keys, streams) {}

  TextScreen screen;
  Keyboard keyboard;
};

}  // namespace numtrn::console
