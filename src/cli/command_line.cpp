#include "cli/command_line.h"

#include <getopt.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace numtrn::cli {

namespace {

// The long-only options take values beyond any character, so that a refused short option is
// never mistaken for one of them.
constexpr int kTerminalOption = 256;
constexpr int kWindowOption = 257;

constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"terminal", no_argument, nullptr, kTerminalOption},
    {"window", no_argument, nullptr, kWindowOption},
    {nullptr, 0, nullptr, 0},
};

// "+": the first word that is not an option ends the options.
constexpr char kShortOptions[] = "+hV";

CommandLine usageError(platform::Wording message) {
  return {Action::UsageError, FrontEnd::Automatic, std::move(message)};
}

std::string quoted(std::string_view word) {
  return "'" + std::string(word) + "'";
}

// What getopt_long refused: an unknown long option (refused is 0), a value given to a long
// option that takes none (refused is that option), or an unknown short option.
CommandLine refusal(int refused, std::string_view word) {
  if (refused == 0 || refused == 'h' || refused == 'V' || refused == kTerminalOption ||
      refused == kWindowOption) {
    const std::string name = quoted(word.substr(0, word.find('=')));
    if (refused == 0) {
      return usageError({"unknown option " + name, "неизвестный параметр " + name});
    }
    return usageError(
        {"option " + name + " takes no value", "параметр " + name + " не принимает значения"});
  }
  const std::string name = quoted("-" + std::string(1, static_cast<char>(refused)));
  return usageError({"unknown option " + name, "неизвестный параметр " + name});
}

}  // namespace

CommandLine parseCommandLine(std::span<const char* const> arguments) {
  // getopt_long wants the program's name first and an array of mutable pointers; it never
  // writes to the texts.
  std::vector<char*> words{const_cast<char*>("numtrn")};
  for (const char* argument : arguments) words.push_back(const_cast<char*>(argument));
  words.push_back(nullptr);
  const int count = static_cast<int>(words.size()) - 1;

  CommandLine result;
  optind = 0;  // a fresh scan, whatever an earlier one left
  opterr = 0;  // the caller reports
  for (;;) {
    switch (getopt_long(count, words.data(), kShortOptions, kLongOptions, nullptr)) {
      case -1:
        if (optind < count) {
          const std::string word = quoted(words[optind]);
          return usageError({"unexpected argument " + word, "лишний аргумент " + word});
        }
        return result;
      case 'h':
        return {Action::Help, result.frontEnd, {}};
      case 'V':
        return {Action::Version, result.frontEnd, {}};
      case kTerminalOption:
        result.frontEnd = FrontEnd::Terminal;
        break;
      case kWindowOption:
        result.frontEnd = FrontEnd::Window;
        break;
      default:
        // A refused long option has always been stepped over.
        return refusal(optopt, words[optind - 1]);
    }
  }
}

}  // namespace numtrn::cli
