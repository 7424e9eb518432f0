// The program's messages to the user outside the drill's screen (the help, the version, the
// complaints on standard error): in the user's language (platform/system/user_language.h),
// written in the user's code set (platform/system/locale_code_set.h).
//
//   if (!opened) {
//     platform::complain(platform::describe(opened.failure()));
//     return 1;
//   }
#pragma once

#include <string>

#include "platform/system/wording.h"

namespace numtrn::platform {

// The words in the user's language, as bytes of the code set.
std::string userText(const Wording& words);

// One line on standard error: "numtrn: ", the problem in the user's language, a line end.
void complain(const Wording& problem);

}  // namespace numtrn::platform
