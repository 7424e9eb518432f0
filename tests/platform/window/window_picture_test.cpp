/*
 * Draws frames into an SDL window held in memory and reads the surface back, to check that a
 * partial redraw gives the same pixels as a full one and that the picture is due for drawing just
 * when something on it changes. Time is passed in as a frame number, so the blink is tested
 * without waiting.
 */
#include "platform/window/window_picture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ports/cell.h"
#include "support/scoped_environment.h"

namespace numtrn::platform {
namespace {

// A window of SDL's dummy driver, whose surface is plain memory to read back.
class WindowPictureTest : public ::testing::Test {
 protected:
  WindowPictureTest() {
    // SDL reads this variable when its video starts, so it has to be set before that call.
    environment_.set("SDL_VIDEODRIVER", "dummy");
    // On failure the window stays null, which the tests assert against before they draw.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window_ = SDL_CreateWindow("test", 0, 0, 1066, 800, 0);
  }
  ~WindowPictureTest() override {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // What the window's surface holds, row by row.
  std::vector<std::uint32_t> surfacePixels() const {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface->w) * surface->h);
    // The copy has rows of exactly w pixels, so padding in the surface's pitch stays out of the
    // comparison.
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                      surface->pitch, SDL_PIXELFORMAT_RGB888, pixels.data(),
                      surface->w * static_cast<int>(sizeof(std::uint32_t)));
    return pixels;
  }

  testing::ScopedEnvironment environment_;
  SDL_Window* window_ = nullptr;
};

ScreenFrame frameOf(std::uint8_t code, const ports::CursorView& cursor) {
  ScreenFrame frame;
  frame.cells.fill({code, ports::makeAttribute(15, 1)});
  frame.cursor = cursor;
  return frame;
}

TEST_F(WindowPictureTest, DrawingOnlyWhatChangedLeavesTheWindowAsDrawingItWhole) {
  ASSERT_NE(window_, nullptr) << SDL_GetError();
  ScreenFrame next = frameOf('.', {12, 40, true, 6, 7});
  // One cell changes as well as the cursor's place, so the partial draw must also remove the old
  // cursor.
  next.cells[ports::cellIndex(5, 7)].code = 'X';

  WindowPicture partly(*window_);
  partly.setFrame(frameOf('.', {3, 3, true, 6, 7}));
  partly.drawAt(0);
  partly.setFrame(next);
  partly.drawAt(0);
  const std::vector<std::uint32_t> changedOnly = surfacePixels();

  // Paints over the first picture's result, so the second cannot pass on pixels left behind.
  SDL_FillRect(SDL_GetWindowSurface(window_), nullptr, 0x123456);
  WindowPicture whole(*window_);
  whole.setFrame(next);
  whole.drawAt(0);
  EXPECT_TRUE(changedOnly == surfacePixels());
  // The cursor blinks: hidden from frame 8 on.
  whole.drawAt(kCursorPhaseFrames);
  EXPECT_FALSE(changedOnly == surfacePixels());
}

TEST_F(WindowPictureTest, IsDueForANewFrameALostWindowAndTheNextChangeOfTheBlink) {
  ASSERT_NE(window_, nullptr) << SDL_GetError();
  WindowPicture picture(*window_);
  EXPECT_TRUE(picture.dueAt(0));
  picture.setFrame(frameOf('.', {3, 3, true, 6, 7}));
  picture.drawAt(0);
  EXPECT_FALSE(picture.dueAt(0));
  EXPECT_EQ(picture.nextBlinkChange(), kCursorPhaseFrames);
  EXPECT_FALSE(picture.dueAt(kCursorPhaseFrames - 1));
  // With a phase of 8, frame 7 still shows the cursor as drawn and frame 8 is the first that needs
  // drawing.
  EXPECT_TRUE(picture.dueAt(kCursorPhaseFrames));

  // A lost picture is due even at the frame it was last drawn for, with no new content set.
  picture.lost();
  EXPECT_TRUE(picture.dueAt(0));
  picture.drawAt(0);
  picture.setFrame(frameOf('.', {3, 3, false, 6, 7}));
  EXPECT_TRUE(picture.dueAt(0));
  picture.drawAt(0);
  // Nothing blinks any more.
  EXPECT_EQ(picture.nextBlinkChange(), std::nullopt);
  EXPECT_FALSE(picture.dueAt(1000000));
}

}  // namespace
}  // namespace numtrn::platform
