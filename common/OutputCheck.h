#ifndef PENTOVA_COMMON_OUTPUTCHECK_H
#define PENTOVA_COMMON_OUTPUTCHECK_H

namespace pentova {

// A program's printed output must not fail unnoticed (a full disk, a closed
// pipe or stdout closed at start).
class OutputCheck {
public:
    // First thing in main: a closed standard stream gets /dev/null in its
    // place, so no file the program opens later lands on fd 0..2. A closed
    // stdout gets it read-only, so writes still fail and finish() tells.
    static void reserveStandardStreams();

    // Last thing in main: flushes stdout; when any write to it failed, one
    // line "PROGRAM: cannot write the output: REASON" on stderr and false.
    static bool finish(const char* program);
};

}  // namespace pentova

#endif
