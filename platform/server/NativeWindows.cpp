/*
 * Reports a window failure on stderr and ends the process at once with a failure status.
 */
#include "NativeWindows.h"

#include <errno.h>

#include <cstdio>
#include <cstdlib>

namespace kit::server {

void ExitCannotOpenWindow(const std::string& error) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", program_invocation_short_name,
                 error.c_str());
    // _Exit runs no destructors or atexit handlers and may leave buffered output unwritten.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace kit::server
