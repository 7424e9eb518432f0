/*
 * Decodes a dump in three steps: the header words are read, the layout they describe is checked
 * against the dump's length, and the pixels are gathered row by row. Each pixel is put together in
 * the dump's own byte order, then split by the three colour masks and packed as 0xRRGGBB.
 */
#include "xwd_image.h"

#include <array>
#include <bit>

namespace numtrn::e2e {

namespace {

// The fields of the dump's header, each 32 bits, most significant byte first.
enum Field : std::size_t {
  // Values are word indices, not byte offsets: kPixmapWidth = 4 is bytes 16 to 19.
  kHeaderSize = 0,
  kFileVersion = 1,
  kPixmapFormat = 2,
  kPixmapWidth = 4,
  kPixmapHeight = 5,
  kByteOrder = 7,
  kBitsPerPixel = 11,
  kBytesPerLine = 12,
  kRedMask = 14,
  kGreenMask = 15,
  kBlueMask = 16,
  kColourCount = 19,
  kFieldCount = 25,
};

constexpr std::uint32_t kXwdVersion = 7;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::size_t kColourEntryBytes = 12;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Without the cast to an unsigned byte, a char of 0x80 or more could sign-extend and set the
  // higher bits.
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// The 8-bit channel that mask selects in a pixel value.
std::uint32_t channel(std::uint32_t value, std::uint32_t mask) {
  // A zero mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined.
  if (mask == 0) return 0;
  // The shift binds before the last &: mask 0x00FF00 on 0x123456 gives 0x3400, then 0x34.
  return (value & mask) >> std::countr_zero(mask) & 0xFF;
}

}  // namespace

std::optional<XwdImage> parseXwd(std::string_view dump) {
  if (dump.size() < kFieldCount * 4) return std::nullopt;
  std::array<std::uint32_t, kFieldCount> header{};
  for (std::size_t i = 0; i < kFieldCount; ++i) header[i] = bigEndian(dump, i * 4);
  const std::uint32_t bitsPerPixel = header[kBitsPerPixel];
  if (header[kFileVersion] != kXwdVersion || header[kPixmapFormat] != kZPixmap ||
      (bitsPerPixel != 24 && bitsPerPixel != 32)) {
    return std::nullopt;
  }
  XwdImage image;
  image.width = static_cast<int>(header[kPixmapWidth]);
  image.height = static_cast<int>(header[kPixmapHeight]);
  const std::size_t bytesPerLine = header[kBytesPerLine];
  const std::size_t bytesPerPixel = bitsPerPixel / 8;
  // Pixels follow the header and the colour table, so a header of 107 bytes with 256 colours puts
  // them at 107 + 3072 = 3179.
  const std::size_t start = header[kHeaderSize] + header[kColourCount] * kColourEntryBytes;
  if (dump.size() < start + bytesPerLine * static_cast<std::size_t>(image.height)) {
    return std::nullopt;
  }
  const bool mostSignificantFirst = header[kByteOrder] != 0;
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Rows advance by bytesPerLine, since a row may end in padding.
      const std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine +
                             static_cast<std::size_t>(x) * bytesPerPixel;
      std::uint32_t value = 0;
      for (std::size_t i = 0; i < bytesPerPixel; ++i) {
        const std::uint32_t byte = static_cast<std::uint8_t>(dump[at + i]);
        value = mostSignificantFirst ? (value << 8) | byte : value | byte << (8 * i);
      }
      image.pixels.push_back(channel(value, header[kRedMask]) << 16 |
                             channel(value, header[kGreenMask]) << 8 |
                             channel(value, header[kBlueMask]));
    }
  }
  return image;
}

}  // namespace numtrn::e2e
