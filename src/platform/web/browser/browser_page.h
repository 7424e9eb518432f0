// The page host in the browser: the glue of page.js and sound.js beside this file.
#pragma once

#include "platform/web/page_host.h"

namespace numtrn::platform {

class BrowserPage final : public PageHost {
 public:
  double nowMs() override;
  void sleep(std::optional<double> timeoutMs) override;
  std::optional<StageSize> stageSize() override;
  void placeCanvas(const ScreenFit& fit) override;
  void drawPixels(std::span<const std::uint8_t> rgba, const PixelRect& rect) override;
  void pictureDrawn() override;
  void showText(std::string_view utf8) override;
  void announce(std::string_view utf8) override;
  void sendTones(std::span<const std::int32_t> words) override;
  bool soundOn() override;

  // The drill has ended: the page offers to start again.
  void programEnded();
};

}  // namespace numtrn::platform
