// The tab stops of the console: every 8 columns, for the screen's code 9 (from column 1) and
// for the line editor's Tab key (from the start of the line).
#pragma once

namespace numtrn::console {

inline constexpr int kTabWidth = 8;

}  // namespace numtrn::console
