// The drill's screen after a script of keys as the web page's canvas must show it: the drill
// runs against a fixed time of day, silently and in virtual time, and its cells go through the
// text-mode renderer and the window's fit and scaler into a canvas of the given size in device
// pixels, black around the picture. The picture goes to standard output as RGBA bytes, row
// by row, the layout of the canvas's image data, for the page's tests to compare exactly.
//
//   numtrn_web_screen_picture WIDTH HEIGHT FRAME HH:MM:SS.CC [KEYS]
//
// FRAME picks the phase of the blink and of the cursor. KEYS is UTF-8: each character is typed
// as its code page 866 code, a carriage return as Enter.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codepage/cp866.h"
#include "platform/text_mode/screen_fit.h"
#include "platform/text_mode/screen_scaler.h"
#include "platform/text_mode/text_mode_renderer.h"
#include "screen_script.h"

namespace {

using namespace numtrn;

template <typename Number>
std::optional<Number> numberOf(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The canvas as the window draws its surface: the fitted rectangle scaled, black around it.
std::vector<std::uint32_t> canvasPixels(const tools::ScriptedScreen& screen, int width, int height,
                                        std::uint64_t frame) {
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(platform::kScreenWidthPx) *
                                     platform::kScreenHeightPx);
  platform::renderTextMode(screen.cells, screen.cursor, frame, picture);
  const platform::ScreenFit fit = platform::fitScreen(width, height);
  const platform::ScreenScaler scaler(fit);
  std::vector<std::uint32_t> canvas(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  const auto rectangle = std::span(canvas).subspan(static_cast<std::size_t>(fit.y) * width +
                                                   static_cast<std::size_t>(fit.x));
  scaler.draw(picture, fit.x, fit.y, fit.width, fit.height, rectangle, width);
  return canvas;
}

// The codes of typed UTF-8 text, Enter kept, for the key script.
std::string typedCodes(std::string_view utf8) {
  std::string codes;
  for (std::size_t from = 0; from <= utf8.size();) {
    const std::size_t enter = std::min(utf8.find('\r', from), utf8.size());
    codes += codepage::inputFromUtf8(utf8.substr(from, enter - from));
    if (enter < utf8.size()) codes += '\r';
    from = enter + 1;
  }
  return codes;
}

bool writeRgba(const std::vector<std::uint32_t>& pixels) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(pixels.size() * 4);
  for (const std::uint32_t rgb : pixels) {
    bytes.push_back(static_cast<std::uint8_t>(rgb >> 16));
    bytes.push_back(static_cast<std::uint8_t>(rgb >> 8));
    bytes.push_back(static_cast<std::uint8_t>(rgb));
    bytes.push_back(0xFF);
  }
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
         std::fflush(stdout) == 0;
}

int run(int argc, char** argv) {
  if (argc < 5 || argc > 6) {
    std::fputs("usage: numtrn_web_screen_picture WIDTH HEIGHT FRAME HH:MM:SS.CC [KEYS]\n", stderr);
    return 2;
  }
  const std::optional<int> width = numberOf<int>(argv[1]);
  const std::optional<int> height = numberOf<int>(argv[2]);
  const std::optional<std::uint64_t> frame = numberOf<std::uint64_t>(argv[3]);
  const std::optional<ports::TimeOfDay> time = tools::timeOf(argv[4]);
  if (!width || !height || !frame || !time || *width <= 0 || *height <= 0) {
    std::fputs("numtrn_web_screen_picture: a size, a frame or a time is not a number\n", stderr);
    return 2;
  }
  const std::string keys = typedCodes(argc == 6 ? argv[5] : "");
  const tools::ScriptedScreen screen = tools::screenAfterScript(*time, keys);
  return writeRgba(canvasPixels(screen, *width, *height, *frame)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return run(argc, argv);
}
