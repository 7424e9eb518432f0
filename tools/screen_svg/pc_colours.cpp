/*
 * Spells a packed colour for SVG, highest digit first and zeros kept: 0x0000AA becomes "#0000AA".
 */
#include "pc_colours.h"

namespace numtrn::tools {

std::string colourName(std::uint32_t rgb) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string name = "#";
  for (int shift = 20; shift >= 0; shift -= 4) name += kDigits[(rgb >> shift) & 0xFu];
  return name;
}

}  // namespace numtrn::tools
