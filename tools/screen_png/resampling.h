// Resizing a picture by area: each new pixel is the mean of the old pixels under it. Enlarged,
// a dot stays a sharp block with at most one blended pixel at its edge; reduced, detail
// averages out instead of flickering away.
#pragma once

#include <cstdint>
#include <vector>

namespace numtrn::tools {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row-major 0x00RRGGBB
};

Picture resampled(const Picture& picture, int width, int height);

// The rectangle of a picture from x, y on.
Picture cropped(const Picture& picture, int x, int y, int width, int height);

}  // namespace numtrn::tools
