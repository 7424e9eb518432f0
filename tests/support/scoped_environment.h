// Environment variables set or taken away for the length of a test, and put back as they were
// at its end.
//
//   ScopedEnvironment environment;
//   environment.set("SDL_VIDEODRIVER", "dummy");
//   environment.set("WAYLAND_DISPLAY", nullptr);   // unset
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace numtrn::testing {

class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ~ScopedEnvironment() {
    for (auto saved = saved_.rbegin(); saved != saved_.rend(); ++saved) {
      if (saved->second) {
        setenv(saved->first.c_str(), saved->second->c_str(), 1);
      } else {
        unsetenv(saved->first.c_str());
      }
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  // A null value takes the variable away.
  void set(const char* name, const char* value) {
    const char* was = std::getenv(name);
    saved_.emplace_back(name, was != nullptr ? std::optional<std::string>(was) : std::nullopt);
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace numtrn::testing
