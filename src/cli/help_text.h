// The texts that the command line prints instead of running the drill, in both languages; main
// prints the user's (platform/system/user_messages.h).
#pragma once

#include "platform/system/wording.h"

namespace numtrn::cli {

// Usage, the options, the keys, how to end, the environment, the manual and where to report
// bugs, in lines shorter than 80 columns.
platform::Wording helpText();

// "numtrn " and the version, then the copyright, the licence and the warranty, a line each.
platform::Wording versionText();

}  // namespace numtrn::cli
