/*
 * Joins the parts of a failure into one line, cleaning each first, so that a part of blanks alone
 * counts as empty and brings no separator.
 */
#include "platform/system/startup_failure.h"

#include <algorithm>
#include <string_view>

namespace numtrn::platform {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The part without the blanks at its ends, its line breaks as blanks.
std::string oneLine(std::string_view part) {
  while (!part.empty() && isBlank(part.front())) part.remove_prefix(1);
  while (!part.empty() && isBlank(part.back())) part.remove_suffix(1);
  std::string line(part);
  // Breaks are replaced one for one: "a\r\nb" keeps two blanks between its letters.
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line;
}

}  // namespace

std::string describe(const StartupFailure& failure) {
  std::string line = oneLine(failure.step);
  // Step "a" with no reason and remedy "c" gives "a; c".
  if (const std::string reason = oneLine(failure.reason); !reason.empty()) {
    line += ": " + reason;
  }
  if (const std::string remedy = oneLine(failure.remedy); !remedy.empty()) {
    line += "; " + remedy;
  }
  return line;
}

}  // namespace numtrn::platform
