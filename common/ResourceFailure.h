#ifndef PENTOVA_COMMON_RESOURCEFAILURE_H
#define PENTOVA_COMMON_RESOURCEFAILURE_H

namespace pentova {

// Running out of memory or threads is something a user meets (ulimit -v,
// prlimit, a busy machine), on whatever thread it happens: one line naming
// it and status 1 instead of an abort. Every other uncaught exception is a
// fault and still aborts.
class ResourceFailure {
public:
    // `program` must outlive the process (a string literal).
    static void install(const char* program);
};

}  // namespace pentova

#endif
