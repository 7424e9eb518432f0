/*
 * Throws the three kinds of stop as plain values and turns an error's code and call site into the
 * texts a report is built from. The address half before the colon is a hash of the file name, the
 * other half the line number.
 */
#include "console/runtime_error.h"

#include <array>
#include <cstdio>
#include <utility>

namespace numtrn::console {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 7> kMessages{{
    {kIllegalFunctionCall, "Illegal function call"},
    {kOverflow, "Overflow"},
    {kOutOfMemory, "Out of memory"},
    {kDivisionByZero, "Division by zero"},
    {kTypeMismatch, "Type mismatch"},
    {kOutOfStringSpace, "Out of string space"},
    {kInputPastEndOfFile, "Input past end of file"},
}};

// Dropping the directories keeps the address the same wherever the source tree lies. A path
// without a slash is returned whole.
std::string_view baseName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// FNV-1a folded to 16 bits: stable across runs and builds, unlike a code address.
std::uint16_t hash16(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  // Both halves of the hash take part: 0x12345678 folds to 0x1234 ^ 0x5678 = 0x444C.
  return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFFu));
}

}  // namespace

void raiseRuntimeError(int code, CallSite site) {
  throw RuntimeError{code, site};
}

void stopOnBreak() {
  throw BreakRequest{};
}

void terminateProgram() {
  throw OrderlyEnd{};
}

std::string_view errorMessage(int code) {
  for (const auto& [number, message] : kMessages) {
    if (number == code) return message;
  }
  return "Unprintable error";
}

std::string callSiteAddress(const CallSite& site) {
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", hash16(baseName(site.file_name())),
                static_cast<unsigned>(site.line() & 0xFFFFu));
  return text;
}

}  // namespace numtrn::console
