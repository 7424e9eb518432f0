// A text between two double quotes, as the drill shows a topic or a mark.
#pragma once

#include <string_view>

#include "console/text.h"

namespace numtrn::drill {

console::Text quoted(std::string_view text);

}  // namespace numtrn::drill
