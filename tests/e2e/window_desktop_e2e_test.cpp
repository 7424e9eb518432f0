// The window as the desktop sees it: its class and icon, which tie it to its launcher, and
// its end when another program or the X server takes it away.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_mode/icon_picture.h"
#include "xvfb_window.h"

namespace numtrn::e2e {
namespace {

constexpr std::string_view kPrompt = "Для продолжения нажмите ПРОБЕЛ";

// The value of a key of the desktop file, empty without it.
std::string desktopFileEntry(std::string_view key) {
  std::ifstream file(NUMTRN_DESKTOP_FILE);
  std::string line;
  while (std::getline(file, line)) {
    if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == '=') {
      return line.substr(key.size() + 1);
    }
  }
  return "";
}

// The desktop file's name without its folder and ".desktop".
std::string desktopFileId() {
  std::string id = NUMTRN_DESKTOP_FILE;
  id.erase(0, id.rfind('/') + 1);
  id.erase(id.rfind(".desktop"));
  return id;
}

// The numbers of a property that xprop shows as 32-bit cardinals.
std::vector<std::uint32_t> cardinals(std::string_view report) {
  std::vector<std::uint32_t> numbers;
  std::istringstream in{std::string(report.substr(report.find(' ') + 1))};
  std::string number;
  while (std::getline(in, number, ',')) {
    numbers.push_back(static_cast<std::uint32_t>(std::stoul(number)));
  }
  return numbers;
}

TEST(WindowOnTheDesktop, ItsClassIsTheOneItsDesktopFileNames) {
  XvfbWindow window({"--window"});
  ASSERT_TRUE(window.waitForText(kPrompt));
  const std::string launcherClass = desktopFileEntry("StartupWMClass");
  // The class names the desktop file as well, which is how Wayland's application id ties them.
  EXPECT_EQ(launcherClass, desktopFileId());
  // The instance and the class.
  EXPECT_EQ(window.property({"WM_CLASS"}),
            "WM_CLASS = \"" + launcherClass + "\", \"" + launcherClass + "\"\n");
}

TEST(WindowOnTheDesktop, ItsIconIsTheDesktopIconsDotsInWholePixels) {
  XvfbWindow window({"--window"});
  ASSERT_TRUE(window.waitForText(kPrompt));
  const std::vector<std::uint32_t> icon =
      cardinals(window.property({"-f", "_NET_WM_ICON", "32c", " $0+", "_NET_WM_ICON"}));
  ASSERT_GE(icon.size(), 2u);
  const std::uint32_t sizePx = icon[0];
  ASSERT_EQ(icon[1], sizePx);
  ASSERT_EQ(sizePx % platform::kIconDots, 0u);
  ASSERT_EQ(icon.size(), 2 + std::size_t{sizePx} * sizePx);
  const std::uint32_t dotPx = sizePx / platform::kIconDots;
  const platform::IconDots dots = platform::iconDots();
  int unlike = 0;
  for (std::uint32_t y = 0; y < sizePx; ++y) {
    for (std::uint32_t x = 0; x < sizePx; ++x) {
      // 0xAARRGGBB, opaque.
      const std::uint32_t expected =
          0xFF000000u | dots[std::size_t{y / dotPx} * platform::kIconDots + x / dotPx];
      if (icon[2 + std::size_t{y} * sizePx + x] != expected) ++unlike;
    }
  }
  EXPECT_EQ(unlike, 0);
}

struct LossCase {
  const char* name;
  std::function<void(XvfbWindow&)> takeAway;
  int status;
  const char* line;  // on standard error
};

void PrintTo(const LossCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowLossTest : public ::testing::TestWithParam<LossCase> {};

// Xlib's report would be several lines, with status 1 whatever the cause.
TEST_P(WindowLossTest, EndsTheProgramAtOnceWithOneLine) {
  XvfbWindow window({"--window"});
  ASSERT_TRUE(window.waitForText(kPrompt));
  GetParam().takeAway(window);
  ASSERT_TRUE(window.waitForExit());
  EXPECT_EQ(window.exitStatus(), GetParam().status);
  const std::string output = window.output();
  EXPECT_EQ(output.rfind(GetParam().line, 0), 0u) << output;
  EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WindowLossTest,
    ::testing::Values(
        // As closing the window does.
        LossCase{"AnotherProgramDestroysTheWindow", [](XvfbWindow& w) { w.destroyWindow(); }, 0,
                 "numtrn: another program closed the window\n"},
        LossCase{"AnotherProgramClosesTheConnection", [](XvfbWindow& w) { w.killClient(); }, 0,
                 "numtrn: another program closed the window\n"},
        LossCase{"TheServerEnds", [](XvfbWindow& w) { w.stopServer(); }, 1,
                 "numtrn: the display is lost: the X server on :"}),
    [](const ::testing::TestParamInfo<LossCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

}  // namespace
}  // namespace numtrn::e2e
