#include "platform/terminal/last_screen.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <array>
#include <optional>

namespace numtrn::platform {
namespace {

// A move of count steps: the capability with a parameter, or the single step repeated.
std::string moveBy(const std::string& many, const std::string& one, int count) {
  if (count <= 0) return {};
  if (!many.empty()) return withParameter(many, count);
  std::string moves;
  for (int step = 0; step < count; ++step) moves += withoutPadding(one);
  return moves;
}

}  // namespace

// Padding is a delay for terminals of long ago; the bytes written past the library skip it.
std::string withoutPadding(std::string capability) {
  for (std::size_t start = capability.find("$<"); start != std::string::npos;
       start = capability.find("$<", start)) {
    const std::size_t end = capability.find('>', start);
    if (end == std::string::npos) break;
    capability.erase(start, end - start + 1);
  }
  return capability;
}

std::string withParameter(const std::string& capability, int parameter) {
  if (capability.empty()) return {};
  const char* filled = tiparm(capability.c_str(), parameter);
  return filled != nullptr ? withoutPadding(filled) : std::string();
}

std::string attributeSequence(const LastScreenTerminal& terminal, std::uint8_t attribute) {
  std::string sequence = withoutPadding(terminal.resetAttributes);
  const int foreground = ports::foregroundOf(attribute);
  if (brightThroughBold(terminal.depth, foreground)) sequence += withoutPadding(terminal.boldOn);
  if (ports::blinks(attribute)) sequence += withoutPadding(terminal.blinkOn);
  if (!terminal.setForeground.empty() && !terminal.setBackground.empty()) {
    sequence += withParameter(terminal.setForeground, terminalColour(terminal.depth, foreground));
    sequence += withParameter(terminal.setBackground,
                              terminalColour(terminal.depth, ports::backgroundOf(attribute)));
  }
  return sequence;
}

std::string lastScreenText(const ports::CellGrid& cells, const ports::CursorView& cursor,
                           const LastScreenTerminal& terminal, const GlyphEncoding& glyphs) {
  const int width = std::clamp(terminal.widthColumns, 1, ports::kScreenColumns);
  const std::string reset = withoutPadding(terminal.resetAttributes);
  // A frame has few attributes; each sequence is made once.
  std::array<std::optional<std::string>, 256> sequences;
  std::string text = "\r";
  for (int row = 1; row <= ports::kScreenRows; ++row) {
    std::optional<std::uint8_t> attribute;
    for (int column = 1; column <= width; ++column) {
      const ports::Cell cell = cells[ports::cellIndex(row, column)];
      if (attribute != cell.attribute) {
        std::optional<std::string>& sequence = sequences[cell.attribute];
        if (!sequence) sequence = attributeSequence(terminal, cell.attribute);
        text += *sequence;
        attribute = cell.attribute;
      }
      text += glyphs.bytesOf(cell.code);
    }
    text += reset;
    if (row < ports::kScreenRows) text += "\r\n";
  }
  const int rowsUp = ports::kScreenRows - std::clamp(cursor.row, 1, ports::kScreenRows);
  text += moveBy(terminal.cursorUp, terminal.cursorUpOne, rowsUp);
  text += '\r';
  text += moveBy(terminal.cursorRight, terminal.cursorRightOne,
                 std::clamp(cursor.column, 1, width) - 1);
  return text;
}

}  // namespace numtrn::platform
