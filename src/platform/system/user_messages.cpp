/*
 * Picks the wording for the user's language, converts it from UTF-8 and writes complaints straight
 * to descriptor 2.
 */
#include "platform/system/user_messages.h"

#include <unistd.h>

#include "platform/system/locale_code_set.h"
#include "platform/system/posix_streams.h"

namespace numtrn::platform {

std::string userText(const Wording& words) {
  return LocaleCodeSet().fromUtf8(words.in(userLanguage()));
}

void complain(const Wording& problem) {
  writeFully(STDERR_FILENO, "numtrn: " + userText(problem) + "\n");
}

}  // namespace numtrn::platform
