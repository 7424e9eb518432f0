// Run-time errors, the break and the orderly end: the three ways the program stops.
//
// Each of them is thrown as a value and caught only by the entry point, which runs the
// termination sequence. Nothing in between catches or retries.
#pragma once

#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

namespace numtrn::console {

// Where the drill called the service that failed. Services take it as a trailing
// default argument, so it names the drill's own call.
using CallSite = std::source_location;

inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kOutOfStringSpace = 14;
inline constexpr int kInputPastEndOfFile = 62;

struct RuntimeError {
  int code = 0;
  CallSite site;
};

// Ctrl+C or Ctrl+Break while a line was typed.
struct BreakRequest {};

// The end without a report.
struct OrderlyEnd {};

[[noreturn]] void raiseRuntimeError(int code, CallSite site = CallSite::current());
[[noreturn]] void stopOnBreak();
[[noreturn]] void terminateProgram();

// The message of an error code; "Unprintable error" for a code without one.
std::string_view errorMessage(int code);

// The fixed identifier of a call site shown in a report: four upper-case hexadecimal digits,
// a colon and four more. It depends only on the source file's name and the line, so it is the
// same on every run and differs between the drill's call sites.
std::string callSiteAddress(const CallSite& site);

}  // namespace numtrn::console
