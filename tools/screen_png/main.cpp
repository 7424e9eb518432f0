// Draws the drill's screen after a script of keys as the window shows it, into PNG files: the
// whole screen in its 4:3 shape, or a square of it as an icon.
//
//   numtrn_screen_png screen PICTURE.png HEIGHT HH:MM:SS.CC [KEYS]
//   numtrn_screen_png icon PICTURE.png|PICTURE.svg SIZE ROW COLUMN ROWS HH:MM:SS.CC [KEYS]
//
// An icon is the square ROWS rows high centred on the cell at ROW, COLUMN; as .svg it is the
// same square in the adapter's dots, scalable. In KEYS
// "\r" stands for Enter and "\\" for a backslash.
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>

#include "platform/text_mode/screen_fit.h"
#include "platform/text_mode/text_mode_renderer.h"
#include "png_file.h"
#include "ports/cell.h"
#include "resampling.h"
#include "screen_script.h"
#include "svg_icon.h"

namespace numtrn::tools {
namespace {

// The icon's square is cut from the screen drawn this high, where a cell is whole pixels.
constexpr int kIconSourceHeightPx = ports::kScreenRows * 48;

// The screen in its 4:3 shape, `height` pixels high.
Picture screenPicture(const ScriptedScreen& screen, int height) {
  Picture native{platform::kScreenWidthPx, platform::kScreenHeightPx,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(platform::kScreenWidthPx) *
                                            platform::kScreenHeightPx)};
  platform::renderTextMode(screen.cells, screen.cursor, 0, native.pixels);
  const platform::ScreenFit fit = platform::fitScreen(2 * height, height);
  return resampled(native, fit.width, fit.height);
}

struct Square {
  int x = 0;
  int y = 0;
  int side = 0;
};

// The icon's square in the screen drawn kIconSourceHeightPx high; none when it does not fit.
std::optional<Square> iconSquare(const Picture& whole, int row, int column, int rows) {
  const int cellWidth = whole.width / ports::kScreenColumns;
  const int cellHeight = whole.height / ports::kScreenRows;
  const int side = rows * cellHeight;
  const int x = (2 * column - 1) * cellWidth / 2 - side / 2;
  const int y = (2 * row - 1) * cellHeight / 2 - side / 2;
  if (x < 0 || y < 0 || x + side > whole.width || y + side > whole.height) return std::nullopt;
  return Square{x, y, side};
}

// The same square of the adapter's own 720x400 dots, in the SVG icon's units.
std::string svgIconOf(const ScriptedScreen& screen, const Picture& whole, const Square& square,
                      int size) {
  Picture native{platform::kScreenWidthPx, platform::kScreenHeightPx,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(platform::kScreenWidthPx) *
                                            platform::kScreenHeightPx)};
  platform::renderTextMode(screen.cells, screen.cursor, 0, native.pixels);
  const int units = kSvgDotWidth * platform::kScreenWidthPx / whole.width;
  return svgIcon(native, square.x * units, square.y * units, square.side * units, size);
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
  std::cerr
      << "usage: numtrn_screen_png screen PICTURE.png HEIGHT HH:MM:SS.CC [KEYS]\n"
         "       numtrn_screen_png icon PICTURE.png SIZE ROW COLUMN ROWS HH:MM:SS.CC [KEYS]\n";
  return 2;
}

int run(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  const bool icon = mode == "icon";
  const int timeArgument = icon ? 7 : 4;
  if ((!icon && mode != "screen") || argc < timeArgument + 1 || argc > timeArgument + 2) {
    return usage();
  }
  const std::optional<ports::TimeOfDay> time = timeOf(argv[timeArgument]);
  const std::optional<int> size = numberOf(argv[3]);
  const std::optional<int> row = icon ? numberOf(argv[4]) : 1;
  const std::optional<int> column = icon ? numberOf(argv[5]) : 1;
  const std::optional<int> rows = icon ? numberOf(argv[6]) : 1;
  if (!time || !size || !row || !column || !rows) return usage();
  const ScriptedScreen screen =
      screenAfterScript(*time, keysOf(argc == timeArgument + 2 ? argv[timeArgument + 1] : ""));
  if (!icon) return write(argv[2], screenPicture(screen, *size)) ? 0 : 1;
  const Picture whole = screenPicture(screen, kIconSourceHeightPx);
  const std::optional<Square> square = iconSquare(whole, *row, *column, *rows);
  if (!square) {
    std::cerr << "the icon's square does not fit on the screen\n";
    return 2;
  }
  if (std::string_view(argv[2]).ends_with(".svg")) {
    std::ofstream file(argv[2]);
    file << svgIconOf(screen, whole, *square, *size);
    return file.good() ? 0 : 1;
  }
  return write(argv[2], resampled(cropped(whole, square->x, square->y, square->side, square->side),
                                  *size, *size))
             ? 0
             : 1;
}

}  // namespace
}  // namespace numtrn::tools

int main(int argc, char** argv) {
  return numtrn::tools::run(argc, argv);
}
