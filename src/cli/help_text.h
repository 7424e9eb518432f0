// The texts that the command line prints instead of running the drill.
#pragma once

#include <string>

namespace numtrn::cli {

// Usage, the options, the keys, how to end and the environment, in Russian and English.
std::string helpText();

// "numtrn " and the version, with a line end.
std::string versionText();

}  // namespace numtrn::cli
