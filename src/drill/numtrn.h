// The drill: a title, then endless series of four questions with three answers each and a
// summary with the school mark.
#pragma once

#include "console/keyboard.h"
#include "console/melody_player.h"
#include "console/text_screen.h"
#include "ports/time_of_day_source.h"

namespace numtrn::drill {

// The services the drill talks to; all of them live for the whole run.
struct DrillServices {
  console::TextScreen& screen;
  console::Keyboard& keyboard;
  console::MelodyPlayer& player;
  ports::TimeOfDaySource& time;
};

// Runs the drill. It never returns: the program ends through a run-time error, the break or
// the end of a redirected input, each thrown to the entry point.
[[noreturn]] void runDrill(const DrillServices& services);

}  // namespace numtrn::drill
