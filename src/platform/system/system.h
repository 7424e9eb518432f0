// The operating system behind the ports that are neither screen nor sound: the local time of
// day from the system clock, standard input and output on the POSIX descriptors (UTF-8 out,
// a redirected input read byte by byte as keys), and the signals and the uncaught exception
// that would end the process behind the program frame's back; and the one form in which a
// front end says why it cannot start. Both front ends, the terminal and the window, use them
// as they are.
#pragma once

#include "platform/system/local_time_of_day.h"
#include "platform/system/posix_streams.h"
#include "platform/system/signals.h"
#include "platform/system/startup_failure.h"
#include "platform/system/stream_key_source.h"
