/*
 * Forwards the page host's calls to the page's JavaScript, turning C++ arguments into what can
 * cross over: plain numbers and addresses in the program's memory. Only the sleep is asynchronous:
 * it suspends the program until the page's promise settles, so that event handlers can run
 * meanwhile. The other calls return as soon as their JavaScript function does.
 */
#include "platform/web/browser/browser_page.h"

#include <emscripten.h>

#include <string>

namespace numtrn::platform {

namespace {

// NumtrnPage and NumtrnSound are page.js and sound.js, run before the program.
EM_ASYNC_JS(void, numtrnSleep, (double timeoutMs), { await NumtrnPage.sleep(timeoutMs); });
EM_JS(int, numtrnStageWidth, (), { return NumtrnPage.stageWidth(); });
EM_JS(int, numtrnStageHeight, (), { return NumtrnPage.stageHeight(); });
EM_JS(void, numtrnPlaceCanvas, (int x, int y, int width, int height),
      { NumtrnPage.placeCanvas(x, y, width, height); });
// The subarray is a view of the program's memory and not a copy; it spans width * height * 4
// bytes, four to a pixel.
EM_JS(void, numtrnDrawPixels, (const std::uint8_t* rgba, int x, int y, int width, int height), {
  NumtrnPage.drawPixels(HEAPU8.subarray(rgba, rgba + width * height * 4), x, y, width, height);
});
EM_JS(void, numtrnPictureDrawn, (), { NumtrnPage.pictureDrawn(); });
EM_JS(void, numtrnShowText, (const char* text), { NumtrnPage.showText(UTF8ToString(text)); });
EM_JS(void, numtrnAnnounce, (const char* text), { NumtrnPage.announce(UTF8ToString(text)); });
// Addresses count bytes and HEAP32 counts 32-bit words, hence the shift: address 4096 is index
// 1024. slice copies the words, so they outlive the caller's buffer.
EM_JS(void, numtrnSendTones, (const std::int32_t* words, int count),
      { NumtrnSound.send(HEAP32.slice(words >> 2, (words >> 2) + count)); });
EM_JS(int, numtrnSoundOn, (), { return NumtrnSound.on() ? 1 : 0; });
EM_JS(void, numtrnProgramEnded, (), { NumtrnPage.programEnded(); });

}  // namespace

double BrowserPage::nowMs() {
  return emscripten_get_now();
}

void BrowserPage::sleep(std::optional<double> timeoutMs) {
  // A plain double cannot be empty, so -1 stands for no timeout.
  numtrnSleep(timeoutMs ? *timeoutMs : -1.0);
}

std::optional<StageSize> BrowserPage::stageSize() {
  const StageSize size{numtrnStageWidth(), numtrnStageHeight()};
  if (size.widthPx <= 0 || size.heightPx <= 0) return std::nullopt;
  return size;
}

void BrowserPage::placeCanvas(const ScreenFit& fit) {
  numtrnPlaceCanvas(fit.x, fit.y, fit.width, fit.height);
}

void BrowserPage::drawPixels(std::span<const std::uint8_t> rgba, const PixelRect& rect) {
  numtrnDrawPixels(rgba.data(), rect.x, rect.y, rect.width, rect.height);
}

void BrowserPage::pictureDrawn() {
  numtrnPictureDrawn();
}

void BrowserPage::showText(std::string_view utf8) {
  // A string_view need not end in NUL, which UTF8ToString looks for; the temporary string adds it
  // and lives until the call returns.
  numtrnShowText(std::string(utf8).c_str());
}

void BrowserPage::announce(std::string_view utf8) {
  numtrnAnnounce(std::string(utf8).c_str());
}

void BrowserPage::sendTones(std::span<const std::int32_t> words) {
  numtrnSendTones(words.data(), static_cast<int>(words.size()));
}

bool BrowserPage::soundOn() {
  return numtrnSoundOn() != 0;
}

void BrowserPage::programEnded() {
  numtrnProgramEnded();
}

}  // namespace numtrn::platform
