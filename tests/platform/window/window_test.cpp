#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "support/scoped_environment.h"

// SDL's D-Bus library keeps a buffer to the end of the process, which SDL never gives back
// (not even SDL_Quit does): the leak check of the sanitizers' builds is told so.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizers' own hook
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace numtrn::platform {
namespace {

// No X server listens on this display.
constexpr const char* kNoServer = ":4095";

struct RefusalCase {
  const char* name;
  const char* display;
  const char* videoDriver;
  const char* step;
  const char* reasonNames;  // what SDL's own reason must name; empty: no reason at all
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WindowRefusalTest, SaysWhichStepFailedAndWhy) {
  testing::ScopedEnvironment environment;
  environment.set("WAYLAND_DISPLAY", nullptr);
  environment.set("DISPLAY", GetParam().display);
  environment.set("SDL_VIDEODRIVER", GetParam().videoDriver);
  const StartupResult<std::unique_ptr<Window>> window = openWindow();
  ASSERT_FALSE(window);
  EXPECT_EQ(window.failure().step, GetParam().step);
  const std::string names = GetParam().reasonNames;
  if (names.empty()) {
    EXPECT_EQ(window.failure().reason, "");
  } else {
    EXPECT_NE(window.failure().reason.find(names), std::string::npos) << window.failure().reason;
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, WindowRefusalTest,
                         ::testing::Values(RefusalCase{"NoDisplayNamed", nullptr, nullptr,
                                                       "no display to open the window on", ""},
                                           RefusalCase{"NoServerOnTheDisplay", kNoServer, nullptr,
                                                       "SDL's video cannot start", "x11"},
                                           RefusalCase{"AVideoDriverThatIsNotThere", kNoServer,
                                                       "nonexistent", "SDL's video cannot start",
                                                       "nonexistent"}),
                         [](const ::testing::TestParamInfo<RefusalCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

// SDL's dummy driver draws in memory: the window opens without a display system behind it.
class DummyWindowTest : public ::testing::Test {
 protected:
  DummyWindowTest() {
    environment_.set("WAYLAND_DISPLAY", nullptr);
    environment_.set("DISPLAY", kNoServer);
    environment_.set("SDL_VIDEODRIVER", "dummy");
  }

  testing::ScopedEnvironment environment_;
};

TEST_F(DummyWindowTest, OpensAndItsLoopEndsTheProcessWithTheProgramsResult) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  StartupResult<std::unique_ptr<Window>> window = openWindow();
  ASSERT_TRUE(window) << describe(window.failure());
  Window& opened = **window;
  EXPECT_EXIT(opened.run([&opened] {
    ports::CellGrid cells{};
    cells.fill({'7', ports::makeAttribute(14, 1)});
    opened.display().present(cells, {3, 4, true, 6, 7});
    return 7;
  }),
              ::testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace numtrn::platform
