// Standard input and output as two flags and an in-memory output buffer.
#pragma once

#include <string>
#include <string_view>

#include "ports/streams.h"

namespace numtrn::virtual_ports {

class MemoryStreams : public ports::Streams {
 public:
  explicit MemoryStreams(bool inputIsConsole = true, bool outputIsConsole = true)
      : inputConsole_(inputIsConsole), outputConsole_(outputIsConsole) {}

  bool inputIsConsole() const override { return inputConsole_; }
  bool outputIsConsole() const override { return outputConsole_; }
  void writeOutput(std::string_view bytes) override { output += bytes; }

  // Everything written to standard output, as code page 866 bytes.
  std::string output;

 private:
  bool inputConsole_ = true;
  bool outputConsole_ = true;
};

}  // namespace numtrn::virtual_ports
