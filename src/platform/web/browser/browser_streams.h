// The standard streams of the page: the page is the console, keys come from it and the drill's
// output goes to it. What the console writes outside the screen goes to the browser's console.
#pragma once

#include <string_view>

#include "ports/streams.h"

namespace numtrn::platform {

class BrowserStreams final : public ports::Streams {
 public:
  bool inputIsConsole() const override { return true; }
  bool outputIsConsole() const override { return true; }
  void writeOutput(std::string_view bytes) override;
};

}  // namespace numtrn::platform
