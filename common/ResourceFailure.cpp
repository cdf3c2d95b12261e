/*
 * Installs a terminate handler that rethrows the uncaught exception to learn its type, prints one
 * line and exits for memory and system errors, and passes everything else on to the handler that
 * was there before.
 */
#include "ResourceFailure.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <system_error>

namespace pentova {

namespace {

constexpr int kFailure = 1;
const char* gProgram = "";
std::terminate_handler gDefault = nullptr;

[[noreturn]] void onTerminate() {
    // Null when terminate was reached without an exception, such as by destroying a joinable
    // std::thread.
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr,
                         "%s: out of memory; close other programs or raise the memory limit\n",
                         gProgram);
            // _Exit runs no destructors or atexit handlers, which other threads still running
            // could upset; buffered stdout is lost.
            std::_Exit(kFailure);
        } catch (const std::system_error& s) {
            std::fprintf(stderr,
                         "%s: the system refused a resource (%s); close other programs or raise "
                         "the limits\n",
                         gProgram, s.what());
            std::_Exit(kFailure);
        } catch (...) {
        }
    }
    if (gDefault) gDefault();
    std::abort();
}

}  // namespace

void ResourceFailure::install(const char* program) {
    gProgram = program;
    gDefault = std::set_terminate(onTerminate);
}

}  // namespace pentova
