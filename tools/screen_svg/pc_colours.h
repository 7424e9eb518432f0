// The sixteen colours of the PC's colour text mode as 0xRRGGBB, for the pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace numtrn::tools {

inline constexpr std::array<std::uint32_t, 16> kPcColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// "#RRGGBB".
std::string colourName(std::uint32_t rgb);

}  // namespace numtrn::tools
