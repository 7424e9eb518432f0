// The 80x25 screen drawn on a terminal through ncursesw: code page 866 glyphs, the PC colours
// (platform/terminal/pc_palette.h), blinking, and the cursor hidden or shown as an underline
// (normal) or a block (insert).
//
// A larger terminal shows the screen centred on black; a smaller one shows a notice of the
// size needed until it is made large enough again. The last frame is kept, so nothing is lost
// meanwhile, and it is what the normal screen shows once the session ends. The glyphs are
// drawn in the locale's code set (platform/terminal/glyph_encoding.h).
#pragma once

#include <array>
#include <atomic>
#include <string>

#include "platform/terminal/glyph_encoding.h"
#include "platform/terminal/last_screen.h"
#include "platform/terminal/pc_palette.h"
#include "platform/terminal/terminal_session.h"
#include "ports/display.h"

namespace numtrn::platform {

class TerminalDisplay : public ports::Display {
 public:
  explicit TerminalDisplay(TerminalSession& session);

  void present(const ports::CellGrid& cells, const ports::CursorView& cursor) override;
  void ringBell() override;

  // With the session lock held, as by the key source that reads the new size: the terminal
  // has a new size; lays the screen out again from the last frame.
  void resizedLocked();
  // From any thread: a new size may be pending; it is taken and laid out if so.
  void sizeMayHaveChanged();
  void sizeMayHaveChangedLocked();

  // Whether the notice of too small a terminal is up instead of the screen; from any thread.
  bool tooSmall() const { return tooSmall_; }

  // The last frame as text for the normal screen (platform/terminal/last_screen.h), for
  // TerminalSession::end: a cursor left within a row moves on to the start of the next, so
  // that the shell's next output is on a row of its own.
  std::string farewellText() const;

 private:
  void presentLocked(const ports::CellGrid& cells, const ports::CursorView& cursor);
  void layOutLocked();
  // The last frame as it stands, the cursor where the frame has it: what a signal leaves.
  std::string lastScreenLocked() const;

  // The drawing steps of the two above, which run with the session lock held.
  void drawFrame();
  void drawCells();
  void showCursor();
  void hideCursor();
  void setVisibility(int visibility);
  void drawNotice();
  short colourPair(std::uint8_t attribute);

  TerminalSession& session_;
  ColourDepth depth_ = ColourDepth::Eight;
  GlyphEncoding glyphs_;
  LastScreenTerminal lastScreenTerminal_;
  bool colours_ = false;
  ports::CellGrid frame_{};
  ports::CursorView cursor_{};
  ports::CellGrid drawn_{};
  bool drawnValid_ = false;
  bool framePresented_ = false;
  std::atomic<bool> tooSmall_ = false;
  int laidOutLines_ = 0;
  int laidOutColumns_ = 0;
  int top_ = 0;
  int left_ = 0;
  int visibility_ = -1;
  bool shapeShown_ = false;
  bool blockShown_ = false;
  // DECSCUSR sequences where the terminal has them; the visibility levels of curses otherwise.
  std::string underlineShape_;
  std::string blockShape_;
  // The colour pair of each foreground/background combination, 0 until first used.
  std::array<short, 128> pairs_{};
  short nextPair_ = 1;
};

}  // namespace numtrn::platform
