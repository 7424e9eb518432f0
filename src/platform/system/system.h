// The operating system behind the ports that are neither screen nor sound: the local time of
// day from the system clock, standard input and output on the POSIX descriptors (out in the
// locale's code set, a redirected input read byte by byte as keys), and the signals and the
// uncaught exception that would end the process behind the program frame's back; the one form
// in which a front end says why it cannot start, and the messages to the user in the user's
// language and code set. Both front ends, the terminal and the window, use them as they are.
#pragma once

#include "platform/system/local_time_of_day.h"
#include "platform/system/locale_code_set.h"
#include "platform/system/posix_streams.h"
#include "platform/system/signals.h"
#include "platform/system/startup_failure.h"
#include "platform/system/stream_key_source.h"
#include "platform/system/user_language.h"
#include "platform/system/user_messages.h"
#include "platform/system/wording.h"
