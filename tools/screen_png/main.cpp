// Draws the window's pictures into files: the drill's screen after a script of keys in its 4:3
// shape, as PNG; or the desktop icon SIZE pixels square, as PNG or as scalable SVG.
//
//   numtrn_screen_png screen PICTURE.png HEIGHT HH:MM:SS.CC [KEYS]
//   numtrn_screen_png icon PICTURE.png|PICTURE.svg SIZE
//
// In KEYS "\r" stands for Enter and "\\" for a backslash.
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>

#include "icon_picture.h"
#include "platform/text_mode/screen_fit.h"
#include "platform/text_mode/text_mode_renderer.h"
#include "png_file.h"
#include "resampling.h"
#include "screen_script.h"
#include "svg_icon.h"

namespace numtrn::tools {
namespace {

// The screen in its 4:3 shape, `height` pixels high.
Picture screenPicture(const ScriptedScreen& screen, int height) {
  Picture native{platform::kScreenWidthPx, platform::kScreenHeightPx,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(platform::kScreenWidthPx) *
                                            platform::kScreenHeightPx)};
  platform::renderTextMode(screen.cells, screen.cursor, 0, native.pixels);
  const platform::ScreenFit fit = platform::fitScreen(2 * height, height);
  return resampled(native, fit.width, fit.height);
}

std::optional<int> numberOf(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

bool write(const char* path, const Picture& picture) {
  return writePng(path, picture.width, picture.height, picture.pixels);
}

int usage() {
  std::cerr << "usage: numtrn_screen_png screen PICTURE.png HEIGHT HH:MM:SS.CC [KEYS]\n"
               "       numtrn_screen_png icon PICTURE.png|PICTURE.svg SIZE\n";
  return 2;
}

int drawScreen(int argc, char** argv) {
  if (argc < 5 || argc > 6) return usage();
  const std::optional<int> height = numberOf(argv[3]);
  const std::optional<ports::TimeOfDay> time = timeOf(argv[4]);
  if (!height || !time) return usage();
  const ScriptedScreen screen = screenAfterScript(*time, keysOf(argc == 6 ? argv[5] : ""));
  return write(argv[2], screenPicture(screen, *height)) ? 0 : 1;
}

int drawIcon(int argc, char** argv) {
  const std::optional<int> size = argc == 4 ? numberOf(argv[3]) : std::nullopt;
  if (!size) return usage();
  const Picture dots = iconDots();
  if (std::string_view(argv[2]).ends_with(".svg")) {
    std::ofstream file(argv[2]);
    file << svgIcon(dots, *size);
    return file.good() ? 0 : 1;
  }
  return write(argv[2], resampled(dots, *size, *size)) ? 0 : 1;
}

int run(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "screen") return drawScreen(argc, argv);
  if (mode == "icon") return drawIcon(argc, argv);
  return usage();
}

}  // namespace
}  // namespace numtrn::tools

int main(int argc, char** argv) {
  return numtrn::tools::run(argc, argv);
}
