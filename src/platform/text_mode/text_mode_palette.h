// The sixteen colours of the colour text mode as the adapter's DAC gives them, 0xRRGGBB in PC
// order: black, blue, green, cyan, red, magenta, brown, light grey, then their bright forms.
#pragma once

#include <array>
#include <cstdint>

namespace numtrn::platform {

inline constexpr std::array<std::uint32_t, 16> kTextModePalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace numtrn::platform
