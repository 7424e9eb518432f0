// The 80x25 colour text mode as the adapter shows it: 720x400 pixels of 9x16-dot cells, glyphs
// from the font, the ninth dot column, blinking cells and the blinking cursor. A pure function
// of the cells, the cursor and the frame number, so every front end and tool draws the same.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

#include "ports/display.h"

namespace numtrn::platform {

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 16;
inline constexpr int kScreenWidthPx = kCellWidth * ports::kScreenColumns;
inline constexpr int kScreenHeightPx = kCellHeight * ports::kScreenRows;

// The adapter's frame rate, 70.086 Hz; the blink phases count frames from frame 0.
inline constexpr std::int64_t kFramesPerKilosecond = 70086;
// A blinking cell shows for 16 frames and is blanked for 16; the cursor shows 8, hides 8.
inline constexpr std::uint64_t kBlinkPhaseFrames = 16;
inline constexpr std::uint64_t kCursorPhaseFrames = 8;

// Draws the screen as it looks in frame `frame` into 720x400 row-major 0x00RRGGBB pixels.
// The cursor's lines of the 8-line cell cover twice as many of the 16 scan lines; a cursor in
// the pending-wrap column 81 shows in column 80.
void renderTextMode(const ports::CellGrid& cells, const ports::CursorView& cursor,
                    std::uint64_t frame, std::span<std::uint32_t> pixels);

// The first frame after `frame` at which the picture can change by blinking alone; none when
// nothing blinks (no blinking cell, the cursor hidden).
std::optional<std::uint64_t> nextChangeFrame(const ports::CellGrid& cells,
                                             const ports::CursorView& cursor, std::uint64_t frame);

// The frame on the screen at a time since frame 0 began, and the time a frame begins.
std::uint64_t frameAt(std::chrono::nanoseconds sinceFrameZero);
std::chrono::nanoseconds frameStart(std::uint64_t frame);

}  // namespace numtrn::platform
