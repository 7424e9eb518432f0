// Run-time errors, the break and the orderly end: the three ways the program stops.
//
// Each of them is thrown as a value and caught only by the entry point, which runs the
// termination sequence. Nothing in between catches or retries.
#pragma once

#include <cstdint>
#if __has_include(<source_location>)
#include <source_location>
#endif
#include <string>
#include <string_view>

namespace numtrn::console {

// Where the drill called the service that failed. Services take it as a trailing
// default argument, so it names the drill's own call.
#if defined(__cpp_lib_source_location)
using CallSite = std::source_location;
#else
// The same for a library without std::source_location (clang 14 with libstdc++, the fuzz
// build; the web build's libc++): the compiler's builtins in a default argument name the caller
// too.
class CallSite {
 public:
  static constexpr CallSite current(const char* file = __builtin_FILE(),
                                    const char* function = __builtin_FUNCTION(),
                                    std::uint_least32_t line = __builtin_LINE(),
                                    std::uint_least32_t column = __builtin_COLUMN()) noexcept {
    CallSite site;
    site.file_ = file;
    site.function_ = function;
    site.line_ = line;
    site.column_ = column;
    return site;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr const char* function_name() const noexcept { return function_; }
  constexpr std::uint_least32_t line() const noexcept { return line_; }
  constexpr std::uint_least32_t column() const noexcept { return column_; }

 private:
  const char* file_ = "";
  const char* function_ = "";
  std::uint_least32_t line_ = 0;
  std::uint_least32_t column_ = 0;
};
#endif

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
