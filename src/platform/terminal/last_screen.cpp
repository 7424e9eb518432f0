#include "platform/terminal/last_screen.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <optional>

namespace numtrn::platform {
namespace {

// Padding is a delay for terminals of long ago; the bytes written past the library skip it.
std::string withoutPadding(std::string text) {
  for (std::size_t start = text.find("$<"); start != std::string::npos;
       start = text.find("$<", start)) {
    const std::size_t end = text.find('>', start);
    if (end == std::string::npos) break;
    text.erase(start, end - start + 1);
  }
  return text;
}

// A move of count steps: the capability with a parameter, or the single step repeated.
std::string moveBy(const std::string& many, const std::string& one, int count) {
  if (count <= 0) return {};
  if (!many.empty()) return withParameter(many, count);
  std::string moves;
  for (int step = 0; step < count; ++step) moves += withoutPadding(one);
  return moves;
}

}  // namespace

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
  std::string text = "\r";
  for (int row = 1; row <= ports::kScreenRows; ++row) {
    std::optional<std::uint8_t> attribute;
    for (int column = 1; column <= width; ++column) {
      const ports::Cell cell = cells[ports::cellIndex(row, column)];
      if (attribute != cell.attribute) {
        text += attributeSequence(terminal, cell.attribute);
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
