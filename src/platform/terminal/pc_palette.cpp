/*
 * Maps PC colour numbers to the numbers a terminal understands at each colour depth. For 256
 * colours the answer comes from a table filled at compile time by a nearest-colour search over
 * xterm's fixed entries; for 8 and 16 colours it is a reordering of the PC colours.
 */
#include "platform/terminal/pc_palette.h"

#include <array>

#include "platform/text_mode/text_mode_palette.h"

namespace numtrn::platform {
namespace {

// The ANSI colour of each PC colour: the two orders differ in red and blue.
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// Needs an entry from 16 to 255, as a lower one would index kLevels below zero. Entry 196 is cube
// 180, levels 5, 0 and 0, hence 0xFF0000.
constexpr std::uint32_t xtermRgb(int entry) {
  if (entry >= 232) {
    const auto grey = static_cast<std::uint32_t>(8 + 10 * (entry - 232));
    return grey << 16 | grey << 8 | grey;
  }
  constexpr std::array<std::uint32_t, 6> kLevels = {0, 95, 135, 175, 215, 255};
  const int cube = entry - 16;
  return kLevels[cube / 36] << 16 | kLevels[cube / 6 % 6] << 8 | kLevels[cube % 6];
}

constexpr int channelDistance(std::uint32_t a, std::uint32_t b, int shift) {
  const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
  return d * d;
}

// Compares by the sum of squared channel differences, at most 195075, so int is enough. On a tie
// the lowest entry stays, because only a smaller distance replaces it.
constexpr int nearestEntry(std::uint32_t rgb) {
  int best = 16;
  int bestDistance = 0x7FFFFFFF;
  for (int entry = 16; entry < 256; ++entry) {
    const std::uint32_t candidate = xtermRgb(entry);
    const int distance = channelDistance(rgb, candidate, 16) + channelDistance(rgb, candidate, 8) +
                         channelDistance(rgb, candidate, 0);
    if (distance < bestDistance) {
      best = entry;
      bestDistance = distance;
    }
  }
  return best;
}

// Worked out by the compiler, so that no start pays for the search.
constexpr std::array<int, 16> kXtermOfPc = [] {
  std::array<int, 16> entries{};
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = nearestEntry(kTextModePalette[i]);
  return entries;
}();

}  // namespace

int nearestXtermColour(std::uint32_t rgb) {
  return nearestEntry(rgb);
}

ColourDepth colourDepthFor(int terminalColours) {
  if (terminalColours >= 256) return ColourDepth::Xterm256;
  if (terminalColours >= 16) return ColourDepth::Sixteen;
  return ColourDepth::Eight;
}

// PC colour 12 is 4 plus the bright bit: Sixteen gives 1 + 8 = 9, while Eight gives 1 and leaves
// the brightness to brightThroughBold.
int terminalColour(ColourDepth depth, int pcColour) {
  const int colour = pcColour & 15;
  switch (depth) {
    case ColourDepth::Xterm256:
      return kXtermOfPc[static_cast<std::size_t>(colour)];
    case ColourDepth::Sixteen:
      return kAnsiOfPc[static_cast<std::size_t>(colour & 7)] + (colour & 8);
    case ColourDepth::Eight:
      break;
  }
  return kAnsiOfPc[static_cast<std::size_t>(colour & 7)];
}

bool brightThroughBold(ColourDepth depth, int pcForeground) {
  return depth == ColourDepth::Eight && (pcForeground & 8) != 0;
}

}  // namespace numtrn::platform
