#include "platform/system/startup_failure.h"

#include <algorithm>
#include <string>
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
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line;
}

std::string describeIn(const StartupFailure& failure, Language language) {
  std::string line = oneLine(failure.step.in(language));
  if (const std::string reason = oneLine(failure.reason.in(language)); !reason.empty()) {
    line += ": " + reason;
  }
  if (const std::string remedy = oneLine(failure.remedy.in(language)); !remedy.empty()) {
    line += "; " + remedy;
  }
  return line;
}

}  // namespace

Wording describe(const StartupFailure& failure) {
  return {describeIn(failure, Language::English), describeIn(failure, Language::Russian)};
}

}  // namespace numtrn::platform
