// Streams port: standard input and output as byte streams, and whether each is the console.
#pragma once

#include <string_view>

namespace numtrn::ports {

class Streams {
 public:
  virtual ~Streams() = default;
  virtual bool inputIsConsole() const = 0;
  virtual bool outputIsConsole() const = 0;
  // Writes code page 866 bytes to standard output (the platform converts them to UTF-8).
  virtual void writeOutput(std::string_view bytes) = 0;
};

}  // namespace numtrn::ports
