// A window's picture as xwd writes it (the X Window Dump format), read into 0xRRGGBB pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace numtrn::e2e {

struct XwdImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row-major 0xRRGGBB

  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// The picture of a dump of a true-colour window of 24 or 32 bits a pixel; none for anything
// else or a dump cut short.
std::optional<XwdImage> parseXwd(std::string_view dump);

}  // namespace numtrn::e2e
