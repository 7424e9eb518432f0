// The standard streams of a run in the window. The window is the console whatever the streams
// are (a desktop launcher gives standard input /dev/null and standard output a log): keys come
// from the window and the drill's output goes to it. Only what the console writes before the
// screen is first used goes to the standard output as it is.
#pragma once

#include <string_view>

#include "ports/streams.h"

namespace numtrn::platform {

class WindowStreams : public ports::Streams {
 public:
  explicit WindowStreams(ports::Streams& standard) : standard_(standard) {}

  bool inputIsConsole() const override { return true; }
  bool outputIsConsole() const override { return true; }
  void writeOutput(std::string_view bytes) override { standard_.writeOutput(bytes); }

 private:
  ports::Streams& standard_;
};

}  // namespace numtrn::platform
