// Writing a picture as a PNG file.
#pragma once

#include <cstdint>
#include <span>

namespace numtrn::tools {

// Row-major 0x00RRGGBB pixels as an 8-bit RGB PNG; false when the file cannot be written.
bool writePng(const char* path, int width, int height, std::span<const std::uint32_t> pixels);

}  // namespace numtrn::tools
