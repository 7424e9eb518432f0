// The drill's screen after a script of keys: the drill runs against a fixed time of day,
// silently and in virtual time, until the script is used up, for the picture tools.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ports/display.h"
#include "ports/time_of_day_source.h"

namespace numtrn::tools {

struct ScriptedScreen {
  ports::CellGrid cells{};
  ports::CursorView cursor{};
};

// HH:MM:SS.CC, or none.
std::optional<ports::TimeOfDay> timeOf(const std::string& text);

// The keys of a script written on a command line: "\r" stands for Enter, "\\" for a backslash.
std::string keysOf(std::string_view text);

// The screen as the drill shows it when it waits for a key after the last key of the script.
ScriptedScreen screenAfterScript(ports::TimeOfDay time, std::string_view keys);

}  // namespace numtrn::tools
